// The shuffle job: segmentation, block shuffle and join, each a stage of its
// own. The block stage never seeds, so a text is always shuffled the same way.
#include <array>

#include "app/character_pool.h"
#include "app/handlers.h"
#include "app/result_limit.h"
#include "text/shuffle.h"

namespace nalvic {
namespace {

constexpr std::array kHeldButtons{按钮_打乱, 按钮_随机组词, 按钮_复制打乱文本, 按钮_清空打乱文本};
constexpr std::array kHeldBoxes{编辑框_打乱重排文本};

// The join copies the list's bytes in one pass, some milliseconds for ten
// megabytes, less than a frame: so the bar is drawn once, full, at its end.
// The result box is written once, with the whole result, so that nothing of
// it can be seen or copied half made, and a refused shuffle leaves the box
// as it was.
void joinStage(Job& job, std::stop_token stop) {
    ControlAccess& ui = job.controls();
    const TextArray& list = job.state().shuffledList;
    const int32_t count = arrayCount(list);
    ui.setProgressMaximum(进度条_打乱重排, count);
    const Text joined = joinElements(list);
    if (count > 0) ui.setProgressPosition(进度条_打乱重排, count);
    if (!stop.stop_requested()) job.writeText(编辑框_打乱重排文本, joined);
}

void blockStage(Job& job, std::stop_token stop) {
    if (shuffleAllBlocks(job.state().charList, job.state().shuffledList, stop)) job.then(joinStage);
}

void segmentStage(Job& job, std::stop_token stop) {
    const std::size_t size = segmentShuffleSource(job, stop);
    if (stop.stop_requested()) return;
    checkResultSize(size);
    job.then(blockStage);
}

}  // namespace

void onShuffleClicked(App& app) {
    Job::start(app, {kHeldButtons, kHeldBoxes}, segmentStage, [](Job& job) {
        arrayReset(job.state().shuffledList);
        arrayReset(job.state().charList);
    });
}

}  // namespace nalvic

// The random-word job: segmentation of the shuffle source into the character
// pool, then the generation of the words, one per line.
#include <algorithm>
#include <array>
#include <string>

#include "app/character_pool.h"
#include "app/frame_pacer.h"
#include "app/handlers.h"
#include "app/result_limit.h"
#include "app/words_shortfall.h"
#include "text/random.h"
#include "text/word_list.h"
#include "text/words.h"

namespace nalvic {
namespace {

constexpr std::array kHeldButtons{按钮_打乱, 按钮_随机组词, 按钮_复制随机组词, 按钮_清空随机组词};
constexpr std::array kHeldBoxes{编辑框_随机组词文本};

// A word is composed in slices of this many characters, so that a stop is
// noticed and the result's size checked during a very long one.
constexpr int32_t kWordSlice = 1 << 16;

class EmptyPool : public std::exception {};

class Generation {
public:
    Generation(Job& job, std::stop_token stop, bool unique)
        : job_(job),
          ui_(job.controls()),
          stop_(std::move(stop)),
          pool_(job.state().charList),
          poolSize_(arrayCount(pool_)),
          // Every character of the pool takes two bytes, or some take one.
          smallestCharacter_(pool_.byteCount() == 2 * static_cast<std::size_t>(poolSize_) ? 2 : 1),
          words_(unique) {}

    // Words of a length drawn between the bounds, the length before the
    // characters of each word. The bounds are read again every frame, when
    // the bar shows the words made so far.
    void randomLengthWords() {
        const int32_t count = job_.readNumber(编辑框_输出条数);
        int32_t low = job_.readNumber(编辑框_最小值);
        int32_t high = job_.readNumber(编辑框_最大值);
        checkAtLeast(count, std::min(std::max(low, 0), std::max(high, 0)));
        makeWords(
            count,
            [&] {
                if (made_ > 0) ui_.setProgressPosition(进度条_打乱重排, made_);
                low = job_.readNumber(编辑框_最小值);
                high = job_.readNumber(编辑框_最大值);
            },
            [&] { return randomInRange(low, high); });
        if (!stopped() && made_ > 0) ui_.setProgressPosition(进度条_打乱重排, made_);
    }

    // Words of the fixed length, read again every frame; the bar is set once,
    // full, at the end.
    void fixedLengthWords() {
        const int32_t count = job_.readNumber(编辑框_输出条数);
        int32_t length = job_.readNumber(编辑框_固定词个数);
        checkAtLeast(count, length);
        makeWords(
            count, [&] { length = job_.readNumber(编辑框_固定词个数); }, [&] { return length; });
        if (!stopped()) ui_.setProgressPosition(进度条_打乱重排, count);
    }

    bool stopped() const { return stop_.stop_requested(); }
    const Text& result() const { return words_.text(); }
    int32_t made() const { return made_; }
    // The number of words asked for by the last branch that ran.
    int32_t asked() const { return asked_; }

private:
    // Refuses at once a generation whose words could not fit the result
    // limit even if every character drawn were the smallest of the pool.
    void checkAtLeast(int32_t count, int32_t length) const {
        if (count <= 0) return;
        const std::size_t line = characterBytes(length) + 2;
        if (line > maxResultBytes / static_cast<std::size_t>(count)) throw ResultTooLarge();
    }

    // The fewest bytes `length` characters of the pool take.
    std::size_t characterBytes(int32_t length) const {
        return static_cast<std::size_t>(std::max(length, 0)) * smallestCharacter_;
    }

    // Makes up to `count` words. `everyFrame` runs about once a frame
    // (reading changed settings, showing progress); `nextLength` gives each
    // word's length before its characters are drawn. A word refused as a
    // repeat counts as a fruitless draw.
    template <class EveryFrame, class NextLength>
    void makeWords(int32_t count, EveryFrame everyFrame, NextLength nextLength) {
        asked_ = count;
        FramePacer pacer;
        for (int fruitless = 0; made_ < count && fruitless < kMaxFruitlessDraws;) {
            if (pacer.due()) {
                if (stopped()) return;
                everyFrame();
            }
            const int32_t length = nextLength();
            if (length > 0 && poolSize_ == 0) throw EmptyPool();
            const Text word = makeWord(length);
            if (stopped()) return;
            checkResultSize(words_.text().size() + word.size() + 2);
            if (words_.add(word)) {
                ++made_;
                fruitless = 0;
            } else {
                ++fruitless;
            }
        }
    }

    // composeWord in slices; the draws are the same.
    Text makeWord(int32_t length) {
        checkResultSize(characterBytes(length));
        if (length <= kWordSlice) return composeWord(pool_, length, poolSize_);
        Text word;
        for (int32_t left = length; left > 0 && !stopped(); left -= kWordSlice) {
            word += composeWord(pool_, std::min(left, kWordSlice), poolSize_);
            checkResultSize(words_.text().size() + word.size());
        }
        return word;
    }

    Job& job_;
    ControlAccess& ui_;
    std::stop_token stop_;
    const TextArray& pool_;
    const int32_t poolSize_;
    const std::size_t smallestCharacter_;
    WordList words_;
    int32_t made_ = 0;
    int32_t asked_ = 0;
};

void generationStage(Job& job, std::stop_token stop) {
    ControlAccess& ui = job.controls();
    ui.setProgressMaximum(进度条_打乱重排, job.readNumber(编辑框_输出条数));
    seedRandom();
    Generation generation(job, stop, job.state().dedupeWords.load() == 1);
    try {
        if (ui.readChecked(单选框_随机词位数) == 1) generation.randomLengthWords();
        if (!generation.stopped() && ui.readChecked(单选框_固定词位数) == 1)
            generation.fixedLengthWords();
    } catch (const EmptyPool&) {
        ui.setProgressPosition(进度条_打乱重排, 0);
        ui.runOnUiThread([&ui] { ui.showMessage(u8"原文本为空，无法随机组词。", u8"提示信息"); });
        return;
    }
    if (generation.stopped()) return;
    // Written once, with the whole result: nothing of it can be seen or
    // copied half made, and a refused generation leaves the box as it was.
    job.writeText(编辑框_随机组词文本, generation.result());
    if (generation.made() < generation.asked()) {
        const std::u8string message = shortfallMessage(generation.made(), generation.asked());
        ui.runOnUiThread([&] { ui.showMessage(message, u8"提示信息"); });
    }
}

void segmentStage(Job& job, std::stop_token stop) {
    segmentWordPool(job, stop);
    if (stop.stop_requested()) return;
    job.controls().setProgressPosition(进度条_打乱重排, 0);
    job.then(generationStage);
}

}  // namespace

void onRandomWordsClicked(App& app) { Job::start(app, {kHeldButtons, kHeldBoxes}, segmentStage); }

}  // namespace nalvic

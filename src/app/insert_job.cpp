// The insertion page's job: a prefix and a suffix around the whole source, or
// around every line of it.
#include <array>
#include <cstddef>

#include "app/frame_pacer.h"
#include "app/handlers.h"
#include "app/job.h"
#include "app/result_limit.h"
#include "text/text_array.h"
#include "text/words.h"

namespace nalvic {
namespace {

constexpr std::array kHeldButtons{按钮_插入文本};

// How much text one append may add to the result box. The box takes an
// append in the time it takes to hand it the new text, converted on this
// thread, and lays out only what it shows: the lines made within a frame
// go in one append, up to a few megabytes.
constexpr std::size_t kMaxLinesPerAppend = 65536;
constexpr std::size_t kMaxBytesPerAppend = std::size_t{4} << 20;

// The bytes all lines add with these affixes.
std::size_t affixedSize(const TextArray& lines, std::size_t prefix, std::size_t suffix) {
    const auto count = static_cast<std::size_t>(arrayCount(lines));
    return lines.byteCount() + count * (prefix + suffix + 2);
}

// Multi-text mode. The result box is emptied once the source and the first
// affixes are read and the result found to fit, so that a refused insertion
// leaves it as it was; from then on it grows line by line. The lines made
// within one frame go to the box in one append, which adds them behind
// whatever the box holds by then (text the user typed stays in front). The
// affixes are read again for every batch, so a change applies to the lines
// made after it; every batch is held to what the result may still grow by.
void insertPerLine(Job& job, std::stop_token stop) {
    const TextArray lines = textSplit(job.readText(编辑框_插入文本原文本), "\r\n");
    const auto count = static_cast<std::size_t>(arrayCount(lines));
    if (count == 0) {
        job.writeText(编辑框_插入文本改后文本, "");
        return;
    }
    FramePacer pacer(16);
    std::size_t added = 0;
    for (std::size_t next = 0; next < count;) {
        if (stop.stop_requested()) return;
        const Text prefix = job.readText(编辑框_前缀);
        const Text suffix = job.readText(编辑框_后缀);
        if (next == 0) {
            checkResultSize(affixedSize(lines, prefix.size(), suffix.size()));
            job.writeText(编辑框_插入文本改后文本, "");
        }
        Text batch;
        std::size_t batchLines = 0;
        do {
            added += prefix.size() + lines[next].size() + suffix.size() + 2;
            checkResultSize(added);
            appendAffixedLine(batch, prefix, lines[next], suffix);
            ++next;
        } while (next < count && ++batchLines < kMaxLinesPerAppend &&
                 batch.size() < kMaxBytesPerAppend && !pacer.due());
        job.appendText(编辑框_插入文本改后文本, batch);
    }
}

// Single-text mode: the result box is written once, with the whole result.
void insertWhole(Job& job) {
    const Text prefix = job.readText(编辑框_前缀);
    const Text source = job.readText(编辑框_插入文本原文本);
    const Text suffix = job.readText(编辑框_后缀);
    checkResultSize(prefix.size() + source.size() + suffix.size());
    job.writeText(编辑框_插入文本改后文本, textConcat(prefix, source, suffix));
}

void insertAffixes(Job& job, std::stop_token stop) {
    if (job.state().multiLineMode.load() == 1)
        insertPerLine(job, stop);
    else
        insertWhole(job);
}

}  // namespace

void onInsertClicked(App& app) { Job::start(app, {kHeldButtons, {}}, insertAffixes); }

}  // namespace nalvic

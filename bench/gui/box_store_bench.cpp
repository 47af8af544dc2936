// The conversions a large box's text goes through, on 100 MB of mixed text
// in 60-character lines: from the engine's GBK and back, from what the user
// pastes, and to the clipboard.
#include <benchmark/benchmark.h>

#include <QString>

#include "ui/chunk_conversion.h"
#include "ui/text_boundary.h"

namespace {

using namespace nalvic;

// About 100 MB of UTF-8 in lines of 60 characters: Chinese, ASCII and an emoji.
const QString& pasted() {
    static const QString text = [] {
        const QString line = QString::fromUtf8(
            "文本处理 Nalvic 替换、插入和打乱 text 😀 一二三四五六七八九十 abcdefghij\n");
        QString all;
        const qsizetype lines = 100'000'000 / line.toUtf8().size();
        all.reserve(line.size() * lines);
        for (qsizetype i = 0; i < lines; ++i) all += line;
        return all;
    }();
    return text;
}

const ChunkedText& boxText() {
    static const ChunkedText text = userTextToChunks(pasted());
    return text;
}

void BM_UserTextToChunks(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(userTextToChunks(pasted()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(boxText().size()));
}

void BM_ChunksToGbk(benchmark::State& state) {
    for (auto _ : state) {
        SpareCodes spare;
        benchmark::DoNotOptimize(chunksToGbk(boxText(), spare));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(boxText().size()));
}

void BM_GbkToChunks(benchmark::State& state) {
    SpareCodes spare;
    const Text gbk = chunksToGbk(boxText(), spare);
    for (auto _ : state) benchmark::DoNotOptimize(gbkToChunks(gbk, spare));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(boxText().size()));
}

void BM_ChunksToClipboardText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(chunksToClipboardText(boxText(), 0, boxText().size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(boxText().size()));
}

BENCHMARK(BM_UserTextToChunks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChunksToGbk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GbkToChunks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChunksToClipboardText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

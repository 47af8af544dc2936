// Finding the line breaks of the 100 MB corpus (some 1.1 million "\r\n",
// one every 90 bytes or so): cutting the text into lines, and only counting
// them, which is the scan alone.
#include <benchmark/benchmark.h>

#include "make_corpus.h"
#include "text/large_buffer.h"
#include "text/replace.h"
#include "text/text_array.h"

namespace {

// The split takes over a text just read; making that text is not timed.
void BM_SplitLines(benchmark::State& state) {
    const std::string& source = nalvic::bench::sharedCorpus<nalvic::bench::corpus100MB>();
    for (auto _ : state) {
        state.PauseTiming();
        nalvic::Text text;
        nalvic::reserveMore(text, source.size());
        text.append(source);
        state.ResumeTiming();
        const nalvic::TextArray lines = nalvic::textSplit(std::move(text), "\r\n");
        benchmark::DoNotOptimize(lines.count());
        state.counters["lines"] = static_cast<double>(lines.count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}

// replacedLength finds the matches without making anything.
void BM_CountLineBreaks(benchmark::State& state) {
    const std::string& source = nalvic::bench::sharedCorpus<nalvic::bench::corpus100MB>();
    for (auto _ : state) {
        const std::size_t length = nalvic::replacedLength(source, "\r\n", 3, 1);
        benchmark::DoNotOptimize(length);
        state.counters["lines"] = static_cast<double>(length - source.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}

BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountLineBreaks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

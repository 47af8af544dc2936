// textReplace over the 100 MB corpus with a three-byte find text, with and
// without regard to case. Goal: at least 0.6 GB/s, aiming at 1 GB/s.
#include <benchmark/benchmark.h>

#include "make_corpus.h"
#include "text/replace.h"

namespace {

void replaceAbc(benchmark::State& state, int32_t caseSensitive) {
    const std::string& source = nalvic::bench::sharedCorpus<nalvic::bench::corpus100MB>();
    std::size_t resultSize = 0;
    for (auto _ : state) {
        const nalvic::Text result = nalvic::textReplace(source, "abc", "XYZ", caseSensitive);
        resultSize = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
    state.counters["result_MB"] = static_cast<double>(resultSize) / (1 << 20);
}

void BM_ReplaceCaseSensitive(benchmark::State& state) { replaceAbc(state, 1); }
void BM_ReplaceIgnoringCase(benchmark::State& state) { replaceAbc(state, 0); }

// Chinese find text: its lead byte begins a large share of all characters.
void BM_ReplaceChineseCharacter(benchmark::State& state) {
    const std::string& source = nalvic::bench::sharedCorpus<nalvic::bench::corpus100MB>();
    for (auto _ : state) {
        const nalvic::Text result = nalvic::textReplace(source, "\xB5\xC4", "de", 1);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}

BENCHMARK(BM_ReplaceCaseSensitive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceIgnoringCase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceChineseCharacter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

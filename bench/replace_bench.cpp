// textReplace over the 100 MB corpus with a three-byte find text, with and
// without regard to case. Goal: at least 0.6 GB/s, aiming at 1 GB/s.
//
// Then find texts that make a scan comparing the whole find text again at
// every place take time in the square of the length, each over 10 MB made
// to match them nearly everywhere, with and without regard to case. Goal:
// each within 3 times the corpus replacement's time per MB.
#include <benchmark/benchmark.h>

#include <cctype>
#include <stdexcept>
#include <string>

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

// `unit` repeated to 10 MB, cut after a whole repetition.
std::string repeated(std::string_view unit) {
    std::string text;
    text.reserve(nalvic::bench::corpus10MB + unit.size());
    while (text.size() + unit.size() <= nalvic::bench::corpus10MB) text += unit;
    return text;
}

std::string upperCased(std::string text) {
    // Only bytes below 0x80 that begin a character of their own.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80)
            ++i;
        else
            text[i] = static_cast<char>(std::toupper(byte));
    }
    return text;
}

struct Adversary {
    std::string source;
    std::string find;  // never found in the source
};

// "a" 2000 times and a "b", over "a"s: the first 2000 bytes fit everywhere.
Adversary longRun() { return {repeated("a"), std::string(2000, 'a') + "b"}; }

// "ab" 1000 times, over "ab"s with one "b" too many every 1999 bytes: every
// other place fits up to that "b".
Adversary periodic() {
    std::string unit;
    for (int i = 0; i < 999; ++i) unit += "ab";
    unit += "b";
    std::string find;
    for (int i = 0; i < 1000; ++i) find += "ab";
    return {repeated(unit), find};
}

// A Chinese and English sentence over and over, and 2000 bytes of it with
// its last character but one changed: every sentence start fits up to there.
Adversary lateDifference() {
    // "中文 Text 文本 abc，"
    const std::string sentence = "\xD6\xD0\xCE\xC4 Text \xCE\xC4\xB1\xBE abc\xA3\xAC";
    std::string source = repeated(sentence);
    std::string find = source.substr(0, 100 * sentence.size());
    find[find.size() - 3] = 'X';  // the "c" of the last "abc"
    return {std::move(source), std::move(find)};
}

void replaceAdversary(benchmark::State& state, Adversary (*make)(), int32_t caseSensitive) {
    Adversary adversary = make();
    if (caseSensitive == 0) adversary.find = upperCased(adversary.find);
    const std::string& source = adversary.source;
    for (auto _ : state) {
        const nalvic::Text result = nalvic::textReplace(source, adversary.find, "<>",
                                                        caseSensitive);
        if (result.size() != source.size()) throw std::logic_error("the find text was found");
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}

BENCHMARK_CAPTURE(replaceAdversary, LongRunCaseSensitive, longRun, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(replaceAdversary, LongRunIgnoringCase, longRun, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(replaceAdversary, PeriodicCaseSensitive, periodic, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(replaceAdversary, PeriodicIgnoringCase, periodic, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(replaceAdversary, LateDifferenceCaseSensitive, lateDifference, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(replaceAdversary, LateDifferenceIgnoringCase, lateDifference, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

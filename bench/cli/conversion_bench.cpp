// The conversions at nalvic-text's boundary over the mixed corpus: UTF-8 to
// the engine's GBK, and back in the pieces the tool writes.
#include <benchmark/benchmark.h>

#include <string>

#include "codec/gbk_conversion.h"
#include "make_corpus.h"

namespace {

// Built once, on first use, from the 10 MB GBK corpus turned into UTF-8 with "\r\n" made "\n".
// Each Utf8ToGbk run then times only the conversion back.
const std::string& utf8Corpus() {
    static const std::string text = [] {
        nalvic::SpareCodes spare;
        return nalvic::gbkToUtf8(nalvic::bench::makeCorpus(nalvic::bench::corpus10MB), spare,
                                 nalvic::LineBreaks::CrLfToLf);
    }();
    return text;
}

void Utf8ToGbk(benchmark::State& state) {
    const std::string& utf8 = utf8Corpus();
    for (auto _ : state) {
        nalvic::SpareCodes spare;
        // LfToCrLf restores the "\r\n" line ends removed when the corpus was built. Each iteration
        // gets its own SpareCodes.
        benchmark::DoNotOptimize(nalvic::utf8ToGbk(utf8, spare, nalvic::LineBreaksIn::LfToCrLf));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(utf8.size()));
}
BENCHMARK(Utf8ToGbk)->Unit(benchmark::kMillisecond);

void GbkToUtf8InPieces(benchmark::State& state) {
    const std::string gbk = nalvic::bench::makeCorpus(nalvic::bench::corpus10MB);
    // 3 << 20 bytes, three times the 1 << 20 piece size given to conversionPieceEnd, is reused as
    // the output of every piece.
    std::string out(3 << 20, '\0');
    for (auto _ : state) {
        // One SpareCodes serves every piece of a pass.
        nalvic::SpareCodes spare;
        for (std::string_view rest = gbk; !rest.empty();) {
            const std::size_t end = nalvic::conversionPieceEnd(rest, 1 << 20);
            benchmark::DoNotOptimize(nalvic::gbkToUtf8(rest.substr(0, end), spare,
                                                       nalvic::LineBreaks::CrLfToLf, out.data()));
            // The loop advances by each piece's end until the whole corpus is converted.
            rest.remove_prefix(end);
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(gbk.size()));
}
BENCHMARK(GbkToUtf8InPieces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Reading and writing a 10 MB text in a large box of the real window,
// headless, as the program does for an operation: from GBK into the box's
// chunks and back, against the conversion alone, and the clear of a full box.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/operation.h"
#include "ui/chunk_conversion.h"
#include "ui/large_text_box.h"
#include "ui/program.h"
#include "ui/text_boundary.h"

namespace {

using namespace nalvic;

constexpr ControlName kBox = 编辑框_原文本;

// About 10 MB of GBK text in 80-byte lines: Chinese, ASCII and an emoji.
Text tenMegabytes(SpareCodes& spare) {
    const QString line = QString::fromUtf8(
        "文本处理 Nalvic 替换、插入和打乱 text 😀 一二三四五六七八九十 abcdefghij");
    Text gbkLine = qStringToGbk(line, spare, LineBreaksIn::Keep);
    gbkLine.resize(78, ' ');
    gbkLine += "\r\n";
    Text text;
    while (text.size() < 10'000'000) text += gbkLine;
    return text;
}

// The program lives from the first benchmark to the end of main, within
// the QApplication.
std::unique_ptr<Program> program;

struct Fixture {
    Fixture() : operation(program->app()), text(tenMegabytes(spare())) {}
    SpareCodes& spare() const { return spareCodesOf(operation.scope()); }
    LargeTextBox* box() const { return program->mainWindow().control<LargeTextBox>(kBox); }

    const Operation operation;
    const Text text;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_WriteText(benchmark::State& state) {
    for (auto _ : state) fixture().operation.writeText(kBox, fixture().text);
}

void BM_ReadTextAfterWrite(benchmark::State& state) {
    fixture().operation.writeText(kBox, fixture().text);
    for (auto _ : state) benchmark::DoNotOptimize(fixture().operation.readText(kBox));
}

// A box the user has edited reads the same way: its chunks are its text.
void BM_ReadTextAfterUserEdit(benchmark::State& state) {
    fixture().box()->setPlainText(
        gbkToQString(fixture().text, fixture().spare(), LineBreaks::AllToLf));
    for (auto _ : state) benchmark::DoNotOptimize(fixture().operation.readText(kBox));
}

void BM_ConvertIntoChunks(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(gbkToChunks(fixture().text, fixture().spare()));
}

void BM_ConvertFromChunks(benchmark::State& state) {
    const ChunkedText chunks = gbkToChunks(fixture().text, fixture().spare());
    for (auto _ : state) benchmark::DoNotOptimize(chunksToGbk(chunks, fixture().spare()));
}

// Emptying a box that holds 10 MB, as its clear button does: an edit the
// user can take back with Ctrl+Z.
void BM_ClearText(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fixture().operation.writeText(kBox, fixture().text);
        state.ResumeTiming();
        fixture().operation.writeText(kBox, "");
    }
}

BENCHMARK(BM_ClearText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadTextAfterWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextAfterUserEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertIntoChunks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFromChunks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    program = std::make_unique<Program>(u8"http://127.0.0.1:9");
    program->mainWindow().show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program.reset();
    return 0;
}

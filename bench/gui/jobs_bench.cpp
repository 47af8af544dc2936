// The background jobs in the real window, headless: from the click on a job's
// button until its result is in the box and the button is enabled again.
//
// Besides the time, each run reports how long the user-interface thread was
// unable to respond: a 1 ms timer on that thread records the longest gap
// between its shots (max_ui_block_ms), and the longest stretch of processor
// time that thread used between two shots (max_ui_cpu_ms), which other load
// on the machine does not inflate. The gap in which a result box is first
// filled is reported apart (result_write_ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include "../make_corpus.h"
#include "app/handlers.h"
#include "app/operation.h"
#include "ui/large_text_box.h"
#include "ui/page_control.h"
#include "ui/program.h"

namespace {

using namespace nalvic;

// Puts a text into a box as a handler would.
void put(Program& program, ControlName box, std::string_view text) {
    Operation(program.app()).writeText(box, text);
}

struct Measured {
    double seconds = 0;
    double maxBlockMs = 0;
    double resultWriteMs = 0;
    double clickMs = 0;
    double maxCpuMs = 0;
};

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Shows the page that holds the widget, as it is when the user clicks on it:
// a shown box lays its text out at its width.
void showPageOf(Program& program, const QWidget* widget) {
    PageControl* pages = program.mainWindow().pages();
    for (int i = 0; pages->page(i); ++i)
        if (pages->page(i)->isAncestorOf(widget)) pages->showPage(i);
    QCoreApplication::processEvents();
}

// Clicks the button and runs the event loop until the job has ended.
Measured clickAndWait(Program& program, ControlName button, ControlName resultBox) {
    auto* start = program.mainWindow().control<QPushButton>(button);
    showPageOf(program, start);
    auto* box = program.mainWindow().control<LargeTextBox>(resultBox);
    Measured measured;
    QElapsedTimer clock;
    qint64 lastShot = 0;
    double lastCpuMs = threadCpuMs();
    bool wasFilled = false;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double gapMs = static_cast<double>(now - lastShot) / 1e6;
        lastShot = now;
        const double cpuMs = threadCpuMs();
        measured.maxCpuMs = std::max(measured.maxCpuMs, cpuMs - lastCpuMs);
        lastCpuMs = cpuMs;
        const bool filled = !box->isEmpty();
        double& slot = filled && !wasFilled ? measured.resultWriteMs : measured.maxBlockMs;
        slot = std::max(slot, gapMs);
        wasFilled = filled;
    });
    clock.start();
    watch.start();
    start->click();
    measured.clickMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    while (!start->isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    measured.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    // The gap that ends with the job counts too.
    const double lastGapMs = static_cast<double>(clock.nsecsElapsed() - lastShot) / 1e6;
    if (wasFilled || lastGapMs < measured.resultWriteMs)
        measured.maxBlockMs = std::max(measured.maxBlockMs, lastGapMs);
    else
        measured.resultWriteMs = std::max(measured.resultWriteMs, lastGapMs);
    return measured;
}

void report(benchmark::State& state, const Measured& worst, std::size_t resultBytes) {
    state.counters["max_ui_block_ms"] = worst.maxBlockMs;
    state.counters["result_write_ms"] = worst.resultWriteMs;
    state.counters["click_ms"] = worst.clickMs;
    state.counters["max_ui_cpu_ms"] = worst.maxCpuMs;
    state.counters["result_MB"] = static_cast<double>(resultBytes) / (1 << 20);
}

template <class Prepare>
void runJob(benchmark::State& state, ControlName button, ControlName resultBox, Prepare prepare) {
    Program program(u8"http://127.0.0.1:9");
    program.start();
    prepare(program);
    Measured worst;
    for (auto _ : state) {
        const Measured run = clickAndWait(program, button, resultBox);
        state.SetIterationTime(run.seconds);
        worst.maxBlockMs = std::max(worst.maxBlockMs, run.maxBlockMs);
        worst.resultWriteMs = std::max(worst.resultWriteMs, run.resultWriteMs);
        worst.clickMs = std::max(worst.clickMs, run.clickMs);
        worst.maxCpuMs = std::max(worst.maxCpuMs, run.maxCpuMs);
    }
    report(state, worst, Operation(program.app()).readText(resultBox).size());
}

// A text without a line break: its shuffle is one line of 10 MB.
void BM_Shuffle10MBOneLine(benchmark::State& state) {
    runJob(state, 按钮_打乱, 编辑框_打乱重排文本, [](Program& program) {
        std::string corpus = bench::makeCorpus(bench::corpus10MB);
        std::replace(corpus.begin(), corpus.end(), '\r', ' ');
        std::replace(corpus.begin(), corpus.end(), '\n', ' ');
        put(program, 编辑框_打乱原文本, corpus);
    });
}

void BM_Shuffle10MB(benchmark::State& state) {
    runJob(state, 按钮_打乱, 编辑框_打乱重排文本, [](Program& program) {
        put(program, 编辑框_打乱原文本, bench::makeCorpus(bench::corpus10MB));
    });
}

// 100,000 lines of about 50 bytes each.
Text insertionSource() {
    const std::string corpus = bench::makeCorpus(1 << 20);
    Text source;
    std::size_t at = 0;
    for (int line = 0; line < 100000; ++line) {
        std::size_t end = at;
        while (end - at < 46) end += static_cast<unsigned char>(corpus[end]) >= 0x80 ? 2u : 1u;
        for (std::size_t i = at; i < end; ++i)
            source += corpus[i] == '\r' || corpus[i] == '\n' ? ' ' : corpus[i];
        source += "\r\n";
        at = end < corpus.size() - 200 ? end : 0;
    }
    return source;
}

void BM_InsertMultiText100kLines(benchmark::State& state) {
    runJob(state, 按钮_插入文本, 编辑框_插入文本改后文本, [](Program& program) {
        program.app().state.multiLineMode = 1;
        put(program, 编辑框_插入文本原文本, insertionSource());
        put(program, 编辑框_前缀, "<<");
        put(program, 编辑框_后缀, ">>");
    });
}

void prepareWords(Program& program) {
    put(program, 编辑框_打乱原文本, bench::makeCorpus(100 << 10));
    put(program, 编辑框_输出条数, "100000");
}

void BM_RandomWords100kFixedLength(benchmark::State& state) {
    runJob(state, 按钮_随机组词, 编辑框_随机组词文本, prepareWords);
}

void BM_RandomWords100kRandomLength(benchmark::State& state) {
    runJob(state, 按钮_随机组词, 编辑框_随机组词文本, [](Program& program) {
        prepareWords(program);
        program.mainWindow().control<QRadioButton>(单选框_随机词位数)->click();
    });
}

// Closing the program while a job on a 100 MB text runs, state.range(0)
// milliseconds after its click: the time from the close until the program
// has shut down and its window is gone.
template <class Prepare>
void closeDuringJob(benchmark::State& state, ControlName button, Prepare prepare) {
    double worstShutdownMs = 0;
    double worstTeardownMs = 0;
    for (auto _ : state) {
        auto program = std::make_unique<Program>(u8"http://127.0.0.1:9");
        program->start();
        prepare(*program);
        program->mainWindow().control<QPushButton>(button)->click();
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < state.range(0))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QElapsedTimer clock;
        clock.start();
        program->shutdown();
        const double shutdownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        program.reset();
        const double totalMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(totalMs / 1e3);
        worstShutdownMs = std::max(worstShutdownMs, shutdownMs);
        worstTeardownMs = std::max(worstTeardownMs, totalMs - shutdownMs);
    }
    // The stages' end, and the window's, apart.
    state.counters["max_shutdown_ms"] = worstShutdownMs;
    state.counters["max_window_teardown_ms"] = worstTeardownMs;
}

void BM_CloseDuringShuffle100MB(benchmark::State& state) {
    closeDuringJob(state, 按钮_打乱, [](Program& program) {
        put(program, 编辑框_打乱原文本, bench::sharedCorpus<bench::corpus100MB>());
    });
}

void BM_CloseDuringRandomWords100MB(benchmark::State& state) {
    closeDuringJob(state, 按钮_随机组词, [](Program& program) {
        put(program, 编辑框_打乱原文本, bench::sharedCorpus<bench::corpus100MB>());
        put(program, 编辑框_输出条数, "60000000");
    });
}

BENCHMARK(BM_Shuffle10MBOneLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Shuffle10MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertMultiText100kLines)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_RandomWords100kFixedLength)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_RandomWords100kRandomLength)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
// Closed this many milliseconds into the job.
void closeAtSeveralMoments(benchmark::internal::Benchmark* closing) {
    closing->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    for (const int ms : {50, 400, 1000, 3000}) closing->Arg(ms);
}
BENCHMARK(BM_CloseDuringShuffle100MB)->Apply(closeAtSeveralMoments);
BENCHMARK(BM_CloseDuringRandomWords100MB)->Apply(closeAtSeveralMoments);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

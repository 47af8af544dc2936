// The window with large texts, as a user meets it: a paste, a replacement,
// an insertion per line, a shuffle, a copy and a clear, each from the key
// or the click to the result shown, on a keyword list of 400,000 short lines
// (10 MB) and on 60-character lines (100 MB, 300 MB). For each step it
// gives the time to the result, the longest time the window did not answer
// (measured by a timer asking every millisecond), and the program's memory
// against the text its boxes hold.
//
// It reaches the window only through its controls' names, their signals and
// the keyboard, so the same source measures any build of the window.
//
//   large_text_bench [runs] [scenario...]   scenarios: keywords lines10 lines100 paste300 memory
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/operation.h"
#include "codec/gbk_conversion.h"
#include "ui/main_window.h"
#include "ui/page_control.h"
#include "ui/program.h"
#include "ui/text_boundary.h"

namespace {

using namespace nalvic;

// The resident size of the process, in megabytes.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Lines of `line` up to about `bytes` of UTF-8, each line numbered.
QString corpus(const QString& line, qsizetype bytes) {
    QString text;
    const qsizetype lineBytes = line.toUtf8().size() + 8;
    text.reserve(bytes / lineBytes * (line.size() + 8));
    for (qsizetype i = 0; i < bytes / lineBytes; ++i)
        text += line + QString::number(i % 10000000).rightJustified(7, u'0') + u'\n';
    return text;
}

QString keywordList() { return corpus(QStringLiteral("关键词 kw "), 10'000'000); }

QString sixtyCharacterLines(qsizetype bytes) {
    return corpus(QStringLiteral(
                      "文本处理 Nalvic 替换、插入和打乱 text 😀 一二三四五六七八九十 abcdefghij "),
                  bytes);
}

// The longest stretch the user-interface thread did not answer, while it runs.
class StallProbe {
public:
    StallProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.nsecsElapsed() - last_);
            last_ = clock_.nsecsElapsed();
        });
    }
    void start() {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    double stop() {
        timer_.stop();
        longest_ = std::max(longest_, clock_.nsecsElapsed() - last_);
        return double(longest_) / 1e9;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

struct Figure {
    double done = 0;     // seconds from the key or click to the result drawn
    double blocked = 0;  // the longest stretch the window did not answer
};

class Bench {
public:
    Bench() : program_(u8"http://127.0.0.1:9") {
        program_.mainWindow().show();
        (void)QTest::qWaitForWindowExposed(&program_.mainWindow());
    }

    QWidget* control(ControlName name) { return program_.mainWindow().control(name); }
    QAbstractButton* button(ControlName name) {
        return qobject_cast<QAbstractButton*>(control(name));
    }
    void showPage(int page) {
        program_.mainWindow().pages()->showPage(page);
        QCoreApplication::processEvents();
    }

    // Measures `act`, which has ended once `done` holds, until the result is drawn.
    Figure measure(const std::function<void()>& act, const std::function<bool()>& done) {
        StallProbe probe;
        QElapsedTimer clock;
        probe.start();
        clock.start();
        act();
        while (!done()) QTest::qWait(1);
        program_.mainWindow().repaint();
        Figure figure{double(clock.nsecsElapsed()) / 1e9, 0};
        QCoreApplication::processEvents();
        figure.blocked = probe.stop();
        return figure;
    }

    // Pastes `text` into a box with Ctrl+V; done once the box says its text changed.
    Figure paste(ControlName name, const QString& text) {
        QWidget* box = control(name);
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QSignalSpy changed(box, SIGNAL(textChanged()));
        const Figure figure = measure([&] { QTest::keySequence(box, QKeySequence::Paste); },
                                      [&] { return changed.count() > 0; });
        QApplication::clipboard()->clear();
        return figure;
    }

    // Clicks a button; done once the button is enabled again (a job gives
    // its buttons back when its result is whole).
    Figure click(ControlName name) {
        QAbstractButton* pressed = button(name);
        return measure([&] { pressed->click(); }, [&] { return pressed->isEnabled(); });
    }

    Figure copy(ControlName name) {
        return measure([&] { button(name)->click(); }, [] { return true; });
    }
    // The copy as another program takes it from the clipboard: a Qt program
    // as a QString, any program on X11 as UTF-8 bytes.
    enum class Taken { AsText, AsUtf8 };
    Figure copyAndTake(ControlName name, Taken form) {
        qsizetype taken = 0;
        Figure figure = measure(
            [&] {
                button(name)->click();
                taken = form == Taken::AsText ? QApplication::clipboard()->text().size()
                                              : QApplication::clipboard()
                                                    ->mimeData()
                                                    ->data(QStringLiteral("text/plain"))
                                                    .size();
            },
            [] { return true; });
        if (taken == 0) figure.done = -1;
        QApplication::clipboard()->clear();
        return figure;
    }

    void type(ControlName name, const QString& text) {
        QWidget* box = control(name);
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keySequence(box, QKeySequence::Paste);
        QApplication::clipboard()->clear();
        QCoreApplication::processEvents();
    }

    Program& program() { return program_; }

private:
    Program program_;
};

struct Row {
    std::string step;
    std::vector<Figure> runs;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void print(const std::string& scenario, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        std::vector<double> done;
        std::vector<double> blocked;
        for (const Figure& f : row.runs) {
            done.push_back(f.done);
            blocked.push_back(f.blocked);
        }
        std::printf("%-10s %-22s done %7.3f s (%.3f-%.3f)  blocked %7.3f s (%.3f-%.3f)\n",
                    scenario.c_str(), row.step.c_str(), median(done),
                    *std::min_element(done.begin(), done.end()),
                    *std::max_element(done.begin(), done.end()), median(blocked),
                    *std::min_element(blocked.begin(), blocked.end()),
                    *std::max_element(blocked.begin(), blocked.end()));
    }
    std::fflush(stdout);
}

// Paste, replace, insert per line, shuffle, copy and clear, each run in a
// fresh window.
void steps(const std::string& scenario, const QString& text, const QString& find,
           const QString& replacement, int runs) {
    std::vector<Row> rows{
        {"paste", {}}, {"replace", {}},       {"insert per line", {}},     {"shuffle", {}},
        {"copy", {}},  {"copy and take", {}}, {"copy and take UTF-8", {}}, {"clear", {}}};
    for (int run = 0; run < runs; ++run) {
        Bench bench;
        bench.showPage(0);
        rows[0].runs.push_back(bench.paste(编辑框_原文本, text));
        bench.type(编辑框_被替换文本, find);
        bench.type(编辑框_用于替换文本, replacement);
        rows[1].runs.push_back(bench.click(按钮_替换));
        rows[4].runs.push_back(bench.copy(按钮_复制改后文本));
        rows[5].runs.push_back(bench.copyAndTake(按钮_复制改后文本, Bench::Taken::AsText));
        rows[6].runs.push_back(bench.copyAndTake(按钮_复制改后文本, Bench::Taken::AsUtf8));
        rows[7].runs.push_back(bench.click(按钮_清空改后文本));

        bench.showPage(1);
        bench.paste(编辑框_插入文本原文本, text);
        bench.type(编辑框_前缀, QStringLiteral("「"));
        bench.type(编辑框_后缀, QStringLiteral("」"));
        // Ticked by a click, so that the box's handler sets the mode; its
        // message is closed as soon as it shows.
        if (!bench.button(选择框_多文本)->isChecked()) {
            QTimer::singleShot(100, [] {
                if (QWidget* message = QApplication::activeModalWidget()) message->close();
            });
            bench.button(选择框_多文本)->click();
        }
        rows[2].runs.push_back(bench.click(按钮_插入文本));

        bench.showPage(2);
        bench.paste(编辑框_打乱原文本, text);
        rows[3].runs.push_back(bench.click(按钮_打乱));
    }
    print(scenario, rows);
}

// Three pages of 100 MB sources and their results: the memory per byte of
// text held, then after clearing every box.
void memory() {
    QString text = sixtyCharacterLines(100'000'000);
    Bench bench;
    const double before = residentMegabytes();
    bench.showPage(0);
    bench.paste(编辑框_原文本, text);
    bench.type(编辑框_被替换文本, QStringLiteral("Nalvic"));
    bench.type(编辑框_用于替换文本, QStringLiteral("NALVIC"));
    bench.click(按钮_替换);
    bench.showPage(1);
    bench.paste(编辑框_插入文本原文本, text);
    bench.click(按钮_插入文本);
    bench.showPage(2);
    bench.paste(编辑框_打乱原文本, text);
    bench.click(按钮_打乱);
    QTest::qWait(500);
    const double loaded = residentMegabytes();
    // What the boxes hold, as UTF-8 bytes.
    double boxes = 0;
    for (ControlName box : {编辑框_原文本, 编辑框_改后文本, 编辑框_插入文本原文本,
                            编辑框_插入文本改后文本, 编辑框_打乱原文本, 编辑框_打乱重排文本}) {
        const Operation operation(bench.program().app());
        SpareCodes spare;
        boxes += double(gbkToUtf8(operation.readText(box), spareCodesOf(operation.scope()),
                                  LineBreaks::Keep)
                            .size()) /
                 (1024.0 * 1024.0);
    }
    std::printf(
        "memory     six boxes hold %.0f MiB  rss %.0f MiB (+%.0f), %.2f bytes per byte held\n",
        boxes, loaded, loaded - before, (loaded - before) / boxes);
    for (ControlName clear : {按钮_清空原文本, 按钮_清空改后文本, 按钮_清空插入文本原文本,
                              按钮_清空插入文本改后文本, 按钮_清空打乱原文本, 按钮_清空打乱文本})
        bench.button(clear)->click();
    int waited = 0;
    for (int seconds : {1, 5, 15, 30}) {
        QTest::qWait((seconds - waited) * 1000);
        waited = seconds;
        std::printf("memory     every box cleared, %2d s rss %.0f MiB (+%.0f)\n", seconds,
                    residentMegabytes(), residentMegabytes() - before);
        std::fflush(stdout);
    }
}

// 300 MB pasted: it works, and the window answers meanwhile.
void paste300() {
    const QString text = sixtyCharacterLines(300'000'000);
    Bench bench;
    bench.showPage(3);
    const Figure figure = bench.paste(编辑框_备用框7, text);
    std::printf("paste300   paste                  done %7.3f s  blocked %7.3f s  rss %.0f MiB\n",
                figure.done, figure.blocked, residentMegabytes());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<std::string> scenarios;
    for (int i = 2; i < argc; ++i) scenarios.emplace_back(argv[i]);
    if (scenarios.empty()) scenarios = {"keywords", "lines10", "lines100", "paste300", "memory"};
    for (const std::string& scenario : scenarios) {
        if (scenario == "keywords")
            steps(scenario, keywordList(), QStringLiteral("关键词"), QStringLiteral("keyword"),
                  runs);
        else if (scenario == "lines10")
            steps(scenario, sixtyCharacterLines(10'000'000), QStringLiteral("Nalvic"),
                  QStringLiteral("NALVIC"), runs);
        else if (scenario == "lines100")
            steps(scenario, sixtyCharacterLines(100'000'000), QStringLiteral("Nalvic"),
                  QStringLiteral("NALVIC"), runs);
        else if (scenario == "paste300")
            paste300();
        else if (scenario == "memory")
            memory();
    }
    return 0;
}

// The announcement line and the window around it, against a real site.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <functional>

#include "app/operation.h"
#include "test_http_server.h"
#include "ui/main_window.h"
#include "ui/program.h"

namespace nalvic {
namespace {

using namespace std::chrono_literals;
using testing::HttpReply;
using testing::httpResponse;
using testing::TestHttpServer;

// Runs the event loop until `done` holds; false on time-out.
bool processUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
    // The deadline is fixed once, so the time-out counts from the call and not from the latest
    // event.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Events are processed for at most 10 ms per turn, then the loop sleeps 2 ms. This keeps
        // `done()` checked often without spinning.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// A server that answers every request with the same reply, whatever the request holds.
TestHttpServer announcing(HttpReply reply) {
    return TestHttpServer(
        [reply = std::move(reply)](const testing::HttpRequest&) { return reply; });
}

TEST(AnnouncementWindow, ShowsMarkupLiterally) {
    // "<b>新版</b> & <a href='x'>下载</a><br>" in GBK
    const TestHttpServer site = announcing(
        httpResponse("<b>\xd0\xc2\xb0\xe6</b> & <a href='x'>\xcf\xc2\xd4\xd8</a><br>"));
    // The program is pointed at the test server; the fetch begins only after `start()`.
    Program program(toUiText(site.url()));
    auto* label = program.mainWindow().control<QLabel>(透明标签_公告);
    ASSERT_NE(label, nullptr);
    program.start();

    // Waits, by default up to 5 s, for the announcement to appear.
    ASSERT_TRUE(processUntil([&] { return !label->text().isEmpty(); }));
    EXPECT_EQ(label->text(), QString::fromUtf8("<b>新版</b> & <a href='x'>下载</a><br>"));
    // Plain text format is why tags and entities show as typed instead of being rendered.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(AnnouncementWindow, SlowSiteLeavesTheButtonsWorking) {
    // A 3 s delay keeps the fetch pending while the buttons below are exercised.
    HttpReply slow = httpResponse("late");
    slow.delay = 3s;
    const TestHttpServer site = announcing(slow);
    Program program(toUiText(site.url()));
    MainWindow& window = program.mainWindow();
    const Operation boxes(program.app());
    auto* label = window.control<QLabel>(透明标签_公告);
    program.start();
    // Waiting for the server to receive the request ensures the checks below run while the fetch
    // is in flight.
    ASSERT_TRUE(site.waitForRequests(1));

    int buttons = 0;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Only widgets whose object names start with 按钮_ are counted. Other buttons, such as check
        // boxes, are skipped.
        if (!button->objectName().startsWith(QString::fromUtf8("按钮_"))) continue;
        ++buttons;
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    }
    // Requiring more than 30 buttons guards against the loop passing because it found none.
    EXPECT_GT(buttons, 30);

    // A handler that works inside the click.
    boxes.writeText(编辑框_原文本, "aXa");
    boxes.writeText(编辑框_被替换文本, "X");
    boxes.writeText(编辑框_用于替换文本, "b");
    window.control<QAbstractButton>(按钮_替换)->click();
    // The replace handler finishes inside `click()`, so the result is readable at once.
    EXPECT_EQ(boxes.readText(编辑框_改后文本), "aba");

    // A background job of its own, finished while the fetch still waits.
    boxes.writeText(编辑框_插入文本原文本, "x");
    boxes.writeText(编辑框_前缀, "<");
    boxes.writeText(编辑框_后缀, ">");
    window.control<QAbstractButton>(按钮_插入文本)->click();
    // The insert runs as a background job, so the result is polled for instead of read
    // immediately.
    EXPECT_TRUE(processUntil([&] { return boxes.readText(编辑框_插入文本改后文本) == "<x>"; }));

    // A clear button.
    window.control<QAbstractButton>(按钮_全部清空)->click();
    EXPECT_EQ(boxes.readText(编辑框_原文本), "");

    // The label is still empty, which proves all of the above happened before the slow reply
    // arrived.
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(processUntil([&] { return label->text() == QStringLiteral("late"); }));
}

TEST(AnnouncementWindow, ClosingDuringAStalledFetchEndsPromptly) {
    const TestHttpServer site = announcing({"", 0ms, true});
    Program program(toUiText(site.url()));
    std::chrono::steady_clock::time_point closedAt;
    bool fetchPending = false;
    QTimer watcher;
    // Every 10 ms the watcher closes the window, either once the server has seen a request or
    // after 10 s have passed. It then resets `closedAt` to the moment of closing.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        fetchPending = !site.requests().empty();
        if (!fetchPending && std::chrono::steady_clock::now() - closedAt < 10s) return;
        watcher.stop();
        closedAt = std::chrono::steady_clock::now();
        program.mainWindow().close();
    });
    // `closedAt` first marks when the timer starts, so the 10 s fallback is measured from there.
    closedAt = std::chrono::steady_clock::now();
    watcher.start(10);

    EXPECT_EQ(program.run(), 0);
    // The window closed with a request outstanding, rather than through the 10 s fallback.
    EXPECT_TRUE(fetchPending);
    // Under 500 ms from the close to the return of `run()`, even though the server never answered.
    EXPECT_LT(std::chrono::steady_clock::now() - closedAt, 500ms);
}

}  // namespace
}  // namespace nalvic

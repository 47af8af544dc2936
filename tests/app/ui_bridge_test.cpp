/*
 * Checks UiBridge, which runs a task on the UI thread and hands its result or exception back to
 * the caller, and checks that FakeControls counts text changes and clamps progress values.
 * QueuedBridge stands in for the UI thread: its post function only queues each handed-over task,
 * and the test thread, which the tests treat as the UI thread, runs the queued tasks when it calls
 * serve.
 */
#include "app/ui_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <stdexcept>
#include <thread>

#include "fake_controls.h"

namespace nalvic {
namespace {

using testing::FakeControls;

// A bridge whose hand-overs wait in a queue until the test serves them.
struct QueuedBridge {
    // Guards the queue, which worker threads fill while the test thread drains it.
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    UiBridge bridge{[this](std::function<void()> task) {
        std::lock_guard guard(mutex);
        queue.push_back(std::move(task));
    }};

    int serve() {
        int ran = 0;
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard guard(mutex);
                if (queue.empty()) return ran;
                task = std::move(queue.front());
                queue.pop_front();
            }
            // The task runs outside the lock, so it can hand over more work without deadlocking.
            task();
            ++ran;
        }
    }
    void serveUntil(const std::function<bool()>& done) {
        while (!done()) {
            serve();
            // Yielding between rounds lets the worker go on to its next call.
            std::this_thread::yield();
        }
    }
};

TEST(UiBridge, RunsWorkerCallsOnTheUiThreadInOrder) {
    QueuedBridge ui;
    std::vector<int> seen;
    std::atomic<bool> finished = false;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            auto result = ui.bridge.call([&, i] {
                // The worker gets its value only after the UI thread has run the task, so each
                // result matches its i and seen follows the calls in order.
                EXPECT_TRUE(ui.bridge.onUiThread());
                seen.push_back(i);
                return i * 10;
            });
            EXPECT_EQ(result, i * 10);
        }
        finished = true;
    });
    ui.serveUntil([&] { return finished.load(); });
    worker.join();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(UiBridge, CallOnTheUiThreadRunsDirectly) {
    QueuedBridge ui;
    EXPECT_EQ(ui.bridge.call([] { return 7; }), 7);
    // Nothing was queued, so the call ran in place.
    EXPECT_EQ(ui.serve(), 0);
}

TEST(UiBridge, AnExceptionOnTheUiThreadReachesTheCaller) {
    QueuedBridge ui;
    std::atomic<bool> caught = false;
    std::atomic<bool> finished = false;
    std::thread worker([&] {
        try {
            // The exception thrown on the UI thread is carried back and rethrown in the worker.
            ui.bridge.call([]() -> int { throw std::length_error("too long"); });
        } catch (const std::length_error&) {
            caught = true;
        }
        EXPECT_EQ(ui.bridge.call([] { return 2; }), 2) << "the bridge still works";
        finished = true;
    });
    ui.serveUntil([&] { return finished.load(); });
    worker.join();
    EXPECT_TRUE(caught);
    // On the UI thread itself, the exception simply propagates.
    EXPECT_THROW(ui.bridge.call([] { throw std::runtime_error("here"); }), std::runtime_error);
}

TEST(UiBridge, CloseReleasesAWaitingWorkerWithoutRunningItsTask) {
    QueuedBridge ui;
    std::atomic<bool> returned = false;
    bool ran = false;
    std::thread worker([&] {
        auto result = ui.bridge.call([&] { ran = true; });
        EXPECT_FALSE(result.has_value());
        returned = true;
    });
    // Close while the hand-over is queued but not yet served.
    for (;;) {
        std::lock_guard guard(ui.mutex);
        if (!ui.queue.empty()) break;
    }
    ui.bridge.close();
    worker.join();
    // Serving the stale task after close must not run the lambda, as ran shows.
    ui.serve();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(ui.bridge.call([] { return 1; }).has_value());
}

TEST(MarshalledControls, WriteRaisesTextChangedOnceAndReadsBack) {
    FakeControls ui;
    const auto scope = ui.newTextScope();
    ui.writeText(*scope, 编辑框_原文本, "x");
    ui.writeText(*scope, 编辑框_原文本, "x");
    // Writing the same text twice still counts two changes, and the append counts a third.
    EXPECT_EQ(ui.textChangedCount(编辑框_原文本), 2);
    EXPECT_EQ(ui.readText(*scope, 编辑框_原文本), "x");
    ui.appendText(*scope, 编辑框_原文本, "yz");
    EXPECT_EQ(ui.readText(*scope, 编辑框_原文本), "xyz");
    EXPECT_EQ(ui.textChangedCount(编辑框_原文本), 3);
}

TEST(MarshalledControls, ProgressValuesAreClamped) {
    FakeControls ui;
    ui.setProgressMaximum(进度条_打乱重排, 50000);
    // Values above 32767 become 32767, and negative values become 0.
    EXPECT_EQ(ui.progressMaximum(), 32767);
    ui.setProgressMaximum(进度条_打乱重排, -5);
    EXPECT_EQ(ui.progressMaximum(), 0);
    ui.setProgressPosition(进度条_打乱重排, -1);
    EXPECT_EQ(ui.progressPosition(), 0);
}

}  // namespace
}  // namespace nalvic

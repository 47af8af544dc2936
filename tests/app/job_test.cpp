/*
 * Tests Job::start with a fixture app: starting holds the listed buttons (disabled) and boxes
 * (read-only), and the controls are released once the job ends. Stages run in the order they are
 * queued with then(), and each one can write or append to a box. A stage that throws ends the job
 * with a message and drops any stage it queued. A throw from the preparation reaches the caller. A
 * throw after shutdown shows no message.
 */
#include "app/job.h"

#include <gtest/gtest.h>

#include <array>
#include <new>
#include <stdexcept>

#include "app/result_limit.h"
#include "app_fixture.h"

namespace nalvic {
namespace {

// The controls every job in these tests holds: both buttons are disabled and the box is made
// read-only until the job ends.
constexpr std::array kButtons{按钮_打乱, 按钮_复制打乱文本};
constexpr std::array kBoxes{编辑框_打乱重排文本};

class JobTest : public testing::AppFixture {
protected:
    // Passes the fixture's app and the held controls to Job::start. By default prepare is an empty
    // function.
    void start(Job::Stage first, const std::function<void(Job&)>& prepare = {}) {
        Job::start(app, {kButtons, kBoxes}, std::move(first), prepare);
    }
    // True only while all three controls are held at once; released() is its exact opposite, so a
    // partly restored state satisfies neither.
    bool held() {
        return !ui.enabled(按钮_打乱) && !ui.enabled(按钮_复制打乱文本) &&
               ui.readOnly(编辑框_打乱重排文本);
    }
    bool released() {
        return ui.enabled(按钮_打乱) && ui.enabled(按钮_复制打乱文本) &&
               !ui.readOnly(编辑框_打乱重排文本);
    }
};

TEST_F(JobTest, StagesRunInTurnWhileTheControlsAreHeld) {
    std::vector<int> ran;
    start([&](Job& job, std::stop_token) {
        ran.push_back(1);
        job.writeText(编辑框_打乱重排文本, "one");
        job.then([&](Job& next, std::stop_token) {
            ran.push_back(2);
            next.appendText(编辑框_打乱重排文本, " two");
        });
    });
    EXPECT_TRUE(held());
    ASSERT_TRUE(ui.runUntil([&] { return released(); }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(ui.text(编辑框_打乱重排文本), "one two");
    EXPECT_TRUE(ui.messages().empty());
}

// Whatever a stage throws ends its job with a message, and the controls
// come back.
TEST_F(JobTest, AFailingStageEndsTheJobWithAMessage) {
    // Each case pairs one kind of exception with a piece of the text its message must contain,
    // from out of memory through the result limit to any other error.
    const struct {
        std::function<void()> fail;
        const char* says;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, "内存不足"},
        {[] { throw ResultTooLarge(); }, "256 MB"},
        {[] { throw TooManyDistinctCharacters(6247); }, "6247"},
        {[] { throw std::logic_error("?"); }, "未能完成"},
    };
    for (const auto& c : cases) {
        bool secondRan = false;
        start([&](Job& job, std::stop_token) {
            // The next stage is queued before the throw, so secondRan shows that a failing stage's
            // queued successor never runs.
            job.then([&](Job&, std::stop_token) { secondRan = true; });
            c.fail();
        });
        ASSERT_TRUE(ui.runUntil([&] { return released(); }));
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages().back().title, "提示信息");
        EXPECT_NE(ui.messages().back().text.find(c.says), std::string::npos)
            << ui.messages().back().text;
        EXPECT_FALSE(secondRan);
    }
}

TEST_F(JobTest, APreparationThatThrowsGivesTheControlsBack) {
    bool ran = false;
    // The preparation's exception comes out of start itself, and the controls are already given
    // back when it does.
    EXPECT_THROW(start([&](Job&, std::stop_token) { ran = true; },
                       [](Job&) { throw std::bad_alloc(); }),
                 std::bad_alloc);
    EXPECT_TRUE(released());
    // Shutting down waits for any stage that might still start, so checking ran afterwards proves
    // the first stage never ran.
    closeAndShutDown();
    EXPECT_FALSE(ran);
}

TEST_F(JobTest, AtShutdownAJobEndsSilently) {
    std::atomic<bool> running = false;
    start([&](Job&, std::stop_token stop) {
        running = true;
        while (!stop.stop_requested()) std::this_thread::yield();
        // This throw comes only after the stop was requested, and it must end the job without
        // adding any message.
        throw std::runtime_error("stopped");
    });
    while (!running) std::this_thread::yield();
    closeAndShutDown();
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace nalvic

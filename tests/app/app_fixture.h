// The program's logic on the window fake: a job runner, the fake and the
// program state, torn down the way the window does it (the hand-over is
// closed before the runner shuts down).
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "app/app.h"
#include "app/job_runner.h"
#include "control_name_output.h"
#include "fake_controls.h"
#include "sanitizer_build.h"

namespace nalvic::testing {

// Sanitizer builds run many times slower: sizes that must outlast a few
// frames of work, and limits on how long a shutdown may take, scale with it.
constexpr int bySpeed(int optimized, int underSanitizer) {
    return sanitized ? underSanitizer : optimized;
}
// A shutdown that takes longer than this is a fault, not a slow machine. (How
// promptly the program ends is measured by the benchmarks.)
inline const std::chrono::milliseconds promptShutdown{bySpeed(1000, 5000)};

class AppFixture : public ::testing::Test {
protected:
    explicit AppFixture(std::u8string siteAddress = {})
        : app{ui, jobs, std::move(siteAddress), {}} {
        ui.attach(app);
    }
    ~AppFixture() override { closeAndShutDown(); }

    // Serves the worker's hand-overs until the button is enabled again, which
    // a job does as the last step of its last stage.
    bool runUntilEnabled(ControlName button,
                         std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        return ui.runUntil([&] { return ui.enabled(button); }, timeout);
    }

    // Closes the window side and waits for every stage; returns how long the
    // wait for the stages took.
    std::chrono::milliseconds closeAndShutDown() {
        ui.close();
        const auto start = std::chrono::steady_clock::now();
        jobs.shutdown();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
    }

    FakeControls ui;
    JobRunner jobs;
    App app;
};

}  // namespace nalvic::testing

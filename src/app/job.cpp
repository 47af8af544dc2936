#include "app/job.h"

#include "app/failure.h"

namespace nalvic {

void Job::start(App& app, JobHolds holds, Stage first, const std::function<void(Job&)>& prepare) {
    const auto job = std::make_shared<Job>(app, holds);
    job->hold(true);
    try {
        if (prepare) prepare(*job);
    } catch (...) {
        job->hold(false);
        throw;
    }
    job->startStage(std::move(first));
}

void Job::startStage(Stage stage) {
    const bool started = app().jobs.startJob([self = shared_from_this(), stage = std::move(stage)](
                                                 std::stop_token stop) { self->run(stage, stop); });
    if (!started) hold(false);
}

void Job::run(const Stage& stage, std::stop_token stop) {
    next_ = nullptr;
    try {
        stage(*this, stop);
    } catch (...) {
        next_ = nullptr;
        if (!stop.stop_requested()) reportFailure(controls(), std::current_exception());
    }
    // At shutdown nothing more is shown or started.
    if (stop.stop_requested()) return;
    if (next_)
        startStage(std::move(next_));
    else
        hold(false);
}

void Job::hold(bool held) {
    // One step on the user-interface thread, so that no click can fall
    // between the controls of one job.
    try {
        controls().runOnUiThread([&] {
            for (ControlName button : holds_.buttons) controls().setEnabled(button, !held);
            for (ControlName box : holds_.boxes) controls().setReadOnly(box, held);
        });
    } catch (...) {
        // The controls only change their state; nothing to report.
    }
}

}  // namespace nalvic

// A background job: the stages that one click sets off, each on a worker
// thread of its own (see JobRunner), one after the other.
//
// While it runs, a job holds its controls: it disables the buttons that
// would start it again or act on its result, and makes its result box
// read-only, so that nobody sees, copies or edits a result before it is
// whole. However it ends (done, refused, failed, or a stage that cannot
// start), it gives them back, once. A stage that throws ends the job with a
// message to the user instead of ending the program. When the program shuts
// down, the stop token of each stage says so, and the job just ends.
//
// A job is an Operation: every text it reads or writes shares its scope.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <stop_token>

#include "app/operation.h"

namespace nalvic {

// The controls a job holds while it runs.
struct JobHolds {
    std::span<const ControlName> buttons;  // disabled
    std::span<const ControlName> boxes;    // read-only
};

class Job : public Operation, public std::enable_shared_from_this<Job> {
public:
    using Stage = std::function<void(Job&, std::stop_token)>;

    // User-interface thread: takes the controls, runs `prepare` (the steps a
    // click takes before the first stage) and starts the first stage. When
    // `prepare` throws, the controls are given back and the exception goes
    // on to the caller.
    static void start(App& app, JobHolds holds, Stage first,
                      const std::function<void(Job&)>& prepare = {});

    // From a stage, as its last action: the stage to run after it.
    void then(Stage next) { next_ = std::move(next); }

    Job(App& app, JobHolds holds) : Operation(app), holds_(holds) {}

private:
    void startStage(Stage stage);
    void run(const Stage& stage, std::stop_token stop);
    void hold(bool held);

    JobHolds holds_;
    Stage next_;
};

}  // namespace nalvic

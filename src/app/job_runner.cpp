/*
 * Starts each stage on a thread of its own and keeps it as a Worker in one list, guarded by one
 * mutex. A finished stage marks its worker ended and lowers the running count. Later startJob
 * calls take out the ended workers and join them. shutdown requests the stop, waits for the count
 * to reach zero, then joins every thread.
 */
#include "app/job_runner.h"

#include <system_error>

namespace nalvic {

JobRunner::~JobRunner() { shutdown(); }

bool JobRunner::startJob(Stage stage) {
    std::list<Worker> ended;
    {
        std::lock_guard guard(mutex_);
        if (stop_.stop_requested()) return false;
        ended = takeEndedWorkers();
        // A list node keeps its address while other nodes are spliced out, so the thread's
        // reference to its worker stays valid.
        Worker& worker = workers_.emplace_back();
        try {
            worker.thread = std::thread(
                [this, &worker, stage = std::move(stage), stop = stop_.get_token()]() mutable {
                    stage(stop);
                    // Whatever the stage captured goes before the runner may go away.
                    stage = nullptr;
                    stageEnded(worker);
                });
            // The thread's stageEnded needs mutex_, which is held here, so this increment always
            // comes before that decrement.
            ++running_;
        } catch (const std::system_error&) {
            workers_.pop_back();
            return false;
        }
    }
    // Threads that have ended only need their last clean-up; join them
    // outside the lock.
    for (auto& worker : ended) worker.thread.join();
    return true;
}

void JobRunner::shutdown() {
    std::list<Worker> all;
    {
        std::unique_lock lock(mutex_);
        stop_.request_stop();
        idle_.wait(lock, [this] { return running_ == 0; });
        all.swap(workers_);
    }
    for (auto& worker : all) worker.thread.join();
}

void JobRunner::stageEnded(Worker& worker) {
    std::lock_guard guard(mutex_);
    worker.ended = true;
    if (--running_ == 0) idle_.notify_all();
}

std::list<JobRunner::Worker> JobRunner::takeEndedWorkers() {
    std::list<Worker> ended;
    for (auto it = workers_.begin(); it != workers_.end();) {
        auto next = std::next(it);
        if (it->ended) ended.splice(ended.end(), workers_, it);
        it = next;
    }
    return ended;
}

}  // namespace nalvic

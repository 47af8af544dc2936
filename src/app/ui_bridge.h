// Hands work from worker threads to the user-interface thread and waits for
// it to be done: the synchronous hand-over behind every control access from
// a job. Built on standard primitives only, so that the hand-over can be
// driven by Qt's event loop or by a test loop alike.
//
// At shutdown `close()` releases every waiting worker at once and makes all
// later hand-overs return without running, so that a job can never wait for
// a user-interface thread that has stopped serving it.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace nalvic {

class UiBridge {
public:
    // Queues a task to run on the user-interface thread, later, in order.
    using Post = std::function<void(std::function<void()>)>;

    // Must be constructed on the user-interface thread.
    explicit UiBridge(Post post);

    bool onUiThread() const noexcept { return std::this_thread::get_id() == uiThread_; }

    // Runs `task` on the user-interface thread and returns its result; runs
    // it directly when already there. Empty once the bridge is closed. An
    // exception the task throws is thrown again here, in the caller.
    template <class F>
    auto call(F&& task) -> std::optional<
        std::conditional_t<std::is_void_v<std::invoke_result_t<F>>, bool, std::invoke_result_t<F>>>;

    // User-interface thread only: wake every waiting worker and refuse all
    // further hand-overs.
    void close();
    bool closed() const { return core_->closing.stop_requested(); }
    // Requested by close(): work done for a hand-over outside of it (such as
    // converting a large text) can stop early, as its result is no longer
    // wanted.
    std::stop_token closing() const { return core_->closing.get_token(); }

private:
    struct Core {
        std::mutex mutex;
        std::condition_variable handed;
        std::stop_source closing;  // requested under `mutex`, so that waiters see it
    };
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
    Post post_;
    std::thread::id uiThread_;
};

template <class F>
auto UiBridge::call(F&& task) -> std::optional<
    std::conditional_t<std::is_void_v<std::invoke_result_t<F>>, bool, std::invoke_result_t<F>>> {
    using R = std::invoke_result_t<F>;
    using Result = std::conditional_t<std::is_void_v<R>, bool, R>;
    auto runTask = [&task]() -> Result {
        if constexpr (std::is_void_v<R>) {
            task();
            return true;
        } else {
            return task();
        }
    };
    if (onUiThread()) {
        if (closed()) return std::nullopt;
        return runTask();
    }

    struct Slot {
        std::optional<Result> result;
        std::exception_ptr failure;
        bool done = false;
    };
    auto slot = std::make_shared<Slot>();
    auto core = core_;
    if (core->closing.stop_requested()) return std::nullopt;
    // The posted task refers to this stack frame only while the worker waits:
    // once the bridge is closed the worker may return, and the task must not run.
    post_([core, slot, &runTask] {
        if (core->closing.stop_requested()) return;
        std::optional<Result> value;
        std::exception_ptr failure;
        try {
            value.emplace(runTask());
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard guard(core->mutex);
        slot->result = std::move(value);
        slot->failure = failure;
        slot->done = true;
        core->handed.notify_all();
    });
    std::unique_lock lock(core->mutex);
    core->handed.wait(lock, [&] { return slot->done || core->closing.stop_requested(); });
    if (!slot->done) return std::nullopt;
    if (slot->failure) std::rethrow_exception(slot->failure);
    return std::move(slot->result);
}

}  // namespace nalvic

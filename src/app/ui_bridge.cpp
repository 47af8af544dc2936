/*
 * Records the user-interface thread at construction. close stops all later hand-overs and wakes
 * every waiting call, under the mutex.
 */
#include "app/ui_bridge.h"

namespace nalvic {

UiBridge::UiBridge(Post post) : post_(std::move(post)), uiThread_(std::this_thread::get_id()) {}

void UiBridge::close() {
    std::lock_guard guard(core_->mutex);
    core_->closing.request_stop();
    core_->handed.notify_all();
}

}  // namespace nalvic

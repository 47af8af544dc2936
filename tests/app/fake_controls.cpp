#include "fake_controls.h"

#include <cassert>

#include "app/bindings.h"

namespace nalvic::testing {
namespace {

std::string asString(UiText text) { return {text.begin(), text.end()}; }

ControlName known(ControlName control) {
    assert(isMainWindowControl(control) && "not a control of MainWindow");
    return control;
}

}  // namespace

FakeEventLoop::FakeEventLoop()
    : loopBridge_([this](std::function<void()> task) {
          std::lock_guard guard(queueMutex_);
          queue_.push_back(std::move(task));
          queued_.notify_all();
      }) {}

FakeControls::FakeControls() : MarshalledControls(loopBridge_) {
    // The start-up state of MainWindow.
    texts_[编辑框_最小值.utf8] = "1";
    texts_[编辑框_最大值.utf8] = "2";
    texts_[编辑框_固定词个数.utf8] = "2";
    checked_[单选框_固定词位数.utf8] = true;
}

int FakeControls::processEvents() {
    int ran = 0;
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard guard(queueMutex_);
            if (queue_.empty()) return ran;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
        ++ran;
    }
}

bool FakeControls::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        processEvents();
        if (done()) return true;
        std::unique_lock lock(queueMutex_);
        if (queued_.wait_until(lock,
                               std::min(deadline, std::chrono::steady_clock::now() +
                                                      std::chrono::milliseconds(2)),
                               [&] { return !queue_.empty(); }))
            continue;
        if (std::chrono::steady_clock::now() >= deadline) {
            lock.unlock();
            processEvents();
            return done();
        }
    }
}

void FakeControls::run(ControlName control, Event event) {
    if (app_) runHandler(*app_, known(control), event);
}

void FakeControls::click(ControlName control) {
    if (!enabled(known(control))) return;
    if (control.utf8.starts_with("选择框_")) {
        checked_[control.utf8] = !checked(control);
    } else if (control.utf8.starts_with("单选框_")) {
        checked_[单选框_随机词位数.utf8] = false;
        checked_[单选框_固定词位数.utf8] = false;
        checked_[control.utf8] = true;
    }
    run(control, Event::Clicked);
}

void FakeControls::type(ControlName box, std::string_view text) {
    if (readOnly(known(box))) return;
    texts_[box.utf8] = text;
    uiTextChanged(box);
}

void FakeControls::press(ControlName label) { run(label, Event::LeftButtonDown); }

void FakeControls::showMessage(UiText message, std::optional<UiText> title) {
    messages_.push_back({asString(message), asString(title.value_or(u8"信息："))});
    if (onMessage) onMessage(messages_.back());
}

bool FakeControls::copyToClipboard(ControlName box) {
    if (clipboardFails_) return false;
    clipboard_ = text(box);
    return true;
}

FakeControls::TakenText FakeControls::uiTakeText(TextScope&, ControlName box) {
    const bool unreadable = unreadable_.contains(known(box).utf8);
    return [unreadable, bytes = text(box)](std::stop_token) {
        if (unreadable) throw TooManyDistinctCharacters(6000);
        return bytes;
    };
}

FakeControls::ShowStep FakeControls::prepareReplace(TextScope&, ControlName control,
                                                    std::string_view text, std::stop_token) {
    return [this, control, bytes = Text(text)] { texts_[known(control).utf8] = bytes; };
}

void FakeControls::uiTextChanged(ControlName box) {
    ++changed_[known(box).utf8];
    run(box, Event::TextChanged);
}

FakeControls::ShowStep FakeControls::prepareAppend(TextScope&, ControlName box,
                                                   std::string_view text, std::stop_token) {
    return [this, box, bytes = Text(text)] { texts_[known(box).utf8] += bytes; };
}

void FakeControls::uiSetEnabled(ControlName control, bool enabled) {
    if (enabled)
        disabled_.erase(known(control).utf8);
    else
        disabled_.insert(known(control).utf8);
}

void FakeControls::uiSetReadOnly(ControlName box, bool readOnly) {
    if (readOnly)
        readOnly_.insert(known(box).utf8);
    else
        readOnly_.erase(known(box).utf8);
}

}  // namespace nalvic::testing

// An in-memory stand-in for MainWindow and the platform services.
//
// The thread that constructs it plays the user-interface thread: control
// access from other threads is queued through the real UiBridge and carried
// out when that thread calls processEvents() or runUntil(). Like the real
// window, writeText raises the box's text-changed handler exactly once,
// nested, and progress values are clamped. Texts are kept as the engine's
// bytes, so a text scope has nothing to do here. An unknown control name
// stops a debug build.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/bindings.h"
#include "app/marshalled_controls.h"
#include "app/ui_bridge.h"

namespace nalvic::testing {

struct ShownMessage {
    std::string text;
    std::string title;
};

// Owns the queue that stands in for the event loop; a base class so that it
// is built before the MarshalledControls that refers to its bridge.
class FakeEventLoop {
protected:
    FakeEventLoop();
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> queue_;
    UiBridge loopBridge_;
};

class FakeControls : private FakeEventLoop, public MarshalledControls {
public:
    FakeControls();

    // Handlers are looked up in mainWindowBindings() and run with this app.
    void attach(App& app) { app_ = &app; }

    // --- the user-interface thread's loop ---
    // Runs every queued hand-over; returns how many ran.
    int processEvents();
    // Processes hand-overs until `done` holds; false on time-out.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Closes the bridge, as the window does at shutdown.
    void close() { loopBridge_.close(); }

    // --- what a user does (user-interface thread) ---
    // Check boxes toggle, radio buttons select (clearing the other), then the
    // Clicked binding runs. A disabled control ignores the click.
    void click(ControlName control);
    // The user edits a box: its text becomes `text`, then text-changed runs.
    // A read-only box ignores it.
    void type(ControlName box, std::string_view text);
    void press(ControlName label);
    // Sets a box's text without raising anything (test set-up).
    void set(ControlName box, std::string_view text) { texts_[box.utf8] = text; }
    // Makes every later read of the box fail as a text with too many
    // distinct characters outside GBK would.
    void makeUnreadable(ControlName box) { unreadable_.insert(box.utf8); }

    // --- what can be observed (user-interface thread) ---
    const Text& text(ControlName control) { return texts_[control.utf8]; }
    bool checked(ControlName control) { return checked_[control.utf8]; }
    int32_t progressMaximum() const { return progressMaximum_; }
    int32_t progressPosition() const { return progressPosition_; }
    bool enabled(ControlName control) const { return !disabled_.contains(control.utf8); }
    bool readOnly(ControlName box) const { return readOnly_.contains(box.utf8); }
    int textChangedCount(ControlName box) { return changed_[box.utf8]; }
    const std::vector<ShownMessage>& messages() const { return messages_; }
    const std::optional<Text>& clipboard() const { return clipboard_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    const std::vector<Window>& openedWindows() const { return windows_; }
    int32_t styleScheme() const { return style_; }
    // Makes copyToClipboard fail, as when another program holds the clipboard.
    void failClipboard(bool fail) { clipboardFails_ = fail; }
    // Called with each message as it is shown (the box is modal: the caller
    // waits until this returns).
    std::function<void(const ShownMessage&)> onMessage;

    std::shared_ptr<TextScope> newTextScope() override { return std::make_shared<TextScope>(); }
    void showMessage(UiText message, std::optional<UiText> title) override;
    bool copyToClipboard(ControlName box) override;
    void openWindow(Window window) override { windows_.push_back(window); }
    void openUrl(UiText url) override { urls_.emplace_back(url.begin(), url.end()); }
    void applyWindowStyle(int32_t scheme) override { style_ = scheme; }

protected:
    TakenText uiTakeText(TextScope& scope, ControlName box) override;
    ShowStep prepareReplace(TextScope& scope, ControlName control, std::string_view text,
                            std::stop_token closing) override;
    ShowStep prepareAppend(TextScope& scope, ControlName box, std::string_view text,
                           std::stop_token closing) override;
    void uiTextChanged(ControlName box) override;
    int32_t uiReadChecked(ControlName control) override { return checked(control) ? 1 : 0; }
    void uiSetProgressMaximum(ControlName, int32_t value) override { progressMaximum_ = value; }
    void uiSetProgressPosition(ControlName, int32_t value) override { progressPosition_ = value; }
    void uiSetEnabled(ControlName control, bool enabled) override;
    void uiSetReadOnly(ControlName box, bool readOnly) override;

private:
    void run(ControlName control, Event event);

    App* app_ = nullptr;
    std::map<std::string_view, Text> texts_;
    std::map<std::string_view, bool> checked_;
    std::set<std::string_view> disabled_;
    std::set<std::string_view> readOnly_;
    std::set<std::string_view> unreadable_;
    std::map<std::string_view, int> changed_;
    int32_t progressMaximum_ = 100;
    int32_t progressPosition_ = 0;
    std::vector<ShownMessage> messages_;
    std::optional<Text> clipboard_;
    bool clipboardFails_ = false;
    std::vector<std::string> urls_;
    std::vector<Window> windows_;
    int32_t style_ = 0;
};

}  // namespace nalvic::testing

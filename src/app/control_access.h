// The operations through which the program's logic reaches the controls of
// MainWindow and the platform's services. Handlers and stages are written
// once against this interface; the Qt window and the test fake implement it.
//
// Control access may be called from any thread: a call from a worker is
// handed over to the user-interface thread and completes before it returns
// (see MarshalledControls); an exception it raises there is raised again in
// the caller. The services are called on the user-interface thread only.
//
// Texts of the boxes are GBK bytes (Text) and pass through a TextScope, one
// per operation (see Operation); the program's own texts are UiText.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/control_names.h"
#include "app/text_scope.h"
#include "app/ui_text.h"
#include "text/text.h"

namespace nalvic {

enum class Window { Help };

class ControlAccess {
public:
    virtual ~ControlAccess() = default;

    // A new scope for the texts of one operation.
    virtual std::shared_ptr<TextScope> newTextScope() = 0;

    // The text of an edit box; lines are separated by "\r\n". Throws
    // TooManyDistinctCharacters when the scope has no codes left for it.
    virtual Text readText(TextScope& scope, ControlName box) = 0;
    // Replaces the text of an edit box or label. For an edit box, its
    // text-changed handler then runs exactly once, nested, before returning.
    // Emptying a box can be undone in it, like an edit of the user's.
    virtual void writeText(TextScope& scope, ControlName control, std::string_view text) = 0;
    // Reads the box and writes back its text followed by `text`, as one step
    // on the user-interface thread (raising text-changed once, like
    // writeText). Lets a job add many lines with one hand-over.
    virtual void appendText(TextScope& scope, ControlName box, std::string_view text) = 0;
    // 1 when the check box or radio button is ticked, else 0.
    virtual int32_t readChecked(ControlName control) = 0;
    // Both clamp into 0..32767; the bar shows the position within 0..maximum.
    virtual void setProgressMaximum(ControlName bar, int32_t value) = 0;
    virtual void setProgressPosition(ControlName bar, int32_t value) = 0;
    // Enables or disables a button (a running job holds its buttons).
    virtual void setEnabled(ControlName control, bool enabled) = 0;
    // Makes a box read-only, or editable again (a job holds its result box).
    virtual void setReadOnly(ControlName box, bool readOnly) = 0;
    // Runs `task` on the user-interface thread and waits for it, so that a
    // job can use a service that belongs to that thread (a message box).
    // Skipped once the window has closed.
    virtual void runOnUiThread(const std::function<void()>& task) = 0;

    // A modal box with one OK button; the title defaults to "信息：".
    virtual void showMessage(UiText message, std::optional<UiText> title = std::nullopt) = 0;
    // Puts the text of an edit box on the clipboard exactly as the box holds
    // it, with the system's line breaks ("\n" for "\r\n"), without a trip
    // through GBK; false when it could not.
    virtual bool copyToClipboard(ControlName box) = 0;
    // Opens the window, or restores / raises it when it is open.
    virtual void openWindow(Window window) = 0;
    virtual void openUrl(UiText url) = 0;
    // Schemes 1 (blue), 2 (olive green) and 3 (silver grey); any other value
    // removes the style.
    virtual void applyWindowStyle(int32_t scheme) = 0;
};

// Clamps a progress value into the range a progress bar holds.
constexpr int32_t clampProgress(int32_t value) {
    return value < 0 ? 0 : value > 32767 ? 32767 : value;
}

}  // namespace nalvic

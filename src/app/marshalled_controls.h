// Control access that works from any thread: every operation is handed over
// to the user-interface thread through a UiBridge and carried out there by the
// ui* operations, which a concrete window (or the test fake) implements.
// After the bridge is closed, reads give the empty text or 0 and writes are
// dropped: nothing is ever written into a window that is going away.
#pragma once

#include "app/control_access.h"
#include "app/ui_bridge.h"

namespace nalvic {

class MarshalledControls : public ControlAccess {
public:
    explicit MarshalledControls(UiBridge& bridge) : bridge_(bridge) {}

    Text readText(TextScope& scope, ControlName box) final;
    void writeText(TextScope& scope, ControlName control, std::string_view text) final;
    void appendText(TextScope& scope, ControlName box, std::string_view text) final;
    int32_t readChecked(ControlName control) final;
    void setProgressMaximum(ControlName bar, int32_t value) final;
    void setProgressPosition(ControlName bar, int32_t value) final;
    void setEnabled(ControlName control, bool enabled) final;
    void setReadOnly(ControlName box, bool readOnly) final;
    void runOnUiThread(const std::function<void()>& task) final;

protected:
    // Reading and writing a box's text is split between the two threads:
    // the user-interface thread only takes the text from the control or puts
    // it in, while the conversion between the control's text and GBK bytes,
    // which takes long for a large text, runs on the thread that reads or
    // writes. A handler's calls run wholly on the user-interface thread.

    // Called on the user-interface thread: takes the box's text and returns
    // what turns it into bytes, which is called on the reading thread.
    using TakenText = std::function<Text(std::stop_token closing)>;
    virtual TakenText uiTakeText(TextScope& scope, ControlName box) = 0;
    // Called on the writing thread: converts the text and returns the step
    // that shows it in the control on the user-interface thread, replacing
    // or extending the control's text without the toolkit's own change
    // notification.
    using ShowStep = std::function<void()>;
    virtual ShowStep prepareReplace(TextScope& scope, ControlName control, std::string_view text,
                                    std::stop_token closing) = 0;
    virtual ShowStep prepareAppend(TextScope& scope, ControlName box, std::string_view text,
                                   std::stop_token closing) = 0;
    // The conversions are given the hand-over's closing token: once the
    // window closes, their result is never used, and a large one stops early.

    // Called on the user-interface thread only. The progress values arrive
    // already clamped into 0..32767.
    // Runs the text-changed handler of the box, if it has one.
    virtual void uiTextChanged(ControlName box) = 0;
    virtual int32_t uiReadChecked(ControlName control) = 0;
    virtual void uiSetProgressMaximum(ControlName bar, int32_t value) = 0;
    virtual void uiSetProgressPosition(ControlName bar, int32_t value) = 0;
    virtual void uiSetEnabled(ControlName control, bool enabled) = 0;
    virtual void uiSetReadOnly(ControlName box, bool readOnly) = 0;

private:
    UiBridge& bridge_;
};

}  // namespace nalvic

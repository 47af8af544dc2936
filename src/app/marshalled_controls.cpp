/*
 * Carries each control operation to the user-interface thread through bridge_.call. Text work is
 * split so that conversion runs on the calling thread: a read takes the text there and converts it
 * here, and a write converts here and shows the result there. Once the bridge is closed, reads
 * fall back to empty text or 0.
 */
#include "app/marshalled_controls.h"

namespace nalvic {

Text MarshalledControls::readText(TextScope& scope, ControlName box) {
    const std::optional<TakenText> taken = bridge_.call([&] { return uiTakeText(scope, box); });
    // The conversion runs on the reading thread with the closing token, so it can stop early once
    // the window closes.
    return taken ? (*taken)(bridge_.closing()) : Text{};
}

void MarshalledControls::writeText(TextScope& scope, ControlName control, std::string_view text) {
    // The conversion happens before the hand-over, so the user-interface thread only shows the
    // prepared text and runs the change handler.
    const ShowStep show = prepareReplace(scope, control, text, bridge_.closing());
    bridge_.call([&] {
        show();
        uiTextChanged(control);
    });
}

void MarshalledControls::appendText(TextScope& scope, ControlName box, std::string_view text) {
    const ShowStep show = prepareAppend(scope, box, text, bridge_.closing());
    bridge_.call([&] {
        show();
        uiTextChanged(box);
    });
}

int32_t MarshalledControls::readChecked(ControlName control) {
    return bridge_.call([&] { return uiReadChecked(control); }).value_or(0);
}

void MarshalledControls::setProgressMaximum(ControlName bar, int32_t value) {
    bridge_.call([&] { uiSetProgressMaximum(bar, clampProgress(value)); });
}

void MarshalledControls::setProgressPosition(ControlName bar, int32_t value) {
    bridge_.call([&] { uiSetProgressPosition(bar, clampProgress(value)); });
}

void MarshalledControls::setEnabled(ControlName control, bool enabled) {
    bridge_.call([&] { uiSetEnabled(control, enabled); });
}

void MarshalledControls::setReadOnly(ControlName box, bool readOnly) {
    bridge_.call([&] { uiSetReadOnly(box, readOnly); });
}

void MarshalledControls::runOnUiThread(const std::function<void()>& task) { bridge_.call(task); }

}  // namespace nalvic

// Which handler runs for which event of which control of MainWindow. The Qt
// window connects its signals from this table, and the test fake dispatches
// its simulated clicks and text changes through it, so that both run exactly
// the same bindings.
#pragma once

#include <functional>
#include <span>

#include "app/app.h"

namespace nalvic {

enum class Event {
    Clicked,         // a button or check box was clicked
    TextChanged,     // an edit box's text changed
    LeftButtonDown,  // the left mouse button went down over a label
};

struct Binding {
    ControlName control;
    Event event;
    std::function<void(App&)> handler;
};

std::span<const Binding> mainWindowBindings();

// The handler bound to the control's event, or nullptr.
const Binding* findBinding(ControlName control, Event event);

// Runs the handler bound to the control's event, if there is one. Whatever
// it throws ends the handler with a message to the user (see failure.h).
void runHandler(App& app, ControlName control, Event event);

}  // namespace nalvic

// How MainWindow's controls stand to one another, as the focus and assistive
// tools need it: which edit box each button acts on, and what each edit box
// is called.
#pragma once

#include <optional>
#include <span>

#include "app/control_names.h"
#include "app/ui_text.h"

namespace nalvic {

// The edit box a button acts on: the box that a copy or clear button copies
// or empties, the result box of a button that starts an operation. None for
// the clear-all buttons, which act on a whole page.
std::optional<ControlName> boxActedOnBy(ControlName button);

// What an edit box is called: the label beside it where it has one (without
// its closing colon), else what the box holds.
struct BoxName {
    ControlName box;
    UiText name;                         // when it has no caption
    std::optional<ControlName> caption;  // the label that names it
};
std::span<const BoxName> boxNames();

}  // namespace nalvic

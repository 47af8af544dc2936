// Reporting an operation that failed: a handler or a stage that throws ends
// there, with a message to the user, never with the program.
#pragma once

#include <exception>
#include <string>

#include "app/control_access.h"

namespace nalvic {

// What the user is told about the failure.
std::u8string failureMessage(std::exception_ptr failure);

// Shows failureMessage in a message box titled "提示信息"; from any thread.
// Never throws.
void reportFailure(ControlAccess& controls, std::exception_ptr failure) noexcept;

}  // namespace nalvic

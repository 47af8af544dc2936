// Control names in the messages of failed expectations.
#pragma once

#include <ostream>

#include "app/control_names.h"

namespace nalvic {

inline std::ostream& operator<<(std::ostream& out, ControlName name) { return out << name.utf8; }

}  // namespace nalvic

// Which language the user reads, as the locale's environment names it: the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C
// library takes them. Read from the environment rather than from the C
// library, so that a Chinese locale counts even where it is not installed.
#pragma once

#include <cstdlib>
#include <string_view>

namespace nalvic {

inline bool userReadsChinese() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return std::string_view(value).starts_with("zh");
    }
    return false;
}

}  // namespace nalvic

// What is said when de-duplication gives up before the count of words: fewer
// distinct words exist, or came up, than were asked for. The window shows
// it in a message box, nalvic-text on standard error.
#pragma once

#include <cstdint>
#include <string>

#include "app/ui_text.h"

namespace nalvic {

inline std::u8string shortfallMessage(int32_t made, int32_t asked) {
    return u8"去重后只生成了 " + toUiText(std::to_string(made)) + u8" 个不同的词语，少于要求的 " +
           toUiText(std::to_string(asked)) + u8" 个。";
}

}  // namespace nalvic

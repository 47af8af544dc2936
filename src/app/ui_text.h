// The program's own texts: captions, messages, titles and addresses, in
// UTF-8 and written as u8"" literals. Their own character type keeps them
// apart from Text, which holds GBK bytes from and for the boxes: passing one
// where the other belongs does not compile.
#pragma once

#include <string>
#include <string_view>

namespace nalvic {

using UiText = std::u8string_view;

// ASCII or UTF-8 bytes of the program's own (a number, a build setting) as a
// program text.
inline std::u8string toUiText(std::string_view utf8) { return {utf8.begin(), utf8.end()}; }

}  // namespace nalvic

// The two options the window program answers without opening its window,
// as desktop programs do: --version and --help. Any other argument is
// ignored, as the program reads no command line.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace nalvic {

// What to print instead of opening the window, when the first argument
// asks for it.
std::optional<std::string> informationAsked(std::span<char* const> arguments);

}  // namespace nalvic

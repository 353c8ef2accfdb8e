#pragma once

#include <string_view>

namespace tv::core {

// The program's version, "major.minor.patch".
std::string_view version();

// The program's name as shown in titles and messages.
inline constexpr std::string_view kProgramName = "Thermavist";

} // namespace tv::core

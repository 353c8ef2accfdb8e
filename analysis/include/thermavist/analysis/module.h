#pragma once

#include <string_view>

namespace tv::analysis {

// The library's name, for the system-information report.
std::string_view moduleName();

} // namespace tv::analysis

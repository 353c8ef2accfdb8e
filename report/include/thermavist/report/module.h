#pragma once

#include <string_view>

namespace tv::report {

// The library's name, for the system-information report.
std::string_view moduleName();

} // namespace tv::report

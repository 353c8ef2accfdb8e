/*
 * Returns the module's name, "report", as a string view.
 */
#include "thermavist/report/module.h"

namespace tv::report {

std::string_view moduleName()
{
    return "report";
}

} // namespace tv::report

/*
 * Reports the fixed name that identifies this module.
 */
#include "thermavist/analysis/module.h"

namespace tv::analysis {

std::string_view moduleName()
{
    return "analysis";
}

} // namespace tv::analysis

/*
 * Returns the build's TV_VERSION string as a view.
 */
#include "thermavist/core/version.h"

namespace tv::core {

std::string_view version()
{
    return TV_VERSION;
}

} // namespace tv::core

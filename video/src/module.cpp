/*
 * Reports this module's fixed name, "video".
 */
#include "thermavist/video/module.h"

namespace tv::video {

std::string_view moduleName()
{
    return "video";
}

} // namespace tv::video

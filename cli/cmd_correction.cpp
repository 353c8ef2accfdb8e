// Placeholder until the command lands; replaced whole by its implementation.
#include "commands.h"

#include <cstdio>

namespace tv::cli {

int runCorrection(const std::vector<std::string> &)
{
    std::fputs("thermavist-cli correction: not built yet\n", stderr);
    return 2;
}

} // namespace tv::cli

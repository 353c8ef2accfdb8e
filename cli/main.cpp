#include "thermavist/core/version.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char *kUsage = R"(Usage: thermavist-cli <command> [options] FILE...

Reads radiometric thermal images without the desktop program.

Options:
  -h, --help       Show this text.
  -v, --version    Show the version.

Commands arrive with the image formats; run with --help to see those built in.
)";

void printVersion()
{
    std::printf("thermavist-cli %.*s\n", int(tv::core::version().size()), tv::core::version().data());
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string_view first = argv[1];
    if (first == "-h" || first == "--help" || first == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (first == "-v" || first == "--version") {
        printVersion();
        return 0;
    }
    std::fprintf(stderr, "thermavist-cli: unknown command '%s'\n\n%s", argv[1], kUsage);
    return 2;
}

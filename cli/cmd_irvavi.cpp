// thermavist-cli irv avi: recordings as AVI films in the video palette.

#include "commands.h"

#include "thermavist/analysis/palette.h"
#include "thermavist/core/programfolder.h"
#include "thermavist/core/settings.h"
#include "thermavist/video/irvtoavi.h"

#include <QDir>
#include <QFileInfo>

#include <charconv>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace tv::cli {
namespace {

// Usage text written to stderr after any parse error; the codec names and the 1 to 9 palette range
// match the checks in parseIrvAviOptions.
constexpr const char *kIrvAviUsage =
    "usage: thermavist-cli irv avi FILE.irv... [-o OUT.avi|FOLDER] [--codec rawvideo|ffv1|mjpeg|mpeg4] "
    "[--palette 1-9]\n";

// The parsed command line: recordings in the order given, an empty output meaning each film goes
// beside its recording, and the codec used when --codec is absent.
struct IrvAviOptions {
    std::vector<std::string> files;
    std::string output;
    video::AviCodec codec = video::AviCodec::Uncompressed;
    // Stays 0 unless --palette succeeds; runIrvAvi then takes the number from the video palette
    // setting instead.
    int palette = 0; // 0: VideoPalette
};

// An error text, or empty.
std::string parseIrvAviOptions(const std::vector<std::string> &args, IrvAviOptions &o)
{
    // An option's value is taken with ++i, so the argument after -o is used as a path even when it
    // starts with '-'.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "-o" || arg == "--output") {
            if (!hasValue)
                return "--output needs a path";
            o.output = args[++i];
        } else if (arg == "--codec") {
            // When --codec is the last argument there is no value, and nullopt gives the same
            // message as an unknown codec name.
            const auto codec = hasValue ? video::aviCodecFromName(args[++i]) : std::nullopt;
            if (!codec)
                return "--codec takes rawvideo, ffv1, mjpeg or mpeg4";
            o.codec = *codec;
        } else if (arg == "--palette") {
            const std::string v = hasValue ? args[++i] : std::string();
            // The whole text must be consumed and lie in 1..9: "3x" stops at 'x' and is refused,
            // and "0" and "10" fail the range test.
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), o.palette);
            if (v.empty() || error != std::errc() || end != v.data() + v.size() || o.palette < 1 ||
                o.palette > 9)
                return "--palette takes a number from 1 to 9";
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + arg;
        } else {
            o.files.push_back(arg);
        }
    }
    // Checked only after every option is read, so options alone with no recording are refused.
    if (o.files.empty())
        return "no recordings given";
    return {};
}

// The palette file's colours as the film's blue, green, red.
core::Result<video::VideoColours> loadColours(int palette)
{
    // Palette numbers 1..9 map to the palette file names 0..8 in the program folder, so --palette
    // 1 reads paletteFileName(0).
    const QString path = core::programFolder() + analysis::paletteFileName(palette - 1);
    analysis::ThermalPalette table;
    if (!analysis::readPaletteFile(path, table))
        return core::Result<video::VideoColours>::failure("the palette " + path.toStdString() +
                                                          " cannot be read");
    // Each of the colours.size() entries takes the palette entry at the same index, reordered to
    // blue, green, red.
    video::VideoColours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = {table.entries[i].blue, table.entries[i].green, table.entries[i].red};
    return colours;
}

// Where a recording's film goes: beside it, into the --output folder, or --output itself.
core::Result<QString> filmPath(const std::string &file, const IrvAviOptions &o)
{
    const QString source = QString::fromStdString(file);
    // The default film path beside the recording; only its file name is reused when --output is a
    // folder.
    const QString beside = video::irvAviPath(source);
    if (o.output.empty())
        return beside;
    const QFileInfo out(QString::fromStdString(o.output));
    // For an existing folder the film keeps its default name: output "films" and recording "a.irv"
    // give "films/" plus the file name of irvAviPath("a.irv").
    if (out.isDir())
        return QDir(out.filePath()).filePath(QFileInfo(beside).fileName());
    // A path that is not a folder names one film, so several recordings would all be written to
    // it; that case is refused per file.
    if (o.files.size() > 1)
        return core::Result<QString>::failure(
            "--output must be an existing folder when converting several files");
    return out.filePath();
}

} // namespace

int runIrvAvi(const std::vector<std::string> &args)
{
    IrvAviOptions o;
    // Exit status 2 marks a command-line error; 1 marks a failure while working.
    if (const std::string error = parseIrvAviOptions(args, o); !error.empty()) {
        std::fprintf(stderr, "thermavist-cli irv avi: %s\n%s", error.c_str(), kIrvAviUsage);
        return 2;
    }
    if (o.palette == 0)
        o.palette = video::readVideoPalette(core::MemorySettings{});
    // The colours are loaded once and shared by every film; if they cannot be read, the command
    // stops before converting anything.
    const auto colours = loadColours(o.palette);
    if (!colours.ok()) {
        std::fprintf(stderr, "thermavist-cli irv avi: %s\n", colours.error().c_str());
        return 1;
    }
    // Progress lines and the line clearing are written only when stderr is a terminal, so
    // redirected logs get no carriage returns.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    int status = 0;
    for (const std::string &file : o.files) {
        const auto target = filmPath(file, o);
        if (!target.ok()) {
            std::fprintf(stderr, "thermavist-cli: %s: %s\n", file.c_str(), target.error().c_str());
            status = 1;
            // A failed recording sets status 1, but the remaining recordings are still converted.
            continue;
        }
        const video::IrvAviProgress progress = [&](std::int64_t i, std::int64_t n) {
            // Prints at frames that are multiples of 25 and at the last one, e.g. 25, 50 and 60
            // for a 60-frame recording.
            if (terminal && (i == n || i % 25 == 0))
                std::fprintf(stderr, "\r%s: frame %lld of %lld", file.c_str(), static_cast<long long>(i),
                             static_cast<long long>(n));
            // Returns true for every frame.
            return true;
        };
        const video::IrvAviResult result = video::convertIrvToAvi(
            QString::fromStdString(file), target.value(), colours.value(), o.codec, progress);
        // The ANSI sequence returns to the line start and erases the progress text, so the next
        // message starts on a clean line.
        if (terminal)
            std::fputs("\r\033[K", stderr);
        // Every outcome other than Written counts as a failure and prints the converter's error
        // text.
        if (result.outcome != video::IrvAviResult::Outcome::Written) {
            std::fprintf(stderr, "thermavist-cli: %s\n", result.error.c_str());
            status = 1;
            continue;
        }
        // Results go to stdout and problems to stderr, so the two streams can be separated.
        std::printf("%s -> %s (%lld frames)\n", file.c_str(), result.aviPath.toLocal8Bit().constData(),
                    static_cast<long long>(result.frames));
    }
    return status;
}

} // namespace tv::cli

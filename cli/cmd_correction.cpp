// thermavist-cli correction: pixel-correction tables of a camera folder made
// from reference frames, applied to raw frames, and reported.

#include "commands.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/correctiontables.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/pixelcorrection.h"
#include "thermavist/core/rawfile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cstdio>
#include <optional>
#include <set>

namespace tv::cli {
namespace {

// Printed to standard output for --help, and to standard error when no subcommand is given.
constexpr const char *kHelp = R"(Usage: thermavist-cli correction <subcommand> [options]

Pixel correction of uncorrected camera frames: every detector element's offset
and gain, and the replacement of dead elements, kept in a camera folder as
L.dat, K_VC.dat and BadList_VC.raw. Frames are raw little-endian 16-bit files
of W x H values.

Subcommands:
  calibrate --size WxH --low L.raw [--low ...] --high H.raw [--high ...] -o FOLDER
                        average the low and the high reference frames (or read
                        L.dat / H.dat text references, by the .dat extension),
                        compute gains and bad pixels and write the tables into
                        FOLDER; prints the means and the bad-pixel count
  apply FOLDER --size WxH FRAME.raw... -o OUT
                        correct frames with the tables in FOLDER; OUT is a file
                        for one frame, a folder for several
  report FOLDER --size WxH [-o bad.txt]
                        the bad-pixel report of the tables in FOLDER (to the
                        file, else printed)

Options:
  --size WxH            the frame size, e.g. 320x256
  -o, --output PATH     the folder, file or report written
  --json                machine-readable output on standard output
  -h, --help            this text

Exit status: 0 on success, 1 when anything failed, 2 for a usage error.
)";

// Filled by parseArguments. The first word that is not an option becomes the subcommand and later
// words are positional. --low and --high may repeat and keep their order.
struct Arguments {
    std::string subcommand;
    std::vector<std::string> positional;
    std::vector<std::string> low;
    std::vector<std::string> high;
    std::string size;
    std::string output;
    bool json = false;
    bool help = false;
};

// pixels() multiplies in size_t so the product cannot overflow int; 320 x 256 gives 81920.
struct FrameSize {
    int width = 0;
    int height = 0;
    std::size_t pixels() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
};

QString path(const std::string &text)
{
    return QString::fromStdString(text);
}

// Empty when the arguments make sense; otherwise what is wrong with them.
std::string parseArguments(const std::vector<std::string> &args, Arguments &out)
{
    // The value lambda consumes the next argument by advancing i. It returns false when the option
    // is the last argument.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const auto value = [&](std::string &target) {
            if (i + 1 >= args.size())
                return false;
            target = args[++i];
            return true;
        };
        std::string v;
        if (arg == "-h" || arg == "--help") {
            out.help = true;
        } else if (arg == "--json") {
            out.json = true;
        } else if (arg == "--size") {
            if (!value(out.size))
                return "--size needs WxH";
        } else if (arg == "-o" || arg == "--output") {
            // An empty --output is rejected here. An empty --size is only caught later, in
            // runCorrection.
            if (!value(out.output) || out.output.empty())
                return "--output needs a path";
        } else if (arg == "--low" || arg == "--high") {
            if (!value(v) || v.empty())
                return arg + " needs a frame file";
            (arg == "--low" ? out.low : out.high).push_back(v);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option '" + arg + "'";
        } else if (out.subcommand.empty()) {
            out.subcommand = arg;
        } else {
            out.positional.push_back(arg);
        }
    }
    return {};
}

// Splits at the first 'x' or 'X'. "320x256" gives 320 by 256. "320x" and "x256" fail because one
// side is empty. "320x256a" fails because characters are left over.
std::optional<FrameSize> parseSize(const std::string &text)
{
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return std::nullopt;
    FrameSize size;
    const auto number = [](const char *first, const char *last, int &target) {
        const auto [end, error] = std::from_chars(first, last, target);
        // from_chars must succeed, consume the whole side up to the separator, and see at least
        // one character.
        return error == std::errc() && end == last && first != last;
    };
    if (!number(text.data(), text.data() + x, size.width) ||
        !number(text.data() + x + 1, text.data() + text.size(), size.height))
        return std::nullopt;
    // The area is multiplied in long long so that two large ints cannot overflow before the
    // comparison with the limit.
    if (size.width <= 0 || size.height <= 0 ||
        static_cast<long long>(size.width) * size.height > core::kMaxCorrectionPixels)
        return std::nullopt;
    return size;
}

// A frame from a raw file of exactly W x H values, or from table text (.dat).
core::Result<std::vector<std::int16_t>> readFrame(const std::string &file, FrameSize size)
{
    using R = core::Result<std::vector<std::int16_t>>;
    const QString name = path(file);
    const QFileInfo info(name);
    if (!info.isFile())
        return R::failure(file + ": no such file");
    // The .dat suffix is matched case-insensitively. Such a file is read as table text into an
    // int32 buffer holding exactly one slot per pixel.
    if (info.suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0) {
        std::vector<std::int32_t> values(size.pixels(), 0);
        const auto read = core::loadTableText(name, values);
        if (!read)
            return R::failure(read.error());
        // A count below the pixel count is an error that names both numbers.
        if (*read < values.size())
            return R::failure(file + ": holds " + std::to_string(*read) + " values, a " +
                              std::to_string(size.width) + " x " + std::to_string(size.height) +
                              " frame needs " + std::to_string(values.size()));
        // Table text holds 16-bit values, sign-extended when read.
        return std::vector<std::int16_t>(values.begin(), values.end());
    }
    // A raw frame takes exactly two bytes per pixel; 320 x 256 needs 163840 bytes. The size is
    // checked before the file is read, so a wrong-sized file is never loaded.
    const auto expected = static_cast<qint64>(2 * size.pixels());
    if (info.size() != expected)
        return R::failure(file + ": holds " + std::to_string(info.size()) + " bytes, a " +
                          std::to_string(size.width) + " x " + std::to_string(size.height) + " frame takes " +
                          std::to_string(expected));
    const auto bytes = core::readWholeFile(name);
    if (!bytes)
        return R::failure(bytes.error());
    const auto pixels = core::decodeRawPixels(bytes.value(), {size.width, size.height});
    if (!pixels)
        return R::failure(file + ": " + pixels.error());
    return pixels.value();
}

void printJson(const QJsonObject &json)
{
    std::fputs(QJsonDocument(json).toJson(QJsonDocument::Indented).constData(), stdout);
}

void fail(const std::string &message)
{
    std::fprintf(stderr, "thermavist-cli correction: %s\n", message.c_str());
}

// Every usage error returns exit status 2 and points to --help.
int usage(const std::string &message)
{
    fail(message + " (see thermavist-cli correction --help)");
    return 2;
}

// min and max become doubles so they fit a JSON value.
QJsonObject spreadJson(const core::ValueSpread &s)
{
    return {{"min", static_cast<double>(s.min)}, {"max", static_cast<double>(s.max)}, {"mean", s.mean}};
}

QJsonArray badPixelsJson(const std::vector<core::BadPixel> &pixels)
{
    QJsonArray list;
    // The element's column is written as x and its row as y.
    for (const core::BadPixel &p : pixels)
        list.append(QJsonObject{{"x", p.col}, {"y", p.row}, {"code", p.code}});
    return list;
}

// The camera folder of apply and report: it must exist and hold tables made
// for frames of this size.
core::Status checkTableFolder(const QString &folder, FrameSize size, bool needBadList)
{
    // The folder must exist and hold at least one of the three tables. report also demands the bad
    // list, because its output comes from it.
    if (!QFileInfo(folder).isDir())
        return core::Status::failure(folder.toStdString() + ": no such folder");
    const QDir dir(folder);
    const QString badList = dir.filePath(QStringLiteral("BadList_VC.raw"));
    const bool any = QFileInfo::exists(dir.filePath(QStringLiteral("L.dat"))) ||
                     QFileInfo::exists(dir.filePath(QStringLiteral("K_VC.dat"))) ||
                     QFileInfo::exists(badList);
    // The error lists the one file report needs, or all three for apply.
    if (!any || (needBadList && !QFileInfo::exists(badList)))
        return core::Status::failure(folder.toStdString() + ": holds no correction tables (" +
                                     (needBadList ? "BadList_VC.raw" : "L.dat, K_VC.dat, BadList_VC.raw") +
                                     ")");
    // Only the bad list's size is checked against the frame size: two bytes per pixel. The other
    // two tables are not size-checked here.
    if (QFileInfo::exists(badList) && QFileInfo(badList).size() != static_cast<qint64>(2 * size.pixels()))
        return core::Status::failure(badList.toStdString() + ": was not written for " +
                                     std::to_string(size.width) + " x " + std::to_string(size.height) +
                                     " frames (" + std::to_string(QFileInfo(badList).size()) + " bytes)");
    return {};
}

// Order: check the arguments, read every reference frame, create the folder, then add, finish and
// calibrate. A bad frame therefore leaves no new folder behind.
int calibrate(const Arguments &a, FrameSize size)
{
    if (!a.positional.empty())
        return usage("calibrate takes no file names outside --low and --high");
    if (a.low.empty() || a.high.empty())
        return usage("calibrate needs at least one --low and one --high frame");
    if (a.output.empty())
        return usage("calibrate needs -o FOLDER");
    const QString folder = path(a.output);
    // An existing path that is not a folder is a runtime failure (1), not a usage error.
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir()) {
        fail(a.output + ": is not a folder");
        return 1;
    }
    // Every reference is read before anything is written.
    std::vector<std::vector<std::int16_t>> lows, highs;
    // Low and high files are read by one loop over pairs of file list and frame list. The first
    // unreadable frame returns 1.
    for (const auto &[files, frames] : {std::pair{&a.low, &lows}, std::pair{&a.high, &highs}}) {
        for (const std::string &file : *files) {
            auto frame = readFrame(file, size);
            if (!frame) {
                fail(frame.error());
                return 1;
            }
            frames->push_back(std::move(frame).value());
        }
    }
    // mkpath succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        fail(a.output + ": cannot create the folder");
        return 1;
    }
    core::PixelCorrection pc;
    // The folder's old tables are replaced whole; one that cannot be read does not matter.
    (void)pc.Init(size.width, size.height, folder);
    // Reference frames are numbered from 1 in the order given.
    for (std::size_t k = 0; k < lows.size(); ++k)
        pc.AddLow(lows[k], static_cast<int>(k + 1));
    for (std::size_t k = 0; k < highs.size(); ++k)
        pc.AddHigh(highs[k], static_cast<int>(k + 1));
    // Both Finish calls come after every Add and before Calibrate.
    pc.FinishLow();
    pc.FinishHigh();
    // Calibrate's failure text is printed and the exit status is 1.
    if (const core::Status saved = pc.Calibrate(); !saved) {
        fail(saved.error());
        return 1;
    }
    const core::CorrectionStatistics &s = pc.statistics();
    // In JSON mode nothing else is printed, and the three table names are listed as written.
    if (a.json) {
        printJson({{"folder", pc.calibrationFolder()},
                   {"width", size.width},
                   {"height", size.height},
                   {"lowFrames", pc.lowFrameCount()},
                   {"highFrames", pc.highFrameCount()},
                   {"low", spreadJson(s.low)},
                   {"high", spreadJson(s.high)},
                   {"difference", spreadJson(s.difference)},
                   {"badPixels", s.badCount},
                   {"bad", badPixelsJson(pc.badList())},
                   {"files", QJsonArray{"L.dat", "K_VC.dat", "BadList_VC.raw"}}});
        return 0;
    }
    std::printf("Calibrated %d x %d pixels from %d low and %d high frames into %s\n", size.width, size.height,
                pc.lowFrameCount(), pc.highFrameCount(), pc.calibrationFolder().toLocal8Bit().constData());
    // The name is padded to 11 columns so that the three spread lines align.
    const auto line = [](const char *name, const core::ValueSpread &v) {
        std::printf("  %-11s min %lld  max %lld  mean %s\n", name, v.min, v.max,
                    core::formatFixed(v.mean, 2).c_str());
    };
    line("low", s.low);
    line("high", s.high);
    line("difference", s.difference);
    std::printf("  bad pixels  %d\n", s.badCount);
    return 0;
}

// The first positional word is the table folder; every further word is a frame.
int apply(const Arguments &a, FrameSize size)
{
    if (a.positional.size() < 2)
        return usage("apply needs the camera FOLDER and at least one frame");
    if (a.output.empty())
        return usage("apply needs -o OUT");
    if (!a.low.empty() || !a.high.empty())
        return usage("--low and --high belong to calibrate");
    const QString folder = path(a.positional[0]);
    if (const core::Status tables = checkTableFolder(folder, size, false); !tables) {
        fail(tables.error());
        return 1;
    }
    const std::vector<std::string> frames(a.positional.begin() + 1, a.positional.end());
    const QString out = path(a.output);
    // Output goes into a folder when there are several frames, or when OUT is an existing folder.
    // One frame with a new OUT path writes a file.
    const bool intoFolder = frames.size() > 1 || QFileInfo(out).isDir();
    // With several frames, an existing plain file as OUT is refused before anything is written.
    if (intoFolder && QFileInfo(out).exists() && !QFileInfo(out).isDir()) {
        fail(a.output + ": must be a folder for several frames");
        return 1;
    }
    // Targets first: none may replace an input or another frame's result.
    std::vector<QString> targets;
    std::set<QString> inputs, seen;
    for (const std::string &file : frames)
        inputs.insert(QFileInfo(path(file)).absoluteFilePath().toLower());
    for (const std::string &file : frames) {
        // In folder mode each result keeps its input's file name. Inputs a/x.raw and b/x.raw would
        // both map to OUT/x.raw, which the seen set catches.
        const QString target = intoFolder ? QDir(out).filePath(QFileInfo(path(file)).fileName()) : out;
        const QString key = QFileInfo(target).absoluteFilePath().toLower();
        if (inputs.count(key) != 0) {
            fail(file + ": the output " + target.toStdString() + " would overwrite an input frame");
            return 1;
        }
        if (!seen.insert(key).second) {
            fail(file + ": another frame of the same name also goes to " + target.toStdString());
            return 1;
        }
        targets.push_back(target);
    }
    // The output folder is created only after every target has passed its checks.
    if (intoFolder && !QDir().mkpath(out)) {
        fail(a.output + ": cannot create the folder");
        return 1;
    }
    core::PixelCorrection pc;
    // Unlike calibrate, a failure to load the tables is fatal here.
    if (const core::Status loaded = pc.Init(size.width, size.height, folder); !loaded) {
        fail(loaded.error());
        return 1;
    }
    int status = 0;
    QJsonArray results;
    // Frames are independent. A failure is reported and sets status 1, but the remaining frames
    // are still processed.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto frame = readFrame(frames[i], size);
        core::Status written;
        if (!frame) {
            written = core::Status::failure(frame.error());
        } else {
            // Correct changes the frame in place, and the corrected values are what gets saved.
            pc.Correct(frame.value());
            written = core::saveRawTable(targets[i], frame.value());
        }
        QJsonObject result{{"input", path(frames[i])}};
        if (written) {
            result["output"] = targets[i];
        } else {
            fail(written.error());
            result["error"] = QString::fromStdString(written.error());
            status = 1;
        }
        results.append(result);
    }
    // The JSON listing is printed even when some frames failed; the exit status still reports the
    // failure.
    if (a.json)
        printJson({{"folder", pc.folder()}, {"frames", results}});
    return status;
}

// Only the table folder is accepted. checkTableFolder requires the bad list here.
int report(const Arguments &a, FrameSize size)
{
    if (a.positional.size() != 1)
        return usage("report needs the camera FOLDER");
    if (!a.low.empty() || !a.high.empty())
        return usage("--low and --high belong to calibrate");
    const QString folder = path(a.positional[0]);
    if (const core::Status tables = checkTableFolder(folder, size, true); !tables) {
        fail(tables.error());
        return 1;
    }
    core::PixelCorrection pc;
    if (const core::Status loaded = pc.Init(size.width, size.height, folder); !loaded) {
        fail(loaded.error());
        return 1;
    }
    // The report file is written first. If writing fails, the function returns 1 before anything
    // else is printed.
    if (!a.output.empty()) {
        if (const core::Status written = pc.WriteBadPixelReport(path(a.output)); !written) {
            fail(written.error());
            return 1;
        }
    }
    const std::vector<core::BadPixel> all = pc.badPixels();
    if (a.json) {
        printJson({{"folder", pc.folder()},
                   {"width", size.width},
                   {"height", size.height},
                   {"badPixels", static_cast<int>(all.size())},
                   {"bad", badPixelsJson(all)}});
    } else if (a.output.empty()) {
        // Without a file the report itself is the output.
        std::fputs(core::badPixelReportText(all).c_str(), stdout);
    }
    return 0;
}

} // namespace

// Order: parse, help, subcommand, size, dispatch. A parse error wins over --help, so "--help
// --bogus" exits 2.
int runCorrection(const std::vector<std::string> &args)
{
    Arguments a;
    if (const std::string error = parseArguments(args, a); !error.empty())
        return usage(error);
    if (a.help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    // With no subcommand the help goes to standard error and the exit status is 2.
    if (a.subcommand.empty()) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    // Known subcommands are checked before --size, so a wrong name is reported first.
    if (a.subcommand != "calibrate" && a.subcommand != "apply" && a.subcommand != "report")
        return usage("unknown subcommand '" + a.subcommand + "'");
    if (a.size.empty())
        return usage(a.subcommand + " needs --size WxH");
    const std::optional<FrameSize> size = parseSize(a.size);
    if (!size)
        return usage("--size takes WxH, two positive whole numbers, e.g. 320x256");
    if (a.subcommand == "calibrate")
        return calibrate(a, *size);
    if (a.subcommand == "apply")
        return apply(a, *size);
    return report(a, *size);
}

} // namespace tv::cli

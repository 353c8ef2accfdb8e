/*
 * Dispatches the command-line tool by its first argument. Help and version requests are answered
 * at once. Every other command first has the process prepared: heap tuning, a quiet message
 * handler, the offscreen platform, an application object and the C numeric locale. Then the
 * remaining arguments go to one runner. The commands correction, serial, cameras, live, download,
 * irv and chart parse their own arguments. All other commands share one Options value filled by
 * parseOptions, and a parse error ends with status 2 before any runner starts. The runner's return
 * value becomes the process exit status, so runners keep the 0, 1 and 2 convention the help text
 * states.
 */
#include "commands.h"
#include "options.h"

#include "thermavist/core/memorytuning.h"
#include "thermavist/core/version.h"

#include <QApplication>
#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The help text: it goes to standard output with status 0 when asked for, and to standard error
// with status 2 when the command is missing or unknown. A new command or option needs its line
// here as well as in the dispatch below and in parseOptions.
constexpr const char *kUsage = R"(Usage: thermavist-cli <command> [options] FILE...

Reads radiometric thermal images (IRI, IMG, camera JPEG, RAW) without the
desktop program. Many files are processed in parallel on all cores.

Commands:
  info FILE...          header, measurement parameters, statistics, objects
  temp FILE X Y         temperature and AD value of one pixel
  render FILE...        the thermal picture with its objects, as PNG (default),
                        BMP or JPEG (by --output's extension or --format)
  export FILE...        data for other programs, --format KIND[,KIND...]:
                          raw      AD values, little-endian 16-bit
                          adtext   AD values, one per line
                          table    temperature text table
                          xlsx     temperature worksheet
                          csv      temperatures, one line per image row
                          tiff     32-bit float temperatures
                          bmp, jpg the picture; bmp-bar, jpg-bar with colour bar
                          object-ad, object-temp (text), object-ad-xlsx,
                          object-temp-xlsx: the pixels of --object NAME
  convert FILE...       save as IRI (beside the file, or into --output)
  extract FILE...       the voice note (WAV) and the visible picture (JPEG,
                        or BMP with --format bmp)
  profile FILE          the temperature along each line object (--object NAME
                        for one), its range, and with --picture OUT.png the
                        400 x 250 profile picture
  histogram FILE        the temperature histogram of the image, or of the
                        area --object NAME: range, count, 0.1-degree bins;
                        --bars N the shares of N bars; --picture OUT.png the
                        300 x 300 histogram picture
  mosaic MASTER SECOND  join two images, the second at --offset DX,DY, into
                        --output (a folder; default the current one) as IRI
                        or --style jpg, named by the time
  dewpoint FILE         the dew point at --humidity H (%) and --air T (in
                        --unit) and the pixels at risk of condensation
  fuse FILE -o OUT.png  the visible picture with the infrared layer blended in
                        (--blend 0-255, --zoom, --angle, --at X,Y, --low and
                        --high the AD band as fractions of the span)
  correction calibrate --size WxH --low L.raw [--low ...] --high H.raw [--high ...] -o FOLDER
                        pixel-correction tables (L.dat, K_VC.dat, BadList_VC.raw)
                        from averaged reference frames (raw, or L.dat/H.dat text)
  correction apply FOLDER --size WxH FRAME.raw... -o OUT
                        offset, gain and bad-pixel correction of raw frames
  correction report FOLDER --size WxH [-o bad.txt]
                        the bad-pixel report of a camera folder
  serial --port DEVICE (--send TEXT | --block HEX) [--baud N] [--listen MS]
                        send one command to a serial-controlled camera: TEXT as
                        a framed command block, or HEX bytes as they are
                        ("FF FF 04 4B 30 31 4E"); DEVICE is a path or a port
                        number 1-4; prints the bytes sent, and with --listen
                        what came back within MS milliseconds, as hex
  cameras [--json]      the camera models a live window opens, the names of
                        the device selection, and the links this machine has
  live --camera NAME (--emulate | --device) [--frames N | --seconds S]
       [--rate FPS] [--record] [--record-every K] [--film DIR] [--json]
       [--object SHAPE]... [--alarm-max T] [--alarm-min T] [--alarm-save]
       [--auto-capture S] [--record-data FILE.csv|FILE.xlsx]
                        open a camera or its emulator through its back-end,
                        pull frames at the frame rate, record an IRV film;
                        unattended: alarms, timed saves, the objects' values
                        to a file, a clean stop on SIGTERM
  download --camera rseries|r8|5100|v9 (--emulate DIR | --device VID:PID)
       [--count] [--range A-B] [--erase] [--sync-time] [--overwrite all|skip]
       [-o DIR] [--json]
                        copy the images a handheld camera holds (or its
                        emulator serving DIR) into DIR
  synth [SCENE...]      write the synthetic sample images (cabinet, wall, pipe)
                        into --output (default: the current folder) as IRI, or
                        --format KIND[,KIND...] ("all"; "list" names them)
                        including irv-qa102 ... irv-rv9: short IRV recordings
                        of a moving scene, one per camera model code
  irv info FILE... [--json]
                        what IRV recordings (and RV9 AVI films) hold: model,
                        frame size and count, duration, rate, start and end,
                        record layout, extras, table values, missing frames
  chart IMAGE... [--objects A,B,...] [--export OUT | --save OUT.IRD]
        [--picture OUT.png]
  chart --open IN.IRD [--export OUT | --save OUT.IRD] [--picture OUT.png]
                        the image chart: the objects' values across images, as
                        a text table (OUT.txt), a spreadsheet (OUT.xlsx), a
                        chart database, or the trend chart's picture (PNG or
                        JPEG); --json prints a summary

Options:
  --json                machine-readable output (info, temp, profile, histogram)
  --unit C|F            show temperatures in Celsius or Fahrenheit
  --decimal-comma       write "," as the decimal separator in worksheets
  --emissivity E        emissivity in percent instead of the image's
  --palette N           colour palette 1-9 instead of the image's
  --object NAME         the analysis object whose pixels export writes
  --zoom F              render at F times the frame size (0.1-10)
  --no-objects          render the thermal picture alone
  --colour-bar          render with the temperature colour bar
  --dewpoint H,T        render: paint the pixels at risk of condensation at
                        H % humidity and T °C air in red
  --format NAME         render: bmp, jpg or png; export and synth: the kinds
                        above; extract: jpg or bmp; info and temp: iri, img,
                        jpg or raw, the format the files are read as (files
                        are otherwise read by their content and extension)
  -o, --output PATH     output file, or folder for several files
  -j, --jobs N          worker threads (default: one per core)
  -h, --help            this text
  -v, --version         the version

Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.
)";

// Installed unless THERMAVIST_DEBUG is set. Debug, info and warning messages are dropped; critical
// and fatal ones reach standard error with the same "thermavist-cli:" prefix the tool's own errors
// carry. The message's context (file, line, function) is ignored.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "thermavist-cli: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    // No command at all counts as a usage error, handled like an unknown command: help on standard
    // error, status 2.
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string_view command = argv[1];
    // Help and version are answered before any Qt object, handler or environment change is made,
    // so they need no application or platform to start.
    if (command == "-h" || command == "--help" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "-v" || command == "--version") {
        // version() is a string_view, which need not end in a terminating zero. Its length is
        // therefore passed through %.*s instead of printing it with %s.
        std::printf("thermavist-cli %.*s\n", int(tv::core::version().size()), tv::core::version().data());
        return 0;
    }

    // Runs before the application object is made and before any command allocates its image
    // buffers.
    tv::core::keepLargeBuffersInHeap();
    // The tool reports its own errors; Qt's notes about the session (runtime
    // folders, fonts) would only clutter them.
    if (qEnvironmentVariableIsEmpty("THERMAVIST_DEBUG"))
        qInstallMessageHandler(quietMessages);
    // Drawing labels needs a GUI application; the tool never shows a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The image chart's picture is drawn by the chart window's charts, which
    // are graphics widgets and need the widgets' application.
    std::unique_ptr<QGuiApplication> application;
    // chart is the only command given a full QApplication; the others get a QGuiApplication,
    // enough for offscreen painting. The object lives in main's scope, so it outlasts the runner
    // that follows.
    if (command == "chart")
        application = std::make_unique<QApplication>(argc, argv);
    else
        application = std::make_unique<QGuiApplication>(argc, argv);
    // Qt takes the C library's numeric locale from the environment; our own
    // numbers never depend on it, and neither should a library's.
    std::setlocale(LC_NUMERIC, "C");

    // The arguments after the command name; argv[0] and the command are left out. Because argc is
    // at least 2 here, a bare command gives an empty vector rather than an invalid range.
    const std::vector<std::string> args(argv + 2, argv + argc);
    // These commands take subcommands or options that Options doesn't hold, so they are dispatched
    // before parseOptions runs. parseOptions would stop at options such as --port, --camera or
    // --send with "unknown option".
    if (command == "correction")
        return tv::cli::runCorrection(args);
    if (command == "serial")
        return tv::cli::runSerial(args);
    if (command == "cameras")
        return tv::cli::runCameras(args);
    if (command == "live")
        return tv::cli::runLive(args);
    if (command == "download")
        return tv::cli::runDownload(args);
    if (command == "irv")
        return tv::cli::runIrv(args);
    // chart also reached the QApplication branch above, which its charts' widgets need.
    if (command == "chart")
        return tv::cli::runChart(args);
    // Options are parsed before the command name is matched. An unknown command that also carries
    // a bad option therefore reports the option error; both cases exit with status 2.
    tv::cli::Options options;
    if (const std::string error = tv::cli::parseOptions(args, options); !error.empty()) {
        // The error names the command given, e.g. "thermavist-cli render: --zoom takes a factor
        // from 0.1 to 10".
        std::fprintf(stderr, "thermavist-cli %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    // Each runner below receives the parsed Options; the files named on the command line are in
    // options.files, in their order.
    if (command == "info")
        return tv::cli::runInfo(options);
    // temp gets the raw arguments as well as the options. Its X and Y are not options, so
    // parseOptions has already put them into options.files after FILE. A negative coordinate such
    // as -5 stops at parsing as an unknown option.
    if (command == "temp")
        return tv::cli::runTemp(args, options);
    if (command == "convert")
        return tv::cli::runConvert(options);
    if (command == "render")
        return tv::cli::runRender(options);
    if (command == "export")
        return tv::cli::runExport(options);
    if (command == "extract")
        return tv::cli::runExtract(options);
    if (command == "synth")
        return tv::cli::runSynth(options);
    if (command == "profile")
        return tv::cli::runProfile(options);
    if (command == "histogram")
        return tv::cli::runHistogram(options);
    if (command == "mosaic")
        return tv::cli::runMosaic(options);
    if (command == "dewpoint")
        return tv::cli::runDewPoint(options);
    if (command == "fuse")
        return tv::cli::runFuse(options);
    // Reached when no runner matched. This is after a successful option parse, so an unknown
    // command without options lands here, with the full help appended.
    std::fprintf(stderr, "thermavist-cli: unknown command '%s'\n\n%s", argv[1], kUsage);
    return 2;
}

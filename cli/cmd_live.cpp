// thermavist-cli live: opens a camera (or its emulator) through the device
// opening and the family's back-end, and runs the live window's video
// document headless at the frame rate: frames, statistics, recording, captures.

#include "commands.h"
#include "live_monitor.h"

#include "thermavist/core/programfolder.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/irv.h"
#include "thermavist/video/acquisition.h"
#include "thermavist/video/camerasources.h"
#include "thermavist/video/videodocument.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <type_traits>

namespace tv::cli {

namespace {

// Printed to stdout for -h or --help, and to stderr after a parse error.
constexpr const char *kUsage = R"(Usage: thermavist-cli live --camera NAME (--emulate | --device) [options]

Opens a live camera the way the live window does (the device selection's name
or a model code: RV8, QA106, QA103, QB201, QA101, QA104, R8, "Radiometex V9",
QA102, QA105, S3, D9, RV9), pulls its frames at the frame rate and prints
what arrives.

  --emulate             the camera's emulator, speaking the camera's bytes
  --device              the real camera on its link (the model's settings file)
  --frames N            stop after N frames (default 50)
  --seconds S           stop after S seconds instead
  --rate FPS            frames pulled per second (default 25)
  --record              record an IRV film of the frames
  --record-every K      record every K-th frame (default 1)
  --film DIR            where the film goes (default the current folder)
  --capture N           capture the N-th frame shown (repeatable) as the
                        Capture command does (camera JPEG or IRI)
  --capture-dir DIR     where captures go (default the current folder)
  --palette P           the video palette 1..9 (default 2)
  --auto-adjust         the display window follows every frame
  --object SHAPE        an analysis object on the live picture (repeatable):
                        spot:X,Y  box:L,T,R,B  circle:L,T,R,B  line:X1,Y1,X2,Y2
  --alarm-max T         alarm when the frame's maximum is above T degrees
  --alarm-min T         alarm when the frame's minimum is below T degrees
  --alarm-interval S    at most one alarm action per S seconds (default 6)
  --alarm-save          each alarm action saves the frame into --capture-dir,
                        named by the time (camera JPEG or "...-N.IRI")
  --auto-capture S      save the frame every S seconds the same way
  --record-data FILE    the objects' values into FILE (.csv or .xlsx), one
                        row per object every --data-every seconds (default 1);
                        rewritten completely every minute and at the end
  --data-every S        seconds between two row sets
  --json                one line per second: {"seconds", "ticks", "frames",
                        "fps", "shown", "max", "min", "maxAD",
                        "minAD", "rejected",
                        "recording", "alarms"}, then a summary with
                        "model", "captures", "cameraFrame", "alarms" (each
                        {"seconds", "crossing", "temperature", "saved"}),
                        "autoCaptures", "dataFile", "dataRows" and "stoppedBy"

SIGTERM or SIGINT end the run as --frames does: the film, the captures and
the data file are complete, and the exit status is 0.
)";

// The parsed command line; the monitor part collects the object, alarm, auto-capture and data
// options, and the parser copies captureDir and rate into it at the end.
struct LiveOptions {
    QString camera;
    bool emulate = false;
    bool device = false;
    int frames = 50;
    // 0 means the run is bounded by --frames; a positive value replaces that limit.
    double seconds = 0.0;
    int rate = 25;
    bool record = false;
    int recordEvery = 1;
    QString film = QStringLiteral(".");
    // Shown-frame numbers, counted from 1, at which a capture is taken; a number given twice still
    // yields one capture, since find stops at the first match.
    std::vector<std::int64_t> captures;
    QString captureDir = QStringLiteral(".");
    int palette = 2;
    bool autoAdjust = false;
    bool json = false;
    MonitorOptions monitor;
};

// Set by SIGTERM and SIGINT; the frame loop ends at its next turn.
std::atomic<int> g_stopSignal{0};
// A lock-free atomic is the kind a signal handler may store to, which onStopSignal relies on.
static_assert(std::atomic<int>::is_always_lock_free);

// C linkage for the handler given to std::signal; it only records the signal number for the frame
// loop to see.
extern "C" void onStopSignal(int signal)
{
    g_stopSignal.store(signal);
}

// An error text, or empty when the arguments were good.
std::string parseLive(const std::vector<std::string> &args, LiveOptions &o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // Advances i past the value and returns it, or returns null without moving i when the
        // option is the last argument.
        const auto value = [&]() -> const std::string * {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        // Parses with stod, requires the whole text to be used and the value to lie in [low,
        // high], then converts to the target's type; bad text or an overflow throws and returns
        // false.
        const auto number = [&](auto &target, auto low, auto high) -> bool {
            const std::string *v = value();
            if (!v)
                return false;
            try {
                std::size_t used = 0;
                const double n = std::stod(*v, &used);
                if (used != v->size() || n < double(low) || n > double(high))
                    return false;
                // Integer targets are truncated: "--rate 2.9" passes the range check and gives 2,
                // and "--frames 1e3" gives 1000.
                target = static_cast<std::remove_reference_t<decltype(target)>>(n);
                return true;
            } catch (...) {
                return false;
            }
        };
        if (a == "--camera") {
            const std::string *v = value();
            if (!v)
                return "--camera needs a name";
            o.camera = QString::fromStdString(*v);
        } else if (a == "--emulate") {
            o.emulate = true;
        } else if (a == "--device") {
            o.device = true;
        } else if (a == "--frames") {
            if (!number(o.frames, 1, 10000000))
                return "--frames needs a count of 1 or more";
        } else if (a == "--seconds") {
            // The lower bound keeps the value positive, since 0 means no time limit.
            if (!number(o.seconds, 0.001, 86400.0 * 7))
                return "--seconds needs a positive number";
        } else if (a == "--rate") {
            if (!number(o.rate, 1, 100))
                return "--rate needs 1 to 100 frames per second";
        } else if (a == "--record") {
            o.record = true;
        } else if (a == "--record-every") {
            if (!number(o.recordEvery, 1, 90000))
                return "--record-every needs 1 to 90000";
        } else if (a == "--film") {
            const std::string *v = value();
            if (!v)
                return "--film needs a folder";
            o.film = QString::fromStdString(*v);
        } else if (a == "--capture") {
            std::int64_t tick = 0;
            if (!number(tick, 1, 100000000))
                return "--capture needs a frame number of 1 or more";
            o.captures.push_back(tick);
        } else if (a == "--capture-dir") {
            const std::string *v = value();
            if (!v)
                return "--capture-dir needs a folder";
            o.captureDir = QString::fromStdString(*v);
        } else if (a == "--palette") {
            if (!number(o.palette, 1, 9))
                return "--palette needs 1 to 9";
        } else if (a == "--auto-adjust") {
            o.autoAdjust = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--object") {
            const std::string *v = value();
            if (!v)
                return "--object needs a shape such as spot:120,80";
            std::string error;
            const std::optional<LiveObjectShape> shape = parseLiveObject(*v, error);
            if (!shape)
                return error;
            o.monitor.objects.push_back(*shape);
        } else if (a == "--alarm-max" || a == "--alarm-min") {
            double limit = 0.0;
            if (!number(limit, -273.0, 10000.0))
                return a + " needs a temperature in degrees";
            (a == "--alarm-max" ? o.monitor.alarmMax : o.monitor.alarmMin) = limit;
        } else if (a == "--alarm-interval") {
            if (!number(o.monitor.alarmInterval, 1, 86400))
                return "--alarm-interval needs 1 to 86400 seconds";
        } else if (a == "--alarm-save") {
            o.monitor.alarmSave = true;
        } else if (a == "--auto-capture") {
            if (!number(o.monitor.autoCaptureSeconds, 1, 86400))
                return "--auto-capture needs 1 to 86400 seconds";
        } else if (a == "--record-data") {
            const std::string *v = value();
            if (!v)
                return "--record-data needs a file name (.csv or .xlsx)";
            o.monitor.dataFile = QString::fromStdString(*v);
        } else if (a == "--data-every") {
            if (!number(o.monitor.dataSeconds, 1, 86400))
                return "--data-every needs 1 to 86400 seconds";
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    if (o.camera.isEmpty())
        return "--camera NAME is required";
    // Exactly one source must be chosen; both flags or neither are refused.
    if (o.emulate == o.device)
        return "give one of --emulate and --device";
    // Without any limit no alarm can fire, so saving on alarm would have nothing to save.
    if (o.monitor.alarmSave && !o.monitor.alarmMax && !o.monitor.alarmMin)
        return "--alarm-save needs --alarm-max or --alarm-min";
    if (!o.monitor.dataFile.isEmpty() && o.monitor.objects.empty())
        return "--record-data needs at least one --object";
    // Copied after the loop so that --capture-dir and --rate take effect whatever their position
    // among the arguments.
    o.monitor.captureDir = o.captureDir;
    o.monitor.ticksPerSecond = o.rate;
    return {};
}

} // namespace

int runLive(const std::vector<std::string> &args)
{
    // Help is recognised only as the first argument; elsewhere "-h" is reported as an unknown
    // argument.
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    LiveOptions o;
    if (const std::string error = parseLive(args, o); !error.empty()) {
        std::fprintf(stderr, "thermavist-cli live: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }

    const QString appFolder = core::programFolder();
    core::MemorySettings settings;
    video::CameraSources sources(appFolder);
    // The sleep function lets the opening wait between steps by blocking this thread for the given
    // milliseconds.
    video::CameraOpening opening = sources.open(
        o.camera, settings, [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
        o.emulate);
    // A name that is no camera counts as a usage error (status 2); any other outcome that is not
    // Opened is a runtime failure (status 1).
    if (opening.outcome == video::CameraOpening::Outcome::NotACamera) {
        std::fprintf(stderr, "thermavist-cli live: '%s' is not a camera this program opens\n",
                     qPrintable(o.camera));
        return 2;
    }
    if (opening.outcome != video::CameraOpening::Outcome::Opened) {
        std::fprintf(stderr, "thermavist-cli live: %s: %s\n", qPrintable(o.camera),
                     qPrintable(opening.message.simplified()));
        return 1;
    }
    // Taken before the device is moved into the document; moving the owning pointer keeps the same
    // object. Null when the device is no acquisition back-end, and the frame counts then fall back
    // to shown frames.
    auto *backEnd = dynamic_cast<video::AcquisitionBackEnd *>(opening.device.get());
    video::VideoEnvironment environment;
    environment.settings = &settings;
    environment.appFolder = appFolder;
    video::CVideoDocument document(environment, std::move(opening.device), std::move(opening.setup));
    document.setPalette(o.palette);
    document.setAutoAdjust(o.autoAdjust);
    document.setPaused(false);
    LiveMonitor monitor(o.monitor, document);
    // Objects are placed on the open document, so their errors can appear only after the camera is
    // open.
    if (const std::string error = monitor.placeObjects(); !error.empty()) {
        std::fprintf(stderr, "thermavist-cli live: %s\n", error.c_str());
        return 2;
    }
    // The flag is cleared and the handlers installed only now, so a signal during opening still
    // ends the process the default way.
    g_stopSignal.store(0);
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);

    QString recording;
    if (o.record) {
        // The recording interval is set on the device before the recording starts.
        document.device().SetRecordEvery(o.recordEvery);
        const core::Result<QString> started = document.startRecording(o.film, QDateTime::currentDateTime());
        if (!started) {
            std::fprintf(stderr, "thermavist-cli live: %s\n", started.error().c_str());
            return 1;
        }
        recording = *started;
    }

    const auto start = std::chrono::steady_clock::now();
    // One tick period in microseconds: --rate 25 gives 40000.
    const auto period = std::chrono::microseconds(1000000 / o.rate);
    std::int64_t shown = 0;
    std::int64_t rejected = 0;
    // Baseline of frames the back-end had already cut, so received() counts only frames cut during
    // this run.
    const std::int64_t firstCut = backEnd ? backEnd->framesCut() : 0;
    auto nextReport = start + std::chrono::seconds(1);
    const auto received = [&] { return backEnd ? backEnd->framesCut() - firstCut : shown; };
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    QJsonArray captured;
    const auto report = [&](bool summary) {
        const core::FrameStatistics &stats = document.image().statistics();
        // Until a frame is rendered the statistics are not reported: the JSON fields are null and
        // the text line leaves out max and min.
        const bool known = shown > 0;
        // The statistics hold tenths of a degree: 253 becomes 25.3.
        const double max = stats.maxTemp10 * 0.1, min = stats.minTemp10 * 0.1;
        const double seconds = elapsed();
        const double fps = seconds > 0 ? double(received()) / seconds : 0.0;
        if (o.json) {
            QJsonObject line{{"seconds", seconds},
                             {"ticks", double(document.tickCount())},
                             {"frames", double(received())},
                             {"fps", fps},
                             {"shown", double(shown)},
                             {"max", known ? QJsonValue(max) : QJsonValue()},
                             {"min", known ? QJsonValue(min) : QJsonValue()},
                             {"maxAD", known ? QJsonValue(stats.maxAD) : QJsonValue()},
                             {"minAD", known ? QJsonValue(stats.minAD) : QJsonValue()},
                             {"rejected", double(rejected)},
                             {"recording", recording.isEmpty() ? QJsonValue() : QJsonValue(recording)},
                             {"alarms", double(monitor.alarms().size())}};
            if (summary) {
                line.insert("model", QString::fromLatin1(document.modelCode().data(),
                                                         qsizetype(document.modelCode().size())));
                line.insert("captures", captured);
                const std::optional<std::uint32_t> cameraFrame = document.cameraFrameNumber();
                line.insert("cameraFrame", cameraFrame ? QJsonValue(double(*cameraFrame)) : QJsonValue());
                line.insert("alarms", monitor.alarms());
                line.insert("autoCaptures", monitor.autoCaptures());
                line.insert("dataFile",
                            monitor.recordingData() ? QJsonValue(o.monitor.dataFile) : QJsonValue());
                line.insert("dataRows", double(monitor.dataRows()));
                // Names the signal that ended the run, or null when it ended by count, time or
                // failure.
                line.insert("stoppedBy", g_stopSignal.load() == SIGTERM  ? QJsonValue("SIGTERM")
                                         : g_stopSignal.load() == SIGINT ? QJsonValue("SIGINT")
                                                                         : QJsonValue());
            }
            std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
        } else {
            std::printf("%6.1f s  %6lld frames  %5.1f fps", seconds, static_cast<long long>(received()), fps);
            if (known)
                std::printf("  max %.1f  min %.1f", max, min);
            std::printf("\n");
        }
        std::fflush(stdout);
    };

    bool failed = false;
    while (g_stopSignal.load() == 0) {
        // With --seconds only time ends the run; otherwise it needs --frames received frames and
        // at least one rendered, e.g. 50 shown frames when there is no back-end.
        if (o.seconds > 0 ? elapsed() >= o.seconds : received() >= o.frames && shown > 0)
            break;
        if (!document.device().IsOpen()) {
            std::fprintf(stderr, "thermavist-cli live: %s: the camera stopped sending\n",
                         qPrintable(o.camera));
            failed = true;
            break;
        }
        // Rendered and Rejected ticks are counted, Stopped ends the run as a failure, and any
        // other outcome just continues.
        const video::CVideoDocument::TickOutcome outcome = document.tick();
        const bool rendered = outcome == video::CVideoDocument::TickOutcome::Rendered;
        if (rendered)
            ++shown;
        else if (outcome == video::CVideoDocument::TickOutcome::Rejected)
            ++rejected;
        else if (outcome == video::CVideoDocument::TickOutcome::Stopped) {
            failed = true;
            break;
        }
        document.calibrationTick();
        monitor.afterTick(rendered, elapsed());
        // shown has already been incremented, so --capture 1 takes the first rendered frame.
        if (rendered && std::find(o.captures.begin(), o.captures.end(), shown) != o.captures.end()) {
            const core::Result<QString> written =
                document.capture(o.captureDir, QDateTime::currentDateTime());
            if (!written) {
                std::fprintf(stderr, "thermavist-cli live: capture failed: %s\n", written.error().c_str());
                // A failed capture marks the run failed but the loop carries on.
                failed = true;
            } else {
                captured.append(*written);
                if (!o.json)
                    std::printf("capture: %s\n", qPrintable(*written));
            }
        }
        if (std::chrono::steady_clock::now() >= nextReport) {
            report(false);
            // Adding one second, rather than restarting from now, keeps reports on whole seconds;
            // after a long stall the missed reports follow on the next turns, one per turn.
            nextReport += std::chrono::seconds(1);
        }
        // Sleeps to an absolute time based on the tick count, so late ticks do not add up to
        // drift; when behind, it returns at once.
        std::this_thread::sleep_until(start + period * document.tickCount());
    }
    // Film frame count taken from the back-end; 0 when there is none.
    const std::int64_t records = backEnd ? backEnd->recordsWritten() : 0;
    if (!recording.isEmpty())
        document.stopRecording();
    // The data file is written at the end even after a failure; a failed write or any monitor
    // failure gives exit status 1.
    if (!monitor.writeData())
        failed = true;
    if (monitor.failures() > 0)
        failed = true;
    // Default handlers are restored before the summary, so a further signal now ends the process
    // directly.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    report(true);
    if (!recording.isEmpty() && !o.json)
        std::printf("film: %s (%lld frames)\n", qPrintable(recording), static_cast<long long>(records));
    if (monitor.recordingData() && !o.json)
        std::printf("data: %s (%lld rows)\n", qPrintable(o.monitor.dataFile),
                    static_cast<long long>(monitor.dataRows()));
    return failed ? 1 : 0;
}

} // namespace tv::cli

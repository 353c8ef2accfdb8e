// thermavist-cli live: opens a camera (or its emulator) through the device
// opening and the family's back-end, pulls frames at the frame rate and
// records them as the live window will.

#include "commands.h"

#include "thermavist/core/programfolder.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/irv.h"
#include "thermavist/video/acquisition.h"
#include "thermavist/video/cameraopen.h"
#include "thermavist/video/emulators1394.h"
#include "thermavist/video/ieee1394backends.h"
#include "thermavist/video/irvrecorder.h"
#include "thermavist/video/irvtoavi.h"
#include "thermavist/video/rv9backend.h"
#include "thermavist/video/rv9emulator.h"
#include "thermavist/video/usbbackends.h"
#include "thermavist/video/usbemulators.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <type_traits>

namespace tv::cli {

namespace {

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
  --json                one line per second: {"seconds", "ticks", "frames",
                        "fps", "max", "min", "recording"}, then a summary
)";

struct LiveOptions {
    QString camera;
    bool emulate = false;
    bool device = false;
    int frames = 50;
    double seconds = 0.0;
    int rate = 25;
    bool record = false;
    int recordEvery = 1;
    QString film = QStringLiteral(".");
    bool json = false;
};

// An error text, or empty when the arguments were good.
std::string parseLive(const std::vector<std::string> &args, LiveOptions &o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        const auto value = [&]() -> const std::string * {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        const auto number = [&](auto &target, auto low, auto high) -> bool {
            const std::string *v = value();
            if (!v)
                return false;
            try {
                std::size_t used = 0;
                const double n = std::stod(*v, &used);
                if (used != v->size() || n < double(low) || n > double(high))
                    return false;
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
        } else if (a == "--json") {
            o.json = true;
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    if (o.camera.isEmpty())
        return "--camera NAME is required";
    if (o.emulate == o.device)
        return "give one of --emulate and --device";
    return {};
}

// The back-end of any family.
video::BackEndFactory anyBackEnd(const video::LinkFactory &links, const QString &appFolder)
{
    const video::BackEndFactory usb = video::usbBackEndFactory(links, appFolder);
    const video::BackEndFactory ieee1394 = video::ieee1394BackEndFactory(links, appFolder);
    const video::BackEndFactory rv9 = video::rv9BackEndFactory(links, appFolder);
    return [=](const video::CameraModel &model, int linkIndex) -> std::unique_ptr<video::CameraDevice> {
        for (const video::BackEndFactory *factory : {&usb, &ieee1394, &rv9}) {
            if (auto device = (*factory)(model, linkIndex))
                return device;
        }
        return nullptr;
    };
}

struct Extremes {
    double max = 0.0;
    double min = 0.0;
    bool known = false;
};

// The hottest and coldest pixel of the newest frame as the recording keeps it.
Extremes extremesOf(const video::CameraSetup &setup, const video::FrameLayout &layout,
                    const std::uint8_t *slot, std::vector<std::uint8_t> &record)
{
    Extremes e;
    if (!slot)
        return e;
    video::recordOfSlot(layout, {slot, layout.slotSize}, record);
    auto &pixels = setup.converter->pixels();
    video::irvFrameValues(setup.model->code, record, setup.model->width, setup.model->height, pixels);
    setup.converter->Prepare(setup.header);
    const auto [lo, hi] = std::minmax_element(pixels.begin(), pixels.end());
    const double emissivity = setup.header.emissivity;
    e.max = setup.converter->ToTemp(*hi, emissivity);
    e.min = setup.converter->ToTemp(*lo, emissivity);
    e.known = true;
    return e;
}

} // namespace

int runLive(const std::vector<std::string> &args)
{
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
    video::LinkFactory links;
    video::UsbEmulators usbEmulators;
    video::Ieee1394Emulators ieee1394Emulators;
    video::Rv9Emulator rv9Emulator;
    if (o.emulate) {
        usbEmulators = video::registerUsbEmulators(links);
        ieee1394Emulators = video::registerIeee1394Emulators(links);
        rv9Emulator = video::registerRv9Emulator(links);
        links.forceSource(video::LinkSource::Emulator);
    }
    video::CameraOpening opening =
        video::openCamera(o.camera, appFolder, settings, anyBackEnd(links, appFolder),
                          [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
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
    auto *backEnd = dynamic_cast<video::AcquisitionBackEnd *>(opening.device.get());
    const video::CameraSetup &setup = opening.setup;
    const video::FrameLayout *layout = backEnd ? &backEnd->layout() : nullptr;

    QString recording;
    if (o.record && backEnd) {
        QDir().mkpath(o.film);
        recording = video::freshIrvPath(QDir(o.film).absolutePath(), QDateTime::currentDateTime());
        backEnd->setRecorderFactory(video::irvRecorderFactory(setup.model->code));
        backEnd->SetRecordEvery(o.recordEvery);
        if (backEnd->StartRecord(recording) != 0) {
            std::fprintf(stderr, "thermavist-cli live: cannot create the film %s\n", qPrintable(recording));
            return 1;
        }
    }

    std::vector<std::uint8_t> record(layout ? layout->recordSize() : 0);
    const auto start = std::chrono::steady_clock::now();
    const auto period = std::chrono::microseconds(1000000 / o.rate);
    std::int64_t ticks = 0;
    std::int64_t firstCut = backEnd ? backEnd->framesCut() : 0;
    auto nextReport = start + std::chrono::seconds(1);
    const auto received = [&] { return backEnd ? backEnd->framesCut() - firstCut : ticks; };
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto report = [&](bool summary) {
        const std::uint8_t *frame = opening.device->GetFrame();
        const Extremes e = layout ? extremesOf(setup, *layout, frame, record) : Extremes{};
        const double seconds = elapsed();
        if (o.json) {
            QJsonObject line{{"seconds", seconds},
                             {"ticks", double(ticks)},
                             {"frames", double(received())},
                             {"fps", seconds > 0 ? double(received()) / seconds : 0.0},
                             {"max", e.known ? QJsonValue(e.max) : QJsonValue()},
                             {"min", e.known ? QJsonValue(e.min) : QJsonValue()},
                             {"recording", recording.isEmpty() ? QJsonValue() : QJsonValue(recording)}};
            if (summary)
                line.insert("model", QString::fromLatin1(setup.model->code.data(),
                                                         qsizetype(setup.model->code.size())));
            std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
        } else {
            std::printf("%6.1f s  %6lld frames  %5.1f fps", seconds, static_cast<long long>(received()),
                        seconds > 0 ? double(received()) / seconds : 0.0);
            if (e.known)
                std::printf("  max %.1f  min %.1f", e.max, e.min);
            std::printf("\n");
        }
        std::fflush(stdout);
    };

    bool failed = false;
    while (true) {
        if (o.seconds > 0 ? elapsed() >= o.seconds : received() >= o.frames)
            break;
        if (!opening.device->IsOpen()) {
            std::fprintf(stderr, "thermavist-cli live: %s: the camera stopped sending\n",
                         qPrintable(o.camera));
            failed = true;
            break;
        }
        (void)opening.device->GetFrame();
        ++ticks;
        if (std::chrono::steady_clock::now() >= nextReport) {
            report(false);
            nextReport += std::chrono::seconds(1);
        }
        std::this_thread::sleep_until(start + period * ticks);
    }
    if (!recording.isEmpty())
        opening.device->StopRecord();
    report(true);
    opening.device->Close();
    if (!recording.isEmpty() && !o.json)
        std::printf("film: %s (%lld frames)\n", qPrintable(recording),
                    static_cast<long long>(backEnd ? backEnd->recordsWritten() : 0));
    return failed ? 1 : 0;
}

} // namespace tv::cli

// thermavist-cli download: copies the images a handheld camera holds over its
// USB link, as the download dialogs of the "External Device Manager" menu do;
// --emulate DIR serves the files of DIR as the camera's memory.

#include "commands.h"
#include "scenes.h"
#include "synth_formats.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/programfolder.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/cameradownload.h"
#include "thermavist/video/downloademulator.h"
#include "thermavist/video/usblink.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <string>

namespace tv::cli {

namespace {

// Printed for a leading -h or --help, and appended after every argument error.
constexpr const char *kUsage =
    R"(Usage: thermavist-cli download --camera rseries|r8|5100|v9 (--emulate DIR | --device VID:PID)
         [--count] [--range A-B] [--erase] [--sync-time] [--overwrite all|skip] [-o DIR] [--json]

Copies the images of a handheld camera over its USB link.

  --camera C          rseries (files IMAGE001.IRI ...) or r8, 5100, v9 (IR000017.jpg ...,
                      after the camera's own file numbers)
  --emulate DIR       the camera's emulator serving the files in DIR as its memory, in name
                      order; a missing or empty DIR is filled with sample images first (a
                      name holding "corrupt" is served with a wrong checksum, "slow" in
                      small slow pieces)
  --device VID:PID    the camera on USB (hexadecimal vendor and product ids)
  --count             print the number of images and stop
  --range A-B         the images A to B (default all)
  --erase             erase the camera's memory (after the download, if any)
  --sync-time         set the camera's clock to this computer's local time
  --overwrite all|skip  what to do with files already in DIR (default: skip)
  -o DIR              the target folder (created when missing)
  --json              {"camera", "count", "copied", "skipped", "files", "erased",
                      "clockSet", "message"}
)";

// first and last stay 0 when --range is absent. runDownload then reads them as 1 and the image
// count.
struct DownloadOptions {
    QString camera;
    QString emulate;
    QString device;
    bool count = false;
    int first = 0, last = 0;
    bool erase = false;
    bool syncTime = false;
    bool overwriteAll = false;
    QString output;
    bool json = false;
};

// Returns an empty string when the arguments are usable, otherwise the problem. runDownload turns
// the problem into exit status 2.
std::string parse(const std::vector<std::string> &args, DownloadOptions &o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // Returns the next argument and moves i past it, or null when the option is last.
        const auto value = [&]() -> const std::string * {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (a == "--camera" || a == "--emulate" || a == "--device" || a == "-o" || a == "--range" ||
            a == "--overwrite") {
            const std::string *v = value();
            if (!v)
                return a + " needs a value";
            const QString text = QString::fromStdString(*v);
            if (a == "--camera")
                o.camera = text;
            else if (a == "--emulate")
                o.emulate = text;
            else if (a == "--device")
                o.device = text;
            else if (a == "-o")
                o.output = text;
            else if (a == "--overwrite") {
                if (text != QLatin1String("all") && text != QLatin1String("skip"))
                    return "--overwrite takes all or skip";
                o.overwriteAll = text == QLatin1String("all");
            } else {
                // "3-7" gives 3 and 7. "7" or "1-2-3" fail on the part count. "-3" fails because
                // its first part is empty. "0-5" passes here and later becomes 1-5.
                const QStringList ends = text.split(u'-');
                bool ok1 = false, ok2 = false;
                if (ends.size() == 2) {
                    o.first = ends[0].toInt(&ok1);
                    o.last = ends[1].toInt(&ok2);
                }
                if (!ok1 || !ok2)
                    return "--range takes A-B, two image numbers";
            }
        } else if (a == "--count") {
            o.count = true;
        } else if (a == "--erase") {
            o.erase = true;
        } else if (a == "--sync-time") {
            o.syncTime = true;
        } else if (a == "--json") {
            o.json = true;
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    // Checked after the loop, so a missing --camera is rejected as well.
    if (!video::downloadCameraFromName(o.camera))
        return "--camera takes rseries, r8, 5100 or v9";
    // Exactly one of the two sources is required; both or neither is an error.
    if (o.emulate.isEmpty() == o.device.isEmpty())
        return "give one of --emulate DIR and --device VID:PID";
    // A folder is demanded only when none of --count, --erase or --sync-time is asked for.
    if (!o.count && !o.erase && !o.syncTime && o.output.isEmpty())
        return "-o DIR is required for a download";
    return {};
}

// Sample images for an empty emulated camera: one without and two with the byte-sum
// trailer (one of those served slowly), or camera JPEGs for the R8-flow cameras.
core::Status fillWithSamples(const QString &folder, video::DownloadCamera camera)
{
    // Creates the folder if needed and writes three scenes, each seeded with its position (1 to
    // 3).
    if (!QDir().mkpath(folder))
        return core::Status::failure("Cannot create " + folder.toStdString() + ".");
    const QString program = core::programFolder();
    const char *scenes[] = {"cabinet", "wall", "pipe"};
    for (int i = 0; i < 3; ++i) {
        const core::Result<Scene> scene = makeScene(scenes[i], program, std::uint32_t(i + 1));
        if (!scene)
            return core::Status::failure(scene.error());
        QByteArray bytes;
        QString name;
        if (camera == video::DownloadCamera::RSeries) {
            // The first sample is built with different synthIri arguments than the other two.
            const core::Result<std::vector<std::uint8_t>> iri =
                synthIri(*scene, i == 0 ? 2 : 1, i == 0 ? 0 : 4);
            if (!iri)
                return core::Status::failure(iri.error());
            bytes = QByteArray(reinterpret_cast<const char *>(iri->data()), qsizetype(iri->size()));
            // Only the second and third samples get the byte-sum trailer; the first is served
            // without it.
            if (i > 0)
                bytes = video::withByteSumTrailer(bytes);
            // Names come out as 1-cabinet.IRI, 2-wall.IRI and 3-pipe-slow.IRI. The "-slow" part is
            // what the help says makes the emulator serve a file slowly.
            name = QStringLiteral("%1-%2%3.IRI")
                       .arg(i + 1)
                       .arg(QLatin1String(scenes[i]), i == 2 ? QStringLiteral("-slow") : QString());
        } else {
            const core::Result<std::vector<SynthFile>> jpeg =
                synthCameraJpeg(*scene, formats::CameraLayout::R8v3, "sample.jpg");
            // An empty result counts as a failure, since front() is read next.
            if (!jpeg || jpeg->empty())
                return core::Status::failure(jpeg ? "no camera JPEG was made" : jpeg.error());
            bytes = QByteArray(reinterpret_cast<const char *>(jpeg->front().bytes.data()),
                               qsizetype(jpeg->front().bytes.size()));
            // For example 2-wall.jpg.
            name = QStringLiteral("%1-%2.jpg").arg(i + 1).arg(QLatin1String(scenes[i]));
        }
        // Each file is written atomically, and the first failure stops the filling.
        if (const core::Status written = core::writeFileAtomically(QDir(folder).filePath(name), bytes);
            !written)
            return written;
    }
    return {};
}

// "0547:1002" gives vendor 0x0547 and product 0x1002. Missing parts, bad hex digits, or zero or
// negative ids produce the error.
core::Result<std::unique_ptr<video::UsbLink>> deviceLink(const QString &ids, video::DownloadCamera camera)
{
    using R = core::Result<std::unique_ptr<video::UsbLink>>;
    const QStringList parts = ids.split(u':');
    bool okVendor = false, okProduct = false;
    video::UsbLinkSettings settings;
    if (parts.size() == 2) {
        settings.vendorId = parts[0].toInt(&okVendor, 16);
        settings.productId = parts[1].toInt(&okProduct, 16);
    }
    if (!okVendor || !okProduct || settings.vendorId <= 0 || settings.productId <= 0)
        return R::failure("--device takes VID:PID in hexadecimal, e.g. 0547:1002");
    settings.sourceFile = QStringLiteral("--device");
    return std::unique_ptr<video::UsbLink>(
        std::make_unique<video::LibUsbLink>(settings, 0, video::downloadLinkName(camera)));
}

} // namespace

// Help is recognised only as the first argument; anywhere else it is an unknown argument.
int runDownload(const std::vector<std::string> &args)
{
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    DownloadOptions o;
    if (const std::string error = parse(args, o); !error.empty()) {
        std::fprintf(stderr, "thermavist-cli download: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }
    const video::DownloadCamera camera = *video::downloadCameraFromName(o.camera);
    std::unique_ptr<video::UsbLink> link;
    if (!o.emulate.isEmpty()) {
        // Only files count, so a folder holding just subfolders is filled with samples too.
        if (QDir(o.emulate).isEmpty(QDir::Files | QDir::NoDotAndDotDot)) {
            if (const core::Status filled = fillWithSamples(o.emulate, camera); !filled) {
                std::fprintf(stderr, "thermavist-cli download: %s\n", filled.error().c_str());
                return 1;
            }
        }
        // The emulator is given the folder's images and reached through a loop link in place of
        // USB.
        link = std::make_unique<video::LoopUsbLink>(
            std::make_shared<video::DownloadCameraEmulator>(video::emulatedImagesFromFolder(o.emulate)),
            video::downloadLinkName(camera));
    } else {
        core::Result<std::unique_ptr<video::UsbLink>> made = deviceLink(o.device, camera);
        if (!made) {
            std::fprintf(stderr, "thermavist-cli download: %s\n", made.error().c_str());
            // Malformed ids are a usage error (2), unlike a link that fails to open (1).
            return 2;
        }
        link = std::move(made).value();
    }
    if (const core::Status opened = link->open(); !opened) {
        std::fprintf(stderr, "thermavist-cli download: %s\n", opened.error().c_str());
        return 1;
    }
    video::CameraDownload download(*link, camera);
    // The image count is always read first, even for --sync-time or --erase alone. If it cannot be
    // read, nothing else happens.
    const core::Result<std::uint32_t> count = download.count();
    if (!count) {
        std::fprintf(stderr, "thermavist-cli download: cannot read the number of images: %s\n",
                     count.error().c_str());
        return 1;
    }
    QJsonObject result{{"camera", o.camera}, {"count", double(*count)}};
    int status = 0;
    // With --json the count appears only inside the JSON object.
    if (o.count && !o.json)
        std::printf("%u\n", *count);

    bool clockSet = false;
    // A failed clock set marks the run failed but does not stop the download.
    if (o.syncTime) {
        const core::Status set = download.setClock(QDateTime::currentDateTime());
        clockSet = bool(set);
        if (!set) {
            std::fprintf(stderr, "thermavist-cli download: %s\n", set.error().c_str());
            status = 1;
        } else if (!o.json) {
            std::printf("%s\n", qPrintable(core::appString(212)));
        }
    }
    // --count suppresses the download even when -o is given.
    if (!o.output.isEmpty() && !o.count) {
        video::DownloadRun run;
        // Absent ends default to the full range. With 12 images and no --range this gives 1 to 12;
        // "--range 0-5" gives 1 to 5.
        run.first = o.first > 0 ? o.first : 1;
        run.last = o.last > 0 ? o.last : int(*count);
        // An invalid range exits 2 even if the clock was already set.
        if (!video::downloadRangeValid(run.first, run.last, int(*count))) {
            std::fprintf(stderr, "thermavist-cli download: %s (1-%u)\n",
                         qPrintable(core::appString(203).simplified()), *count);
            return 2;
        }
        if (!QDir().mkpath(o.output)) {
            std::fprintf(stderr, "thermavist-cli download: cannot create %s\n", qPrintable(o.output));
            return 1;
        }
        run.folder = QDir(o.output).absolutePath();
        int skipped = 0;
        // With --overwrite all the first question answers OverwriteAll. Otherwise each existing
        // file is skipped and counted.
        run.askOverwrite = [&](int, const QString &, const QString &) {
            if (o.overwriteAll)
                return video::OverwriteAnswer::OverwriteAll;
            ++skipped;
            return video::OverwriteAnswer::Skip;
        };
        const video::DownloadOutcome outcome = video::downloadRange(download, camera, run);
        result.insert("copied", outcome.copied);
        result.insert("skipped", skipped);
        result.insert("files", QJsonArray::fromStringList(outcome.files));
        result.insert("message", outcome.message);
        if (!o.json)
            std::printf("%s\n", qPrintable(outcome.message));
        if (outcome.failed)
            status = 1;
    }
    bool erased = false;
    // Erasing happens only when nothing before it failed, so images stay on the camera after a
    // failed copy or clock set.
    if (o.erase && status == 0) {
        const core::Status done = download.erase();
        erased = bool(done);
        if (!done) {
            std::fprintf(stderr, "thermavist-cli download: %s\n", done.error().c_str());
            status = 1;
        } else if (!o.json) {
            std::printf("%s\n", qPrintable(core::appString(208)));
        }
    }
    // One compact JSON line. "erased" and "clockSet" are always present; the copy fields appear
    // only when a download ran.
    if (o.json) {
        result.insert("erased", erased);
        result.insert("clockSet", clockSet);
        std::printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    }
    return status;
}

} // namespace tv::cli

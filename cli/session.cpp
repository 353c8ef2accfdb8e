/*
 * Opens image files and IRV recordings for the command-line tool and applies the options that
 * change an image. openImage checks the path, then builds an OpenedImage whose document gets the
 * shared reader/writer table, the image's own answers, a render state and the analysis. It then
 * reads either one recording frame through openRecordingFrame or the file through the document's
 * own open. After loading it applies unit, emissivity, decimal comma and palette, then recomputes
 * the analysis. openSingleImage wraps this for commands that take exactly one file and prints the
 * reason on failure.
 */
#include "session.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/core/programfolder.h"
#include "thermavist/core/units.h"
#include "thermavist/formats/documentformats.h"
#include "thermavist/video/cameraopen.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/irvtoavi.h"

#include <QCoreApplication>

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace tv::cli {

const core::DocumentIo &documentIo()
{
    // A function-local static is initialised exactly once even when several threads make the first
    // call together, so every worker sees the same table.
    static const core::DocumentIo io = [] {
        core::DocumentIo table;
        formats::registerDocumentFormats(table, analysis::measuringObjectFactory());
        return table;
    }();
    return io;
}

core::TempUnit OpenedImage::unit() const
{
    return document->unit();
}

double OpenedImage::emissivity() const
{
    // Read from the document's converter, not from the header field that the --emissivity override
    // writes.
    return document->converter()->currentEmissivity();
}

double OpenedImage::shown(double celsius) const
{
    return core::toDisplayUnit(celsius, unit());
}

analysis::PictureOptions pictureOptions(const Options &options)
{
    analysis::PictureOptions picture;
    picture.zoom = static_cast<float>(options.zoom);
    picture.objects = options.objects;
    picture.colourBar = options.colourBar;
    picture.programFolder = core::programFolder();
    return picture;
}

bool isRecording(const std::string &path)
{
    // Only the last suffix counts, in any case: "a.IRV" is a recording, "a.irv.bak" is not.
    return QFileInfo(QString::fromStdString(path))
               .suffix()
               .compare(QLatin1String("irv"), Qt::CaseInsensitive) == 0;
}

namespace {

// One frame of a recording as a still image: the values the conversion to AVI
// takes, the camera model's settings and curve (or the recorded table), the video palette.
core::Status openRecordingFrame(const QString &file, long long index, OpenedImage &image)
{
    video::IrvPlayer player(file);
    if (!player.Open()) {
        // The caller names the file.
        const std::string prefix = file.toStdString() + ": ";
        const std::string &error = player.error();
        return core::Status::failure(error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
    }
    // Frames are counted from zero: with 5 frames, --frame 5 fails with "(--frame 0 to 4)".
    if (index >= player.frameCount())
        return core::Status::failure("the recording holds " + std::to_string(player.frameCount()) +
                                     " frames (--frame 0 to " + std::to_string(player.frameCount() - 1) +
                                     ")");
    const QByteArray code = player.GetModelCode().toLatin1();
    const video::CameraModel *model = video::findCameraModel({code.constData(), std::size_t(code.size())});
    if (!model)
        return core::Status::failure("recordings of " + code.toStdString() + " cannot be read");
    // The header, converter and palette come from the camera model, the image's own settings and
    // the curve index the recording names.
    const video::CameraSetup setup =
        video::setUpCameraModel(*model, core::programFolder(), image.settings, player.curveIndex());
    const std::uint8_t *record = player.readRecord(index);
    if (!record)
        return core::Status::failure("frame " + std::to_string(index) + " cannot be read");
    std::vector<std::int16_t> values =
        video::irvFrameValues(model->code, {record, player.recordSize()}, model->width, model->height);

    core::FrameHeader header = setup.header;
    if (model->tableFromCamera) {
        // The camera's table as recorded beside the frames.
        const auto table = player.table();
        header.CalibrationCurve.assign(table.begin(), table.end());
        // The count field is 16-bit, so a longer table is recorded as 65535.
        header.curveCount = std::uint16_t(std::min<std::size_t>(table.size(), 65535));
        header.tableIndex = 0;
        // A sub-curve length is set only for an R8 table of exactly 4096 entries; any other table
        // gets 0.
        header.subCurveLength = model->code == "R8" && table.size() == 4096 ? 4096 : 0;
    }
    // Copies only as many bytes as the shorter of the two fields holds.
    std::copy_n(player.header().startTime.begin(),
                std::min(header.captureTime.size(), player.header().startTime.size()),
                header.captureTime.begin());
    // Forces a terminating zero even when the start time fills the whole field.
    header.captureTime.back() = 0;
    // The setup's palette numbers start at 1 and the header's index at 0: palette 1 is stored as
    // 0.
    header.paletteIndex = std::uint16_t(setup.palette - 1);

    core::COrvexMfDoc &doc = *image.document;
    doc.setHeader(header);
    // finishLoad runs only when setPixels succeeded; either failure gives the same text.
    if (!doc.setPixels(std::move(values), setup.converter->kind()) || !doc.finishLoad())
        return core::Status::failure("frame " + std::to_string(index) + " cannot be converted");
    doc.setPath(file);
    // Set only after the frame has loaded, so a failed open leaves no recording information.
    image.recording = OpenedImage::RecordingFrame{index, player.frameCount()};
    return {};
}

} // namespace

core::Result<std::shared_ptr<OpenedImage>> openImage(const std::string &path, const Options &options)
{
    using R = core::Result<std::shared_ptr<OpenedImage>>;
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (!info.exists())
        return R::failure("no such file");
    if (!info.isFile() || !info.isReadable())
        return R::failure("not a readable file");
    // Frame numbers are rejected for anything but .irv files before any reading starts.
    if (options.frame && !isRecording(path))
        return R::failure("--frame applies to recordings (.irv) only");
    if (options.allFrames)
        return R::failure("--frame all is for export --format raw; give one frame number");

    auto image = std::make_shared<OpenedImage>();
    // RAW files of an unknown size cannot be asked about here.
    image->answers.setRawSize(std::nullopt);
    // settings is declared before document in OpenedImage, so it is destroyed after the document.
    image->document = std::make_unique<core::COrvexMfDoc>(image->settings);
    core::COrvexMfDoc &doc = *image->document;
    // The reader table, answers, renderer and analysis are all attached before anything is loaded.
    doc.setIo(&documentIo());
    doc.setQuestions(&image->answers);
    image->render = std::make_shared<analysis::ImageRenderState>(core::programFolder());
    analysis::InstallRenderer(doc, image->render);
    analysis::installAnalysis(doc);
    if (isRecording(path)) {
        // Without --frame the first frame, index 0, is opened.
        if (const core::Status status = openRecordingFrame(file, options.frame.value_or(0), *image);
            !status.ok())
            return R::failure(status.error());
    } else if (!doc.OnOpenDocument(file, QString::fromStdString(options.readAs))) {
        // The last message the answers collected is the reason; a RAW size request replaces it,
        // because setRawSize(nullopt) leaves such a question unanswered.
        const QStringList &messages = image->answers.messages();
        std::string reason =
            messages.isEmpty() ? "not a thermal image this program can read" : messages.last().toStdString();
        if (image->answers.rawSizeRequests() > 0)
            reason = "a RAW file of this size needs its width and height";
        return R::failure(reason);
    }
    if (options.unit)
        doc.SetUnit(*options.unit);
    if (options.emissivity) {
        // The override stands for the image's own emissivity, which exports read too.
        doc.editHeader().emissivity = static_cast<std::uint16_t>(*options.emissivity + 0.5);
        doc.editHeader().emissivityStored = static_cast<std::int16_t>(doc.header().emissivity);
        doc.headerChanged();
        doc.Statistics();
    }
    if (options.decimalComma)
        doc.setDecimalPoint(false);
    // The option counts palettes from 1, LoadPalette from 0.
    if (options.palette)
        analysis::LoadPalette(doc, *image->render, *options.palette - 1);
    // Runs after every option, so the analysis sees the final unit, emissivity and palette.
    analysis::recomputeAll(doc);
    return image;
}

std::shared_ptr<OpenedImage> openSingleImage(const Options &options, const std::string &usage)
{
    if (options.files.size() != 1) {
        std::fputs(usage.c_str(), stderr);
        return nullptr;
    }
    auto opened = openImage(options.files[0], options);
    if (!opened.ok()) {
        std::fprintf(stderr, "thermavist-cli: %s: %s\n", options.files[0].c_str(), opened.error().c_str());
        return nullptr;
    }
    return opened.value();
}

} // namespace tv::cli

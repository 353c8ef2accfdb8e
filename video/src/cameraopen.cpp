/*
 * Turns a chosen device name into an opened back end and a ready camera setup. openCamera maps the
 * choice to a table model and opens a back end through the factory. For QA104 and QA105 it chooses
 * the USB link by a drive ID stored in the model's settings file. After an optional pause it calls
 * setUpCameraModel, which reads per-model settings into the frame header and picks and loads the
 * curve table. It then creates and prepares the converter and chooses the palette.
 */
#include "thermavist/video/cameraopen.h"

#include "thermavist/video/curvechoice.h"

#include "thermavist/core/modeltype.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"

#include <algorithm>

namespace tv::video {

namespace {

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

core::PrivateProfile loadOrEmpty(const QString &path, bool &readable)
{
    // readable reports whether the file loaded, and a failed load yields an empty profile to read
    // defaults from.
    auto loaded = core::loadProfileFile(path);
    readable = loaded.ok();
    return loaded.ok() ? std::move(loaded).value() : core::PrivateProfile{};
}

// The measurement parameters a camera's settings file gives its frames; K_F
// is the camera's AD-to-curve-index factor.
void applyParameters(core::FrameHeader &header, int distance, int emissivity, int humidity, int kf,
                     std::optional<int> ambient)
{
    // The raw emissivity is stored alongside the usable value core derives from it. Ambient is
    // written only when given, so otherwise the header keeps its earlier value.
    header.GainConstant = std::int16_t(kf);
    header.distance = std::int16_t(distance);
    header.emissivityStored = std::int16_t(emissivity);
    header.emissivity = core::usableEmissivity(emissivity);
    header.humidity = std::int16_t(humidity);
    if (ambient)
        header.ambient = std::int16_t(*ambient);
}

} // namespace

CameraSetup setUpCameraModel(const CameraModel &model, const QString &appFolder,
                             const core::Settings &settings, std::optional<int> curveIndex)
{
    CameraSetup s;
    s.model = &model;
    s.modelCode = modelCodeBytes(model.code);
    s.deviceKind = model.deviceKind;
    // Models without a folder get an empty path, which later selects a curve table sent by the
    // camera instead of a file.
    s.modelFolder = model.folder.empty() ? QString() : appFolder + latin1(model.folder) + u'/';
    s.settingsPath = modelSettingsPath(appFolder, model);
    s.header.width = std::uint16_t(model.width);
    s.header.height = std::uint16_t(model.height);
    s.header.setModel(model.code);
    // Four bytes per pixel: 320 by 240 gives 307200 bytes.
    s.displayBuffer.assign(std::size_t(model.width) * std::size_t(model.height) * 4, 0);

    bool readable = false;
    core::PrivateProfile file = loadOrEmpty(s.settingsPath, readable);
    // QA102 settings supply the curve index and reference temperature. For QA104 and QA105 the
    // settings are saved back only when the reader returns true and the file had loaded.
    if (model.code == "QA102") {
        s.qa102 = readQA102Settings(file);
        s.curveIndex = s.qa102.curveIndex;
        applyParameters(s.header, s.qa102.distance, s.qa102.emissivity, s.qa102.humidity, s.qa102.kf,
                        s.qa102.ambient);
        // The reference area the camera holds at a known temperature.
        s.header.ReferenceTemp = std::int16_t(s.qa102.refAreaTemp);
    } else if (model.code == "QA104" || model.code == "QA105") {
        // A file that exists but cannot be read is never replaced by defaults.
        if (readQA104Settings(file, s.qa104) && readable)
            (void)core::saveProfileFile(s.settingsPath, file);
        applyParameters(s.header, s.qa104.distance, s.qa104.emissivity, s.qa104.humidity, s.qa104.kf, {});
    }
    // An explicit index overrides the settings, and clamping makes 5 become 3 and -1 become 0.
    if (curveIndex)
        s.curveIndex = *curveIndex;
    // Curve files exist for ranges 1 to 4 only.
    s.curveIndex = std::clamp(s.curveIndex, 0, 3);
    // QA101 settings depend on the range, so they are read only after the index is final.
    if (model.code == "QA101") {
        s.qa101 = readQA101Settings(file, s.curveIndex);
        applyParameters(s.header, s.qa101.distance, s.qa101.emissivity, s.qa101.humidity, s.qa101.kf, {});
    }
    s.header.rangeIndex = std::uint16_t(s.curveIndex);

    if (!s.modelFolder.isEmpty()) {
        // Index 2 loads irCur3.dat, and the entry count comes from the table actually loaded.
        s.curvePath = s.modelFolder + QStringLiteral("irCur%1.dat").arg(s.curveIndex + 1);
        loadCurveTable(s.header, s.curvePath, std::size_t(model.tableEntries));
        s.tableEntries = s.header.CalibrationCurve.size();
    } else {
        // The camera sends its table when it opens; until then it is zero.
        s.tableEntries = std::size_t(model.tableEntries);
        s.header.CalibrationCurve.assign(s.tableEntries, 0);
        // curveCount is 16-bit, so it is capped at 65535.
        s.header.curveCount = std::uint16_t(std::min<std::size_t>(s.tableEntries, 65535));
    }

    // QA105 converts as the QA104 it descends from.
    const std::string_view converterModel = model.code == "QA105" ? "QA104" : model.code;
    // Prepare must follow the header setup above, since it receives the finished header. The
    // converter starts with a zeroed pixel buffer of width times height.
    s.converter = core::createConverter(core::chooseConverterKind(converterModel, {}, true));
    s.converter->setPixels(std::vector<std::int16_t>(std::size_t(model.width) * std::size_t(model.height)));
    s.converter->Prepare(s.header);

    if (model.serialControl) {
        // A raw frame copy is kept only for models marked for serial control, and only QA102 is in
        // the table.
        s.rawCopy.assign(std::size_t(model.width) * std::size_t(model.height), 0);
        s.serialControl = true;
    }
    const int palette =
        settings.readInt(core::Store::Profile, QStringLiteral("Setting"), QStringLiteral("VideoPalette"), 2);
    // Palettes outside 1..9 fall back to 2.
    s.palette = palette >= 1 && palette <= 9 ? palette : 2;
    return s;
}

CameraOpening openCamera(const QString &chosenName, const QString &appFolder, const core::Settings &settings,
                         const BackEndFactory &makeBackEnd, const std::function<void(int ms)> &pause)
{
    CameraOpening opening;
    const QByteArray code = modelCodeForChoice(chosenName).toLatin1();
    const CameraModel *model = findCameraModel({code.constData(), std::size_t(code.size())});
    // An unknown choice returns the default opening with no device.
    if (!model)
        return opening;
    opening.keyHelp = keyHelpFor(model->code);

    // A back end is kept only if the factory made one and Open succeeded. A failed one is dropped
    // so the next link index can be tried.
    const auto tryOpen = [&](int linkIndex) {
        auto device = makeBackEnd(*model, linkIndex);
        if (!device || !device->Open())
            return false;
        opening.device = std::move(device);
        return true;
    };
    bool opened = false;
    if (model->code == "QA104" || model->code == "QA105") {
        const QString path = modelSettingsPath(appFolder, *model);
        bool readable = false;
        core::PrivateProfile file = loadOrEmpty(path, readable);
        const int stored = file.readInt(QStringLiteral("Setting"), QStringLiteral("DriveID"), 0);
        // The stored DriveID guides which link is tried. The ID actually used is written back, and
        // saved only if the settings file had loaded.
        if (const auto used = openUsbLinkByDriveId(model->code, stored, tryOpen)) {
            opened = true;
            writeDriveId(file, *used);
            if (readable)
                (void)core::saveProfileFile(path, file);
        }
    } else {
        opened = tryOpen(0);
    }
    if (!opened) {
        // Failure reports string 198 and leaves the setup unset.
        opening.outcome = CameraOpening::Outcome::DeviceFailed;
        opening.message = core::appString(198);
        return opening;
    }
    // A 5 ms pause, when a callback is given, separates opening from setup.
    if (pause)
        pause(5);
    // No curve index is passed, so the one from the model's settings is used.
    opening.setup = setUpCameraModel(*model, appFolder, settings);
    opening.outcome = CameraOpening::Outcome::Opened;
    return opening;
}

} // namespace tv::video

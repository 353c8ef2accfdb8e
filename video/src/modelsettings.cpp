/*
 * Locates the per-model .ini settings files, reads the settings for the QA101, QA102 and QA104
 * families, and picks which USB link index to open for a drive. Path rules depend on the model
 * code. Each reader starts from the settings struct's defaults and uses them as fallbacks for
 * absent keys.
 */
#include "thermavist/video/modelsettings.h"

#include "thermavist/video/cameramodels.h"

namespace tv::video {

namespace {

const QString kSetting = QStringLiteral("Setting");

int readKey(const core::PrivateProfile &file, const QString &section, const char *key, int fallback)
{
    return file.readInt(section, QLatin1String(key), fallback);
}

} // namespace

// appFolder is joined with no separator, so it must end in one. QA101 and QA102 always use
// folder/code, and QA104 and QA105 share one file: with appFolder "app/", folder "F" and code
// QA105 the result is "app/F/QA104-Set.ini". Other models without a folder keep their file
// directly in appFolder.
QString modelSettingsPath(const QString &appFolder, const CameraModel &model)
{
    const QString folder = QString::fromLatin1(model.folder.data(), qsizetype(model.folder.size()));
    const QString code = QString::fromLatin1(model.code.data(), qsizetype(model.code.size()));
    if (model.code == "QA102" || model.code == "QA101")
        return appFolder + folder + u'/' + code + QStringLiteral("-Set.ini");
    if (model.code == "QA104" || model.code == "QA105")
        return appFolder + folder + QStringLiteral("/QA104-Set.ini");
    if (folder.isEmpty())
        return appFolder + code + QStringLiteral("-Set.ini");
    return appFolder + folder + u'/' + code + QStringLiteral("-Set.ini");
}

QA102Settings readQA102Settings(const core::PrivateProfile &file)
{
    QA102Settings s;
    s.curveIndex = readKey(file, kSetting, "CurveIndex", s.curveIndex);
    s.distance = readKey(file, kSetting, "Distance", s.distance);
    s.ambient = readKey(file, kSetting, "Ambient", s.ambient);
    s.emissivity = readKey(file, kSetting, "Emiss", s.emissivity);
    s.kf = readKey(file, kSetting, "K_F", s.kf);
    s.humidity = readKey(file, kSetting, "RelHum", s.humidity);
    s.correctionX0 = readKey(file, kSetting, "Correction_X0", s.correctionX0);
    s.correctionX1 = readKey(file, kSetting, "Correction_X1", s.correctionX1);
    s.refAreaTemp = readKey(file, kSetting, "RefAreaTemp", s.refAreaTemp);
    s.mode = readKey(file, kSetting, "Mode", s.mode);
    s.port = readKey(file, kSetting, "Port", s.port);
    return s;
}

QA101Settings readQA101Settings(const core::PrivateProfile &file, int curveIndex)
{
    // Sections are numbered from 1, so curveIndex 0 reads [Setting-1].
    const QString section = QStringLiteral("Setting-%1").arg(curveIndex + 1);
    QA101Settings s;
    s.distance = readKey(file, section, "Distance", s.distance);
    s.emissivity = readKey(file, section, "Emiss", s.emissivity);
    s.kf = readKey(file, section, "K_F", s.kf);
    s.humidity = readKey(file, section, "RelHum", s.humidity);
    s.k1 = readKey(file, section, "K1", s.k1);
    s.k2 = readKey(file, section, "K2", s.k2);
    s.b1 = readKey(file, section, "B1", s.b1);
    s.b2 = readKey(file, section, "B2", s.b2);
    return s;
}

// settings is reset to defaults before reading. A positive WaitFrameCount returns false and leaves
// the file untouched. Otherwise 20 is stored both in settings and in the file, and the result is
// whether setValue succeeded.
bool readQA104Settings(core::PrivateProfile &file, QA104Settings &settings)
{
    QA104Settings &s = settings;
    s = QA104Settings{};
    s.distance = readKey(file, kSetting, "Distance", s.distance);
    s.emissivity = readKey(file, kSetting, "Emiss", s.emissivity);
    s.kf = readKey(file, kSetting, "K_F", s.kf);
    s.humidity = readKey(file, kSetting, "RelHum", s.humidity);
    s.correctionX0 = readKey(file, kSetting, "Correction_X0", s.correctionX0);
    s.correctionX1 = readKey(file, kSetting, "Correction_X1", s.correctionX1);
    s.waitFrameCount = readKey(file, kSetting, "WaitFrameCount", s.waitFrameCount);
    s.waitKMFrame = readKey(file, kSetting, "WaitKMFrame", s.waitKMFrame);
    s.driveId = readKey(file, kSetting, "DriveID", s.driveId);
    if (s.waitFrameCount > 0)
        return false;
    s.waitFrameCount = 20;
    return file.setValue(kSetting, QStringLiteral("WaitFrameCount"), QStringLiteral("20"));
}

void writeDriveId(core::PrivateProfile &file, int driveId)
{
    // The result of setValue is not checked.
    file.setValue(kSetting, QStringLiteral("DriveID"), QString::number(driveId));
}

// Models other than QA105 try link index 0 only and return driveId unchanged on success. For
// QA105, drive ids 0 and 1 map to link indices 1 and 2, and the remembered driveId is tried first.
// So driveId 1 tries index 2, then 1, returning 1 or 0 by whichever opened. nullopt means no
// attempt opened.
std::optional<int> openUsbLinkByDriveId(std::string_view modelCode, int driveId,
                                        const std::function<bool(int linkIndex)> &tryOpen)
{
    if (modelCode != "QA105")
        return tryOpen(0) ? std::optional<int>(driveId) : std::nullopt;
    const int first = driveId == 1 ? 1 : 0;
    for (const int id : {first, 1 - first}) {
        if (tryOpen(id + 1))
            return id;
    }
    return std::nullopt;
}

} // namespace tv::video

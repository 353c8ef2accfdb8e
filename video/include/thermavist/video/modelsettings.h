#pragma once

// The per-model settings files read when a camera is opened: measurement
// parameters and link choices kept in the model folder, with their defaults
// and the values that are repaired and written back.

#include "thermavist/core/privateprofile.h"

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace tv::video {

struct CameraModel;

// Where a model's settings file lives: "QA102/QA102-Set.ini",
// "QA101/QA101-Set.ini", "QA104/QA104-Set.ini" (QA105 keeps a file of that name
// in its own folder). Models without one of these keep their link settings in
// "<folder>/<code>-Set.ini", or "<code>-Set.ini" in the application folder when
// they have no model folder. appFolder ends with '/'.
QString modelSettingsPath(const QString &appFolder, const CameraModel &model);

struct QA102Settings {
    int curveIndex = 0;
    int distance = 18; // 0.1 m
    int ambient = 200; // 0.1 °C
    int emissivity = 98;
    int kf = 98;
    int humidity = 30;
    int correctionX0 = 0;
    int correctionX1 = 0;
    int refAreaTemp = 500;
    int mode = 0;
    int port = 1; // serial control port 1…4
};

// Section "Setting-<curve index + 1>" of the QA101 file.
struct QA101Settings {
    int distance = 5;
    int emissivity = 98;
    int kf = 78;
    int humidity = 80;
    int k1 = 0, k2 = 0, b1 = 0, b2 = 0;
};

// The QA104 and QA105 file.
struct QA104Settings {
    int distance = 5;
    int emissivity = 98;
    int kf = 78;
    int humidity = 80;
    int correctionX0 = 0;
    int correctionX1 = 0;
    int waitFrameCount = 20; // frames waited after a calibration
    int waitKMFrame = 10;
    int driveId = 0; // QA105: which of its two links answered last
};

QA102Settings readQA102Settings(const core::PrivateProfile &file);
QA101Settings readQA101Settings(const core::PrivateProfile &file, int curveIndex);
// Reads the file and repairs it: a "WaitFrameCount" of 0 or less becomes 20 in
// the result and in `file`; returns true when `file` was changed.
bool readQA104Settings(core::PrivateProfile &file, QA104Settings &settings);
void writeDriveId(core::PrivateProfile &file, int driveId);

// Opens the link of a QA104 (always index 0) or QA105 (index DriveID + 1, then
// the other one of 1 and 2) with `tryOpen(link index)`. Returns the DriveID to
// store (the one that worked), or nothing when no link opened. A stored DriveID
// other than 0 or 1 counts as 0: both of a QA105's links are still tried.
std::optional<int> openUsbLinkByDriveId(std::string_view modelCode, int driveId,
                                        const std::function<bool(int linkIndex)> &tryOpen);

} // namespace tv::video

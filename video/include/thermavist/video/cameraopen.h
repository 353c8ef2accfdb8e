#pragma once

// Opening a live camera: from the name chosen in the device selection to a
// running back-end, and the model set-up a recorded file of that model gets too.

#include "thermavist/core/frameheader.h"
#include "thermavist/core/tempconverter.h"
#include "thermavist/video/cameradevice.h"
#include "thermavist/video/cameramodels.h"
#include "thermavist/video/modelsettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv::core {
class Settings;
}

namespace tv::video {

// What a video document holds for its camera model before frames arrive.
struct CameraSetup {
    const CameraModel *model = nullptr;
    ModelCode modelCode{};
    int deviceKind = 0;
    QString modelFolder;      // application folder + model folder + '/'; empty: none
    QString settingsPath;     // the per-model settings file
    core::FrameHeader header; // geometry, measurement parameters, curve
    std::unique_ptr<core::TempConverter> converter;
    QString curvePath; // empty when the camera sends its table
    std::size_t tableEntries = 0;
    std::vector<std::uint8_t> displayBuffer; // width × height × 4
    std::vector<std::int16_t> rawCopy;       // QA102: the frame the control functions read
    bool serialControl = false;
    int palette = 2; // VideoPalette, 1…9
    QA102Settings qa102;
    QA101Settings qa101;
    QA104Settings qa104;
    int curveIndex = 0;
};

// Sets a document up for a model: geometry, the per-model settings (repaired
// values are written back to the file), measurement parameters, the curve and
// its table size, buffers, the palette. A settings file that cannot be read
// leaves the defaults; `curveIndex` overrides the model's own choice when given.
CameraSetup setUpCameraModel(const CameraModel &model, const QString &appFolder,
                             const core::Settings &settings, std::optional<int> curveIndex = {});

// Makes the back-end of a model on the given link index (QA105: 1 or 2).
using BackEndFactory = std::function<std::unique_ptr<CameraDevice>(const CameraModel &, int linkIndex)>;

struct CameraOpening {
    enum class Outcome {
        Opened,
        NotACamera,   // the name is no model: nothing is opened and nothing said
        DeviceFailed, // message holds string 198
    };
    Outcome outcome = Outcome::NotACamera;
    QString message;
    QString keyHelp; // the status-bar line of the model
    std::unique_ptr<CameraDevice> device;
    CameraSetup setup;
};

// Maps the chosen name to a model, makes and opens its back-end (QA104/QA105
// through DriveID, whose working value is written back), waits `pause`(5) and
// sets the model up. `pause` stands for the short waits that let the window
// system breathe.
CameraOpening openCamera(const QString &chosenName, const QString &appFolder, const core::Settings &settings,
                         const BackEndFactory &makeBackEnd, const std::function<void(int ms)> &pause);

} // namespace tv::video

#pragma once

// The cameras a video document can open: their model codes, families, links,
// frame geometry and the names the device selection offers.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tv::core {
class Settings;
}

namespace tv::video {

// How a family's frames reach the program.
enum class CameraLinkKind {
    Ieee1394, // isochronous reception, control by quadlet writes
    Usb,      // command blocks and bulk reads
    Network,  // UDP control plus a picture stream
};

struct CameraModel {
    std::string_view code; // the ModelCode text, e.g. "QA102"
    int deviceKind = 0;
    CameraLinkKind link = CameraLinkKind::Usb;
    int isoParameter = 0;      // 1394 set-up parameter (257 or 242); 0 for other links
    std::string_view linkName; // USB link name ("Ezusb-0", "r8_usb"); a QA105 uses one of two
    int width = 0;
    int height = 0;
    std::string_view folder; // model folder in the application folder; empty: none
    // Entries of the detector-value-to-temperature table; 0 when the curve
    // file's length decides.
    int tableEntries = 0;
    bool tableFromCamera = false; // the back-end reads the table during Open
    double contrast = 0.0;        // rendering gain; 0 when the family sets none
    int usbReadSize = 0;          // bytes per read call of the USB families
    bool serialControl = false;   // control commands over a serial port
};

// The eleven models, in the order of the model table.
std::span<const CameraModel> cameraModels();
// The model of a code (compared exactly); nullptr for a code outside the table.
const CameraModel *findCameraModel(std::string_view code);

// The six-byte, NUL-padded ModelCode a document keeps.
using ModelCode = std::array<char, 6>;
ModelCode modelCodeBytes(std::string_view code);
std::string_view modelCodeText(const ModelCode &code);

// 0 for the 1394 families, 1 for the USB and network families (2 is the file player).
int sourceTypeOf(const CameraModel &model);
// The device-interface class registered for arrival and removal notices.
std::string_view deviceInterfaceClassOf(const CameraModel &model);

// The names the device selection lists, in its order; with `emulated` each is
// offered a second time, labelled, for the camera's emulator.
QStringList deviceChoices(bool emulated = false);
// The model code a chosen name stands for; names that are codes pass through,
// and an emulated camera's label is dropped.
QString modelCodeForChoice(const QString &chosen);
// Whether a chosen name is an emulated camera's.
bool isEmulatedChoice(const QString &chosen);
// Whether the device selection offers the emulated cameras: the settings
// file's "EmulatedCameras" (section "Setting", default 0), or the environment
// variable THERMAVIST_EMULATE=1.
bool emulatedCamerasOffered(const core::Settings &settings);

// The one line of key help the status bar shows for a model.
QString keyHelpFor(std::string_view code);

// Entries of a curve file's table: every comma on lines that are neither empty
// nor comments ('#') counts one.
std::size_t countCurveTableEntries(std::string_view text);

} // namespace tv::video

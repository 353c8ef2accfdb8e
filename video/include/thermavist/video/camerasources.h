#pragma once

// Where a chosen camera comes from: the back-end of every family on the links
// of the settings files, and for an emulated choice the emulator of the family,
// which speaks the camera's bytes. Lives as long as the windows it opened.

#include "thermavist/video/cameraopen.h"
#include "thermavist/video/emulators1394.h"
#include "thermavist/video/linkfactory.h"
#include "thermavist/video/rv9emulator.h"
#include "thermavist/video/usbemulators.h"

#include <QString>

#include <functional>

namespace tv::core {
class Settings;
}

namespace tv::video {

// The back-end of any family (USB, IEEE 1394, network).
BackEndFactory anyBackEndFactory(const LinkFactory &links, const QString &appFolder);

// How fast the emulators run (tests run them without waiting).
struct EmulatorPaces {
    UsbEmulatorPace usb;
    EmulatorPace ieee1394;
    EmulatorPace rv9Frames{10.0, {}};
    EmulatorPace rv9Pictures{25.0, {}};
};

// The family's finishing steps after a successful opening (QA101 start-up,
// QA104/QA105 live mode and calibration).
void finishOpening(CameraOpening &opening, const std::function<void(int ms)> &pause);

class CameraSources {
public:
    explicit CameraSources(QString appFolder, EmulatorPaces paces = {});
    CameraSources(const CameraSources &) = delete;
    CameraSources &operator=(const CameraSources &) = delete;

    // Opens the camera of a name of the device selection. An emulated name,
    // or `emulate`, opens the family's emulator whatever the settings file says.
    CameraOpening open(const QString &chosenName, const core::Settings &settings,
                       const std::function<void(int ms)> &pause, bool emulate = false);

    LinkFactory &links() { return m_links; }
    const UsbEmulators &usbEmulators() const { return m_usb; }
    const Ieee1394Emulators &ieee1394Emulators() const { return m_ieee1394; }
    const Rv9Emulator &rv9Emulator() const { return m_rv9; }

private:
    void registerEmulators();

    QString m_appFolder;
    EmulatorPaces m_paces;
    LinkFactory m_links;
    bool m_registered = false;
    UsbEmulators m_usb;
    Ieee1394Emulators m_ieee1394;
    Rv9Emulator m_rv9;
};

} // namespace tv::video

#include "thermavist/video/camerasources.h"

#include "thermavist/video/ieee1394backends.h"
#include "thermavist/video/rv9backend.h"
#include "thermavist/video/usbbackends.h"

namespace tv::video {

BackEndFactory anyBackEndFactory(const LinkFactory &links, const QString &appFolder)
{
    const BackEndFactory usb = usbBackEndFactory(links, appFolder);
    const BackEndFactory ieee1394 = ieee1394BackEndFactory(links, appFolder);
    const BackEndFactory rv9 = rv9BackEndFactory(links, appFolder);
    return [=](const CameraModel &model, int linkIndex) -> std::unique_ptr<CameraDevice> {
        for (const BackEndFactory *factory : {&usb, &ieee1394, &rv9}) {
            if (auto device = (*factory)(model, linkIndex))
                return device;
        }
        return nullptr;
    };
}

void finishOpening(CameraOpening &opening, const std::function<void(int ms)> &pause)
{
    // The families' last steps: the QA101 starts its picture, the QA104 and
    // QA105 go live and calibrate, the RV9's table is in. A camera that refuses them still opens;
    // its first calibration repeats what was missed.
    if (auto *camera = dynamic_cast<Ieee1394BackEnd *>(opening.device.get());
        camera && opening.setup.model->code == "QA101")
        (void)sendQA101StartUp(*camera, pause);
    if (auto *usb = dynamic_cast<UsbBackEnd *>(opening.device.get());
        usb && (opening.setup.model->code == "QA104" || opening.setup.model->code == "QA105"))
        (void)startQA104Acquisition(*usb, pause);
    // The network camera sends its table first; one that has not arrived by
    // now gets the second the camera is allowed before the document copies it.
    if (auto *rv9 = dynamic_cast<Rv9BackEnd *>(opening.device.get()); rv9 && rv9->table().empty() && pause)
        pause(1000);
}

CameraSources::CameraSources(QString appFolder, EmulatorPaces paces)
    : m_appFolder(std::move(appFolder)), m_paces(std::move(paces))
{}

void CameraSources::registerEmulators()
{
    if (m_registered)
        return;
    m_usb = registerUsbEmulators(m_links, m_paces.usb);
    m_ieee1394 = registerIeee1394Emulators(m_links, true, m_paces.ieee1394);
    m_rv9 = registerRv9Emulator(m_links, true, m_paces.rv9Frames, m_paces.rv9Pictures);
    m_registered = true;
}

CameraOpening CameraSources::open(const QString &chosenName, const core::Settings &settings,
                                  const std::function<void(int ms)> &pause, bool emulate)
{
    const bool emulated = emulate || isEmulatedChoice(chosenName);
    if (emulated)
        registerEmulators();
    m_links.forceSource(emulated ? std::optional(LinkSource::Emulator) : std::nullopt);
    CameraOpening opening =
        openCamera(chosenName, m_appFolder, settings, anyBackEndFactory(m_links, m_appFolder), pause);
    m_links.forceSource(std::nullopt);
    if (opening.outcome == CameraOpening::Outcome::Opened)
        finishOpening(opening, pause);
    return opening;
}

} // namespace tv::video

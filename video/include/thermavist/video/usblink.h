#pragma once

// The real USB link: libusb-1.0 bulk transfers on one interface of the n-th
// attached device with the configured vendor and product ids.

#include "thermavist/core/privateprofile.h"
#include "thermavist/video/links.h"

#include <QString>

struct libusb_context;
struct libusb_device_handle;

namespace tv::video {

// Section "USB" of the per-model settings file. Values are decimal integers;
// a 0x prefix (hexadecimal) is accepted too, as ids and endpoints are usually
// written so.
struct UsbLinkSettings {
    int vendorId = 0; // 0: not configured, open fails
    int productId = 0;
    int interfaceNumber = 0;
    int endpointOut = 0x01;
    int endpointIn = 0x81;
    int timeoutMs = 1000;
    // The link index that names the first matching device. The old drivers
    // numbered their links per machine ("Ezusb-1" and "Ezusb-2" for two
    // QA105), libusb counts matching devices from 0; key "FirstLinkIndex".
    int firstLinkIndex = 0;
    // The file the values came from, for messages.
    QString sourceFile;
};

// Reads the "USB" section; a key that is present but not a number in its range
// fails with a message naming the file and the key. Absent keys keep their defaults.
core::Result<UsbLinkSettings> usbLinkSettingsFrom(const core::PrivateProfile &profile,
                                                  const QString &sourceFile);
// Loads the file (a missing file is all defaults) and reads its "USB" section.
core::Result<UsbLinkSettings> loadUsbLinkSettings(const QString &settingsFile);

class LibUsbLink final : public UsbLink {
public:
    // linkIndex - firstLinkIndex picks the n-th matching device (in bus and address order);
    // linkName ("Ezusb-1", "r8_usb") appears in every message.
    LibUsbLink(UsbLinkSettings settings, int linkIndex, QString linkName);
    ~LibUsbLink() override;
    LibUsbLink(const LibUsbLink &) = delete;
    LibUsbLink &operator=(const LibUsbLink &) = delete;

    core::Status open() override;
    void close() override;
    bool isOpen() const override { return m_handle != nullptr; }
    core::Status sendCommand(std::span<const std::uint8_t> block) override;
    core::Result<std::size_t> readData(std::span<std::uint8_t> buffer) override;

private:
    std::string failure(const std::string &reason) const;
    std::string transferFailure(int code, const char *what);

    UsbLinkSettings m_settings;
    int m_linkIndex = 0;
    QString m_linkName;
    libusb_context *m_context = nullptr;
    libusb_device_handle *m_handle = nullptr;
    bool m_claimed = false;
    bool m_disconnected = false;
};

// libusb starts, and how many devices it sees.
LinkAvailability libUsbAvailability();

} // namespace tv::video

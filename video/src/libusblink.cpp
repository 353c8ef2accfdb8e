/*
 * Implements a camera link over libusb bulk transfers. Settings come from the [USB] section of a
 * profile file, each key range-checked by readLinkSetting. open creates a private libusb context,
 * picks one device among those with the configured vendor and product IDs by link index, and
 * claims the interface. sendCommand and readData then use the configured OUT and IN endpoints and
 * time-out, and close releases everything. A disconnect seen in any transfer is remembered so
 * later calls fail at once.
 */
#include "thermavist/video/usblink.h"

#include "thermavist/video/linkfactory.h"

#include <libusb.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace tv::video {

namespace {

const QString kUsbSection = QStringLiteral("USB");

std::string hex4(int value)
{
    // Four zero-padded lowercase hex digits, e.g. 0x4B4 gives 04b4.
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toStdString();
}

std::string usbError(int code)
{
    // The code is a negative libusb error number, and the text comes from libusb itself.
    return libusb_strerror(static_cast<libusb_error>(code));
}

struct Candidate {
    libusb_device *device = nullptr;
    uint8_t bus = 0;
    uint8_t address = 0;
};

} // namespace

core::Result<UsbLinkSettings> usbLinkSettingsFrom(const core::PrivateProfile &profile,
                                                  const QString &sourceFile)
{
    UsbLinkSettings s;
    s.sourceFile = sourceFile;
    struct Field {
        const char *key;
        int *target;
        int minimum;
        int maximum;
    };
    const Field fields[] = {
        {"VendorID", &s.vendorId, 0, 0xFFFF},
        {"ProductID", &s.productId, 0, 0xFFFF},
        {"Interface", &s.interfaceNumber, 0, 255},
        // Endpoint addresses carry the direction in bit 7.
        {"EndpointOut", &s.endpointOut, 0x01, 0x0F},
        {"EndpointIn", &s.endpointIn, 0x81, 0x8F},
        {"TimeoutMs", &s.timeoutMs, 1, 600000},
        {"FirstLinkIndex", &s.firstLinkIndex, 0, 15},
    };
    // Each key is read with its field's current value and allowed range; the first failing key
    // ends parsing with its error.
    for (const Field &f : fields) {
        auto value = readLinkSetting(profile, kUsbSection, QString::fromLatin1(f.key), *f.target, f.minimum,
                                     f.maximum, sourceFile);
        if (!value)
            return core::Result<UsbLinkSettings>::failure(value.error());
        *f.target = *value;
    }
    return s;
}

core::Result<UsbLinkSettings> loadUsbLinkSettings(const QString &settingsFile)
{
    auto profile = core::loadProfileFile(settingsFile);
    if (!profile)
        return core::Result<UsbLinkSettings>::failure(profile.error());
    return usbLinkSettingsFrom(*profile, settingsFile);
}

LibUsbLink::LibUsbLink(UsbLinkSettings settings, int linkIndex, QString linkName)
    : m_settings(std::move(settings)), m_linkIndex(linkIndex), m_linkName(std::move(linkName))
{
    // An empty name becomes usb- plus the index, e.g. usb-2.
    if (m_linkName.isEmpty())
        m_linkName = QStringLiteral("usb-%1").arg(m_linkIndex);
}

LibUsbLink::~LibUsbLink()
{
    close();
}

std::string LibUsbLink::failure(const std::string &reason) const
{
    return "USB link " + m_linkName.toStdString() + ": " + reason;
}

core::Status LibUsbLink::open()
{
    if (m_handle)
        return {};
    // A zero vendor or product ID counts as not configured.
    if (m_settings.vendorId == 0 || m_settings.productId == 0) {
        const QString file = m_settings.sourceFile.isEmpty() ? QStringLiteral("the model's settings file")
                                                             : m_settings.sourceFile;
        return core::Status::failure(failure("no USB device is configured; set VendorID and ProductID "
                                             "(and, if needed, Interface, EndpointOut, EndpointIn) in "
                                             "section [USB] of " +
                                             file.toStdString()));
    }
    // Matching devices are counted from FirstLinkIndex: with FirstLinkIndex 1, link index 3 gives
    // ordinal 2 and opens the third match.
    const int ordinal = m_linkIndex - m_settings.firstLinkIndex;
    if (ordinal < 0)
        return core::Status::failure(failure("link index " + std::to_string(m_linkIndex) + " is below " +
                                             "FirstLinkIndex " + std::to_string(m_settings.firstLinkIndex) +
                                             " of " + m_settings.sourceFile.toStdString()));

    // Each link owns its own context, kept only if the whole open succeeds and exited on every
    // failure path.
    libusb_context *context = nullptr;
    if (const int rc = libusb_init(&context); rc != 0)
        return core::Status::failure(failure("libusb could not start (" + usbError(rc) + ")"));

    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    if (count < 0) {
        libusb_exit(context);
        return core::Status::failure(
            failure("the USB devices cannot be listed (" + usbError(static_cast<int>(count)) + ")"));
    }
    std::vector<Candidate> matches;
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor d{};
        if (libusb_get_device_descriptor(list[i], &d) != 0)
            continue;
        if (d.idVendor == m_settings.vendorId && d.idProduct == m_settings.productId)
            matches.push_back({list[i], libusb_get_bus_number(list[i]), libusb_get_device_address(list[i])});
    }
    // The order libusb lists devices in is not stable; bus and address are.
    std::sort(matches.begin(), matches.end(), [](const Candidate &a, const Candidate &b) {
        return std::pair(a.bus, a.address) < std::pair(b.bus, b.address);
    });

    const std::string ids = hex4(m_settings.vendorId) + ":" + hex4(m_settings.productId);
    std::string error;
    libusb_device_handle *handle = nullptr;
    // A missing device and a failed libusb_open are both collected in error, so the device list is
    // freed in one place.
    if (static_cast<std::size_t>(ordinal) >= matches.size()) {
        error = "no camera attached (device " + ids + " number " + std::to_string(ordinal) + " wanted, " +
                std::to_string(matches.size()) + " attached)";
    } else if (const int rc = libusb_open(matches[static_cast<std::size_t>(ordinal)].device, &handle);
               rc != 0) {
        error = "device " + ids + " cannot be opened (" + usbError(rc) + ")";
        if (rc == LIBUSB_ERROR_ACCESS)
            error += "; the user needs write access to the device (a udev rule)";
    }
    // Freeing with unref set drops the list's references, while an opened handle keeps its own
    // device referenced.
    libusb_free_device_list(list, 1);
    if (!error.empty()) {
        libusb_exit(context);
        return core::Status::failure(failure(error));
    }

    // A kernel driver bound to the interface is detached on claim and re-attached on release.
    libusb_set_auto_detach_kernel_driver(handle, 1);
    if (const int rc = libusb_claim_interface(handle, m_settings.interfaceNumber); rc != 0) {
        libusb_close(handle);
        libusb_exit(context);
        return core::Status::failure(failure("interface " + std::to_string(m_settings.interfaceNumber) +
                                             " of device " + ids + " cannot be claimed (" + usbError(rc) +
                                             ")"));
    }
    // State is stored only after the interface is claimed, so a failed open leaves the link
    // closed.
    m_context = context;
    m_handle = handle;
    m_claimed = true;
    m_disconnected = false;
    return {};
}

void LibUsbLink::close()
{
    if (m_handle) {
        // A disconnected device is closed without releasing its interface.
        if (m_claimed && !m_disconnected)
            libusb_release_interface(m_handle, m_settings.interfaceNumber);
        libusb_close(m_handle);
    }
    if (m_context)
        libusb_exit(m_context);
    m_handle = nullptr;
    m_context = nullptr;
    m_claimed = false;
    m_disconnected = false;
}

std::string LibUsbLink::transferFailure(int code, const char *what)
{
    switch (code) {
    // Marks the link disconnected so later sends and reads fail without calling libusb.
    case LIBUSB_ERROR_NO_DEVICE: m_disconnected = true; return failure("the camera was disconnected");
    case LIBUSB_ERROR_TIMEOUT:
        return failure(std::string("no answer to the ") + what + " within " +
                       std::to_string(m_settings.timeoutMs) + " ms");
    case LIBUSB_ERROR_PIPE: return failure(std::string("the camera stalled the ") + what);
    case LIBUSB_ERROR_OVERFLOW:
        return failure(std::string("the camera sent more than the ") + what + " buffer holds");
    default: return failure(std::string(what) + " failed (" + usbError(code) + ")");
    }
}

core::Status LibUsbLink::sendCommand(std::span<const std::uint8_t> block)
{
    if (!m_handle)
        return core::Status::failure(failure("not open"));
    if (m_disconnected)
        return core::Status::failure(failure("the camera was disconnected"));
    // Empty or oversized blocks are refused before any transfer.
    if (block.empty() || block.size() > kMaxCommandBlock)
        return core::Status::failure(
            failure("a command block holds 1 to 512 bytes, not " + std::to_string(block.size())));
    // libusb does not write through the pointer of an OUT transfer.
    auto *data = const_cast<unsigned char *>(block.data());
    int sent = 0;
    const int rc = libusb_bulk_transfer(m_handle, static_cast<unsigned char>(m_settings.endpointOut), data,
                                        static_cast<int>(block.size()), &sent,
                                        static_cast<unsigned>(m_settings.timeoutMs));
    if (rc != 0)
        return core::Status::failure(transferFailure(rc, "command block"));
    // A short transfer counts as a failure even though libusb reported success.
    if (static_cast<std::size_t>(sent) != block.size())
        return core::Status::failure(failure("only " + std::to_string(sent) + " of " +
                                             std::to_string(block.size()) + " command bytes were sent"));
    return {};
}

core::Result<std::size_t> LibUsbLink::readData(std::span<std::uint8_t> buffer)
{
    using R = core::Result<std::size_t>;
    if (!m_handle)
        return R::failure(failure("not open"));
    if (m_disconnected)
        return R::failure(failure("the camera was disconnected"));
    // An empty buffer returns 0 without a transfer.
    if (buffer.empty())
        return std::size_t{0};
    // libusb takes an int length, so one read asks for at most INT_MAX bytes.
    const int length = static_cast<int>(std::min<std::size_t>(buffer.size(), INT_MAX));
    int received = 0;
    const int rc =
        libusb_bulk_transfer(m_handle, static_cast<unsigned char>(m_settings.endpointIn), buffer.data(),
                             length, &received, static_cast<unsigned>(m_settings.timeoutMs));
    // A time-out after some bytes arrived still delivers them.
    if (rc == 0 || (rc == LIBUSB_ERROR_TIMEOUT && received > 0))
        return static_cast<std::size_t>(received);
    // A time-out with no bytes, or any other error, becomes a failure, and NO_DEVICE also marks
    // the link disconnected.
    return R::failure(transferFailure(rc, "data read"));
}

LinkAvailability libUsbAvailability()
{
    const libusb_version *v = libusb_get_version();
    const QString version = QStringLiteral("libusb %1.%2.%3").arg(v->major).arg(v->minor).arg(v->micro);
    libusb_context *context = nullptr;
    if (const int rc = libusb_init(&context); rc != 0)
        return {false,
                QStringLiteral("%1 cannot start: %2").arg(version, QString::fromStdString(usbError(rc)))};
    libusb_device **list = nullptr;
    // The link counts as available when libusb starts and can list devices; the device count is
    // only reported, and zero devices still counts as available.
    const ssize_t count = libusb_get_device_list(context, &list);
    LinkAvailability result;
    if (count < 0) {
        result = {false, QStringLiteral("%1 cannot list devices: %2")
                             .arg(version, QString::fromStdString(usbError(static_cast<int>(count))))};
    } else {
        // The list is freed only when listing succeeded, and the context is exited on both paths.
        libusb_free_device_list(list, 1);
        result = {true, QStringLiteral("%1, %2 USB device(s) seen").arg(version).arg(count)};
    }
    libusb_exit(context);
    return result;
}

} // namespace tv::video

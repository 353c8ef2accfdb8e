/*
 * Builds the camera links the video code talks through, choosing per request between real USB,
 * IEEE 1394, UDP and stream links and links made by a registered emulator. Each public link method
 * first settles the source. When m_forced holds a value it decides; otherwise the request's
 * settings file is loaded and its [Link] Source key is read. Emulator requests go through
 * fromEmulator, which looks up the factories registered under the request's model code. Device
 * requests build the concrete link, and the USB and IEEE 1394 ones load their own settings from
 * the same file. Helpers also parse bounded integer settings and build error texts that name the
 * file, section and key.
 */
#include "thermavist/video/linkfactory.h"

#include "thermavist/video/ieee1394link.h"
#include "thermavist/video/streamlink.h"
#include "thermavist/video/udplink.h"
#include "thermavist/video/usblink.h"

#include <limits>

namespace tv::video {

namespace {

// Digits only, in the given base; no sign, no blanks.
bool parseDigits(QStringView digits, int base, long long &value)
{
    // Refusing more than 12 digits keeps the value below 16^12, far under the long long limit, so
    // the accumulation in the loop cannot overflow in either base.
    if (digits.isEmpty() || digits.size() > 12)
        return false;
    value = 0;
    for (const QChar c : digits) {
        // Each character maps to its digit value, or to -1 if it is not a digit of the base.
        // Lower- and upper-case hex letters are both accepted, but only when base is 16.
        const int d = c >= u'0' && c <= u'9'                 ? c.unicode() - u'0'
                      : base == 16 && c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
                      : base == 16 && c >= u'A' && c <= u'F' ? c.unicode() - u'A' + 10
                                                             : -1;
        if (d < 0)
            return false;
        // Horner step: for "1F" in base 16 the value goes 1, then 1*16+15 = 31.
        value = value * base + d;
    }
    return true;
}

std::string fileText(const QString &file)
{
    // An empty path means the values did not come from a named file, so error messages say "the
    // settings" instead.
    return file.isEmpty() ? std::string("the settings") : file.toStdString();
}

} // namespace

// Display name used in error messages; an enumerator outside the four cases gives an empty string.
QString linkKindName(LinkKind kind)
{
    switch (kind) {
    case LinkKind::Usb: return QStringLiteral("USB");
    case LinkKind::Ieee1394: return QStringLiteral("IEEE 1394");
    case LinkKind::Udp: return QStringLiteral("UDP");
    case LinkKind::Stream: return QStringLiteral("Stream");
    }
    return {};
}

// Asks the backend of the given kind whether it can be used; an unknown kind yields a
// default-constructed availability.
LinkAvailability linkAvailability(LinkKind kind)
{
    switch (kind) {
    case LinkKind::Usb: return libUsbAvailability();
    case LinkKind::Ieee1394: return raw1394Availability();
    case LinkKind::Udp: return udpAvailability();
    case LinkKind::Stream: return ffmpegAvailability();
    }
    return {};
}

// Reads one integer key, accepting an optional sign and an optional 0x prefix. A missing or blank
// key yields fallback without checking it against minimum and maximum. Any other text must parse
// and fall within the inclusive range, or the result is a failure that quotes the file, section,
// key and raw text.
core::Result<int> readLinkSetting(const core::PrivateProfile &profile, const QString &section,
                                  const QString &key, int fallback, int minimum, int maximum,
                                  const QString &sourceFile)
{
    const std::optional<QString> text = profile.value(section, key);
    if (!text || text->trimmed().isEmpty())
        return fallback;
    QStringView digits = QStringView(*text).trimmed();
    // Example: " -0x1F " trims to "-0x1F" and loses its sign to become "0x1F". It is then read as
    // hex "1F" = 31 and negated below to -31. A second sign, as in "+-5", reaches parseDigits and
    // fails there.
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits = digits.mid(1);
    // The prefix is matched case-insensitively, so 0X also selects base 16; a bare "0x" leaves no
    // digits and fails.
    const bool hex = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    long long value = 0;
    const bool parsed = parseDigits(hex ? digits.mid(2) : digits, hex ? 16 : 10, value);
    if (negative)
        value = -value;
    // The range check runs on the long long before narrowing, so the cast below only ever sees
    // values between two ints.
    if (!parsed || value < minimum || value > maximum)
        return core::Result<int>::failure(fileText(sourceFile) + ", [" + section.toStdString() + "] " +
                                          key.toStdString() + "=" + text->toStdString() +
                                          ": expected a number from " + std::to_string(minimum) + " to " +
                                          std::to_string(maximum) + " (decimal, or hexadecimal with 0x)");
    return static_cast<int>(value);
}

// An absent or blank Source, or Device in any letter case, selects the real device and Emulator
// selects the emulator; any other text is an error.
core::Result<LinkSource> linkSourceFrom(const core::PrivateProfile &profile, const QString &sourceFile)
{
    const QString text =
        profile.readString(QStringLiteral("Link"), QStringLiteral("Source"), QString()).trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("Device"), Qt::CaseInsensitive) == 0)
        return LinkSource::Device;
    if (text.compare(QLatin1String("Emulator"), Qt::CaseInsensitive) == 0)
        return LinkSource::Emulator;
    return core::Result<LinkSource>::failure(fileText(sourceFile) + ", [Link] Source=" + text.toStdString() +
                                             ": expected Device or Emulator");
}

// Registering the same model code again replaces the earlier links.
void LinkFactory::registerEmulator(const QString &modelCode, EmulatorLinks links)
{
    m_emulators[modelCode] = std::move(links);
}

bool LinkFactory::hasEmulator(const QString &modelCode) const
{
    return m_emulators.count(modelCode) != 0;
}

// A forced source skips the settings file. Otherwise the file is loaded again on every call, so
// each link request sees the file's current Source value.
core::Result<LinkSource> LinkFactory::sourceFor(const LinkRequest &request) const
{
    if (m_forced)
        return *m_forced;
    auto profile = core::loadProfileFile(request.settingsFile);
    if (!profile)
        return core::Result<LinkSource>::failure(profile.error());
    return linkSourceFrom(*profile, request.settingsFile);
}

// maker points at one of the factory members of EmulatorLinks, which lets all four link kinds
// share this lookup. It fails if the model has no registered emulator, if that emulator leaves the
// chosen factory empty, or if the factory returns a null link.
template <typename Link>
core::Result<std::unique_ptr<Link>> LinkFactory::fromEmulator(
    const LinkRequest &request, LinkKind kind,
    std::function<std::unique_ptr<Link>(const LinkRequest &)> EmulatorLinks::*maker) const
{
    using R = core::Result<std::unique_ptr<Link>>;
    const std::string what = linkKindName(kind).toStdString() + " link of " + request.modelCode.toStdString();
    const auto found = m_emulators.find(request.modelCode);
    if (found == m_emulators.end())
        return R::failure(what + ": " + fileText(request.settingsFile) +
                          " asks for the emulator ([Link] Source=Emulator), but no emulator is registered "
                          "for this model");
    const auto &make = found->second.*maker;
    if (!make)
        return R::failure(what + ": the model's emulator offers no " + linkKindName(kind).toStdString() +
                          " link");
    std::unique_ptr<Link> link = make(request);
    if (!link)
        return R::failure(what + ": the emulator made no link");
    return R(std::move(link));
}

core::Result<std::unique_ptr<UsbLink>> LinkFactory::usbLink(const LinkRequest &request) const
{
    using R = core::Result<std::unique_ptr<UsbLink>>;
    auto source = sourceFor(request);
    if (!source)
        return R::failure(source.error());
    // The emulator path never reads the USB settings, so a broken USB section does not block
    // emulation.
    if (*source == LinkSource::Emulator)
        return fromEmulator(request, LinkKind::Usb, &EmulatorLinks::usb);
    auto settings = loadUsbLinkSettings(request.settingsFile);
    if (!settings)
        return R::failure(settings.error());
    // An empty linkName falls back to the model code as the link's name.
    const QString name = request.linkName.isEmpty() ? request.modelCode : request.linkName;
    return R(std::make_unique<LibUsbLink>(std::move(settings).value(), request.linkIndex, name));
}

core::Result<std::unique_ptr<Ieee1394Link>> LinkFactory::ieee1394Link(const LinkRequest &request) const
{
    using R = core::Result<std::unique_ptr<Ieee1394Link>>;
    auto source = sourceFor(request);
    if (!source)
        return R::failure(source.error());
    if (*source == LinkSource::Emulator)
        return fromEmulator(request, LinkKind::Ieee1394, &EmulatorLinks::ieee1394);
    auto settings = loadIeee1394LinkSettings(request.settingsFile);
    if (!settings)
        return R::failure(settings.error());
    return R(std::make_unique<Raw1394Link>(std::move(settings).value()));
}

core::Result<std::unique_ptr<UdpLink>> LinkFactory::udpLink(const LinkRequest &request) const
{
    using R = core::Result<std::unique_ptr<UdpLink>>;
    auto source = sourceFor(request);
    if (!source)
        return R::failure(source.error());
    if (*source == LinkSource::Emulator)
        return fromEmulator(request, LinkKind::Udp, &EmulatorLinks::udp);
    // The real UDP link is built without reading any further settings.
    return R(std::make_unique<SocketUdpLink>());
}

core::Result<std::unique_ptr<StreamLink>> LinkFactory::streamLink(const LinkRequest &request) const
{
    using R = core::Result<std::unique_ptr<StreamLink>>;
    auto source = sourceFor(request);
    if (!source)
        return R::failure(source.error());
    if (*source == LinkSource::Emulator)
        return fromEmulator(request, LinkKind::Stream, &EmulatorLinks::stream);
    return R(std::make_unique<FfmpegStreamLink>());
}

} // namespace tv::video

#pragma once

// How a back-end gets its link. The per-model settings file says whether the
// real device or the model's emulator is on the other side (section "Link",
// key "Source": "Device", the default, or "Emulator"); emulators register
// the loop links they offer under their model code.

#include "thermavist/core/privateprofile.h"
#include "thermavist/video/links.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tv::video {

enum class LinkSource { Device, Emulator };

// The "Source" key of section "Link"; absent means Device, anything but
// "Device" or "Emulator" (in any case) fails naming the file and the value.
core::Result<LinkSource> linkSourceFrom(const core::PrivateProfile &profile, const QString &sourceFile);

// An integer link setting: decimal, or hexadecimal with a 0x prefix, in
// [minimum, maximum]; absent or empty gives the fallback. Anything else fails
// with a message naming the file, the section and the key.
core::Result<int> readLinkSetting(const core::PrivateProfile &profile, const QString &section,
                                  const QString &key, int fallback, int minimum, int maximum,
                                  const QString &sourceFile);

// What a back-end asks for.
struct LinkRequest {
    QString modelCode;    // "QA104", "RV9", ...
    QString settingsFile; // the model's settings file; it need not exist
    int linkIndex = 0;    // which of several equal devices (USB)
    QString linkName;     // for messages: "Ezusb-1", "r8_usb"; empty gives the model code
};

// The loop links an emulator offers; kinds its camera does not use stay empty.
struct EmulatorLinks {
    std::function<std::unique_ptr<UsbLink>(const LinkRequest &)> usb;
    std::function<std::unique_ptr<Ieee1394Link>(const LinkRequest &)> ieee1394;
    std::function<std::unique_ptr<UdpLink>(const LinkRequest &)> udp;
    std::function<std::unique_ptr<StreamLink>(const LinkRequest &)> stream;
};

// Owned by the application (or a test). Emulators register before the first
// link is made; making links is then safe from any thread.
class LinkFactory {
public:
    // Registering a model code again replaces its emulator.
    void registerEmulator(const QString &modelCode, EmulatorLinks links);
    bool hasEmulator(const QString &modelCode) const;

    // Reads the request's settings file, unless a source is forced.
    core::Result<LinkSource> sourceFor(const LinkRequest &request) const;
    // Every link from this source whatever the settings files say (the command
    // line's --emulate); nothing returns to the files' choice.
    void forceSource(std::optional<LinkSource> source) { m_forced = source; }

    core::Result<std::unique_ptr<UsbLink>> usbLink(const LinkRequest &request) const;
    core::Result<std::unique_ptr<Ieee1394Link>> ieee1394Link(const LinkRequest &request) const;
    core::Result<std::unique_ptr<UdpLink>> udpLink(const LinkRequest &request) const;
    core::Result<std::unique_ptr<StreamLink>> streamLink(const LinkRequest &request) const;

private:
    // The emulator's maker for one kind, or a failure saying what is missing.
    template <typename Link>
    core::Result<std::unique_ptr<Link>>
    fromEmulator(const LinkRequest &request, LinkKind kind,
                 std::function<std::unique_ptr<Link>(const LinkRequest &)> EmulatorLinks::*maker) const;

    std::map<QString, EmulatorLinks> m_emulators;
    std::optional<LinkSource> m_forced;
};

} // namespace tv::video

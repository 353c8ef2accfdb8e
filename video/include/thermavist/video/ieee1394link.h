#pragma once

// The real IEEE 1394 link on libraw1394. Built without libraw1394, the link
// exists but every open says that IEEE 1394 is not available on this system.

#include "thermavist/core/privateprofile.h"
#include "thermavist/video/links.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace tv::video {

// Section "IEEE1394" of the per-model settings file.
struct Ieee1394LinkSettings {
    int port = -1; // -1: the first port with a node besides our own
    int node = -1; // -1: the first node that is not the local one
    QString sourceFile;
};

// Reads "Port" and "Node" (decimal, -1 or absent: automatic).
core::Result<Ieee1394LinkSettings> ieee1394LinkSettingsFrom(const core::PrivateProfile &profile,
                                                            const QString &sourceFile);
core::Result<Ieee1394LinkSettings> loadIeee1394LinkSettings(const QString &settingsFile);

class Raw1394Link final : public Ieee1394Link {
public:
    explicit Raw1394Link(Ieee1394LinkSettings settings = {});
    ~Raw1394Link() override;
    Raw1394Link(const Raw1394Link &) = delete;
    Raw1394Link &operator=(const Raw1394Link &) = delete;

    core::Status open() override;
    void close() override;
    bool isOpen() const override;
    core::Status startIsoReceive(const IsoParameters &parameters, IsoPacketHandler packets,
                                 IsoErrorHandler errors = {}) override;
    void stopIsoReceive() override;
    core::Status writeQuadlet(std::uint64_t address, std::uint32_t value) override;

    // The port and node open() chose; -1 while closed.
    int port() const { return m_port; }
    int node() const { return m_node; }

    // Called from the library's receive callback.
    void deliver(std::span<const std::uint8_t> payload);

private:
    void receiveLoop();

    Ieee1394LinkSettings m_settings;
    // Isochronous reception and control writes use separate handles, as a
    // libraw1394 handle serves one thread.
    void *m_isoHandle = nullptr;
    void *m_controlHandle = nullptr;
    std::mutex m_controlMutex;
    int m_port = -1;
    int m_node = -1;
    IsoPacketHandler m_packets;
    IsoErrorHandler m_errors;
    std::thread m_receiver;
    std::atomic<bool> m_stop = false;
    bool m_receiving = false;
};

// Whether libraw1394 is built in and finds a port.
LinkAvailability raw1394Availability();

} // namespace tv::video

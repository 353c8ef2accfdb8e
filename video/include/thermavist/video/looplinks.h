#pragma once

// In-memory links for the camera emulators and the tests. Each loop link is a
// back-end's link whose other end is a "device side" object: what a real
// camera would receive arrives there, and what the device side produces comes
// out of the link, with the real link's failures (unplugged, time-out, a
// datagram too large).

#include "thermavist/video/links.h"

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace tv::video {

// The camera's end of a USB link. Its virtual functions run on the thread
// that uses the link; unplug and plugIn may be called from any thread.
class UsbDeviceSide {
public:
    virtual ~UsbDeviceSide() = default;

    virtual void linkOpened() {}
    virtual void linkClosed() {}
    // One command block from the back-end.
    virtual core::Status receiveCommand(std::span<const std::uint8_t> block) = 0;
    // Fills up to buffer.size() bytes of one read; the count written.
    virtual core::Result<std::size_t> fillRead(std::span<std::uint8_t> buffer) = 0;

    // Pulls the cable: every later transfer of the link fails.
    void unplug();
    void plugIn() { m_plugged = true; }
    bool isPlugged() const { return m_plugged; }

protected:
    // Wakes whatever a device side waits on, so a pending read sees the unplug.
    virtual void unplugged() {}

private:
    std::atomic<bool> m_plugged = true;
};

// A device side that records the command blocks and serves the bytes queued
// with pushData; a read waits up to the time-out for bytes to arrive.
class ScriptedUsbDevice final : public UsbDeviceSide {
public:
    explicit ScriptedUsbDevice(int readTimeoutMs = 1000) : m_readTimeoutMs(readTimeoutMs) {}

    core::Status receiveCommand(std::span<const std::uint8_t> block) override;
    core::Result<std::size_t> fillRead(std::span<std::uint8_t> buffer) override;

    // Thread-safe.
    void pushData(QByteArrayView bytes);
    std::vector<QByteArray> commands() const;
    std::size_t queuedBytes() const;

protected:
    void unplugged() override;

private:
    int m_readTimeoutMs = 1000;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::uint8_t> m_data;
    std::vector<QByteArray> m_commands;
};

class LoopUsbLink final : public UsbLink {
public:
    LoopUsbLink(std::shared_ptr<UsbDeviceSide> device, QString linkName = QStringLiteral("loop"));
    ~LoopUsbLink() override;

    core::Status open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    core::Status sendCommand(std::span<const std::uint8_t> block) override;
    core::Result<std::size_t> readData(std::span<std::uint8_t> buffer) override;

private:
    std::string failure(const std::string &reason) const;

    std::shared_ptr<UsbDeviceSide> m_device;
    QString m_linkName;
    bool m_open = false;
};

// The camera's end of an IEEE 1394 link. deliverPacket stands in for the
// driver's completion context: call it from the emulator's own thread.
class Ieee1394DeviceSide {
public:
    virtual ~Ieee1394DeviceSide() = default;

    // Reception starts or stops; a failure refuses the start.
    virtual core::Status isoStarted(const IsoParameters &) { return {}; }
    virtual void isoStopped() {}
    // A quadlet write from the back-end.
    virtual core::Status receiveQuadlet(std::uint64_t address, std::uint32_t value) = 0;

    // Hands one packet to the receiving link's handler; false when nothing receives.
    bool deliverPacket(std::span<const std::uint8_t> payload);
    // Ends reception as a removed camera would: the link's error handler runs once.
    void unplug();
    void plugIn() { m_plugged = true; }
    bool isPlugged() const { return m_plugged; }

private:
    friend class Loop1394Link;
    void attach(IsoPacketHandler packets, IsoErrorHandler errors);
    void detach();

    std::atomic<bool> m_plugged = true;
    // Held while a handler runs, so detach waits for it.
    std::mutex m_mutex;
    IsoPacketHandler m_packets;
    IsoErrorHandler m_errors;
};

class Loop1394Link final : public Ieee1394Link {
public:
    explicit Loop1394Link(std::shared_ptr<Ieee1394DeviceSide> device);
    ~Loop1394Link() override;

    core::Status open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    core::Status startIsoReceive(const IsoParameters &parameters, IsoPacketHandler packets,
                                 IsoErrorHandler errors = {}) override;
    void stopIsoReceive() override;
    core::Status writeQuadlet(std::uint64_t address, std::uint32_t value) override;

private:
    std::shared_ptr<Ieee1394DeviceSide> m_device;
    bool m_open = false;
    bool m_receiving = false;
};

// The camera's end of a UDP link. receiveDatagram runs on the link's caller's
// thread; sendDatagram may be called from any thread.
class UdpPeerSide {
public:
    // What the peer's socket would hold before the kernel drops datagrams.
    static constexpr std::size_t kQueueLimitBytes = 8 * 1024 * 1024;

    virtual ~UdpPeerSide() = default;

    // The back-end opened its link to host:port; a failure refuses it.
    virtual core::Status linkOpened(const QString &, std::uint16_t) { return {}; }
    virtual void receiveDatagram(std::span<const std::uint8_t> datagram) = 0;

    // Queues a datagram for the link; dropped (false) when the queue is full.
    bool sendDatagram(QByteArrayView datagram);
    std::size_t droppedDatagrams() const;

private:
    friend class LoopUdpLink;
    core::Result<std::size_t> take(std::span<std::uint8_t> buffer, int timeoutMs);
    void clear();

    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<QByteArray> m_queue;
    std::size_t m_queuedBytes = 0;
    std::size_t m_dropped = 0;
};

class LoopUdpLink final : public UdpLink {
public:
    explicit LoopUdpLink(std::shared_ptr<UdpPeerSide> peer);
    ~LoopUdpLink() override;

    core::Status open(const QString &host, std::uint16_t port) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    core::Status send(std::span<const std::uint8_t> datagram) override;
    core::Result<std::size_t> receive(std::span<std::uint8_t> buffer, int timeoutMs) override;

private:
    std::shared_ptr<UdpPeerSide> m_peer;
    std::atomic<bool> m_open = false;
};

// Where a loop stream's pictures come from.
class StreamPictureSource {
public:
    virtual ~StreamPictureSource() = default;

    // The picture size of the stream at url.
    virtual core::Result<QSize> open(const QString &url) = 0;
    // Fills one picture (size from open, 24-bit RGB, rows of width * 3 bytes);
    // false at the end of the stream.
    virtual core::Result<bool> nextPicture(std::span<std::uint8_t> rgb) = 0;
    virtual void close() {}
};

class LoopStreamLink final : public StreamLink {
public:
    explicit LoopStreamLink(std::shared_ptr<StreamPictureSource> source);
    ~LoopStreamLink() override;

    core::Status open(const QString &url, const StreamOptions &options = {}) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    QSize pictureSize() const override { return m_size; }
    core::Result<StreamPicture> readPicture() override;
    void interrupt() override { m_interrupted = true; }

private:
    std::shared_ptr<StreamPictureSource> m_source;
    bool m_open = false;
    bool m_ended = false;
    std::atomic<bool> m_interrupted = false;
    QSize m_sourceSize;
    QSize m_size;
    std::vector<std::uint8_t> m_sourceRgb;
    std::vector<std::uint8_t> m_rgb;
};

} // namespace tv::video

#pragma once

// The links a camera back-end talks over. A back-end holds one of these
// interfaces and never knows whether a real device (libusb, libraw1394, a
// socket, FFmpeg) or an emulator's loop link is on the other side. Every
// failure is a value whose message names the link and the reason.

#include "thermavist/core/result.h"

#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tv::video {

enum class LinkKind { Usb, Ieee1394, Udp, Stream };

// Whether a kind of link can open on this machine, with a line for the user.
struct LinkAvailability {
    bool available = false;
    QString detail;
};

// Probes the library and the system behind the kind; never fails, never blocks for long.
LinkAvailability linkAvailability(LinkKind kind);
// "USB", "IEEE 1394", "UDP", "Stream".
QString linkKindName(LinkKind kind);

// Bulk transfers standing in for the camera driver's "send command block" and
// "read data" control codes. Used from one thread at a time (the back-end's).
class UsbLink {
public:
    // The driver carried command blocks in a 512-byte buffer.
    static constexpr std::size_t kMaxCommandBlock = 512;

    virtual ~UsbLink() = default;

    virtual core::Status open() = 0;
    // Releases the device; safe to call when not open.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Sends one command block (1 to kMaxCommandBlock bytes) to the camera.
    virtual core::Status sendCommand(std::span<const std::uint8_t> block) = 0;
    // Reads up to buffer.size() bytes into the caller's buffer; the count read,
    // or a failure (time-out, "the camera was disconnected", ...).
    virtual core::Result<std::size_t> readData(std::span<std::uint8_t> buffer) = 0;
};

// How isochronous reception is set up.
struct IsoParameters {
    int channel = 0;
    // Largest payload of one packet, without the isochronous header.
    unsigned maxPacketBytes = 4096;
    // Packets the kernel buffers between two wake-ups of the receive thread.
    unsigned bufferPackets = 1000;
    // Packets between interrupts; -1 lets the driver choose.
    int irqInterval = -1;
};

// Called with each received packet's payload, on the link's receive thread
// (for a loop link: the emulator's thread). The span is valid only during the call.
using IsoPacketHandler = std::function<void(std::span<const std::uint8_t>)>;
// Called at most once, on the same thread, when reception ends by itself (the
// camera was disconnected, the bus failed); no packet follows.
using IsoErrorHandler = std::function<void(const std::string &message)>;

// The camera's IEEE 1394 bus connection: isochronous picture data in, quadlet
// control writes out.
class Ieee1394Link {
public:
    // Where the cameras take their control commands (00 00 00 c).
    static constexpr std::uint64_t kCommandAddress = 0xFFFF'FF00'0000ULL;

    virtual ~Ieee1394Link() = default;

    virtual core::Status open() = 0;
    // Stops reception first; safe to call when not open.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Starts delivering packets to the handler until stopIsoReceive or close.
    virtual core::Status startIsoReceive(const IsoParameters &parameters, IsoPacketHandler packets,
                                         IsoErrorHandler errors = {}) = 0;
    // When this returns the handlers are no longer running and are never called
    // again. Must not be called from inside a handler, nor while holding a
    // lock that the handler takes.
    virtual void stopIsoReceive() = 0;
    // One quadlet write to the camera node; the value goes out most significant byte first.
    virtual core::Status writeQuadlet(std::uint64_t address, std::uint32_t value) = 0;
};

// Datagrams to and from one peer (the network camera's control port).
// open/close and send/receive may run on different threads, but close must
// not race a running receive.
class UdpLink {
public:
    virtual ~UdpLink() = default;

    // host is a numeric IPv4 or IPv6 address.
    virtual core::Status open(const QString &host, std::uint16_t port) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual core::Status send(std::span<const std::uint8_t> datagram) = 0;
    // Waits up to timeoutMs for one datagram and copies it into the buffer; the
    // datagram's size, or a failure (time-out; a datagram larger than the
    // buffer is discarded and reported, never cut short silently).
    virtual core::Result<std::size_t> receive(std::span<std::uint8_t> buffer, int timeoutMs) = 0;
};

struct StreamOptions {
    // Size of the pictures handed out; an empty size keeps the stream's own.
    QSize size;
    // Longest a single open or read may block before it fails.
    int timeoutMs = 5000;
    // RTSP over TCP survives the packet loss that UDP transport turns into broken pictures.
    bool rtspOverTcp = true;
};

// One decoded picture: 24-bit RGB, rows of width * 3 bytes, top row first.
// The bytes belong to the link and stay valid until the next readPicture or close.
struct StreamPicture {
    bool endOfStream = false;
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> rgb;
};

// A decoded picture stream: the network camera's RTSP stream, or a file.
// Decoding runs on the thread that calls readPicture.
class StreamLink {
public:
    virtual ~StreamLink() = default;

    // url is an rtsp:// URL, another URL the library reads, or a file path.
    virtual core::Status open(const QString &url, const StreamOptions &options = {}) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The size every picture has, fixed at open.
    virtual QSize pictureSize() const = 0;

    // The next picture, or endOfStream once the stream has ended (and on every call after).
    virtual core::Result<StreamPicture> readPicture() = 0;
    // Thread-safe: makes a blocked open or readPicture fail soon, and every read
    // after it until the next open; the link must still be closed.
    virtual void interrupt() = 0;
};

} // namespace tv::video

#include "thermavist/video/looplinks.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tv::video {

namespace {

// Shared by the USB and IEEE 1394 doubles so that both report an unplugged camera in the same
// words.
const std::string kDisconnected = "the camera was disconnected";

} // namespace

// ---- USB ----

void UsbDeviceSide::unplug()
{
    // The flag is cleared before the unplugged hook runs, so the hook and anything it wakes
    // already see the device as unplugged.
    m_plugged = false;
    unplugged();
}

// Records each command block exactly as sent and always succeeds.
core::Status ScriptedUsbDevice::receiveCommand(std::span<const std::uint8_t> block)
{
    std::lock_guard lock(m_mutex);
    m_commands.emplace_back(reinterpret_cast<const char *>(block.data()),
                            static_cast<qsizetype>(block.size()));
    return {};
}

core::Result<std::size_t> ScriptedUsbDevice::fillRead(std::span<std::uint8_t> buffer)
{
    std::unique_lock lock(m_mutex);
    // Waits up to m_readTimeoutMs until bytes are queued or the device is unplugged. Unplugging is
    // checked first, so a disconnect wins even when data is still queued.
    const bool ready = m_arrived.wait_for(lock, std::chrono::milliseconds(m_readTimeoutMs),
                                          [this] { return !m_data.empty() || !isPlugged(); });
    if (!isPlugged())
        return core::Result<std::size_t>::failure(kDisconnected);
    if (!ready)
        return core::Result<std::size_t>::failure("no answer to the data read within " +
                                                  std::to_string(m_readTimeoutMs) + " ms");
    // A short buffer takes only the front of the queue and the rest waits for the next read: with
    // 10 bytes queued, a 4-byte buffer gets 4 and leaves 6.
    const std::size_t count = std::min(buffer.size(), m_data.size());
    std::copy_n(m_data.begin(), count, buffer.begin());
    m_data.erase(m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

void ScriptedUsbDevice::pushData(QByteArrayView bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_data.insert(m_data.end(), bytes.begin(), bytes.end());
    }
    // Waiters are woken after the lock is released.
    m_arrived.notify_all();
}

std::vector<QByteArray> ScriptedUsbDevice::commands() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy of the list, so callers can inspect it while commands keep arriving.
    return m_commands;
}

std::size_t ScriptedUsbDevice::queuedBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_data.size();
}

void ScriptedUsbDevice::unplugged()
{
    // Taking the lock orders the flag before a waiting read's predicate check.
    {
        std::lock_guard lock(m_mutex);
    }
    m_arrived.notify_all();
}

LoopUsbLink::LoopUsbLink(std::shared_ptr<UsbDeviceSide> device, QString linkName)
    : m_device(std::move(device)), m_linkName(std::move(linkName))
{}

LoopUsbLink::~LoopUsbLink()
{
    close();
}

std::string LoopUsbLink::failure(const std::string &reason) const
{
    return "USB link " + m_linkName.toStdString() + " (emulator): " + reason;
}

core::Status LoopUsbLink::open()
{
    // Opening an open link is a no-op and does not notify the device again.
    if (m_open)
        return {};
    if (!m_device)
        return core::Status::failure(failure("no emulated camera behind the link"));
    if (!m_device->isPlugged())
        return core::Status::failure(failure("no camera attached"));
    // m_open is set before linkOpened and cleared by close before linkClosed, so each linkOpened
    // is matched by at most one linkClosed.
    m_open = true;
    m_device->linkOpened();
    return {};
}

void LoopUsbLink::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_device->linkClosed();
}

core::Status LoopUsbLink::sendCommand(std::span<const std::uint8_t> block)
{
    if (!m_open)
        return core::Status::failure(failure("not open"));
    if (!m_device->isPlugged())
        return core::Status::failure(failure(kDisconnected));
    // Empty blocks and blocks over kMaxCommandBlock are refused before the device sees them.
    if (block.empty() || block.size() > kMaxCommandBlock)
        return core::Status::failure(
            failure("a command block holds 1 to 512 bytes, not " + std::to_string(block.size())));
    if (auto status = m_device->receiveCommand(block); !status)
        return core::Status::failure(failure(status.error()));
    return {};
}

core::Result<std::size_t> LoopUsbLink::readData(std::span<std::uint8_t> buffer)
{
    using R = core::Result<std::size_t>;
    if (!m_open)
        return R::failure(failure("not open"));
    if (!m_device->isPlugged())
        return R::failure(failure(kDisconnected));
    // An empty buffer returns zero at once instead of waiting out the device's read timeout.
    if (buffer.empty())
        return std::size_t{0};
    auto count = m_device->fillRead(buffer);
    if (!count)
        return R::failure(failure(count.error()));
    // Refuses a device-side result that reports more bytes than the buffer could have received.
    if (*count > buffer.size())
        return R::failure(failure("the emulator claims more bytes than the buffer holds"));
    return count;
}

// ---- IEEE 1394 ----

bool Ieee1394DeviceSide::deliverPacket(std::span<const std::uint8_t> payload)
{
    // The packet handler runs while m_mutex is held, so a delivery cannot overlap attach, detach
    // or unplug. A false result means nothing was delivered.
    std::lock_guard lock(m_mutex);
    if (!m_packets || !m_plugged)
        return false;
    m_packets(payload);
    return true;
}

// The error handler, if one is attached, is told once. Both handlers are then dropped, so later
// deliveries return false until attach is called again.
void Ieee1394DeviceSide::unplug()
{
    std::lock_guard lock(m_mutex);
    m_plugged = false;
    if (m_errors)
        m_errors("IEEE 1394 link (emulator): " + kDisconnected);
    m_packets = {};
    m_errors = {};
}

void Ieee1394DeviceSide::attach(IsoPacketHandler packets, IsoErrorHandler errors)
{
    std::lock_guard lock(m_mutex);
    m_packets = std::move(packets);
    m_errors = std::move(errors);
}

void Ieee1394DeviceSide::detach()
{
    std::lock_guard lock(m_mutex);
    m_packets = {};
    m_errors = {};
}

Loop1394Link::Loop1394Link(std::shared_ptr<Ieee1394DeviceSide> device) : m_device(std::move(device))
{}

Loop1394Link::~Loop1394Link()
{
    close();
}

// Unlike the USB link, opening does not notify the device side.
core::Status Loop1394Link::open()
{
    if (!m_device)
        return core::Status::failure("IEEE 1394 link (emulator): no emulated camera behind the link");
    if (!m_device->isPlugged())
        return core::Status::failure("IEEE 1394 link (emulator): no camera node on the bus");
    m_open = true;
    return {};
}

void Loop1394Link::close()
{
    // Reception is stopped before the link is marked closed, so a running reception is detached
    // and isoStopped is sent.
    stopIsoReceive();
    m_open = false;
}

core::Status Loop1394Link::startIsoReceive(const IsoParameters &parameters, IsoPacketHandler packets,
                                           IsoErrorHandler errors)
{
    if (!m_open)
        return core::Status::failure("IEEE 1394 link (emulator): not open");
    if (m_receiving)
        return core::Status::failure("IEEE 1394 link (emulator): reception is already running");
    // Channels outside 0..63 and a zero packet size or buffer count are refused before the device
    // is involved.
    if (parameters.channel < 0 || parameters.channel > 63 || parameters.maxPacketBytes == 0 ||
        parameters.bufferPackets == 0)
        return core::Status::failure("IEEE 1394 link (emulator): invalid reception parameters (channel " +
                                     std::to_string(parameters.channel) + ")");
    // The device may refuse the start. Handlers are attached only after it agrees, so a refused
    // start leaves nothing attached and m_receiving false.
    if (auto status = m_device->isoStarted(parameters); !status)
        return core::Status::failure("IEEE 1394 link (emulator): " + status.error());
    m_device->attach(std::move(packets), std::move(errors));
    m_receiving = true;
    return {};
}

void Loop1394Link::stopIsoReceive()
{
    if (!m_receiving)
        return;
    // Handlers are dropped before isoStopped, so from then on deliverPacket returns false.
    m_device->detach();
    m_device->isoStopped();
    m_receiving = false;
}

core::Status Loop1394Link::writeQuadlet(std::uint64_t address, std::uint32_t value)
{
    if (!m_open)
        return core::Status::failure("IEEE 1394 link (emulator): not open");
    if (!m_device->isPlugged())
        return core::Status::failure("IEEE 1394 link (emulator): " + kDisconnected);
    if (auto status = m_device->receiveQuadlet(address, value); !status)
        return core::Status::failure("IEEE 1394 link (emulator): " + status.error());
    return {};
}

// ---- UDP ----

bool UdpPeerSide::sendDatagram(QByteArrayView datagram)
{
    {
        std::lock_guard lock(m_mutex);
        const auto size = static_cast<std::size_t>(datagram.size());
        // The queue is bounded by total bytes, not by datagram count. A datagram that would push
        // it past kQueueLimitBytes is dropped whole and counted in m_dropped.
        if (m_queuedBytes + size > kQueueLimitBytes) {
            ++m_dropped;
            return false;
        }
        m_queue.emplace_back(datagram.toByteArray());
        m_queuedBytes += size;
    }
    m_arrived.notify_all();
    return true;
}

std::size_t UdpPeerSide::droppedDatagrams() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

// A negative timeout is treated as zero, so the call returns at once unless a datagram is already
// queued; the error text still shows the value given.
core::Result<std::size_t> UdpPeerSide::take(std::span<std::uint8_t> buffer, int timeoutMs)
{
    using R = core::Result<std::size_t>;
    std::unique_lock lock(m_mutex);
    if (!m_arrived.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                            [this] { return !m_queue.empty(); }))
        return R::failure("no answer within " + std::to_string(timeoutMs) + " ms");
    // The datagram leaves the queue before the size check, so one larger than the buffer is lost
    // rather than kept for a later, bigger read.
    const QByteArray datagram = std::move(m_queue.front());
    m_queue.pop_front();
    const auto size = static_cast<std::size_t>(datagram.size());
    m_queuedBytes -= size;
    if (size > buffer.size())
        return R::failure("a datagram of " + std::to_string(size) + " bytes did not fit the " +
                          std::to_string(buffer.size()) + "-byte buffer and was dropped");
    std::copy_n(datagram.constData(), size, reinterpret_cast<char *>(buffer.data()));
    return size;
}

// Empties the queue but leaves the dropped-datagram count unchanged.
void UdpPeerSide::clear()
{
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_queuedBytes = 0;
}

LoopUdpLink::LoopUdpLink(std::shared_ptr<UdpPeerSide> peer) : m_peer(std::move(peer))
{}

LoopUdpLink::~LoopUdpLink()
{
    close();
}

core::Status LoopUdpLink::open(const QString &host, std::uint16_t port)
{
    // Reopening closes first, and m_open becomes true only after the peer accepts the host and
    // port.
    close();
    if (!m_peer)
        return core::Status::failure("UDP link (emulator): no emulated camera behind the link");
    // Datagrams sent before the link existed would never have reached a socket.
    m_peer->clear();
    if (auto status = m_peer->linkOpened(host, port); !status)
        return core::Status::failure("UDP link to " + host.toStdString() + ":" + std::to_string(port) +
                                     " (emulator): " + status.error());
    m_open = true;
    return {};
}

void LoopUdpLink::close()
{
    m_open = false;
}

// send does not check m_peer: m_open can only be true after open found a peer.
core::Status LoopUdpLink::send(std::span<const std::uint8_t> datagram)
{
    if (!m_open)
        return core::Status::failure("UDP link (emulator): not open");
    m_peer->receiveDatagram(datagram);
    return {};
}

core::Result<std::size_t> LoopUdpLink::receive(std::span<std::uint8_t> buffer, int timeoutMs)
{
    if (!m_open)
        return core::Result<std::size_t>::failure("UDP link (emulator): not open");
    auto size = m_peer->take(buffer, timeoutMs);
    if (!size)
        return core::Result<std::size_t>::failure("UDP link (emulator): " + size.error());
    return size;
}

// ---- Picture stream ----

LoopStreamLink::LoopStreamLink(std::shared_ptr<StreamPictureSource> source) : m_source(std::move(source))
{}

LoopStreamLink::~LoopStreamLink()
{
    close();
}

core::Status LoopStreamLink::open(const QString &url, const StreamOptions &options)
{
    // Any earlier stream is closed first, which also closes its source.
    close();
    const std::string name = "stream " + url.toStdString() + " (emulator): ";
    if (!m_source)
        return core::Status::failure(name + "no emulated camera behind the link");
    auto size = m_source->open(url);
    if (!size)
        return core::Status::failure(name + size.error());
    // An invalid options.size means keep the source size. A valid but empty requested size, or an
    // empty source picture, is refused, and the source just opened is closed again.
    if (size->isEmpty() || (options.size.isValid() && options.size.isEmpty())) {
        m_source->close();
        return core::Status::failure(name + "no usable picture size");
    }
    m_sourceSize = *size;
    m_size = options.size.isValid() ? options.size : m_sourceSize;
    // Buffers hold three bytes per pixel, so a 640x480 source gets 921,600 bytes. m_rgb is sized
    // only when scaling is needed, because an unscaled frame is returned straight from
    // m_sourceRgb.
    m_sourceRgb.assign(static_cast<std::size_t>(m_sourceSize.width()) * m_sourceSize.height() * 3, 0);
    if (m_size != m_sourceSize)
        m_rgb.assign(static_cast<std::size_t>(m_size.width()) * m_size.height() * 3, 0);
    m_interrupted = false;
    m_ended = false;
    m_open = true;
    return {};
}

void LoopStreamLink::close()
{
    if (m_open)
        m_source->close();
    m_open = false;
    m_size = {};
    m_sourceSize = {};
    m_sourceRgb.clear();
    m_rgb.clear();
}

core::Result<StreamPicture> LoopStreamLink::readPicture()
{
    using R = core::Result<StreamPicture>;
    if (!m_open)
        return R::failure("stream (emulator): not open");
    if (m_interrupted)
        return R::failure("stream (emulator): reading was interrupted");
    // Once the source has ended, every further read returns another end picture without calling
    // the source.
    if (m_ended)
        return StreamPicture{true, m_size.width(), m_size.height(), {}};
    auto more = m_source->nextPicture(m_sourceRgb);
    if (!more)
        return R::failure("stream (emulator): " + more.error());
    if (!*more) {
        m_ended = true;
        return StreamPicture{true, m_size.width(), m_size.height(), {}};
    }
    if (m_size == m_sourceSize)
        return StreamPicture{false, m_size.width(), m_size.height(), m_sourceRgb};
    // Nearest neighbour is enough for a test double and allocates nothing.
    const int sw = m_sourceSize.width();
    const int sh = m_sourceSize.height();
    const int w = m_size.width();
    const int h = m_size.height();
    for (int y = 0; y < h; ++y) {
        // Nearest-source mapping: scaling 640 wide to 320, output x = 5 reads source x = 5*640/320
        // = 10. Rows are mapped the same way using the heights.
        const std::size_t sy = static_cast<std::size_t>(y) * sh / h;
        for (int x = 0; x < w; ++x) {
            const std::size_t sx = static_cast<std::size_t>(x) * sw / w;
            std::copy_n(&m_sourceRgb[(sy * sw + sx) * 3], 3,
                        &m_rgb[(static_cast<std::size_t>(y) * w + x) * 3]);
        }
    }
    return StreamPicture{false, w, h, m_rgb};
}

} // namespace tv::video

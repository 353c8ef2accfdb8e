#include "thermavist/video/ieee1394link.h"

#include "thermavist/video/linkfactory.h"

#ifdef TV_HAVE_RAW1394
#include <libraw1394/raw1394.h>

#include <arpa/inet.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#endif

namespace tv::video {

namespace {

const QString kSection = QStringLiteral("IEEE1394");
const std::string kNotAvailable = "IEEE 1394 is not available on this system";

// Prefixes every error text this link returns, so callers can tell which link failed.
std::string failure(const std::string &reason)
{
    return "IEEE 1394 link: " + reason;
}

#ifdef TV_HAVE_RAW1394
raw1394handle_t handle(void *h)
{
    return static_cast<raw1394handle_t>(h);
}

std::string errnoText(int code)
{
    return std::strerror(code);
}

// libraw1394 calls this from raw1394_loop_iterate, so it runs on the receiver thread. It finds the
// link through the user data that open() set on the iso handle. Returning RAW1394_ISO_OK lets
// reception go on.
raw1394_iso_disposition receivePacket(raw1394handle_t h, unsigned char *data, unsigned int length,
                                      unsigned char, unsigned char, unsigned char, unsigned int, unsigned int)
{
    static_cast<Raw1394Link *>(raw1394_get_userdata(h))->deliver({data, length});
    return RAW1394_ISO_OK;
}

// The ports the kernel offers, with their node counts.
std::vector<raw1394_portinfo> portsOf(raw1394handle_t h)
{
    // A first call with no buffer only counts the ports, so the vector can be sized before the
    // second call fills it.
    const int count = raw1394_get_port_info(h, nullptr, 0);
    if (count <= 0)
        return {};
    std::vector<raw1394_portinfo> ports(static_cast<std::size_t>(count));
    const int again = raw1394_get_port_info(h, ports.data(), count);
    // The second call may report a different count if ports changed in between. Clamping keeps the
    // vector within what was allocated. For example, 2 then 1 gives one entry, and 2 then -1 gives
    // none.
    ports.resize(static_cast<std::size_t>(std::clamp(again, 0, count)));
    return ports;
}
#endif

} // namespace

// Port is read before Node, and the first bad value ends the read with that value's error. A
// stored -1 reaches open() as "choose automatically".
core::Result<Ieee1394LinkSettings> ieee1394LinkSettingsFrom(const core::PrivateProfile &profile,
                                                            const QString &sourceFile)
{
    using R = core::Result<Ieee1394LinkSettings>;
    Ieee1394LinkSettings s;
    s.sourceFile = sourceFile;
    auto port = readLinkSetting(profile, kSection, QStringLiteral("Port"), -1, -1, 63, sourceFile);
    if (!port)
        return R::failure(port.error());
    auto node = readLinkSetting(profile, kSection, QStringLiteral("Node"), -1, -1, 62, sourceFile);
    if (!node)
        return R::failure(node.error());
    s.port = *port;
    s.node = *node;
    return s;
}

core::Result<Ieee1394LinkSettings> loadIeee1394LinkSettings(const QString &settingsFile)
{
    auto profile = core::loadProfileFile(settingsFile);
    if (!profile)
        return core::Result<Ieee1394LinkSettings>::failure(profile.error());
    return ieee1394LinkSettingsFrom(*profile, settingsFile);
}

Raw1394Link::Raw1394Link(Ieee1394LinkSettings settings) : m_settings(std::move(settings))
{}

Raw1394Link::~Raw1394Link()
{
    close();
}

// Only the iso handle is tested; open() sets it together with the control handle and close()
// clears both.
bool Raw1394Link::isOpen() const
{
    return m_isoHandle != nullptr;
}

// With no handler installed (reception stopped), the packet is dropped.
void Raw1394Link::deliver(std::span<const std::uint8_t> payload)
{
    if (m_packets)
        m_packets(payload);
}

#ifndef TV_HAVE_RAW1394

core::Status Raw1394Link::open()
{
    return core::Status::failure(failure(kNotAvailable + " (built without libraw1394)"));
}

void Raw1394Link::close()
{}

core::Status Raw1394Link::startIsoReceive(const IsoParameters &, IsoPacketHandler, IsoErrorHandler)
{
    return core::Status::failure(failure(kNotAvailable));
}

void Raw1394Link::stopIsoReceive()
{}

core::Status Raw1394Link::writeQuadlet(std::uint64_t, std::uint32_t)
{
    return core::Status::failure(failure(kNotAvailable));
}

void Raw1394Link::receiveLoop()
{}

LinkAvailability raw1394Availability()
{
    return {false, QString::fromStdString(kNotAvailable + " (built without libraw1394)")};
}

#else

core::Status Raw1394Link::open()
{
    // A second open() on an open link succeeds without reopening.
    if (m_isoHandle)
        return {};
    // Port information needs a handle that is not bound to a port. This probe handle is destroyed
    // before the per-port handles are made.
    raw1394handle_t probe = raw1394_new_handle();
    if (!probe)
        return core::Status::failure(
            failure(kNotAvailable + " (no kernel interface: " + errnoText(errno) + ")"));
    const std::vector<raw1394_portinfo> ports = portsOf(probe);
    raw1394_destroy_handle(probe);
    if (ports.empty())
        return core::Status::failure(failure(kNotAvailable + " (no IEEE 1394 port)"));

    int port = m_settings.port;
    if (port >= static_cast<int>(ports.size()))
        return core::Status::failure(failure("port " + std::to_string(port) + " does not exist (" +
                                             std::to_string(ports.size()) + " port(s))"));
    // An automatic choice takes the first port whose node count is above one, since the count
    // includes our own node.
    if (port < 0) {
        // A port with only our own node on it has no camera.
        for (std::size_t i = 0; i < ports.size() && port < 0; ++i)
            if (ports[i].nodes > 1)
                port = static_cast<int>(i);
        if (port < 0)
            return core::Status::failure(
                failure("no camera on any of the " + std::to_string(ports.size()) + " IEEE 1394 port(s)"));
    }

    raw1394handle_t iso = raw1394_new_handle_on_port(port);
    // The second handle is only tried once the first exists. errno is saved before any destroy
    // call, which could overwrite it.
    raw1394handle_t control = iso ? raw1394_new_handle_on_port(port) : nullptr;
    if (!iso || !control) {
        const int code = errno;
        if (iso)
            raw1394_destroy_handle(iso);
        return core::Status::failure(
            failure("port " + std::to_string(port) + " cannot be opened (" + errnoText(code) + ")"));
    }
    // The low six bits of the local id are our node number on the bus.
    const int local = raw1394_get_local_id(control) & 0x3F;
    const int nodes = raw1394_get_nodecount(control);
    int node = m_settings.node;
    // An automatic choice takes the lowest node that is not ours. For example, with local 0 and 3
    // nodes, n=0 is skipped and node becomes 1.
    if (node < 0) {
        for (int n = 0; n < nodes && node < 0; ++n)
            if (n != local)
                node = n;
    }
    // This rejects both a failed automatic search and a configured node that is out of range or is
    // our own node.
    if (node < 0 || node >= nodes || node == local) {
        raw1394_destroy_handle(control);
        raw1394_destroy_handle(iso);
        return core::Status::failure(failure("no camera node on port " + std::to_string(port) + " (" +
                                             std::to_string(nodes) + " node(s), ours is " +
                                             std::to_string(local) + ")"));
    }
    // receivePacket reads this pointer back, so the link must stay at this address while reception
    // runs.
    raw1394_set_userdata(iso, this);
    m_isoHandle = iso;
    m_controlHandle = control;
    m_port = port;
    m_node = node;
    return {};
}

void Raw1394Link::close()
{
    // Reception must stop first so the receiver thread no longer iterates a handle that is about
    // to be destroyed.
    stopIsoReceive();
    if (m_controlHandle)
        raw1394_destroy_handle(handle(m_controlHandle));
    if (m_isoHandle)
        raw1394_destroy_handle(handle(m_isoHandle));
    m_controlHandle = nullptr;
    m_isoHandle = nullptr;
    m_port = -1;
    m_node = -1;
}

core::Status Raw1394Link::startIsoReceive(const IsoParameters &parameters, IsoPacketHandler packets,
                                          IsoErrorHandler errors)
{
    if (!m_isoHandle)
        return core::Status::failure(failure("not open"));
    if (m_receiving)
        return core::Status::failure(failure("reception is already running"));
    // Channels run 0 to 63. Zero packet size or buffer count is refused before libraw1394 sees it.
    if (parameters.channel < 0 || parameters.channel > 63 || parameters.maxPacketBytes == 0 ||
        parameters.bufferPackets == 0)
        return core::Status::failure(
            failure("invalid reception parameters (channel " + std::to_string(parameters.channel) + ")"));
    raw1394handle_t h = handle(m_isoHandle);
    if (raw1394_iso_recv_init(h, receivePacket, parameters.bufferPackets, parameters.maxPacketBytes,
                              static_cast<unsigned char>(parameters.channel), RAW1394_DMA_DEFAULT,
                              parameters.irqInterval) != 0)
        return core::Status::failure(failure("reception on channel " + std::to_string(parameters.channel) +
                                             " cannot be set up (" + errnoText(errno) + ")"));
    // -1 as the start cycle begins reception at once. If start fails, the context that recv_init
    // set up is shut down again.
    if (raw1394_iso_recv_start(h, -1, -1, 0) != 0) {
        const int code = errno;
        raw1394_iso_shutdown(h);
        return core::Status::failure(failure("reception cannot start (" + errnoText(code) + ")"));
    }
    // The handlers are stored before the thread starts, so the first packet already finds them.
    m_packets = std::move(packets);
    m_errors = std::move(errors);
    m_stop = false;
    m_receiving = true;
    m_receiver = std::thread([this] { receiveLoop(); });
    return {};
}

// Runs on the receiver thread until stop is set or the bus fails. On failure it reports through
// the error handler once and returns, but m_receiving stays true. stopIsoReceive() therefore still
// joins the thread and shuts the context down.
void Raw1394Link::receiveLoop()
{
    raw1394handle_t h = handle(m_isoHandle);
    pollfd fd{raw1394_get_fd(h), POLLIN, 0};
    while (!m_stop) {
        // Wake up now and then to see the stop flag.
        const int ready = poll(&fd, 1, 100);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || (fd.revents & (POLLERR | POLLHUP | POLLNVAL)) ||
            (ready > 0 && raw1394_loop_iterate(h) < 0)) {
            const int code = errno;
            if (m_errors)
                m_errors(
                    failure("reception ended (" + errnoText(code) + "); the camera may be disconnected"));
            return;
        }
    }
}

void Raw1394Link::stopIsoReceive()
{
    if (!m_receiving)
        return;
    m_stop = true;
    // The thread is joined before iso_stop and shutdown, so no callback can run on a context being
    // torn down. The handlers are cleared only after that.
    if (m_receiver.joinable())
        m_receiver.join();
    raw1394_iso_stop(handle(m_isoHandle));
    raw1394_iso_shutdown(handle(m_isoHandle));
    m_receiving = false;
    m_packets = {};
    m_errors = {};
}

core::Status Raw1394Link::writeQuadlet(std::uint64_t address, std::uint32_t value)
{
    // The mutex keeps writes from several threads from interleaving on the one control handle.
    std::lock_guard lock(m_controlMutex);
    if (!m_controlHandle)
        return core::Status::failure(failure("not open"));
    // Quadlets travel most significant byte first.
    quadlet_t quadlet = htonl(value);
    // The node number fills the low six bits. 0xFFC0 supplies the upper bits of the 16-bit node
    // id.
    const auto target = static_cast<nodeid_t>(0xFFC0 | m_node);
    if (raw1394_write(handle(m_controlHandle), target, address, sizeof quadlet, &quadlet) != 0)
        return core::Status::failure(
            failure("write to node " + std::to_string(m_node) + " failed (" + errnoText(errno) + ")"));
    return {};
}

// Opens and closes a probe handle only. A port counts as having a device when it shows more than
// one node, our own included.
LinkAvailability raw1394Availability()
{
    raw1394handle_t h = raw1394_new_handle();
    if (!h)
        return {false,
                QString::fromStdString(kNotAvailable + " (no kernel interface: " + errnoText(errno) + ")")};
    const std::vector<raw1394_portinfo> ports = portsOf(h);
    raw1394_destroy_handle(h);
    if (ports.empty())
        return {false, QString::fromStdString(kNotAvailable + " (libraw1394 finds no port)")};
    int withNodes = 0;
    for (const raw1394_portinfo &p : ports)
        withNodes += p.nodes > 1 ? 1 : 0;
    return {
        true,
        QStringLiteral("libraw1394: %1 port(s), %2 with a device attached").arg(ports.size()).arg(withNodes)};
}

#endif

} // namespace tv::video

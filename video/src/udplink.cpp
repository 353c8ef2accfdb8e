/*
 * Wraps a connected POSIX UDP socket to one camera. It offers open and close, a send, and a
 * receive with a timeout. Every error is a core::Status or core::Result whose message names the
 * peer. open accepts only a numeric host and a non-zero port. Connecting fixes the peer, so send
 * and recv need no address, and an ICMP refusal from the peer shows up later as ECONNREFUSED.
 * receive waits with poll against a steady-clock deadline and reports a datagram that did not fit
 * the buffer as a failure. udpAvailability only checks that a UDP socket can be created.
 */
#include "thermavist/video/udplink.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace tv::video {

namespace {

// Room for a few of the network camera's frames (617172 bytes each) while the
// back-end is busy; the kernel caps it at its own maximum.
constexpr int kReceiveBufferBytes = 8 * 1024 * 1024;

} // namespace

SocketUdpLink::~SocketUdpLink()
{
    close();
}

// Gives messages such as "UDP link to host:port: not open". Before any open, m_peer is empty and
// the " to ..." part is left out.
std::string SocketUdpLink::failure(const std::string &reason) const
{
    return "UDP link" + (m_peer.isEmpty() ? std::string() : " to " + m_peer.toStdString()) + ": " + reason;
}

core::Status SocketUdpLink::open(const QString &host, std::uint16_t port)
{
    // Closing first keeps a reopen from leaking the previous descriptor.
    close();
    // m_peer is set before validation, so the failures below already name the peer.
    m_peer = QStringLiteral("%1:%2").arg(host).arg(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // Numeric only: a name lookup could block for as long as the resolver likes.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const QByteArray hostBytes = host.trimmed().toUtf8();
    const std::string service = std::to_string(port);
    if (port == 0)
        return core::Status::failure(failure("port 0 is not a camera port"));
    // On success, found must be released with freeaddrinfo on every path below.
    if (const int rc = getaddrinfo(hostBytes.constData(), service.c_str(), &hints, &found); rc != 0)
        return core::Status::failure(
            failure("\"" + host.toStdString() + "\" is not an IP address (" + gai_strerror(rc) + ")"));
    // The family comes from the parsed address, so an IPv6 literal gets an AF_INET6 socket.
    // SOCK_CLOEXEC keeps the descriptor out of programs started with exec.
    const int fd = ::socket(found->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        const int code = errno;
        freeaddrinfo(found);
        return core::Status::failure(failure(std::string("no socket (") + std::strerror(code) + ")"));
    }
    const int size = kReceiveBufferBytes;
    // The result is ignored: if the kernel refuses the size, the socket keeps its default buffer.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size); // best effort
    // connect on a datagram socket sends nothing. It only sets the default destination and limits
    // received datagrams to that peer.
    const int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
    // errno is saved here because freeaddrinfo may overwrite it before it is reported.
    const int code = errno;
    freeaddrinfo(found);
    if (rc != 0) {
        ::close(fd);
        return core::Status::failure(
            failure(std::string("cannot address the peer (") + std::strerror(code) + ")"));
    }
    // The descriptor is stored only after everything succeeded, so m_socket >= 0 means fully open.
    m_socket = fd;
    return {};
}

void SocketUdpLink::close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    // -1 marks the link closed, which makes repeated close calls harmless.
    m_socket = -1;
}

// Reports the local port the kernel bound at connect. It gives 0 when the link is closed,
// getsockname fails or the family is neither IPv4 nor IPv6.
std::uint16_t SocketUdpLink::localPort() const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (m_socket < 0 || getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return 0;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return 0;
}

core::Status SocketUdpLink::send(std::span<const std::uint8_t> datagram)
{
    if (m_socket < 0)
        return core::Status::failure(failure("not open"));
    ssize_t sent = -1;
    do {
        // MSG_NOSIGNAL stops a send error from raising SIGPIPE. A send interrupted by a signal is
        // retried.
        sent = ::send(m_socket, datagram.data(), datagram.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        // On a connected UDP socket, an ICMP port-unreachable from an earlier datagram surfaces as
        // ECONNREFUSED on a later call.
        if (errno == ECONNREFUSED)
            return core::Status::failure(failure("nothing listens on the camera's port"));
        return core::Status::failure(failure(std::string("send failed (") + std::strerror(errno) + ")"));
    }
    if (static_cast<std::size_t>(sent) != datagram.size())
        return core::Status::failure(failure("the datagram went out short"));
    return {};
}

core::Result<std::size_t> SocketUdpLink::receive(std::span<std::uint8_t> buffer, int timeoutMs)
{
    using R = core::Result<std::size_t>;
    using Clock = std::chrono::steady_clock;
    if (m_socket < 0)
        return R::failure(failure("not open"));
    // A negative timeout is treated as zero, so poll checks once and returns.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    pollfd fd{m_socket, POLLIN, 0};
    for (;;) {
        // The remaining time is recomputed on each pass, so retries after EINTR or EAGAIN do not
        // stretch the total wait. Rounding up turns 0.3 ms left into 1 ms instead of 0, which
        // would end the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int ready = poll(&fd, 1, static_cast<int>(std::max<long long>(left, 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return R::failure(failure(std::string("waiting failed (") + std::strerror(errno) + ")"));
        if (ready == 0)
            return R::failure(failure("no answer within " + std::to_string(timeoutMs) + " ms"));
        // MSG_TRUNC makes recv tell the datagram's real size.
        const ssize_t size = ::recv(m_socket, buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT);
        if (size < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (size < 0 && errno == ECONNREFUSED)
            return R::failure(failure("nothing listens on the camera's port"));
        if (size < 0)
            return R::failure(failure(std::string("receive failed (") + std::strerror(errno) + ")"));
        // With MSG_TRUNC, recv returns the datagram's full length even though only buffer.size()
        // bytes were copied. A 2000-byte datagram read into a 1500-byte buffer returns 2000, and
        // its tail is already lost.
        if (static_cast<std::size_t>(size) > buffer.size())
            return R::failure(failure("a datagram of " + std::to_string(size) + " bytes did not fit the " +
                                      std::to_string(buffer.size()) + "-byte buffer and was dropped"));
        return static_cast<std::size_t>(size);
    }
}

LinkAvailability udpAvailability()
{
    // A throwaway IPv4 socket is created and closed at once. Only whether creation succeeds
    // matters.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {false, QStringLiteral("no UDP socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    ::close(fd);
    return {true, QStringLiteral("UDP sockets available")};
}

} // namespace tv::video

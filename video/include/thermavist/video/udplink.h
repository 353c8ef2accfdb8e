#pragma once

// The real UDP link on POSIX sockets: a socket connected to one peer, so that
// only the peer's datagrams arrive and a closed port is reported. POSIX rather
// than QUdpSocket because the link is opened on one thread and used on the
// back-end's, which a QObject would not allow without an event loop.

#include "thermavist/video/links.h"

#include <QString>

namespace tv::video {

class SocketUdpLink final : public UdpLink {
public:
    SocketUdpLink() = default;
    ~SocketUdpLink() override;
    SocketUdpLink(const SocketUdpLink &) = delete;
    SocketUdpLink &operator=(const SocketUdpLink &) = delete;

    core::Status open(const QString &host, std::uint16_t port) override;
    void close() override;
    bool isOpen() const override { return m_socket >= 0; }
    core::Status send(std::span<const std::uint8_t> datagram) override;
    core::Result<std::size_t> receive(std::span<std::uint8_t> buffer, int timeoutMs) override;

    // The local port the socket is bound to (0 while closed).
    std::uint16_t localPort() const;

private:
    std::string failure(const std::string &reason) const;

    int m_socket = -1;
    QString m_peer;
};

// Whether the system hands out UDP sockets.
LinkAvailability udpAvailability();

} // namespace tv::video

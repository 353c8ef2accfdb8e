/*
 * Tests each camera link kind in two ways. Loop-back emulators test the device side of a link, and
 * the real back-ends are tested where they can fail without hardware attached. In the emulator
 * tests, a second thread plays the camera (ScriptedUsbDevice, RecordingCamera1394, LocalPeer,
 * TableCamera) while the link under test blocks in a read. These tests check byte order, block
 * sizes, timeouts and disconnect errors. The settings tests parse INI text and expect every error
 * to name the file, section and key. The factory tests write per-model settings files into a
 * temporary directory and check which concrete link the [Link] Source setting yields.
 */
#include "thermavist/video/ieee1394link.h"
#include "thermavist/video/linkfactory.h"
#include "thermavist/video/looplinks.h"
#include "thermavist/video/streamlink.h"
#include "thermavist/video/udplink.h"
#include "thermavist/video/usblink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "link_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace tv::video;
using tv::core::Result;
using tv::core::Status;

namespace {

using namespace tv::test;

// ---- USB ----

TEST(LoopUsbLink, CarriesCommandBlocksOutAndReadsInAtTheCallersSize)
{
    // The constructor argument is the read timeout in milliseconds, as the silent-camera test
    // shows by passing 80 and expecting "within 80 ms".
    auto device = std::make_shared<ScriptedUsbDevice>(2000);
    LoopUsbLink link(device, QStringLiteral("Ezusb-0"));
    std::vector<std::uint8_t> buffer(512);
    // A read before open fails at once with "not open" instead of waiting.
    EXPECT_TRUE(contains(link.readData(buffer).error(), "not open"));
    ASSERT_TRUE(link.open().ok());

    const std::uint8_t start[] = {0x08, 0x10};
    const std::uint8_t command[] = {0x09, 0x29, 0x00, 0x05, 0x01, 0x00};
    ASSERT_TRUE(link.sendCommand(start).ok());
    ASSERT_TRUE(link.sendCommand(command).ok());
    // This block is one byte over kMaxCommandBlock, and the expected text pins that limit at 512.
    // The empty block below is refused as well. Neither refused block reaches the device, so only
    // two commands are recorded.
    const std::vector<std::uint8_t> tooLong(UsbLink::kMaxCommandBlock + 1, 0);
    EXPECT_TRUE(contains(link.sendCommand(tooLong).error(), "1 to 512 bytes, not 513"));
    EXPECT_FALSE(link.sendCommand({}).ok());
    ASSERT_EQ(device->commands().size(), 2u);
    EXPECT_EQ(device->commands()[0], QByteArray("\x08\x10", 2));
    EXPECT_EQ(device->commands()[1], QByteArray("\x09\x29\x00\x05\x01\x00", 6));

    // 600 bytes arrive while the back-end reads in blocks of 512: 512, then the 88 left.
    const auto sent = pattern(600, 3);
    // The 20 ms delay means readData is already blocked when the bytes arrive. This checks that a
    // waiting read is woken up, not just that queued data can be read.
    std::thread camera([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        device->pushData(view(sent));
    });
    // The buffer holds 512 bytes, so this read returns 512 of the 600. The other 88 stay queued
    // for the next read.
    auto first = link.readData(buffer);
    camera.join();
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_EQ(*first, 512u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), sent.begin()));
    auto second = link.readData(buffer);
    ASSERT_TRUE(second.ok());
    ASSERT_EQ(*second, 88u);
    // The second read fills only the first 88 bytes. The rest of the buffer still holds the first
    // read's data, so only those 88 are compared.
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 88, sent.begin() + 512));
}

TEST(LoopUsbLink, UnplugFailsAWaitingReadAtOnceAndEveryTransferAfter)
{
    // The 10 s timeout is far above the 5000 ms bound checked below. Only the unplug can end this
    // read in time.
    auto device = std::make_shared<ScriptedUsbDevice>(10000);
    LoopUsbLink link(device, QStringLiteral("r8_usb"));
    ASSERT_TRUE(link.open().ok());
    std::vector<std::uint8_t> buffer(40960);
    std::thread cable([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        device->unplug();
    });
    const auto start = Clock::now();
    auto read = link.readData(buffer);
    cable.join();
    EXPECT_LT(msSince(start), 5000);
    ASSERT_FALSE(read.ok());
    // The message gives the link's name and marks it as an emulator link.
    EXPECT_EQ(read.error(), "USB link r8_usb (emulator): the camera was disconnected");
    const std::uint8_t stop[] = {0x09, 0x29, 0x01, 0x02};
    EXPECT_TRUE(contains(link.sendCommand(stop).error(), "disconnected"));
    EXPECT_TRUE(contains(link.readData(buffer).error(), "disconnected"));
    // A closed link cannot reopen while unplugged. Once plugIn runs, open succeeds again.
    link.close();
    EXPECT_FALSE(link.open().ok()); // nothing on the cable
    device->plugIn();
    EXPECT_TRUE(link.open().ok());
}

TEST(LoopUsbLink, ASilentCameraTimesOut)
{
    // With an 80 ms timeout, the read has to wait at least 70 ms. The 10 ms margin allows for
    // clock granularity. The error must quote the timeout.
    auto device = std::make_shared<ScriptedUsbDevice>(80);
    LoopUsbLink link(device);
    ASSERT_TRUE(link.open().ok());
    std::vector<std::uint8_t> buffer(64);
    const auto start = Clock::now();
    auto read = link.readData(buffer);
    EXPECT_GE(msSince(start), 70);
    EXPECT_TRUE(contains(read.error(), "within 80 ms")) << read.error();
}

TEST(UsbLinkSettings, ReadsDecimalAndHexAndNamesTheFileAndKeyOfABadValue)
{
    const QString file = QStringLiteral("/models/QA104/QA104-Set.ini");
    // Accepts both 0x-prefixed hex and decimal. An empty TimeoutMs keeps the default of 1000,
    // while the other keys take their values.
    auto good = usbLinkSettingsFrom(
        tv::core::PrivateProfile::parse("[USB]\nVendorID=0x04B4\nProductID=4100\nEndpointIn=0x86\n"
                                        "EndpointOut=2\nInterface=0\nTimeoutMs=\nFirstLinkIndex=1\n"),
        file);
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_EQ(good->vendorId, 0x04B4);
    EXPECT_EQ(good->productId, 4100);
    EXPECT_EQ(good->endpointIn, 0x86);
    EXPECT_EQ(good->endpointOut, 2);
    EXPECT_EQ(good->timeoutMs, 1000); // empty keeps the default
    EXPECT_EQ(good->firstLinkIndex, 1);
    EXPECT_EQ(good->sourceFile, file);

    // Each bad value has to fail with an error that names the file, "[USB] " and the key. Where
    // the case gives key=value, the value must appear too. The cases cover: non-digits, a value
    // over 16 bits, EndpointIn=1 and EndpointOut=0x81 (while 0x86 and 2 above are accepted), a
    // negative interface, a unit suffix, a bare 0x, and an embedded space.
    struct Case {
        const char *text;
        const char *key;
    } const bad[] = {
        {"[USB]\nVendorID=abc\n", "VendorID=abc"}, {"[USB]\nProductID=0x1FFFF\n", "ProductID"},
        {"[USB]\nEndpointIn=1\n", "EndpointIn=1"}, {"[USB]\nEndpointOut=0x81\n", "EndpointOut"},
        {"[USB]\nInterface=-1\n", "Interface=-1"}, {"[USB]\nTimeoutMs=12ms\n", "TimeoutMs=12ms"},
        {"[USB]\nVendorID=0x\n", "VendorID=0x"},   {"[USB]\nVendorID=1 2\n", "VendorID=1 2"},
    };
    for (const Case &c : bad) {
        auto settings = usbLinkSettingsFrom(tv::core::PrivateProfile::parse(c.text), file);
        ASSERT_FALSE(settings.ok()) << c.text;
        EXPECT_TRUE(contains(settings.error(), "QA104-Set.ini, [USB] ")) << settings.error();
        EXPECT_TRUE(contains(settings.error(), c.key)) << settings.error();
    }
}

TEST(LibUsbLink, UnconfiguredIdsFailNamingTheFileAndTheKeys)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("QA104-Set.ini"));
    // A file with no [USB] section still loads. The missing ids are reported only at open, and
    // that error names both keys, the section and the full file path.
    writeText(file, "[Setting]\nDriveID=0\n");
    auto settings = loadUsbLinkSettings(file);
    ASSERT_TRUE(settings.ok());
    LibUsbLink link(*settings, 0, QStringLiteral("Ezusb-0"));
    const Status opened = link.open();
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(contains(opened.error(), "USB link Ezusb-0: ")) << opened.error();
    EXPECT_TRUE(contains(opened.error(), "VendorID")) << opened.error();
    EXPECT_TRUE(contains(opened.error(), "ProductID"));
    EXPECT_TRUE(contains(opened.error(), "[USB]"));
    EXPECT_TRUE(contains(opened.error(), file.toStdString().c_str()));
    EXPECT_FALSE(link.isOpen());
}

TEST(LibUsbLink, IdsOfNoAttachedDeviceFailCleanlyAndTransfersNeedAnOpenLink)
{
    UsbLinkSettings settings;
    // Reserved ids no camera carries.
    settings.vendorId = 0xFFFE;
    settings.productId = 0xFFFD;
    settings.firstLinkIndex = 1; // "Ezusb-1" is the first such device, "Ezusb-2" the second
    settings.sourceFile = QStringLiteral("QA105/QA104-Set.ini");
    // With FirstLinkIndex 1, link index 2 asks for device number 2 − 1 = 1, counted from zero, so
    // the second matching device. The error reports that number against the 0 devices attached.
    LibUsbLink link(settings, 2, QStringLiteral("Ezusb-2"));
    const Status opened = link.open();
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(),
              "USB link Ezusb-2: no camera attached (device fffe:fffd number 1 wanted, 0 attached)");
    // Index 0 is below FirstLinkIndex 1, so open refuses before any device search. The error names
    // the settings file given in sourceFile.
    LibUsbLink below(settings, 0, QStringLiteral("Ezusb-0"));
    EXPECT_EQ(below.open().error(),
              "USB link Ezusb-0: link index 0 is below FirstLinkIndex 1 of QA105/QA104-Set.ini");
    EXPECT_FALSE(link.isOpen());
    std::vector<std::uint8_t> buffer(131072);
    EXPECT_TRUE(contains(link.readData(buffer).error(), "not open"));
    const std::uint8_t start[] = {0x08, 0x10};
    EXPECT_TRUE(contains(link.sendCommand(start).error(), "not open"));
    link.close(); // harmless when closed
}

// ---- IEEE 1394 ----

class RecordingCamera1394 final : public Ieee1394DeviceSide {
public:
    // Stores the channel that reception was started on. The test reads it only after
    // startIsoReceive has returned.
    Status isoStarted(const IsoParameters &p) override
    {
        channel = p.channel;
        return {};
    }
    // Appends every quadlet written by the link, in arrival order, under the mutex. The test can
    // then check both address and order.
    Status receiveQuadlet(std::uint64_t address, std::uint32_t value) override
    {
        std::lock_guard lock(mutex);
        quadlets.emplace_back(address, value);
        return {};
    }
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> quadlets;
    // Stays -1 until isoStarted runs.
    int channel = -1;
};

TEST(Loop1394Link, PacketsArriveOnTheDevicesThreadAndQuadletsReachTheCamera)
{
    auto camera = std::make_shared<RecordingCamera1394>();
    Loop1394Link link(camera);
    // Writing a quadlet before open fails.
    EXPECT_FALSE(link.writeQuadlet(Ieee1394Link::kCommandAddress, 4).ok());
    ASSERT_TRUE(link.open().ok());

    std::mutex lock;
    std::vector<std::uint8_t> received;
    std::string error;
    IsoParameters parameters;
    parameters.channel = 3;
    // The packet handler appends under a lock because packets come from the driver thread. The
    // error handler only stores the message, so it stays empty unless reception breaks.
    ASSERT_TRUE(link.startIsoReceive(
                        parameters,
                        [&](std::span<const std::uint8_t> packet) {
                            std::lock_guard guard(lock);
                            received.insert(received.end(), packet.begin(), packet.end());
                        },
                        [&](const std::string &message) { error = message; })
                    .ok());
    EXPECT_EQ(camera->channel, 3);
    // A second start while reception is running is refused.
    EXPECT_FALSE(link.startIsoReceive(parameters, [](auto) {}).ok()); // already running

    // This is 50 packets of 640 bytes each. The driver thread delivers them while the main thread
    // writes quadlets at the same time.
    const auto stream = pattern(640 * 50, 11);
    std::thread driver([&] {
        for (std::size_t at = 0; at < stream.size(); at += 640)
            EXPECT_TRUE(camera->deliverPacket(std::span(stream).subspan(at, 640)));
    });
    ASSERT_TRUE(link.writeQuadlet(Ieee1394Link::kCommandAddress, 4).ok());
    ASSERT_TRUE(link.writeQuadlet(Ieee1394Link::kCommandAddress, 2).ok());
    driver.join();
    EXPECT_EQ(received, stream);
    ASSERT_EQ(camera->quadlets.size(), 2u);
    // A write to kCommandAddress reaches the camera at address 0xFFFFFF000000, with the value
    // unchanged.
    EXPECT_EQ(camera->quadlets[0], std::make_pair(std::uint64_t{0xFFFFFF000000}, std::uint32_t{4}));
    EXPECT_EQ(camera->quadlets[1].second, 2u);

    link.stopIsoReceive();
    // After stopIsoReceive, delivery is refused and nothing more is appended.
    EXPECT_FALSE(camera->deliverPacket(std::span(stream).first(640)));
    EXPECT_EQ(received.size(), stream.size());
    EXPECT_TRUE(error.empty());
}

TEST(Loop1394Link, UnplugEndsReceptionThroughTheErrorHandlerOnce)
{
    auto camera = std::make_shared<RecordingCamera1394>();
    Loop1394Link link(camera);
    ASSERT_TRUE(link.open().ok());
    int errors = 0;
    std::string message;
    ASSERT_TRUE(link.startIsoReceive(
                        {}, [](auto) {},
                        [&](const std::string &m) {
                            ++errors;
                            message = m;
                        })
                    .ok());
    // Unplugging twice must call the error handler only once, and every later packet or quadlet
    // write is refused as disconnected.
    camera->unplug();
    camera->unplug();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(contains(message, "disconnected")) << message;
    const std::uint8_t packet[4] = {};
    EXPECT_FALSE(camera->deliverPacket(packet));
    EXPECT_TRUE(contains(link.writeQuadlet(Ieee1394Link::kCommandAddress, 3).error(), "disconnected"));
}

TEST(Raw1394Link, FailsCleanlyWithoutABusOrCamera)
{
    Raw1394Link link;
    // writeQuadlet before open fails, and the error carries the link prefix.
    EXPECT_TRUE(contains(link.writeQuadlet(Ieee1394Link::kCommandAddress, 4).error(), "IEEE 1394 link: "));
    const Status opened = link.open();
    // Both outcomes are accepted. With a bus and a camera, port and node must be non-negative.
    // Otherwise open must fail, leave the link closed, and refuse to start reception.
    if (opened.ok()) {
        // A machine with a camera on the bus.
        EXPECT_GE(link.port(), 0);
        EXPECT_GE(link.node(), 0);
        link.close();
        return;
    }
    EXPECT_TRUE(contains(opened.error(), "IEEE 1394 link: ")) << opened.error();
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.startIsoReceive({}, [](auto) {}).ok());
    link.close();
}

TEST(Ieee1394LinkSettings, PortAndNodeAreAutomaticUnlessSet)
{
    // With no [IEEE1394] section, port and node come back as -1, which means automatic.
    auto automatic = ieee1394LinkSettingsFrom(tv::core::PrivateProfile::parse(""), QStringLiteral("x.ini"));
    ASSERT_TRUE(automatic.ok());
    EXPECT_EQ(automatic->port, -1);
    EXPECT_EQ(automatic->node, -1);
    auto set = ieee1394LinkSettingsFrom(tv::core::PrivateProfile::parse("[IEEE1394]\nPort=1\nNode=2\n"),
                                        QStringLiteral("x.ini"));
    ASSERT_TRUE(set.ok());
    EXPECT_EQ(set->port, 1);
    EXPECT_EQ(set->node, 2);
    // Node=63 is refused, and the error names the file, section, key and value.
    auto bad = ieee1394LinkSettingsFrom(tv::core::PrivateProfile::parse("[IEEE1394]\nNode=63\n"),
                                        QStringLiteral("x.ini"));
    EXPECT_TRUE(contains(bad.error(), "x.ini, [IEEE1394] Node=63")) << bad.error();
}

// ---- UDP ----

// A socket on localhost standing in for the network camera's control port.
class LocalPeer {
public:
    // Binds a UDP socket to loopback on port 0, so the kernel picks a free port. getsockname then
    // reads that port back for the link to target.
    LocalPeer()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~LocalPeer() { closeNow(); }
    // Sets the descriptor to -1 after closing, so a later call or the destructor does nothing. The
    // port then has no listener, which the unreachable-port test relies on.
    void closeNow()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    std::uint16_t port() const { return m_port; }
    // Receives one datagram and remembers who sent it.
    QByteArray receive()
    {
        // At 70000 bytes, the buffer is larger than any IPv4 UDP payload (at most 65507), so a
        // datagram is never cut short.
        std::vector<char> buffer(70000);
        // Resets the length before each call, because recvfrom overwrites it with the sender's
        // address size.
        m_fromLength = sizeof m_from;
        const ssize_t n = ::recvfrom(m_fd, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr *>(&m_from), &m_fromLength);
        return n < 0 ? QByteArray() : QByteArray(buffer.data(), n);
    }
    // Replies to the sender stored by the last receive(), so receive must be called first.
    void answer(QByteArrayView datagram)
    {
        ::sendto(m_fd, datagram.data(), static_cast<std::size_t>(datagram.size()), 0,
                 reinterpret_cast<sockaddr *>(&m_from), m_fromLength);
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
    sockaddr_in m_from{};
    socklen_t m_fromLength = sizeof m_from;
};

// Any comparison with kStart therefore needs the zero byte to match as well.
const QByteArray kStart("ss", 3); // with its terminating zero

// The camera answers "ss" with its 64 KiB table in two datagrams.
std::vector<std::uint8_t> table()
{
    // The table is 65536 bytes, sent as one datagram of 51200 bytes and one of 65536 − 51200 =
    // 14336.
    return pattern(65536, 5);
}

// Sends the start command, then keeps reading with a 2000 ms timeout until 65536 bytes have
// arrived. It works with any UdpLink, so the socket link and the loop link share it. A failed
// ASSERT returns from this helper only.
void expectTableAfterStart(UdpLink &link)
{
    ASSERT_TRUE(link.send({reinterpret_cast<const std::uint8_t *>(kStart.data()), 3}).ok());
    // The buffer is exactly as large as the larger of the two datagrams.
    std::vector<std::uint8_t> buffer(51200);
    std::vector<std::uint8_t> got;
    while (got.size() < 65536) {
        auto size = link.receive(buffer, 2000);
        ASSERT_TRUE(size.ok()) << size.error();
        got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*size));
    }
    EXPECT_EQ(got, table());
}

TEST(SocketUdpLink, RoundTripOverLocalhost)
{
    LocalPeer camera;
    SocketUdpLink link;
    // A non-zero localPort shows that open bound a local socket of its own.
    ASSERT_TRUE(link.open(QStringLiteral("127.0.0.1"), camera.port()).ok());
    EXPECT_NE(link.localPort(), 0);
    // The peer answers only if the first datagram is exactly kStart. Any other datagram leaves the
    // link's reads to time out.
    std::thread answer([&] {
        if (camera.receive() == kStart) {
            const auto t = table();
            camera.answer(view(t).first(51200));
            camera.answer(view(t).sliced(51200));
        }
    });
    expectTableAfterStart(link);
    answer.join();
}

TEST(SocketUdpLink, NoAnswerIsATimeOutNotAHang)
{
    LocalPeer silent;
    SocketUdpLink link;
    ASSERT_TRUE(link.open(QStringLiteral("127.0.0.1"), silent.port()).ok());
    ASSERT_TRUE(link.send({reinterpret_cast<const std::uint8_t *>(kStart.data()), 3}).ok());
    std::vector<std::uint8_t> buffer(51200);
    const auto start = Clock::now();
    // The elapsed time must reach at least 190 ms of the 200 ms timeout and stay well under 2000
    // ms, so the read neither returns early nor hangs.
    auto size = link.receive(buffer, 200);
    const auto elapsed = msSince(start);
    ASSERT_FALSE(size.ok());
    EXPECT_EQ(size.error(),
              "UDP link to 127.0.0.1:" + std::to_string(silent.port()) + ": no answer within 200 ms");
    EXPECT_GE(elapsed, 190);
    EXPECT_LT(elapsed, 2000);
}

TEST(SocketUdpLink, AClosedPortIsReportedAndAnOversizedDatagramIsRefusedWhole)
{
    LocalPeer camera;
    SocketUdpLink link;
    // Tries the IPv4-mapped IPv6 form first. The plain IPv4 open runs only if that one fails.
    ASSERT_TRUE(link.open(QStringLiteral("::ffff:127.0.0.1"), camera.port()).ok() ||
                link.open(QStringLiteral("127.0.0.1"), camera.port()).ok());
    std::thread answer([&] {
        // Both answers are queued on the link's socket before its first receive.
        camera.receive();
        camera.answer(QByteArray(2000, 'x'));
        camera.answer(QByteArray(10, 'y'));
    });
    ASSERT_TRUE(link.send({reinterpret_cast<const std::uint8_t *>(kStart.data()), 3}).ok());
    answer.join();
    std::vector<std::uint8_t> buffer(1000);
    // The 2000-byte datagram cannot fit the 1000-byte buffer, so it fails. It is also dropped
    // whole: the next receive returns the 10-byte datagram, not the rest of the large one.
    auto big = link.receive(buffer, 2000);
    EXPECT_TRUE(contains(big.error(), "a datagram of 2000 bytes did not fit the 1000-byte buffer"))
        << big.error();
    auto next = link.receive(buffer, 2000);
    ASSERT_TRUE(next.ok()) << next.error();
    EXPECT_EQ(*next, 10u);
    EXPECT_EQ(buffer[0], 'y');

    // The camera goes away: the kernel's port-unreachable answer ends the wait early.
    camera.closeNow();
    ASSERT_TRUE(link.send({reinterpret_cast<const std::uint8_t *>(kStart.data()), 3}).ok());
    const auto start = Clock::now();
    // The 2500 ms bound under a 3000 ms timeout shows that the unreachable-port error ended the
    // wait, not the timer.
    auto gone = link.receive(buffer, 3000);
    EXPECT_LT(msSince(start), 2500);
    EXPECT_TRUE(contains(gone.error(), "nothing listens on the camera's port")) << gone.error();
}

TEST(SocketUdpLink, RefusesHostNamesAndPortZero)
{
    SocketUdpLink link;
    // A host name is refused rather than resolved, and so is port 0. Neither failed open leaves
    // the link open.
    EXPECT_TRUE(contains(link.open(QStringLiteral("camera.local"), 4950).error(), "not an IP address"));
    EXPECT_TRUE(contains(link.open(QStringLiteral("127.0.0.1"), 0).error(), "port 0"));
    EXPECT_FALSE(link.isOpen());
    std::vector<std::uint8_t> buffer(16);
    EXPECT_TRUE(contains(link.receive(buffer, 10).error(), "not open"));
}

class TableCamera final : public UdpPeerSide {
public:
    // Accepts only port 4950. The link's open passes the refusal text through, as the 4951 attempt
    // shows.
    Status linkOpened(const QString &, std::uint16_t port) override
    {
        return port == 4950 ? Status() : Status::failure("the camera listens on 4950");
    }
    // Records every datagram. On the start command it answers with the same two table datagrams as
    // LocalPeer.
    void receiveDatagram(std::span<const std::uint8_t> datagram) override
    {
        received.emplace_back(reinterpret_cast<const char *>(datagram.data()),
                              static_cast<qsizetype>(datagram.size()));
        if (received.back() == kStart) {
            const auto t = table();
            sendDatagram(view(t).first(51200));
            sendDatagram(view(t).sliced(51200));
        }
    }
    std::vector<QByteArray> received;
};

TEST(LoopUdpLink, CarriesDatagramsBothWaysWithTheRealLinksFailures)
{
    auto camera = std::make_shared<TableCamera>();
    LoopUdpLink link(camera);
    // The camera's refusal comes back as open's error.
    EXPECT_TRUE(contains(link.open(QStringLiteral("192.168.1.64"), 4951).error(), "listens on 4950"));
    ASSERT_TRUE(link.open(QStringLiteral("192.168.1.64"), 4950).ok());
    expectTableAfterStart(link);
    const QByteArray stop("stop", 5);
    ASSERT_TRUE(link.send({reinterpret_cast<const std::uint8_t *>(stop.data()), 5}).ok());
    // The camera has received exactly the start command and then the stop command.
    ASSERT_EQ(camera->received.size(), 2u);
    EXPECT_EQ(camera->received[1], stop);

    std::vector<std::uint8_t> small(100);
    const auto start = Clock::now();
    // The table has been consumed and nothing is pending, so this read times out after at least 50
    // of its 60 ms.
    EXPECT_TRUE(contains(link.receive(small, 60).error(), "no answer within 60 ms"));
    EXPECT_GE(msSince(start), 50);
    // A 101-byte datagram is refused by the 100-byte buffer, and the error quotes the size.
    camera->sendDatagram(QByteArray(101, 'z'));
    EXPECT_TRUE(contains(link.receive(small, 60).error(), "101 bytes did not fit"));

    // A back-end that stops reading makes the camera's datagrams drop, as a full socket would.
    const QByteArray block(51200, 'f');
    std::size_t accepted = 0;
    // Sends blocks until the camera refuses one. The expected count is the integer quotient of
    // kQueueLimitBytes by 51200. The first refused block is the only one counted in
    // droppedDatagrams.
    while (camera->sendDatagram(block))
        ++accepted;
    EXPECT_EQ(accepted, UdpPeerSide::kQueueLimitBytes / 51200);
    EXPECT_EQ(camera->droppedDatagrams(), 1u);
}

// ---- Availability and the factory ----

TEST(LinkAvailability, EveryKindAnswersWithADetail)
{
    // Every kind must give a non-empty detail. IEEE 1394 may be unavailable, and then the detail
    // has to say so.
    for (LinkKind kind : {LinkKind::Usb, LinkKind::Ieee1394, LinkKind::Udp, LinkKind::Stream}) {
        const LinkAvailability a = linkAvailability(kind);
        EXPECT_FALSE(a.detail.isEmpty()) << linkKindName(kind).toStdString();
        if (kind == LinkKind::Ieee1394 && !a.available) {
            EXPECT_TRUE(a.detail.contains(QLatin1String("not available on this system")))
                << a.detail.toStdString();
        }
    }
    // UDP must be available. The USB detail must start with the libusb major version, and the
    // stream kind must be available and mention the rtsp demuxer.
    EXPECT_TRUE(linkAvailability(LinkKind::Udp).available);
    EXPECT_TRUE(linkAvailability(LinkKind::Usb).detail.startsWith(QLatin1String("libusb 1.")));
    const LinkAvailability stream = linkAvailability(LinkKind::Stream);
    EXPECT_TRUE(stream.available) << stream.detail.toStdString();
    EXPECT_TRUE(stream.detail.contains(QLatin1String("rtsp demuxer")));
}

class LinkFactoryTest : public ::testing::Test {
protected:
    // Writes <model>-Set.ini into the temporary directory, removing any earlier copy first, so a
    // null settings argument means there is no file at all. Returns a request for link index 0
    // named "Ezusb-0".
    LinkRequest request(const char *settings, const char *model = "QA104")
    {
        const QString file = m_dir.filePath(QStringLiteral("%1-Set.ini").arg(QLatin1String(model)));
        QFile::remove(file);
        if (settings)
            writeText(file, settings);
        return {QString::fromLatin1(model), file, 0, QStringLiteral("Ezusb-0")};
    }
    QTemporaryDir m_dir;
    LinkFactory m_factory;
    // The device has a 100 ms timeout, and every emulated USB link the factory builds in these
    // tests shares it.
    std::shared_ptr<ScriptedUsbDevice> m_camera = std::make_shared<ScriptedUsbDevice>(100);
};

TEST_F(LinkFactoryTest, PicksTheDeviceOrTheRegisteredEmulatorBySetting)
{
    EmulatorLinks links;
    // Builds a LoopUsbLink over the shared device, using the link name from the request.
    links.usb = [this](const LinkRequest &r) { return std::make_unique<LoopUsbLink>(m_camera, r.linkName); };
    m_factory.registerEmulator(QStringLiteral("QA104"), links);
    EXPECT_TRUE(m_factory.hasEmulator(QStringLiteral("QA104")));

    struct Case {
        const char *settings; // null: no file at all
        bool emulated;
    } const cases[] = {
        {nullptr, false},
        {"[Setting]\nDistance=5\n", false},
        {"[Link]\nSource=Device\n", false},
        {"[link]\nsource = emulator\n", true},
        {"[Link]\nSource=Emulator\n[USB]\nVendorID=zz\n", true}, // USB settings are the device's
    };
    for (const Case &c : cases) {
        auto link = m_factory.usbLink(request(c.settings));
        ASSERT_TRUE(link.ok()) << link.error();
        // The concrete type shows which path the factory took. Exactly one of the two casts
        // succeeds.
        EXPECT_EQ(dynamic_cast<LoopUsbLink *>(link->get()) != nullptr, c.emulated)
            << (c.settings ? c.settings : "");
        EXPECT_EQ(dynamic_cast<LibUsbLink *>(link->get()) != nullptr, !c.emulated);
    }

    // The emulated link carries the emulator's bytes.
    auto link = std::move(m_factory.usbLink(request("[Link]\nSource=Emulator\n"))).value();
    ASSERT_TRUE(link->open().ok());
    // The two bytes pushed into the shared device are what the emulated link reads back.
    m_camera->pushData("OK");
    std::vector<std::uint8_t> buffer(512);
    auto read = link->readData(buffer);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, 2u);
    EXPECT_EQ(buffer[0], 'O');
}

TEST_F(LinkFactoryTest, RefusesAnUnregisteredEmulatorAMissingKindAndABadSetting)
{
    // No emulator is registered under RV8, so the error names the link kind, the model, the reason
    // and the settings file.
    auto unregistered = m_factory.usbLink(request("[Link]\nSource=Emulator\n", "RV8"));
    ASSERT_FALSE(unregistered.ok());
    EXPECT_TRUE(contains(unregistered.error(), "USB link of RV8: ")) << unregistered.error();
    EXPECT_TRUE(contains(unregistered.error(), "no emulator is registered for this model"));
    EXPECT_TRUE(contains(unregistered.error(), "RV8-Set.ini"));

    // RV9 registers only a USB factory. Asking for its UDP or Stream emulator fails, and the error
    // names the missing kind.
    EmulatorLinks usbOnly;
    usbOnly.usb = [this](const LinkRequest &) { return std::make_unique<LoopUsbLink>(m_camera); };
    m_factory.registerEmulator(QStringLiteral("RV9"), usbOnly);
    auto noUdp = m_factory.udpLink(request("[Link]\nSource=Emulator\n", "RV9"));
    EXPECT_TRUE(contains(noUdp.error(), "offers no UDP link")) << noUdp.error();
    auto noStream = m_factory.streamLink(request("[Link]\nSource=Emulator\n", "RV9"));
    EXPECT_TRUE(contains(noStream.error(), "offers no Stream link")) << noStream.error();

    // Any Source other than Device or Emulator fails, and the error gives file, section, key and
    // value.
    auto bogus = m_factory.ieee1394Link(request("[Link]\nSource=Cable\n", "QA102"));
    EXPECT_TRUE(contains(bogus.error(), "QA102-Set.ini, [Link] Source=Cable: expected Device or Emulator"))
        << bogus.error();
    // An invalid USB value fails here, inside the factory. A file with no USB ids at all loads and
    // fails only when the link is opened.
    auto badUsb = m_factory.usbLink(request("[USB]\nVendorID=0x12345\n"));
    EXPECT_TRUE(contains(badUsb.error(), "[USB] VendorID=0x12345")) << badUsb.error();

    // Device links of the other kinds are the real ones.
    auto udp = m_factory.udpLink(request(nullptr, "RV9"));
    ASSERT_TRUE(udp.ok());
    EXPECT_NE(dynamic_cast<SocketUdpLink *>(udp->get()), nullptr);
    auto stream = m_factory.streamLink(request(nullptr, "RV9"));
    ASSERT_TRUE(stream.ok());
    EXPECT_NE(dynamic_cast<FfmpegStreamLink *>(stream->get()), nullptr);
    auto bus = m_factory.ieee1394Link(request(nullptr, "QA102"));
    ASSERT_TRUE(bus.ok());
    EXPECT_NE(dynamic_cast<Raw1394Link *>(bus->get()), nullptr);
}

} // namespace

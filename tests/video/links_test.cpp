#include "thermavist/core/atomicfile.h"
#include "thermavist/video/ieee1394link.h"
#include "thermavist/video/linkfactory.h"
#include "thermavist/video/looplinks.h"
#include "thermavist/video/streamlink.h"
#include "thermavist/video/udplink.h"
#include "thermavist/video/usblink.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

extern "C" {
#include <libavformat/avformat.h>
}

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace tv::video;
using tv::core::Result;
using tv::core::Status;

namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

bool contains(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0xFF);
    return bytes;
}

QByteArrayView view(const std::vector<std::uint8_t> &bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

void writeText(const QString &path, const char *text)
{
    ASSERT_TRUE(tv::core::writeFileAtomically(path, QByteArray(text)).ok());
}

// ---- USB ----

TEST(LoopUsbLink, CarriesCommandBlocksOutAndReadsInAtTheCallersSize)
{
    auto device = std::make_shared<ScriptedUsbDevice>(2000);
    LoopUsbLink link(device, QStringLiteral("Ezusb-0"));
    std::vector<std::uint8_t> buffer(512);
    EXPECT_TRUE(contains(link.readData(buffer).error(), "not open"));
    ASSERT_TRUE(link.open().ok());

    const std::uint8_t start[] = {0x08, 0x10};
    const std::uint8_t command[] = {0x09, 0x29, 0x00, 0x05, 0x01, 0x00};
    ASSERT_TRUE(link.sendCommand(start).ok());
    ASSERT_TRUE(link.sendCommand(command).ok());
    const std::vector<std::uint8_t> tooLong(UsbLink::kMaxCommandBlock + 1, 0);
    EXPECT_TRUE(contains(link.sendCommand(tooLong).error(), "1 to 512 bytes, not 513"));
    EXPECT_FALSE(link.sendCommand({}).ok());
    ASSERT_EQ(device->commands().size(), 2u);
    EXPECT_EQ(device->commands()[0], QByteArray("\x08\x10", 2));
    EXPECT_EQ(device->commands()[1], QByteArray("\x09\x29\x00\x05\x01\x00", 6));

    // 600 bytes arrive while the back-end reads in blocks of 512: 512, then the 88 left.
    const auto sent = pattern(600, 3);
    std::thread camera([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        device->pushData(view(sent));
    });
    auto first = link.readData(buffer);
    camera.join();
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_EQ(*first, 512u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), sent.begin()));
    auto second = link.readData(buffer);
    ASSERT_TRUE(second.ok());
    ASSERT_EQ(*second, 88u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 88, sent.begin() + 512));
}

TEST(LoopUsbLink, UnplugFailsAWaitingReadAtOnceAndEveryTransferAfter)
{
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
    EXPECT_EQ(read.error(), "USB link r8_usb (emulator): the camera was disconnected");
    const std::uint8_t stop[] = {0x09, 0x29, 0x01, 0x02};
    EXPECT_TRUE(contains(link.sendCommand(stop).error(), "disconnected"));
    EXPECT_TRUE(contains(link.readData(buffer).error(), "disconnected"));
    link.close();
    EXPECT_FALSE(link.open().ok()); // nothing on the cable
    device->plugIn();
    EXPECT_TRUE(link.open().ok());
}

TEST(LoopUsbLink, ASilentCameraTimesOut)
{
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
    LibUsbLink link(settings, 2, QStringLiteral("Ezusb-2"));
    const Status opened = link.open();
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(),
              "USB link Ezusb-2: no camera attached (device fffe:fffd number 1 wanted, 0 attached)");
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
    Status isoStarted(const IsoParameters &p) override
    {
        channel = p.channel;
        return {};
    }
    Status receiveQuadlet(std::uint64_t address, std::uint32_t value) override
    {
        std::lock_guard lock(mutex);
        quadlets.emplace_back(address, value);
        return {};
    }
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> quadlets;
    int channel = -1;
};

TEST(Loop1394Link, PacketsArriveOnTheDevicesThreadAndQuadletsReachTheCamera)
{
    auto camera = std::make_shared<RecordingCamera1394>();
    Loop1394Link link(camera);
    EXPECT_FALSE(link.writeQuadlet(Ieee1394Link::kCommandAddress, 4).ok());
    ASSERT_TRUE(link.open().ok());

    std::mutex lock;
    std::vector<std::uint8_t> received;
    std::string error;
    IsoParameters parameters;
    parameters.channel = 3;
    ASSERT_TRUE(link.startIsoReceive(
                        parameters,
                        [&](std::span<const std::uint8_t> packet) {
                            std::lock_guard guard(lock);
                            received.insert(received.end(), packet.begin(), packet.end());
                        },
                        [&](const std::string &message) { error = message; })
                    .ok());
    EXPECT_EQ(camera->channel, 3);
    EXPECT_FALSE(link.startIsoReceive(parameters, [](auto) {}).ok()); // already running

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
    EXPECT_EQ(camera->quadlets[0], std::make_pair(std::uint64_t{0xFFFFFF000000}, std::uint32_t{4}));
    EXPECT_EQ(camera->quadlets[1].second, 2u);

    link.stopIsoReceive();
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
    EXPECT_TRUE(contains(link.writeQuadlet(Ieee1394Link::kCommandAddress, 4).error(), "IEEE 1394 link: "));
    const Status opened = link.open();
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
    auto automatic = ieee1394LinkSettingsFrom(tv::core::PrivateProfile::parse(""), QStringLiteral("x.ini"));
    ASSERT_TRUE(automatic.ok());
    EXPECT_EQ(automatic->port, -1);
    EXPECT_EQ(automatic->node, -1);
    auto set = ieee1394LinkSettingsFrom(tv::core::PrivateProfile::parse("[IEEE1394]\nPort=1\nNode=2\n"),
                                        QStringLiteral("x.ini"));
    ASSERT_TRUE(set.ok());
    EXPECT_EQ(set->port, 1);
    EXPECT_EQ(set->node, 2);
    auto bad = ieee1394LinkSettingsFrom(tv::core::PrivateProfile::parse("[IEEE1394]\nNode=63\n"),
                                        QStringLiteral("x.ini"));
    EXPECT_TRUE(contains(bad.error(), "x.ini, [IEEE1394] Node=63")) << bad.error();
}

// ---- UDP ----

// A socket on localhost standing in for the network camera's control port.
class LocalPeer {
public:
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
        std::vector<char> buffer(70000);
        m_fromLength = sizeof m_from;
        const ssize_t n = ::recvfrom(m_fd, buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr *>(&m_from), &m_fromLength);
        return n < 0 ? QByteArray() : QByteArray(buffer.data(), n);
    }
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

const QByteArray kStart("ss", 3); // with its terminating zero

// The camera answers "ss" with its 64 KiB table in two datagrams.
std::vector<std::uint8_t> table()
{
    return pattern(65536, 5);
}

void expectTableAfterStart(UdpLink &link)
{
    ASSERT_TRUE(link.send({reinterpret_cast<const std::uint8_t *>(kStart.data()), 3}).ok());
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
    ASSERT_TRUE(link.open(QStringLiteral("127.0.0.1"), camera.port()).ok());
    EXPECT_NE(link.localPort(), 0);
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
    ASSERT_TRUE(link.open(QStringLiteral("::ffff:127.0.0.1"), camera.port()).ok() ||
                link.open(QStringLiteral("127.0.0.1"), camera.port()).ok());
    std::thread answer([&] {
        camera.receive();
        camera.answer(QByteArray(2000, 'x'));
        camera.answer(QByteArray(10, 'y'));
    });
    ASSERT_TRUE(link.send({reinterpret_cast<const std::uint8_t *>(kStart.data()), 3}).ok());
    answer.join();
    std::vector<std::uint8_t> buffer(1000);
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
    auto gone = link.receive(buffer, 3000);
    EXPECT_LT(msSince(start), 2500);
    EXPECT_TRUE(contains(gone.error(), "nothing listens on the camera's port")) << gone.error();
}

TEST(SocketUdpLink, RefusesHostNamesAndPortZero)
{
    SocketUdpLink link;
    EXPECT_TRUE(contains(link.open(QStringLiteral("camera.local"), 4950).error(), "not an IP address"));
    EXPECT_TRUE(contains(link.open(QStringLiteral("127.0.0.1"), 0).error(), "port 0"));
    EXPECT_FALSE(link.isOpen());
    std::vector<std::uint8_t> buffer(16);
    EXPECT_TRUE(contains(link.receive(buffer, 10).error(), "not open"));
}

class TableCamera final : public UdpPeerSide {
public:
    Status linkOpened(const QString &, std::uint16_t port) override
    {
        return port == 4950 ? Status() : Status::failure("the camera listens on 4950");
    }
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
    EXPECT_TRUE(contains(link.open(QStringLiteral("192.168.1.64"), 4951).error(), "listens on 4950"));
    ASSERT_TRUE(link.open(QStringLiteral("192.168.1.64"), 4950).ok());
    expectTableAfterStart(link);
    const QByteArray stop("stop", 5);
    ASSERT_TRUE(link.send({reinterpret_cast<const std::uint8_t *>(stop.data()), 5}).ok());
    ASSERT_EQ(camera->received.size(), 2u);
    EXPECT_EQ(camera->received[1], stop);

    std::vector<std::uint8_t> small(100);
    const auto start = Clock::now();
    EXPECT_TRUE(contains(link.receive(small, 60).error(), "no answer within 60 ms"));
    EXPECT_GE(msSince(start), 50);
    camera->sendDatagram(QByteArray(101, 'z'));
    EXPECT_TRUE(contains(link.receive(small, 60).error(), "101 bytes did not fit"));

    // A back-end that stops reading makes the camera's datagrams drop, as a full socket would.
    const QByteArray block(51200, 'f');
    std::size_t accepted = 0;
    while (camera->sendDatagram(block))
        ++accepted;
    EXPECT_EQ(accepted, UdpPeerSide::kQueueLimitBytes / 51200);
    EXPECT_EQ(camera->droppedDatagrams(), 1u);
}

// ---- Picture streams ----

QByteArray jpeg(int width, int height, QColor top, QColor bottom)
{
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.fillRect(0, 0, width, height / 2, top);
    painter.fillRect(0, height / 2, width, height - height / 2, bottom);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// An MJPEG AVI whose frames are the given JPEG files, muxed without re-encoding.
Status writeMjpegAvi(const QString &path, const std::vector<QByteArray> &frames, int width, int height)
{
    return tv::core::writeFileThrough(path, [&](const QString &temporary) -> Status {
        const QByteArray name = QFile::encodeName(temporary);
        AVFormatContext *muxer = nullptr;
        if (avformat_alloc_output_context2(&muxer, nullptr, "avi", name.constData()) < 0)
            return Status::failure("no AVI muxer");
        AVStream *stream = avformat_new_stream(muxer, nullptr);
        stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        stream->codecpar->codec_id = AV_CODEC_ID_MJPEG;
        stream->codecpar->width = width;
        stream->codecpar->height = height;
        stream->time_base = {1, 10};
        bool ok = avio_open(&muxer->pb, name.constData(), AVIO_FLAG_WRITE) >= 0 &&
                  avformat_write_header(muxer, nullptr) >= 0;
        for (std::size_t i = 0; ok && i < frames.size(); ++i) {
            AVPacket *packet = av_packet_alloc();
            ok = av_new_packet(packet, static_cast<int>(frames[i].size())) >= 0;
            if (ok) {
                std::memcpy(packet->data, frames[i].constData(), static_cast<std::size_t>(frames[i].size()));
                packet->pts = packet->dts = static_cast<std::int64_t>(i);
                packet->duration = 1;
                packet->flags |= AV_PKT_FLAG_KEY;
                av_packet_rescale_ts(packet, {1, 10}, stream->time_base);
                ok = av_interleaved_write_frame(muxer, packet) >= 0;
            }
            av_packet_free(&packet);
        }
        ok = ok && av_write_trailer(muxer) >= 0;
        avio_closep(&muxer->pb);
        avformat_free_context(muxer);
        return ok ? Status() : Status::failure("writing the AVI failed");
    });
}

QColor rgbAt(const StreamPicture &picture, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
    return QColor(picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]);
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 16 && std::abs(a.green() - b.green()) <= 16 &&
           std::abs(a.blue() - b.blue()) <= 16;
}

struct TwoTone {
    QColor top;
    QColor bottom;
};
const TwoTone kFrames[] = {{Qt::red, Qt::blue}, {Qt::green, Qt::white}, {Qt::black, Qt::yellow}};

class StreamFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        std::vector<QByteArray> frames;
        for (const TwoTone &f : kFrames)
            frames.push_back(jpeg(64, 48, f.top, f.bottom));
        m_avi = m_dir.filePath(QStringLiteral("three frames.avi"));
        const Status written = writeMjpegAvi(m_avi, frames, 64, 48);
        ASSERT_TRUE(written.ok()) << written.error();
        m_jpeg = m_dir.filePath(QStringLiteral("still.jpg"));
        ASSERT_TRUE(tv::core::writeFileAtomically(m_jpeg, frames[0]).ok());
    }
    QTemporaryDir m_dir;
    QString m_avi;
    QString m_jpeg;
};

TEST_F(StreamFiles, YieldsEveryPictureInRowOrderThenEndOfStream)
{
    for (const QSize requested : {QSize(), QSize(32, 24), QSize(100, 30)}) {
        FfmpegStreamLink link;
        StreamOptions options;
        options.size = requested;
        const Status opened = link.open(m_avi, options);
        ASSERT_TRUE(opened.ok()) << opened.error();
        const QSize size = requested.isValid() ? requested : QSize(64, 48);
        EXPECT_EQ(link.pictureSize(), size);
        for (const TwoTone &f : kFrames) {
            auto picture = link.readPicture();
            ASSERT_TRUE(picture.ok()) << picture.error();
            ASSERT_FALSE(picture->endOfStream);
            ASSERT_EQ(picture->width, size.width());
            ASSERT_EQ(picture->height, size.height());
            ASSERT_EQ(picture->rgb.size(), static_cast<std::size_t>(size.width() * size.height() * 3));
            EXPECT_TRUE(near(rgbAt(*picture, size.width() / 2, size.height() / 4), f.top))
                << rgbAt(*picture, size.width() / 2, size.height() / 4).name().toStdString();
            EXPECT_TRUE(near(rgbAt(*picture, size.width() / 2, size.height() * 3 / 4), f.bottom))
                << rgbAt(*picture, size.width() / 2, size.height() * 3 / 4).name().toStdString();
        }
        for (int again = 0; again < 2; ++again) {
            auto end = link.readPicture();
            ASSERT_TRUE(end.ok()) << end.error();
            EXPECT_TRUE(end->endOfStream);
            EXPECT_TRUE(end->rgb.empty());
        }
        link.close();
        EXPECT_FALSE(link.isOpen());
        EXPECT_FALSE(link.readPicture().ok());
    }
}

TEST_F(StreamFiles, ASingleJpegIsAStreamOfOnePicture)
{
    FfmpegStreamLink link;
    const Status opened = link.open(m_jpeg);
    ASSERT_TRUE(opened.ok()) << opened.error();
    auto picture = link.readPicture();
    ASSERT_TRUE(picture.ok()) << picture.error();
    ASSERT_FALSE(picture->endOfStream);
    EXPECT_TRUE(near(rgbAt(*picture, 32, 12), Qt::red));
    auto end = link.readPicture();
    ASSERT_TRUE(end.ok());
    EXPECT_TRUE(end->endOfStream);
}

TEST_F(StreamFiles, MissingBrokenAndTruncatedFilesFailWithAMessageOrEndEarly)
{
    const QString missing = m_dir.filePath(QStringLiteral("no such.avi"));
    FfmpegStreamLink link;
    const Status none = link.open(missing);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(),
              "stream " + missing.toStdString() + ": opening failed (No such file or directory)");

    const QString junk = m_dir.filePath(QStringLiteral("junk.avi"));
    const auto noise = pattern(5000, 1);
    ASSERT_TRUE(tv::core::writeFileAtomically(junk, noise).ok());
    const Status broken = link.open(junk);
    ASSERT_FALSE(broken.ok());
    EXPECT_TRUE(contains(broken.error(), "junk.avi: ")) << broken.error();

    // Half a file: whatever it still holds comes out, then it ends or fails; it never crashes.
    QFile whole(m_avi);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString half = m_dir.filePath(QStringLiteral("half.avi"));
    ASSERT_TRUE(tv::core::writeFileAtomically(half, bytes.left(bytes.size() / 2)).ok());
    if (link.open(half).ok()) {
        int pictures = 0;
        for (int i = 0; i < 10; ++i) {
            auto picture = link.readPicture();
            if (!picture.ok() || picture->endOfStream)
                break;
            ++pictures;
        }
        EXPECT_LT(pictures, 3);
    }
}

// A TCP port on localhost that accepts connections and never says a word.
class SilentServer {
public:
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_fd, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_fd); }
    std::uint16_t port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

TEST(FfmpegStreamLink, ADeadCameraFailsWithinTheTimeOut)
{
    std::uint16_t closedPort = 0;
    {
        SilentServer gone; // bound and closed again: nothing listens there now
        closedPort = gone.port();
    }
    StreamOptions options;
    options.timeoutMs = 500;
    const QString refused = QStringLiteral("rtsp://127.0.0.1:%1/PSIA/Streaming/channels/1").arg(closedPort);
    FfmpegStreamLink link;
    auto start = Clock::now();
    const Status closed = link.open(refused, options);
    EXPECT_LT(msSince(start), 3000);
    ASSERT_FALSE(closed.ok());
    EXPECT_TRUE(contains(closed.error(), "stream rtsp://127.0.0.1:")) << closed.error();
    EXPECT_TRUE(contains(closed.error(), "opening")) << closed.error();

    SilentServer silent;
    start = Clock::now();
    const Status mute = link.open(
        QStringLiteral("rtsp://127.0.0.1:%1/PSIA/Streaming/channels/1").arg(silent.port()), options);
    const auto elapsed = msSince(start);
    ASSERT_FALSE(mute.ok());
    EXPECT_GE(elapsed, 400) << mute.error();
    EXPECT_LT(elapsed, 3000) << mute.error();
    EXPECT_FALSE(link.isOpen());
}

TEST(FfmpegStreamLink, InterruptEndsABlockedOpenFromAnotherThread)
{
    SilentServer silent;
    StreamOptions options;
    options.timeoutMs = 30000;
    FfmpegStreamLink link;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        link.interrupt();
    });
    const auto start = Clock::now();
    const Status opened = link.open(QStringLiteral("rtsp://127.0.0.1:%1/stream").arg(silent.port()), options);
    const auto elapsed = msSince(start);
    stopper.join();
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(contains(opened.error(), "interrupted")) << opened.error();
    EXPECT_LT(elapsed, 5000);
}

class ColourBars final : public StreamPictureSource {
public:
    Result<QSize> open(const QString &url) override
    {
        if (url != QLatin1String("rtsp://192.168.1.64/PSIA/Streaming/channels/1?videoCodecType=MPEG4"))
            return Result<QSize>::failure("no camera at " + url.toStdString());
        left = 2;
        return QSize(2, 1);
    }
    // Two pictures: left pixel 10 * n, right pixel 200.
    Result<bool> nextPicture(std::span<std::uint8_t> rgb) override
    {
        if (left == 0)
            return false;
        const auto value = static_cast<std::uint8_t>(10 * left--);
        std::fill(rgb.begin(), rgb.begin() + 3, value);
        std::fill(rgb.begin() + 3, rgb.end(), std::uint8_t{200});
        return true;
    }
    int left = 0;
};

TEST(LoopStreamLink, YieldsTheSourcesPicturesScaledToTheRequestedSize)
{
    LoopStreamLink link(std::make_shared<ColourBars>());
    EXPECT_TRUE(contains(link.open(QStringLiteral("rtsp://10.0.0.1/")).error(), "no camera at"));
    StreamOptions options;
    options.size = QSize(4, 2);
    ASSERT_TRUE(
        link.open(QStringLiteral("rtsp://192.168.1.64/PSIA/Streaming/channels/1?videoCodecType=MPEG4"),
                  options)
            .ok());
    EXPECT_EQ(link.pictureSize(), QSize(4, 2));
    for (int n : {2, 1}) {
        auto picture = link.readPicture();
        ASSERT_TRUE(picture.ok());
        ASSERT_EQ(picture->rgb.size(), 24u);
        const auto v = static_cast<std::uint8_t>(10 * n);
        const std::vector<std::uint8_t> row = {v, v, v, v, v, v, 200, 200, 200, 200, 200, 200};
        EXPECT_TRUE(std::equal(row.begin(), row.end(), picture->rgb.begin()));
        EXPECT_TRUE(std::equal(row.begin(), row.end(), picture->rgb.begin() + 12));
    }
    EXPECT_TRUE(link.readPicture()->endOfStream);
    link.interrupt();
    EXPECT_TRUE(contains(link.readPicture().error(), "interrupted"));
}

// ---- Availability and the factory ----

TEST(LinkAvailability, EveryKindAnswersWithADetail)
{
    for (LinkKind kind : {LinkKind::Usb, LinkKind::Ieee1394, LinkKind::Udp, LinkKind::Stream}) {
        const LinkAvailability a = linkAvailability(kind);
        EXPECT_FALSE(a.detail.isEmpty()) << linkKindName(kind).toStdString();
        if (kind == LinkKind::Ieee1394 && !a.available) {
            EXPECT_TRUE(a.detail.contains(QLatin1String("not available on this system")))
                << a.detail.toStdString();
        }
    }
    EXPECT_TRUE(linkAvailability(LinkKind::Udp).available);
    EXPECT_TRUE(linkAvailability(LinkKind::Usb).detail.startsWith(QLatin1String("libusb 1.")));
    const LinkAvailability stream = linkAvailability(LinkKind::Stream);
    EXPECT_TRUE(stream.available) << stream.detail.toStdString();
    EXPECT_TRUE(stream.detail.contains(QLatin1String("rtsp demuxer")));
}

class LinkFactoryTest : public ::testing::Test {
protected:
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
    std::shared_ptr<ScriptedUsbDevice> m_camera = std::make_shared<ScriptedUsbDevice>(100);
};

TEST_F(LinkFactoryTest, PicksTheDeviceOrTheRegisteredEmulatorBySetting)
{
    EmulatorLinks links;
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
        EXPECT_EQ(dynamic_cast<LoopUsbLink *>(link->get()) != nullptr, c.emulated)
            << (c.settings ? c.settings : "");
        EXPECT_EQ(dynamic_cast<LibUsbLink *>(link->get()) != nullptr, !c.emulated);
    }

    // The emulated link carries the emulator's bytes.
    auto link = std::move(m_factory.usbLink(request("[Link]\nSource=Emulator\n"))).value();
    ASSERT_TRUE(link->open().ok());
    m_camera->pushData("OK");
    std::vector<std::uint8_t> buffer(512);
    auto read = link->readData(buffer);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, 2u);
    EXPECT_EQ(buffer[0], 'O');
}

TEST_F(LinkFactoryTest, RefusesAnUnregisteredEmulatorAMissingKindAndABadSetting)
{
    auto unregistered = m_factory.usbLink(request("[Link]\nSource=Emulator\n", "RV8"));
    ASSERT_FALSE(unregistered.ok());
    EXPECT_TRUE(contains(unregistered.error(), "USB link of RV8: ")) << unregistered.error();
    EXPECT_TRUE(contains(unregistered.error(), "no emulator is registered for this model"));
    EXPECT_TRUE(contains(unregistered.error(), "RV8-Set.ini"));

    EmulatorLinks usbOnly;
    usbOnly.usb = [this](const LinkRequest &) { return std::make_unique<LoopUsbLink>(m_camera); };
    m_factory.registerEmulator(QStringLiteral("RV9"), usbOnly);
    auto noUdp = m_factory.udpLink(request("[Link]\nSource=Emulator\n", "RV9"));
    EXPECT_TRUE(contains(noUdp.error(), "offers no UDP link")) << noUdp.error();
    auto noStream = m_factory.streamLink(request("[Link]\nSource=Emulator\n", "RV9"));
    EXPECT_TRUE(contains(noStream.error(), "offers no Stream link")) << noStream.error();

    auto bogus = m_factory.ieee1394Link(request("[Link]\nSource=Cable\n", "QA102"));
    EXPECT_TRUE(contains(bogus.error(), "QA102-Set.ini, [Link] Source=Cable: expected Device or Emulator"))
        << bogus.error();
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

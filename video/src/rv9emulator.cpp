/*
 * Emulates the RV9 camera for tests. Rv9CameraEmulator answers the UDP start and stop requests
 * with the temperature table and then frames that are split into datagrams. Rv9PictureEmulator
 * fills grey pictures for the stream link, paced for a live URL and counted for a recording.
 * registerRv9Emulator() registers both with a LinkFactory through loop links that share the two
 * objects, so tests can unplug, stall or inject faults while a back end runs. Frames go out either
 * from a paced thread or, when not running, through sendFrames(); sendOne() serialises both paths.
 */
#include "thermavist/video/rv9emulator.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace tv::video {

namespace {

constexpr std::uint8_t kMarker[] = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
// At 51200 bytes per datagram, a frame takes 13 datagrams: 12 full ones and a last one of 617172 -
// 614400 = 2772 bytes.
constexpr std::size_t kFrameBytes = 617172;
constexpr std::size_t kTableBytes = 65536;
constexpr std::size_t kDatagramBytes = 51200;
constexpr std::size_t kCameraDataAt = 1024;
constexpr std::size_t kImageAt = 2772;
constexpr std::size_t kTruncatedDatagrams = 6;

void putLittle16(std::uint8_t *at, std::uint16_t value)
{
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}

void putLittle32(std::uint8_t *at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}

QByteArrayView viewOf(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), qsizetype(size)};
}

bool isRequest(std::span<const std::uint8_t> datagram, const char *text, std::size_t size)
{
    return datagram.size() == size && std::memcmp(datagram.data(), text, size) == 0;
}

// Waits one period of the pace; false when `stop` was set meanwhile.
template <typename Stop>
bool waitPeriod(const EmulatorPace &pace, std::mutex &mutex, std::condition_variable &wake, Stop stop)
{
    // The rate is floored at 0.1 frames per second, so a period is at most 10 s. For example, 25
    // fps gives 40000 µs.
    const auto period = std::chrono::microseconds(std::int64_t(1e6 / std::max(pace.framesPerSecond, 0.1)));
    // With a wait hook, stop is only checked after the hook returns. Without one, wait_for ends
    // early when stop becomes true.
    if (pace.wait) {
        pace.wait(period);
        std::lock_guard lock(mutex);
        return !stop();
    }
    std::unique_lock lock(mutex);
    return !wake.wait_for(lock, period, stop);
}

} // namespace

Rv9CameraEmulator::Rv9CameraEmulator(bool running, EmulatorPace pace)
    : m_running(running), m_pace(std::move(pace))
{
    m_scene.setOffset(0);
    m_frameBytes.assign(kFrameBytes, 0);
    m_tableBytes.assign(kTableBytes, 0);
    // Entry i holds 1000 + i/4, so entries 0 to 3 are 1000 and the last of the 32768 entries is
    // 9191.
    for (std::size_t i = 0; i < kTableBytes / 2; ++i)
        putLittle16(m_tableBytes.data() + 2 * i, std::uint16_t(tableValue(i)));
}

Rv9CameraEmulator::~Rv9CameraEmulator()
{
    stopThread();
}

std::int16_t Rv9CameraEmulator::tableValue(std::size_t i)
{
    return std::int16_t(1000 + i / 4);
}

core::Status Rv9CameraEmulator::linkOpened(const QString &host, std::uint16_t port)
{
    if (!m_plugged)
        return core::Status::failure("the camera does not answer");
    // Only the expected port is accepted, and a host is recorded only after the checks pass.
    if (port != kPort)
        return core::Status::failure("the camera listens on port 4950, not " + std::to_string(port));
    std::lock_guard lock(m_mutex);
    m_host = host;
    return {};
}

QString Rv9CameraEmulator::host() const
{
    std::lock_guard lock(m_mutex);
    return m_host;
}

std::vector<QByteArray> Rv9CameraEmulator::unknownRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_unknown;
}

void Rv9CameraEmulator::receiveDatagram(std::span<const std::uint8_t> datagram)
{
    if (!m_plugged)
        return;
    // The lengths include the terminating zero byte, so "ss" must arrive as exactly 3 bytes and
    // "stop" as 5.
    if (isRequest(datagram, "ss", 3)) {
        ++m_starts;
        startStreaming();
    } else if (isRequest(datagram, "stop", 5)) {
        ++m_stops;
        m_streaming = false; // ends a send that waits for room
        stopThread();
    } else {
        std::lock_guard lock(m_mutex);
        // Any other datagram is kept for tests to inspect through unknownRequests().
        m_unknown.emplace_back(reinterpret_cast<const char *>(datagram.data()), qsizetype(datagram.size()));
    }
}

void Rv9CameraEmulator::startStreaming()
{
    // Clearing m_streaming first makes a send that is waiting for room give up, so the old thread
    // can be joined. Each "ss" restarts the stream.
    m_streaming = false;
    stopThread();
    m_streaming = true;
    // The table answers at once, as two datagrams; a stalled camera answers nothing.
    if (!m_stalled) {
        (void)sendWaiting(viewOf(m_tableBytes.data(), kDatagramBytes));
        (void)sendWaiting(viewOf(m_tableBytes.data() + kDatagramBytes, kTableBytes - kDatagramBytes));
    }
    // When not running, frames are only sent by explicit sendFrames() calls.
    if (!m_running)
        return;
    {
        std::lock_guard lock(m_runMutex);
        m_stop = false;
    }
    m_thread = std::thread([this] { run(); });
}

void Rv9CameraEmulator::stopThread()
{
    {
        std::lock_guard lock(m_runMutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void Rv9CameraEmulator::unplug()
{
    m_plugged = false;
    m_streaming = false;
    m_wake.notify_all();
}

void Rv9CameraEmulator::injectFault(Rv9Fault fault, int count)
{
    std::lock_guard lock(m_mutex);
    // Counts add up across calls, and a negative count adds nothing.
    m_faults[fault] += std::max(count, 0);
}

bool Rv9CameraEmulator::sendWaiting(QByteArrayView datagram)
{
    // The loop link's queue stands in for the socket buffers; waiting keeps
    // the tests free of losses that a real network would have.
    for (int tries = 0; tries < 4000; ++tries) {
        if (!m_plugged || !m_streaming)
            return false;
        if (sendDatagram(datagram))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void Rv9CameraEmulator::buildFrame(std::int64_t frame)
{
    std::fill(m_frameBytes.begin(), m_frameBytes.end(), 0);
    std::memcpy(m_frameBytes.data(), kMarker, sizeof kMarker);
    // The frame number follows the marker, and the camera data block at 1024 repeats it after the
    // width and height.
    putLittle32(m_frameBytes.data() + sizeof kMarker, std::uint32_t(frame));
    std::uint8_t *data = m_frameBytes.data() + kCameraDataAt;
    putLittle16(data, kWidth);
    putLittle16(data + 2, kHeight);
    putLittle32(data + 4, std::uint32_t(frame));
    putLittle16(data + 8, std::uint16_t(emulatorGainConstant("RV9")));
    // Pixels start at byte 2772 as little-endian 16-bit counts, row by row.
    std::uint8_t *image = m_frameBytes.data() + kImageAt;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            putLittle16(image, std::uint16_t(expectedCount(frame, x, y)));
            image += 2;
        }
    }
}

bool Rv9CameraEmulator::sendOne()
{
    // Serialises the paced thread and sendFrames(), since both share m_frameBytes and the frame
    // counter.
    std::lock_guard sending(m_sendMutex);
    bool garbage = false, truncated = false, badMarker = false, oversized = false;
    {
        std::lock_guard lock(m_mutex);
        // Each pending fault is spent on one frame, so a count of 3 affects the next three frames.
        const auto take = [this](Rv9Fault fault) {
            auto found = m_faults.find(fault);
            if (found == m_faults.end() || found->second == 0)
                return false;
            --found->second;
            return true;
        };
        garbage = take(Rv9Fault::Garbage);
        truncated = take(Rv9Fault::Truncated);
        badMarker = take(Rv9Fault::BadMarker);
        oversized = take(Rv9Fault::Oversized);
    }
    const std::int64_t frame = m_frame;
    buildFrame(frame);
    if (garbage) {
        // Noise that is not a marker, of a length that shifts every later byte.
        std::vector<std::uint8_t> noise(777);
        for (std::size_t i = 0; i < noise.size(); ++i)
            noise[i] = std::uint8_t(0x80 | ((i * 37 + std::size_t(frame)) & 0x7F));
        if (!sendWaiting(viewOf(noise.data(), noise.size())))
            return false;
    }
    if (oversized) {
        const std::vector<std::uint8_t> big(kDatagramBytes + 4000, 0x33);
        if (!sendWaiting(viewOf(big.data(), big.size())))
            return false;
    }
    if (badMarker)
        m_frameBytes[5] = 0x09;
    std::size_t datagrams = (kFrameBytes + kDatagramBytes - 1) / kDatagramBytes;
    if (truncated)
        datagrams -= kTruncatedDatagrams;
    for (std::size_t d = 0; d < datagrams; ++d) {
        const std::size_t at = d * kDatagramBytes;
        if (!sendWaiting(viewOf(m_frameBytes.data() + at, std::min(kDatagramBytes, kFrameBytes - at))))
            return false;
    }
    // The frame number advances only when every datagram went out.
    ++m_frame;
    return true;
}

int Rv9CameraEmulator::sendFrames(int n)
{
    int sent = 0;
    for (int i = 0; i < n && m_streaming && m_plugged && !m_stalled; ++i) {
        if (!sendOne())
            break;
        ++sent;
    }
    return sent;
}

void Rv9CameraEmulator::run()
{
    while (waitPeriod(m_pace, m_runMutex, m_wake, [this] { return m_stop; })) {
        if (!m_plugged || !m_streaming)
            return;
        // A stalled camera sends nothing but keeps counting frames, so the first frame after the
        // stall shows a jump in the frame number.
        if (m_stalled)
            ++m_frame;
        else
            sendOne();
    }
}

Rv9PictureEmulator::Rv9PictureEmulator(EmulatorPace pace, int recordingPictures)
    : m_pace(std::move(pace)), m_recordingPictures(recordingPictures)
{
    m_scene.setOffset(0);
}

std::uint8_t Rv9PictureEmulator::expectedGrey(std::int64_t picture, int x, int y) const
{
    const int count = m_scene.count(picture, x, y);
    // For example, a count of 4000 gives grey 100. Counts below 3000 give 0, and counts of 5550 or
    // more give 255.
    return std::uint8_t(std::clamp((count - 3000) / 10, 0, 255));
}

core::Result<QSize> Rv9PictureEmulator::open(const QString &url)
{
    if (!m_plugged)
        return core::Result<QSize>::failure("the camera does not answer");
    std::lock_guard lock(m_mutex);
    m_url = url;
    m_recording = !url.startsWith(QLatin1String("rtsp://"));
    m_picture = 0;
    return QSize(Rv9CameraEmulator::kWidth, Rv9CameraEmulator::kHeight);
}

QString Rv9PictureEmulator::url() const
{
    std::lock_guard lock(m_mutex);
    return m_url;
}

core::Result<bool> Rv9PictureEmulator::nextPicture(std::span<std::uint8_t> rgb)
{
    // A false result marks the end of the recording. Recordings are produced without waiting,
    // while the live stream waits one period for each picture.
    if (m_recording && m_picture >= m_recordingPictures)
        return false;
    if (!m_recording) {
        const auto period =
            std::chrono::microseconds(std::int64_t(1e6 / std::max(m_pace.framesPerSecond, 0.1)));
        if (m_pace.wait)
            m_pace.wait(period);
        else
            std::this_thread::sleep_for(period);
    }
    if (!m_plugged)
        return core::Result<bool>::failure("the camera stopped sending pictures");
    const std::size_t need = std::size_t(Rv9CameraEmulator::kWidth) * Rv9CameraEmulator::kHeight * 3;
    if (rgb.size() < need)
        return core::Result<bool>::failure("the picture buffer is too small");
    const std::int64_t n = m_picture;
    std::uint8_t *out = rgb.data();
    for (int y = 0; y < Rv9CameraEmulator::kHeight; ++y) {
        for (int x = 0; x < Rv9CameraEmulator::kWidth; ++x) {
            const std::uint8_t grey = expectedGrey(n, x, y);
            out[0] = out[1] = out[2] = grey;
            out += 3;
        }
    }
    ++m_picture;
    return true;
}

void Rv9PictureEmulator::close()
{
    std::lock_guard lock(m_mutex);
    m_url.clear();
}

Rv9Emulator registerRv9Emulator(LinkFactory &factory, bool running, EmulatorPace framePace,
                                EmulatorPace picturePace)
{
    Rv9Emulator emulator;
    emulator.camera = std::make_shared<Rv9CameraEmulator>(running, std::move(framePace));
    emulator.pictures = std::make_shared<Rv9PictureEmulator>(std::move(picturePace));
    EmulatorLinks links;
    // The links share the two emulator objects through shared pointers, so every link the factory
    // creates drives the same camera that the returned struct controls.
    links.udp = [camera = emulator.camera](const LinkRequest &) -> std::unique_ptr<UdpLink> {
        return std::make_unique<LoopUdpLink>(camera);
    };
    links.stream = [pictures = emulator.pictures](const LinkRequest &) -> std::unique_ptr<StreamLink> {
        return std::make_unique<LoopStreamLink>(pictures);
    };
    factory.registerEmulator(QStringLiteral("RV9"), std::move(links));
    return emulator;
}

} // namespace tv::video

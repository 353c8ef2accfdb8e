/*
 * Emulates IEEE 1394 cameras of models QA101, QA102, QA103 and QB201 that send each frame as
 * fixed-size line packets. A frame holds a marker line, a model-dependent header or trailing line,
 * and big-endian pixel counts from an EmulatorScene. A frame is built in m_frameBytes and
 * delivered one kLineBytes packet at a time. Delivery comes either from a background thread
 * started by isoStarted and paced by the EmulatorPace, or on demand from sendFrames. Quadlets
 * written to the command address change image output, contrast, calibration and focus. Injected
 * faults are used up one per frame. registerIeee1394Emulators makes one shared emulator per model
 * and registers links that loop back to it.
 */
#include "thermavist/video/emulators1394.h"

#include <algorithm>
#include <cstring>

namespace tv::video {

namespace {

constexpr std::uint8_t kMarkerLine[] = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
constexpr int kShutterLevel = 3000;
constexpr std::size_t kQA103HeaderBytes = 642;

void putBigEndian16(std::uint8_t *at, std::uint16_t value)
{
    at[0] = std::uint8_t(value >> 8);
    at[1] = std::uint8_t(value);
}

void putBigEndian32(std::uint8_t *at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(value >> (24 - 8 * i));
}

} // namespace

Ieee1394CameraEmulator::Ieee1394CameraEmulator(std::string_view modelCode, bool running, EmulatorPace pace)
    : m_model(modelCode), m_running(running), m_pace(std::move(pace)),
      m_scene(320, modelCode == "QA102" ? 256 : 240)
{
    m_width = m_scene.width();
    m_height = m_scene.height();
    if (m_model == "QA102") {
        // The marker line plus 256 image rows.
        m_lines = 257;
        m_imageAt = kLineBytes;
        m_pixelsSent = std::size_t(m_width) * std::size_t(m_height);
    } else {
        m_lines = 242;
        if (m_model == "QA101") {
            // The image first, then a trailing line of camera data.
            m_imageAt = kLineBytes;
            m_pixelsSent = std::size_t(m_width) * std::size_t(m_height);
            m_imageOutput = false;
        } else {
            // A 642-byte header; the frame ends before the image's last pixel.
            m_imageAt = kLineBytes + kQA103HeaderBytes;
            // The frame holds as many 2-byte counts as fit between the end of the header and the
            // end of the last line.
            m_pixelsSent = (m_lines * kLineBytes - m_imageAt) / 2;
        }
    }
    m_frameBytes.assign(m_lines * kLineBytes, 0);
    // An odd-length packet, not a whole line, sent after a garbage line.
    m_odd.assign(333, 0x5A);
}

Ieee1394CameraEmulator::~Ieee1394CameraEmulator()
{
    isoStopped();
}

core::Status Ieee1394CameraEmulator::isoStarted(const IsoParameters &parameters)
{
    if (!isPlugged())
        return core::Status::failure("the camera was disconnected");
    m_parameters = parameters;
    // A thread of an earlier reception (or one that ended at an unplug) goes first.
    isoStopped();
    if (m_running) {
        {
            std::lock_guard lock(m_runMutex);
            m_stop = false;
        }
        m_thread = std::thread([this] { run(); });
    }
    return {};
}

void Ieee1394CameraEmulator::isoStopped()
{
    {
        std::lock_guard lock(m_runMutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The join is skipped on the emulator's own thread, because a thread cannot join itself.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

core::Status Ieee1394CameraEmulator::receiveQuadlet(std::uint64_t address, std::uint32_t value)
{
    if (address != Ieee1394Link::kCommandAddress)
        return core::Status::failure("the camera has no register at 0x" +
                                     QString::number(address, 16).toStdString());
    std::lock_guard lock(m_stateMutex);
    switch (value) {
    // Only known commands are recorded. Command 2 turns on image output, which a QA101 starts
    // without, so its earlier frames carry only the shutter level.
    case 2:
        m_imageOutput = true;
        m_scene.calibrate();
        break;
    case 3: m_halfContrast = !m_halfContrast; break;
    case 4: m_scene.calibrate(); break;
    case 6: m_scene.focusLevel(1); break;
    case 7: m_scene.focusLevel(-1); break;
    default: return core::Status::failure("the camera does not know command " + std::to_string(value));
    }
    m_commands.push_back(value);
    return {};
}

std::vector<std::uint32_t> Ieee1394CameraEmulator::commands() const
{
    std::lock_guard lock(m_stateMutex);
    return m_commands;
}

void Ieee1394CameraEmulator::injectFault(Ieee1394Fault fault, int count)
{
    std::lock_guard lock(m_stateMutex);
    // Counts add up, and a negative count adds nothing.
    m_faults[fault] += std::max(count, 0);
}

int Ieee1394CameraEmulator::expectedCount(std::int64_t frame, int x, int y) const
{
    const int offset = m_scene.offset();
    if (!m_imageOutput)
        return kShutterLevel + offset;
    const int count = m_scene.count(frame, x, y);
    if (!m_halfContrast)
        return count;
    // Half contrast halves the distance from the shutter level. With offset 0, a count of 5000
    // becomes 3000 + 2000/2 = 4000, clamped to 0..kMaxCount.
    return std::clamp(kShutterLevel + (count - offset - kShutterLevel) / 2 + offset, 0,
                      EmulatorScene::kMaxCount);
}

void Ieee1394CameraEmulator::putCount(std::size_t at, int count)
{
    // QA102 sends its counts shifted left by 2, QA103 and QB201 with 8192 added; QA101 as they are.
    const int sent = m_model == "QA102" ? count << 2 : m_model == "QA101" ? count : count + 8192;
    putBigEndian16(m_frameBytes.data() + at, std::uint16_t(sent));
}

void Ieee1394CameraEmulator::buildFrame(std::int64_t frame)
{
    // The frame is cleared each time, so no field of the previous frame survives.
    std::fill(m_frameBytes.begin(), m_frameBytes.end(), 0);
    std::memcpy(m_frameBytes.data(), kMarkerLine, sizeof kMarkerLine);
    const auto number = std::uint32_t(frame);
    if (m_model == "QA103" || m_model == "QB201") {
        std::uint8_t *header = m_frameBytes.data() + kLineBytes;
        header[0] = 0xAB;
        header[1] = 0xCD;
        putBigEndian32(header + 2, number);
        putBigEndian16(header + 6, std::uint16_t(m_scene.offset()));
        putBigEndian16(header + 8, std::uint16_t(emulatorGainConstant(m_model)));
    } else if (m_model == "QA101") {
        // QA101 carries the frame number in the first bytes of its last line.
        putBigEndian32(m_frameBytes.data() + (m_lines - 1) * kLineBytes, number);
    }
    for (std::size_t i = 0; i < m_pixelsSent; ++i) {
        // With a width of 320, pixel 650 lands at x 10, y 2.
        const int x = int(i % std::size_t(m_width));
        const int y = int(i / std::size_t(m_width));
        putCount(m_imageAt + 2 * i, expectedCount(frame, x, y));
    }
}

bool Ieee1394CameraEmulator::sendOne()
{
    // This serializes sendOne between the background thread and sendFrames, because both share
    // m_frameBytes and m_frame.
    std::lock_guard sending(m_sendMutex);
    bool garbage = false, truncated = false, badMarker = false;
    {
        std::lock_guard lock(m_stateMutex);
        const auto take = [this](Ieee1394Fault fault) {
            auto found = m_faults.find(fault);
            if (found == m_faults.end() || found->second == 0)
                return false;
            --found->second;
            return true;
        };
        // Each kind of fault gives up one count per frame, and several kinds can hit the same
        // frame.
        garbage = take(Ieee1394Fault::Garbage);
        truncated = take(Ieee1394Fault::Truncated);
        badMarker = take(Ieee1394Fault::BadMarker);
    }
    const std::int64_t frame = m_frame;
    buildFrame(frame);
    if (garbage) {
        std::uint8_t line[kLineBytes];
        for (std::size_t i = 0; i < kLineBytes; ++i)
            line[i] = std::uint8_t(emulatorHash(std::uint32_t(frame * 1000 + std::int64_t(i))));
        line[0] = 0x12; // never a marker line
        if (!deliverPacket(line) || !deliverPacket(m_odd))
            return false;
    }
    if (badMarker)
        m_frameBytes[3] = 0x01;
    // A truncated frame sends only the first half of its lines, for example 121 of 242, and the
    // frame counter still advances.
    const std::size_t lines = truncated ? m_lines / 2 : m_lines;
    for (std::size_t l = 0; l < lines; ++l) {
        // A failed delivery ends the frame without advancing m_frame, so the next frame reuses its
        // number.
        if (!deliverPacket({m_frameBytes.data() + l * kLineBytes, kLineBytes}))
            return false;
    }
    ++m_frame;
    return true;
}

int Ieee1394CameraEmulator::sendFrames(int n)
{
    int sent = 0;
    // Sending stops early on a stall, an unplug or a failed delivery, and the return value counts
    // only whole frames.
    for (int i = 0; i < n && !m_stalled && isPlugged(); ++i) {
        if (!sendOne())
            break;
        ++sent;
    }
    return sent;
}

void Ieee1394CameraEmulator::run()
{
    // The rate has a floor of 0.1 frames per second, so the period is at most 10 s. At 25 frames
    // per second it is 40000 µs.
    const auto period = std::chrono::microseconds(std::int64_t(1e6 / std::max(m_pace.framesPerSecond, 0.1)));
    for (;;) {
        // With a custom wait, a stop is noticed only after that wait returns.
        if (m_pace.wait) {
            m_pace.wait(period);
        } else {
            std::unique_lock lock(m_runMutex);
            m_wake.wait_for(lock, period, [this] { return m_stop; });
        }
        {
            std::lock_guard lock(m_runMutex);
            if (m_stop)
                return;
        }
        if (!isPlugged())
            return;
        // While stalled, the frame counter keeps running, so the numbers skip ahead once sending
        // resumes.
        if (m_stalled)
            ++m_frame;
        else
            sendOne();
    }
}

std::shared_ptr<Ieee1394CameraEmulator> Ieee1394Emulators::operator[](const QString &model) const
{
    const auto found = byModel.find(model);
    // An unknown model gives nullptr.
    return found == byModel.end() ? nullptr : found->second;
}

Ieee1394Emulators registerIeee1394Emulators(LinkFactory &factory, bool running, EmulatorPace pace)
{
    Ieee1394Emulators emulators;
    for (std::string_view code : {"QA102", "QA103", "QB201", "QA101"}) {
        auto emulator = std::make_shared<Ieee1394CameraEmulator>(code, running, pace);
        const QString model = QString::fromLatin1(code.data(), qsizetype(code.size()));
        emulators.byModel[model] = emulator;
        EmulatorLinks links;
        links.ieee1394 = [emulator](const LinkRequest &) -> std::unique_ptr<Ieee1394Link> {
            return std::make_unique<Loop1394Link>(emulator);
        };
        factory.registerEmulator(model, std::move(links));
    }
    return emulators;
}

} // namespace tv::video

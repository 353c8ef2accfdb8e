/*
 * Emulates USB thermal cameras of several model families for the link layer. Each emulator keeps a
 * byte queue that commands fill and data reads drain. receiveCommand records and applies a command
 * under the mutex; the open command queues the answer and starts streaming. After that, fillRead
 * paces frames at the configured rate, builds each with buildChunk and buildFrame, and copies it
 * out in pieces. Injected faults are counted per kind and spent as frames are built, prefixing
 * noise, truncating a frame or flipping a marker bit. registerUsbEmulators creates an emulator per
 * model code and registers a link factory for each.
 */
#include "thermavist/video/usbemulators.h"

#include "thermavist/video/serialcommands.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace tv::video {

namespace {

// Fixed byte patterns: the start pattern opens every non-RV8 frame, the end pattern fills the last
// bytes of an r8_usb frame, and the line pattern opens an RV8 frame.
constexpr std::uint8_t kStartMarker[] = {0x00, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x7F};
constexpr std::uint8_t kEndMarker[] = {0x7F, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0x00};
constexpr std::uint8_t kLineMarker[] = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
// Size of each OK answer block written by queueAnswer.
constexpr std::size_t kAnswerBytes = 512;
// Table the r8_usb models send after the first answer: 5 * 0x6000 = 30720 bytes, that is 15360
// little-endian 16-bit values.
constexpr std::size_t kTableBytes = 5 * 0x6000;

const std::string kDisconnected = "the camera was disconnected";

// Least significant byte first, e.g. 0x01020304 is written as 04 03 02 01.
void putLittle32(std::uint8_t *at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(value >> (8 * i));
}

// True only when length and contents both match; a longer block that merely starts with the known
// bytes does not count.
bool isBlock(std::span<const std::uint8_t> block, std::span<const std::uint8_t> known)
{
    return block.size() == known.size() && std::equal(block.begin(), block.end(), known.begin());
}

} // namespace

// Sets each family's layout: m_headerAt is where the frame number and gain go, m_imageAt where the
// pixel counts start, and frame the whole frame length. R8 and S3 leave width and height at their
// initial values.
UsbCameraEmulator::UsbCameraEmulator(std::string_view modelCode, UsbEmulatorPace pace, int readTimeoutMs)
    : m_model(modelCode), m_scene(1, 1), m_pace(std::move(pace)), m_readTimeoutMs(readTimeoutMs)
{
    std::size_t frame = 40960;
    if (m_model == "R8" || m_model == "S3") {
        m_r8usb = true;
        m_headerAt = 512;
        m_imageAt = 2048;
        m_garbageBytes = 3 * 512;
    } else if (m_model == "D9") {
        m_r8usb = true;
        m_width = 384;
        m_height = 288;
        frame = 229376;
        m_headerAt = 512;
        m_imageAt = 3584;
        // More than the 4096 bytes the D9 leaves behind every frame anyway.
        m_garbageBytes = 16 * 512;
    } else if (m_model == "RV8") {
        m_rv8 = true;
        m_width = 384;
        m_height = 288;
        frame = 223232;
        m_headerAt = 1024;
        m_imageAt = 2048;
        m_garbageBytes = 2 * 1024;
    } else if (m_model == "QA105") {
        m_qa = true;
        m_width = 384;
        m_height = 288;
        frame = 222976;
        m_imageAt = 768;
        m_modelBytes = {0x01, 0x05};
        m_garbageBytes = 1000;
    } else {
        // QA104, and what a wrong code gets.
        m_qa = true;
        m_width = 320;
        m_height = 240;
        frame = 154240;
        m_imageAt = 640;
        m_modelBytes = {0x01, 0x04};
        m_garbageBytes = 1000;
    }
    // Half a frame, kept on the family's step (512, 1024, or even for the QA).
    m_truncatedBytes = frame / 2 / 1024 * 1024;
    m_scene = EmulatorScene(m_width, m_height);
    m_frameBytes.assign(frame, 0);
    // The queue must hold the larger of the longest chunk and the r8_usb answer. The longest chunk
    // is unaligned noise plus a whole frame; the answer is two 512-byte OK blocks around the
    // table. For R8: max(1536 + 100 + 40960, 1024 + 30720) = 42596.
    m_out.assign(std::max(m_garbageBytes + 100 + frame, 2 * kAnswerBytes + (m_r8usb ? kTableBytes : 0)), 0);
}

UsbCameraEmulator::~UsbCameraEmulator() = default;

// Uses the pace's clock when one is supplied, so pacing can run on a controlled time source.
std::chrono::steady_clock::time_point UsbCameraEmulator::now() const
{
    return m_pace.now ? m_pace.now() : std::chrono::steady_clock::now();
}

// E.g. i = 10 gives 10 / 8 + (10 % 8) * 3 = 1 + 6 = 7.
std::uint16_t UsbCameraEmulator::tableValue(std::size_t i)
{
    // Rising like a temperature table, in 0.1 degrees from -27.3.
    return std::uint16_t(i / 8 + (i % 8) * 3);
}

void UsbCameraEmulator::linkOpened()
{
    std::lock_guard lock(m_mutex);
    m_linkOpen = true;
}

// Drops streaming and any unread output, then wakes a waiting fillRead, which sees the closed link
// and fails with the no-answer message.
void UsbCameraEmulator::linkClosed()
{
    {
        std::lock_guard lock(m_mutex);
        m_linkOpen = false;
        m_streaming = false;
        m_outSize = m_outAt = 0;
    }
    m_wake.notify_all();
}

void UsbCameraEmulator::unplugged()
{
    {
        std::lock_guard lock(m_mutex);
    }
    m_wake.notify_all();
}

// Counts add up over calls; a negative count adds nothing.
void UsbCameraEmulator::injectFault(UsbFault fault, int count)
{
    std::lock_guard lock(m_mutex);
    m_faults[std::size_t(fault)] += std::max(count, 0);
}

// Wakes readers so a read waiting on the stall goes on once it is cleared.
void UsbCameraEmulator::setStalled(bool stalled)
{
    {
        std::lock_guard lock(m_mutex);
        m_stalled = stalled;
    }
    m_wake.notify_all();
}

void UsbCameraEmulator::setInvertedData(bool inverted)
{
    std::lock_guard lock(m_mutex);
    m_inverted = inverted;
}

std::int64_t UsbCameraEmulator::frameNumber() const
{
    std::lock_guard lock(m_mutex);
    return m_frame;
}

bool UsbCameraEmulator::streaming() const
{
    std::lock_guard lock(m_mutex);
    return m_streaming;
}

std::vector<QByteArray> UsbCameraEmulator::commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

// The scene's count for a pixel, mirrored against kMaxCount when a QA model sends inverted data;
// buildFrame writes exactly this value.
int UsbCameraEmulator::expectedCount(std::int64_t frame, int x, int y) const
{
    const int count = m_scene.count(frame, x, y);
    return m_qa && m_inverted ? kMaxCount - count : count;
}

// Keeps the raw block for commands() and applies it under the mutex. It notifies only after
// unlocking, so a blocked fillRead rechecks its state. Always reports success.
core::Status UsbCameraEmulator::receiveCommand(std::span<const std::uint8_t> block)
{
    {
        std::lock_guard lock(m_mutex);
        m_commands.emplace_back(reinterpret_cast<const char *>(block.data()), qsizetype(block.size()));
        applyCommand(block);
    }
    m_wake.notify_all();
    return {};
}

// The two-byte open block works for every family: it queues the answer and restarts streaming and
// frame pacing from now. QA models then know only the focus, calibrate and continue blocks, each
// setting the code buildFrame writes into byte 37. The others take 0x09 0x29 plus two bytes
// selecting stop, a focus direction, focus stop or calibrate; anything else is ignored.
void UsbCameraEmulator::applyCommand(std::span<const std::uint8_t> block)
{
    static constexpr std::uint8_t kOpen[] = {0x08, 0x10};
    if (isBlock(block, kOpen)) {
        queueAnswer();
        m_streaming = true;
        m_start = now();
        m_pacedFrames = 0;
        m_paced = false;
        return;
    }
    if (m_qa) {
        if (isBlock(block, kFocusOneWayBlock) || isBlock(block, kFocusOtherWayBlock) ||
            isBlock(block, kFocusStopBlock)) {
            // m_motor is 1, -1 or 0; buildChunk moves the scene focus one step in that direction
            // before each frame.
            m_motor = isBlock(block, kFocusOneWayBlock) ? 1 : isBlock(block, kFocusOtherWayBlock) ? -1 : 0;
            m_answerCode = 0x42;
        } else if (isBlock(block, kCalibrateBlock)) {
            m_scene.calibrate();
            m_answerCode = 0x41;
        } else if (isBlock(block, kContinueBlock)) {
            m_answerCode = 0x44;
        }
        return;
    }
    if (block.size() < 4 || block[0] != 0x09 || block[1] != 0x29)
        return;
    const int a = block[2];
    const int b = block[3];
    if (a == 0x01 && b == 0x02) {
        // The stop block: the rest of the frame is not sent.
        m_streaming = false;
        m_outSize = m_outAt = 0;
    } else if (a == 0x00 && b == 0x03) {
        m_motor = 1;
    } else if (a == 0x00 && b == 0x04) {
        m_motor = -1;
    } else if (a == 0x01 && b == 0x08) {
        m_motor = 0;
    } else if (a == 0x00 && b == 0x01) {
        m_scene.calibrate();
    }
}

// Writes from the start of m_out, replacing anything not yet read. The r8_usb family queues 512 +
// 30720 + 512 = 31744 bytes; the others queue 512.
void UsbCameraEmulator::queueAnswer()
{
    // "OK" in a 512-byte answer; the r8_usb cameras follow with their table and another "OK".
    std::size_t at = 0;
    const auto ok = [&] {
        std::fill_n(m_out.begin() + std::ptrdiff_t(at), kAnswerBytes, std::uint8_t(0));
        m_out[at] = 'O';
        m_out[at + 1] = 'K';
        at += kAnswerBytes;
    };
    ok();
    if (m_r8usb) {
        for (std::size_t i = 0; i < kTableBytes / 2; ++i) {
            const std::uint16_t v = tableValue(i);
            m_out[at + 2 * i] = std::uint8_t(v);
            m_out[at + 2 * i + 1] = std::uint8_t(v >> 8);
        }
        at += kTableBytes;
        ok();
    }
    m_outAt = 0;
    m_outSize = at;
}

// Stores a count little-endian at a byte offset of m_frameBytes; only its low 16 bits are kept.
void UsbCameraEmulator::putCount(std::size_t at, int count)
{
    m_frameBytes[at] = std::uint8_t(count);
    m_frameBytes[at + 1] = std::uint8_t(count >> 8);
}

// Starts from zeros each time, so nothing of an earlier frame or a BadMarker flip remains. Pixel
// counts follow row by row from m_imageAt, two bytes each: a QA104 frame holds 640 + 320 * 240 * 2
// = 154240 bytes, exactly its length.
void UsbCameraEmulator::buildFrame(std::int64_t frame)
{
    std::fill(m_frameBytes.begin(), m_frameBytes.end(), std::uint8_t(0));
    std::uint8_t *f = m_frameBytes.data();
    // RV8 layout: the line pattern, then at m_headerAt two fixed bytes, the frame number and the
    // gain constant.
    if (m_rv8) {
        std::memcpy(f, kLineMarker, sizeof kLineMarker);
        f[m_headerAt] = 0xAB;
        f[m_headerAt + 1] = 0xCD;
        putLittle32(f + m_headerAt + 2, std::uint32_t(frame));
        putCount(m_headerAt + 6, emulatorGainConstant(m_model));
    } else {
        std::memcpy(f, kStartMarker, sizeof kStartMarker);
        if (m_r8usb) {
            putLittle32(f + m_headerAt, std::uint32_t(frame));
            putCount(m_headerAt + 4, emulatorGainConstant(m_model));
            std::memcpy(f + m_frameBytes.size() - sizeof kEndMarker, kEndMarker, sizeof kEndMarker);
        } else {
            // QA inverted data is flagged in bytes 10 and 11; expectedCount mirrors the counts to
            // match.
            if (m_inverted) {
                f[10] = 0x3C;
                f[11] = 0x75;
            }
            putLittle32(f + 12, std::uint32_t(frame));
            f[32] = 0xFF;
            f[33] = 0x7F;
            f[34] = m_modelBytes[0];
            f[35] = m_modelBytes[1];
            f[36] = 0x00;
            f[37] = std::uint8_t(m_answerCode);
        }
    }
    std::size_t at = m_imageAt;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x, at += 2)
            putCount(at, expectedCount(frame, x, y));
    }
}

// Builds the given frame number without advancing the stream or spending faults, giving the bytes
// a reader should see for it.
std::vector<std::uint8_t> UsbCameraEmulator::frameAt(std::int64_t frame)
{
    std::lock_guard lock(m_mutex);
    buildFrame(frame);
    return m_frameBytes;
}

// Called from fillRead under the mutex once the queue is empty. It uses the current m_frame and
// then advances it, and replaces the whole queue with the new chunk.
void UsbCameraEmulator::buildChunk()
{
    if (m_motor != 0)
        m_scene.focusStep(m_motor);
    const std::int64_t frame = m_frame++;
    buildFrame(frame);
    std::size_t at = 0;
    std::size_t noise = 0;
    // Garbage takes precedence, so at most one of the two noise kinds is spent per chunk; the
    // unaligned kind shifts the frame by another 100 bytes.
    if (m_faults[std::size_t(UsbFault::Garbage)] > 0) {
        --m_faults[std::size_t(UsbFault::Garbage)];
        noise = m_garbageBytes;
    } else if (m_faults[std::size_t(UsbFault::UnalignedGarbage)] > 0) {
        --m_faults[std::size_t(UsbFault::UnalignedGarbage)];
        noise = m_garbageBytes + 100;
    }
    // High bits set: the noise can never hold a marker.
    for (; at < noise; ++at)
        m_out[at] = std::uint8_t(0x80 | emulatorHash(std::uint32_t(frame * 7919 + std::int64_t(at))));
    std::size_t length = m_frameBytes.size();
    // A truncated chunk holds only the first m_truncatedBytes of the frame; the rest is never
    // queued.
    if (m_faults[std::size_t(UsbFault::Truncated)] > 0) {
        --m_faults[std::size_t(UsbFault::Truncated)];
        length = m_truncatedBytes;
    }
    // The flip comes after buildFrame, so only this chunk carries it. r8_usb models get it in the
    // first byte of the end pattern; the others in byte 2 of the frame.
    if (m_faults[std::size_t(UsbFault::BadMarker)] > 0) {
        --m_faults[std::size_t(UsbFault::BadMarker)];
        if (m_r8usb)
            m_frameBytes[m_frameBytes.size() - sizeof kEndMarker] ^= 0x01;
        else
            m_frameBytes[2] ^= 0x02;
    }
    // The frame follows the noise directly, inside the room the constructor reserved.
    std::memcpy(m_out.data() + at, m_frameBytes.data(), length);
    m_outAt = 0;
    m_outSize = at + length;
}

// Returns once the buffer is full, or once the stream stops or stalls after some bytes were
// copied, or on an error. Queued bytes are drained first. With nothing queued and no stream, it
// waits up to the read timeout for a wake. While streaming, each frame takes two passes: the first
// waits until the frame is due, the second builds it.
core::Result<std::size_t> UsbCameraEmulator::fillRead(std::span<std::uint8_t> buffer)
{
    using R = core::Result<std::size_t>;
    const auto noAnswer = [this] {
        return R::failure("no answer to the data read within " + std::to_string(m_readTimeoutMs) + " ms");
    };
    std::unique_lock lock(m_mutex);
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        if (!isPlugged())
            return R::failure(kDisconnected);
        if (m_outAt < m_outSize) {
            const std::size_t n = std::min(buffer.size() - filled, m_outSize - m_outAt);
            std::memcpy(buffer.data() + filled, m_out.data() + m_outAt, n);
            m_outAt += n;
            filled += n;
            continue;
        }
        // A short read hands over what there is, as a bulk transfer ends with a short packet.
        if (filled > 0 && (!m_streaming || m_stalled))
            break;
        // A timeout or a closed link gives the no-answer failure; any other wake loops to recheck.
        if (!m_streaming || m_stalled) {
            const bool woke = m_wake.wait_for(lock, std::chrono::milliseconds(m_readTimeoutMs), [this] {
                return !isPlugged() || !m_linkOpen || (m_streaming && !m_stalled) || m_outAt < m_outSize;
            });
            if (!isPlugged())
                return R::failure(kDisconnected);
            if (!woke || !m_linkOpen)
                return noAnswer();
            continue;
        }
        if (!m_paced) {
            // The camera's pace: frame n leaves n frame periods after the start;
            // after a stall it goes on at its rate instead of catching up.
            const double fps = std::max(m_pace.framesPerSecond, 0.1);
            const auto period = std::chrono::microseconds(std::int64_t(1e6 / fps));
            const auto now = this->now();
            // More than two periods late, e.g. after a stall: the schedule restarts at now, and
            // its first frame is due at once.
            if (now - (m_start + m_pacedFrames * period) > 2 * period) {
                m_start = now;
                m_pacedFrames = 0;
            }
            const auto due = m_start + m_pacedFrames * period;
            m_paced = true;
            if (due > now) {
                const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(due - now);
                // The mutex is released during the wait so commands and state changes can come in.
                lock.unlock();
                if (m_pace.wait)
                    m_pace.wait(wait);
                else
                    std::this_thread::sleep_for(wait);
                lock.lock();
            }
            continue; // a command may have come meanwhile
        }
        // Second pass: the frame is due, so the count of paced frames moves on, pushing the next
        // due time one period later, and the chunk is built.
        m_paced = false;
        ++m_pacedFrames;
        buildChunk();
    }
    return filled;
}

// nullptr for a model code that was not registered.
std::shared_ptr<UsbCameraEmulator> UsbEmulators::operator[](const QString &model) const
{
    const auto found = byModel.find(model);
    return found == byModel.end() ? nullptr : found->second;
}

// Registers six model codes; the link closures share ownership of their emulators with the
// returned map.
UsbEmulators registerUsbEmulators(LinkFactory &factory, UsbEmulatorPace pace, int readTimeoutMs,
                                  int qa105LinkIndex)
{
    UsbEmulators emulators;
    for (const char *code : {"RV8", "R8", "S3", "D9", "QA104", "QA105"}) {
        auto emulator = std::make_shared<UsbCameraEmulator>(code, pace, readTimeoutMs);
        const QString model = QString::fromLatin1(code);
        emulators.byModel[model] = emulator;
        std::shared_ptr<UsbCameraEmulator> absent;
        if (model == QLatin1String("QA105")) {
            // The other of the two link indices has nothing attached.
            absent = std::make_shared<UsbCameraEmulator>(code, pace, readTimeoutMs);
            absent->unplug();
        }
        EmulatorLinks links;
        links.usb = [emulator, absent,
                     qa105LinkIndex](const LinkRequest &request) -> std::unique_ptr<UsbLink> {
            // The link name falls back to the model code when the request gives none.
            const QString name = request.linkName.isEmpty() ? request.modelCode : request.linkName;
            // For QA105 only the link index equal to qa105LinkIndex reaches the working emulator;
            // any other index gets the unplugged one.
            if (absent && request.linkIndex != qa105LinkIndex)
                return std::make_unique<LoopUsbLink>(absent, name);
            return std::make_unique<LoopUsbLink>(emulator, name);
        };
        factory.registerEmulator(model, std::move(links));
    }
    return emulators;
}

} // namespace tv::video

#pragma once

// Emulated USB cameras (RV8, R8, S3, D9, QA104, QA105): the device side of a
// loop link that answers the start block "08 10" with "OK" (the r8_usb
// cameras then send their temperature table and another "OK") and streams
// the camera's exact frames of the moving emulator scene at its pace.
//
// Frames, as the cameras send them (counts little-endian, row by row):
//   R8, S3  40960 bytes: start marker, at 512 the header (frame number, 32 bits),
//           at 2048 the 160 x 120 image, the end marker in the last ten bytes
//   D9      229376 bytes: the same with the header at 512 and the 384 x 288 image at 3584
//   RV8     223232 bytes: FF FF 00 00 FF FF 00 00, at 1024 the header (AB CD, then
//           the frame number), at 2048 the 384 x 288 image
//   QA104   154240 bytes: a marker row of 640 bytes, then the 320 x 240 image
//   QA105   222976 bytes: a marker row of 768 bytes, the 384 x 288 image, 1024 zero bytes
// The QA marker row: the marker, 3C 75 at 10 in the inverted-data mode (the
// counts are then sent as 16383 - count), the frame number at 12, and at 32 the
// answer FF 7F, the model bytes (01 04 or 01 05), 00 and the answer code of the
// newest command (42 focus blocks, 41 "K01", 44 "D00"; 00 before any).
//
// Commands: r8_usb and RV8 "09 29 a b [c d]": 00 03 focus first direction
// (sharper each frame while it runs), 00 04 the second (wider), 01 08 stop,
// 00 01 calibrate (the offset goes to 0), 00 05 .. control (kept only);
// "09 29 01 02" stops the stream. QA: "F02" sharper, "F01" wider, "K00" stop,
// "K01" calibrate, "D00" continue. Anything else is kept and ignored.

#include "thermavist/video/emulatorscene.h"
#include "thermavist/video/linkfactory.h"
#include "thermavist/video/looplinks.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tv::video {

// How a USB emulator keeps its camera's pace. Tests pass a wait that returns
// at once, or a clock of their own that the wait moves on.
struct UsbEmulatorPace {
    double framesPerSecond = 25.0;
    std::function<void(std::chrono::microseconds)> wait;        // empty: sleep for real
    std::function<std::chrono::steady_clock::time_point()> now; // empty: the steady clock
};

// What an emulator can be told to do wrong, each for the next frame(s).
enum class UsbFault {
    Garbage,   // noise before the frame (whole steps of 512 or 1024 bytes where frames lie on steps)
    Truncated, // the frame stops after half its bytes
    BadMarker, // the end marker is wrong (RV8, QA: the start marker, they have no end marker)
    // Noise 100 bytes longer than Garbage: off the 512- or 1024-byte steps, as
    // when part of a packet is lost.
    UnalignedGarbage,
};

class UsbCameraEmulator final : public UsbDeviceSide {
public:
    static constexpr int kMaxCount = EmulatorScene::kMaxCount;

    // modelCode is "RV8", "R8", "S3", "D9", "QA104" or "QA105". A read with
    // nothing to send (stalled, not started) fails after readTimeoutMs, as the
    // driver's time-out does.
    explicit UsbCameraEmulator(std::string_view modelCode, UsbEmulatorPace pace = {},
                               int readTimeoutMs = 1000);
    ~UsbCameraEmulator() override;
    UsbCameraEmulator(const UsbCameraEmulator &) = delete;
    UsbCameraEmulator &operator=(const UsbCameraEmulator &) = delete;

    void linkOpened() override;
    void linkClosed() override;
    core::Status receiveCommand(std::span<const std::uint8_t> block) override;
    core::Result<std::size_t> fillRead(std::span<std::uint8_t> buffer) override;

    // The next `count` frames carry the fault.
    void injectFault(UsbFault fault, int count = 1);
    // A stalled camera sends nothing; afterwards it goes on with its next frame at its rate.
    void setStalled(bool stalled);
    // QA104/QA105: the marker rows announce the inverted-data mode.
    void setInvertedData(bool inverted);

    // The count sent for pixel (x, y) of frame `frame` in the camera's current
    // state; exact (without noise) where x and y are multiples of 8.
    int expectedCount(std::int64_t frame, int x, int y) const;
    // Value i of the temperature table the r8_usb cameras send.
    static std::uint16_t tableValue(std::size_t i);

    std::string_view modelCode() const { return m_model; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    std::size_t frameBytes() const { return m_frameBytes.size(); }
    // Frames begun so far (the number of the next frame).
    std::int64_t frameNumber() const;
    bool streaming() const;
    int offset() const { return m_scene.offset(); }
    int blur() const { return m_scene.blur(); }
    void setBlur(int blur) { m_scene.setBlur(blur); }
    std::vector<QByteArray> commands() const;
    // The whole frame `frame` as the camera would send it now (for benchmarks).
    std::vector<std::uint8_t> frameAt(std::int64_t frame);

protected:
    void unplugged() override;

private:
    // Builds the next chunk (noise, then the frame or its faulty form) into m_out.
    void buildChunk();
    void buildFrame(std::int64_t frame);
    void putCount(std::size_t at, int count);
    void applyCommand(std::span<const std::uint8_t> block);
    void queueAnswer();
    std::chrono::steady_clock::time_point now() const;

    std::string m_model;
    bool m_r8usb = false;
    bool m_rv8 = false;
    bool m_qa = false;
    int m_width = 160;
    int m_height = 120;
    std::size_t m_imageAt = 0;
    std::size_t m_headerAt = 0;
    std::size_t m_garbageBytes = 0;
    std::size_t m_truncatedBytes = 0;
    std::array<std::uint8_t, 2> m_modelBytes{};
    std::vector<std::uint8_t> m_frameBytes;
    std::vector<std::uint8_t> m_out; // the chunk being sent: an answer, or noise and a frame
    std::size_t m_outAt = 0;
    std::size_t m_outSize = 0;
    EmulatorScene m_scene;
    UsbEmulatorPace m_pace;
    int m_readTimeoutMs = 1000;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<QByteArray> m_commands;
    std::array<int, 4> m_faults{};
    bool m_stalled = false;
    std::atomic<bool> m_inverted = false;
    bool m_streaming = false;
    bool m_linkOpen = false;
    int m_motor = 0;      // focus motor: +1 sharper, -1 wider each frame
    int m_answerCode = 0; // of the newest QA command
    std::int64_t m_frame = 0;
    std::int64_t m_pacedFrames = 0;
    bool m_paced = false; // the next frame's time has come
    std::chrono::steady_clock::time_point m_start;
};

// The emulators registered for the six models, to drive them from outside.
struct UsbEmulators {
    std::map<QString, std::shared_ptr<UsbCameraEmulator>> byModel;
    std::shared_ptr<UsbCameraEmulator> operator[](const QString &model) const;
};

// Registers an emulator for RV8, R8, S3, D9, QA104 and QA105. The QA105 is on
// link index qa105LinkIndex (1 or 2); its other index has no camera.
UsbEmulators registerUsbEmulators(LinkFactory &factory, UsbEmulatorPace pace = {}, int readTimeoutMs = 1000,
                                  int qa105LinkIndex = 1);

} // namespace tv::video

#pragma once

// Emulated IEEE 1394 cameras (QA102, QA103, QB201, QA101): the device side of
// a loop link that sends the camera's exact isochronous byte stream, a marker
// line and the image as 640-byte packets, and answers its control quadlets.
// Counts go out big-endian: QA102's shifted left by 2, QA103's and QB201's
// plus 8192, QA101's as they are. A QA103 or QB201 frame begins with a 642-byte
// header (AB CD, the frame number, the offset) and so ends before the image's
// last pixel; a QA101 frame ends with a line of camera data (the frame number).
//
// Commands (quadlet 00 00 00 c at Ieee1394Link::kCommandAddress):
//   2  start of image output (a QA101 sends a flat shutter picture until it
//      comes) and an offset correction: the calibration offset is removed
//   3  measuring range: toggles between full and half contrast (around 3000 counts)
//   4  calibrate: the calibration offset is removed
//   6  focus one step nearer: the scene's edges get sharper
//   7  focus one step farther: the edges get wider
// Any other code or address is refused.

#include "thermavist/video/emulatorscene.h"
#include "thermavist/video/linkfactory.h"
#include "thermavist/video/looplinks.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace tv::video {

// How an emulator keeps its camera's pace: the rate and the wait between
// frames. Tests pass a wait that returns at once.
struct EmulatorPace {
    double framesPerSecond = 25.0;
    std::function<void(std::chrono::microseconds)> wait; // empty: sleep for real
};

// What an emulator can be told to do wrong.
enum class Ieee1394Fault {
    Garbage,   // before the next frame: a line of noise and a packet of an odd size
    Truncated, // the next frame stops after half its lines
    BadMarker, // the next frame's marker line has one wrong byte
};

class Ieee1394CameraEmulator final : public Ieee1394DeviceSide {
public:
    static constexpr std::size_t kLineBytes = 640;

    // modelCode is "QA102", "QA103", "QB201" or "QA101". With `running` the
    // camera sends frames at its pace while reception runs; without, only
    // sendFrames sends.
    Ieee1394CameraEmulator(std::string_view modelCode, bool running, EmulatorPace pace = {});
    ~Ieee1394CameraEmulator() override;
    Ieee1394CameraEmulator(const Ieee1394CameraEmulator &) = delete;
    Ieee1394CameraEmulator &operator=(const Ieee1394CameraEmulator &) = delete;

    core::Status isoStarted(const IsoParameters &parameters) override;
    void isoStopped() override;
    core::Status receiveQuadlet(std::uint64_t address, std::uint32_t value) override;

    // Sends n frames on the calling thread; the frames actually sent (none
    // while stalled, unplugged or not receiving).
    int sendFrames(int n);
    // The next `count` frames carry the fault.
    void injectFault(Ieee1394Fault fault, int count = 1);
    // A stalled camera sends nothing; its frame clock keeps running.
    void setStalled(bool stalled) { m_stalled = stalled; }

    // The count the camera sends for pixel (x, y) of frame `frame` in its current state.
    int expectedCount(std::int64_t frame, int x, int y) const;
    // Frames begun so far (the number of the next frame).
    std::int64_t frameNumber() const { return m_frame; }
    int offset() const { return m_scene.offset(); }
    int blur() const { return m_scene.blur(); }
    bool halfContrast() const { return m_halfContrast; }
    bool imageOutput() const { return m_imageOutput; }
    std::vector<std::uint32_t> commands() const;
    const IsoParameters &isoParameters() const { return m_parameters; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    void run();
    // Sends one frame (or its fault); false when nothing received it.
    bool sendOne();
    void buildFrame(std::int64_t frame);
    void putCount(std::size_t at, int count);

    std::string_view m_model;
    int m_width = 320;
    int m_height = 240;
    std::size_t m_lines = 0;      // packets of a frame, the marker line included
    std::size_t m_imageAt = 0;    // where the image begins after the marker line
    std::size_t m_pixelsSent = 0; // pixels the frame carries
    std::vector<std::uint8_t> m_frameBytes;
    std::vector<std::uint8_t> m_odd;
    bool m_running = false;
    EmulatorPace m_pace;
    IsoParameters m_parameters;

    // Guards the state the commands change and the fault counters.
    mutable std::mutex m_stateMutex;
    std::vector<std::uint32_t> m_commands;
    EmulatorScene m_scene;
    std::atomic<bool> m_halfContrast = false;
    std::atomic<bool> m_imageOutput = true;
    std::map<Ieee1394Fault, int> m_faults;
    std::atomic<bool> m_stalled = false;
    std::atomic<std::int64_t> m_frame = 0;

    std::mutex m_sendMutex; // one sender at a time
    std::thread m_thread;
    std::mutex m_runMutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};

// The emulators registered for the four models, to drive them from outside.
struct Ieee1394Emulators {
    std::map<QString, std::shared_ptr<Ieee1394CameraEmulator>> byModel;
    std::shared_ptr<Ieee1394CameraEmulator> operator[](const QString &model) const;
};

// Registers an emulator for QA102, QA103, QB201 and QA101; every link the
// factory makes for one of them reaches the same emulated camera.
Ieee1394Emulators registerIeee1394Emulators(LinkFactory &factory, bool running = true,
                                            EmulatorPace pace = {});

} // namespace tv::video

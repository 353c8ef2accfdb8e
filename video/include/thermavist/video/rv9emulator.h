#pragma once

// The emulated network camera RV9: the UDP peer on port 4950 that answers
// "ss" with its 65536-byte temperature table (datagrams of 51200 and 14336
// bytes) and then sends frames (the layout in rv9backend.h) as 12 datagrams of
// 51200 bytes and one of 2772, until "stop"; and the picture stream, 640 x 480
// grey pictures of the same moving scene. A second "ss" starts over with the
// table. The camera knows no other request.

#include "thermavist/video/emulators1394.h"
#include "thermavist/video/emulatorscene.h"
#include "thermavist/video/linkfactory.h"
#include "thermavist/video/looplinks.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tv::video {

enum class Rv9Fault {
    Garbage,   // before the next frame: a datagram of 777 bytes of noise
    Truncated, // the next frame loses its last six datagrams
    BadMarker, // the next frame's marker has one wrong byte
    Oversized, // before the next frame: a datagram larger than 51200 bytes
};

class Rv9CameraEmulator final : public UdpPeerSide {
public:
    static constexpr std::uint16_t kPort = 4950;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // With `running` the camera sends frames at its pace after "ss"; without,
    // only sendFrames sends (the table always answers "ss" at once).
    explicit Rv9CameraEmulator(bool running, EmulatorPace pace = {10.0, {}});
    ~Rv9CameraEmulator() override;
    Rv9CameraEmulator(const Rv9CameraEmulator &) = delete;
    Rv9CameraEmulator &operator=(const Rv9CameraEmulator &) = delete;

    // Only port 4950 is listened on.
    core::Status linkOpened(const QString &host, std::uint16_t port) override;
    void receiveDatagram(std::span<const std::uint8_t> datagram) override;

    // Sends n frames on the calling thread, waiting while the link's queue is
    // full; the frames sent (none before "ss", after "stop", while stalled or unplugged).
    int sendFrames(int n);
    void injectFault(Rv9Fault fault, int count = 1);
    void setStalled(bool stalled) { m_stalled = stalled; }
    // The cable is pulled: nothing more is sent or answered.
    void unplug();
    void plugIn() { m_plugged = true; }

    // The table value i the camera sends: a rising curve, 1000 + i / 4.
    static std::int16_t tableValue(std::size_t i);
    // The count of pixel (x, y) in frame `frame` (the scene, calibrated: the camera corrects itself).
    int expectedCount(std::int64_t frame, int x, int y) const { return m_scene.count(frame, x, y); }
    bool streaming() const { return m_streaming; }
    std::int64_t frameNumber() const { return m_frame; }
    int startRequests() const { return m_starts; }
    int stopRequests() const { return m_stops; }
    std::vector<QByteArray> unknownRequests() const;
    QString host() const;

private:
    void startStreaming();
    void stopThread();
    void run();
    bool sendOne();
    bool sendWaiting(QByteArrayView datagram);
    void buildFrame(std::int64_t frame);

    bool m_running = false;
    EmulatorPace m_pace;
    EmulatorScene m_scene{kWidth, kHeight};
    std::vector<std::uint8_t> m_frameBytes;
    std::vector<std::uint8_t> m_tableBytes;
    std::atomic<bool> m_streaming = false;
    std::atomic<bool> m_stalled = false;
    std::atomic<bool> m_plugged = true;
    std::atomic<std::int64_t> m_frame = 0;
    std::atomic<int> m_starts = 0;
    std::atomic<int> m_stops = 0;

    mutable std::mutex m_mutex; // faults, unknown requests, host
    std::map<Rv9Fault, int> m_faults;
    std::vector<QByteArray> m_unknown;
    QString m_host;

    std::mutex m_sendMutex; // one sender at a time
    std::thread m_thread;
    std::mutex m_runMutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};

// The camera's picture stream: for an rtsp:// URL endless pictures at the
// pace; for any other URL (a recording) `recordingPictures` pictures, then its end.
class Rv9PictureEmulator final : public StreamPictureSource {
public:
    explicit Rv9PictureEmulator(EmulatorPace pace = {25.0, {}}, int recordingPictures = 12);

    core::Result<QSize> open(const QString &url) override;
    core::Result<bool> nextPicture(std::span<std::uint8_t> rgb) override;
    void close() override;

    // Unplugged: open fails and the next picture fails.
    void unplug() { m_plugged = false; }
    void plugIn() { m_plugged = true; }
    // The grey level of pixel (x, y) in picture n: the scene's count, (count - 3000) / 10 within 0..255.
    std::uint8_t expectedGrey(std::int64_t picture, int x, int y) const;
    QString url() const;
    std::int64_t picturesSent() const { return m_picture; }

private:
    EmulatorPace m_pace;
    EmulatorScene m_scene{Rv9CameraEmulator::kWidth, Rv9CameraEmulator::kHeight};
    int m_recordingPictures = 12;
    std::atomic<bool> m_plugged = true;
    std::atomic<std::int64_t> m_picture = 0;
    bool m_recording = false;
    mutable std::mutex m_mutex;
    QString m_url;
};

struct Rv9Emulator {
    std::shared_ptr<Rv9CameraEmulator> camera;
    std::shared_ptr<Rv9PictureEmulator> pictures;
};

// Registers the RV9 emulator: every UDP and stream link the factory makes for
// "RV9" reaches the same camera.
Rv9Emulator registerRv9Emulator(LinkFactory &factory, bool running = true,
                                EmulatorPace framePace = {10.0, {}}, EmulatorPace picturePace = {25.0, {}});

} // namespace tv::video

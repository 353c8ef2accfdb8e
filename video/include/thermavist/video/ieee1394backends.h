#pragma once

// The back-end of the IEEE 1394 cameras (QA102, QA103, QB201, QA101): each
// isochronous packet is a 640-byte line handed to the shared frame cutter on
// the link's receive thread; control commands are quadlet writes.

#include "thermavist/video/acquisition.h"
#include "thermavist/video/cameraopen.h"
#include "thermavist/video/linkfactory.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace tv::video {

class Ieee1394BackEnd final : public AcquisitionBackEnd {
public:
    // The camera's control commands.
    enum Command : int {
        StartImage = 2, // image output and offset correction: the calibration of F2
        Range = 3,      // the measuring range (QA101's F7)
        Calibrate = 4,
        FocusNearer = 6,
        FocusFarther = 7,
    };

    // Takes its link from the factory at Open, as the model's settings file
    // says (a camera or its emulator); the file's [IEEE1394] Channel (0..63,
    // default 0) is the isochronous channel listened on.
    Ieee1394BackEnd(const CameraModel &model, const LinkFactory &links, QString settingsFile);
    // Uses the given link.
    Ieee1394BackEnd(const CameraModel &model, std::unique_ptr<Ieee1394Link> link);
    ~Ieee1394BackEnd() override;
    Ieee1394BackEnd(const Ieee1394BackEnd &) = delete;
    Ieee1394BackEnd &operator=(const Ieee1394BackEnd &) = delete;

    // Opens the link and starts reception; false with error() saying why.
    bool Open() override;
    // Stops reception and closes the link. Not from inside the device-error handler.
    void Close() override;
    // One focus step per command; stopping has nothing to send.
    bool FocusFirstDirection() override;
    bool FocusSecondDirection() override;
    bool FocusStop() override;

    // One of the commands 2, 3, 4, 6, 7 as the quadlet 00 00 00 c to the command address.
    core::Status sendCommand(int code);
    // Why the last Open or command failed, naming the camera.
    const std::string &error() const { return m_error; }

    // Packets whose size is not a whole number of lines, dropped.
    std::int64_t droppedPackets() const { return m_droppedPackets; }
    // Frames whose next marker line came before all their lines, dropped.
    std::int64_t truncatedFrames() const { return m_truncatedFrames; }
    std::int64_t packetsReceived() const { return m_packets; }

private:
    void onPacket(std::span<const std::uint8_t> payload);
    void onLine(std::span<const std::uint8_t> line);
    void onLinkFailed(const std::string &message);
    std::string named(const std::string &reason) const;

    const LinkFactory *m_links = nullptr;
    QString m_settingsFile;
    std::unique_ptr<Ieee1394Link> m_link;
    bool m_linkFromFactory = false;
    std::size_t m_frameLines = 0; // marker line and image lines of one frame
    std::size_t m_linesSinceMarker = 0;
    std::string m_error;
    std::atomic<std::int64_t> m_droppedPackets = 0;
    std::atomic<std::int64_t> m_truncatedFrames = 0;
    std::atomic<std::int64_t> m_packets = 0;
};

// Whether a model is one of the four this back-end serves.
bool isIeee1394Model(const CameraModel &model);

// The QA101's start-up after Open: command 4, a pause of 50 ms (`pause`
// pumps the window system; empty: sleep), then command 2.
core::Status sendQA101StartUp(Ieee1394BackEnd &backEnd, const std::function<void(int ms)> &pause = {});

// Makes the 1394 back-ends for openCamera, with the settings file of each
// model in appFolder (ending with '/'); nullptr for other models. The factory
// must outlive the back-ends.
BackEndFactory ieee1394BackEndFactory(const LinkFactory &links, QString appFolder);

} // namespace tv::video

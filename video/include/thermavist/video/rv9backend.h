#pragma once

// The network camera RV9: raw frames over UDP (control port 4950), pictures
// over an RTSP stream. Opening a recorded AVI file instead of a camera
// address plays the file's pictures.
//
// An RV9 frame on the UDP stream, 617172 bytes, numbers little-endian:
//   0     the marker 00 00 01 02 04 08 10 20 40 7F, the frame number (u32),
//         zeros up to byte 1024
//   1024  1748 bytes of camera data: width, height (u16 each), the frame
//         number (u32), zeros
//   2772  640 x 480 detector counts (i16), row by row
// A frame is taken when its marker comes again right after it, so a frame
// cut short or with a damaged marker is skipped. The slot keeps the frame from
// byte 1024 on (the image at 1748); the IRV record is 1024 zero bytes and the
// slot (the image at 2772), as the R8 and D9 records are.

#include "thermavist/core/privateprofile.h"
#include "thermavist/video/acquisition.h"
#include "thermavist/video/cameraopen.h"
#include "thermavist/video/linkfactory.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace tv::video {

// Shown when the UDP socket cannot be set up.
inline constexpr const char *kRv9NetworkFailure = "Fail to initial the network protocol!";

struct Rv9Options {
    int receiveTimeoutMs = 200;         // one wait for a datagram; stopping is noticed between waits
    int silenceLimitMs = 5000;          // no datagram for this long: the camera is gone
    int openTimeoutMs = 3000;           // the table must have arrived by then for Open to succeed
    int streamTimeoutMs = 5000;         // longest a picture-stream open or read may block
    int filePicturePeriodMs = 1000 / 6; // a played recording's pictures (6 a second)
    // Waits between a played recording's pictures; empty: sleep for real.
    std::function<void(int ms)> wait;
};

class Rv9BackEnd final : public AcquisitionBackEnd {
public:
    static constexpr std::uint16_t kPort = 4950;
    static constexpr std::size_t kDatagramBytes = 51200;
    static constexpr std::size_t kTableBytes = 65536;
    static constexpr std::size_t kFrameBytes = 617172;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr std::size_t kPictureBytes = std::size_t(kWidth) * kHeight * 3;

    // `source` is a camera address or the path of a recorded AVI file; empty
    // takes the address from the settings file ([RV9] Address).
    Rv9BackEnd(const LinkFactory &links, QString settingsFile, QString source = {}, Rv9Options options = {});
    ~Rv9BackEnd() override;
    Rv9BackEnd(const Rv9BackEnd &) = delete;
    Rv9BackEnd &operator=(const Rv9BackEnd &) = delete;

    // A camera: sends "ss", waits for the table and opens the picture stream;
    // a file: opens its picture stream. False with error() saying why.
    bool Open() override;
    // Sends "stop" to a camera and closes the stream.
    void Close() override;
    // A played file's frames come from the player given to setRecordingPlayer.
    const std::uint8_t *GetFrame() override;
    // The newest picture, 640 x 480, 24-bit RGB, top row first; nullptr before
    // the first one and once a camera's stream has failed.
    const std::uint8_t *GetPicture() override;
    void SetPaused(bool paused) override;
    bool IsLive() const override { return !m_playsFile; }
    int SourceType() const override;

    // The camera's temperature table (32768 values), empty until it arrived.
    std::span<const std::int16_t> table() const;
    std::span<const std::uint8_t> tableBytes() const;
    // Called once, on the receiving thread, with the table as it arrives.
    void setTableHandler(std::function<void(std::span<const std::int16_t>)> handler);

    // A played AVI recording: its IRV part plays in this player (an IrvPlayer
    // on the same file); GetFrame and pausing go to it.
    void setRecordingPlayer(std::unique_ptr<CameraDevice> player);
    bool playsFile() const { return m_playsFile; }

    QString source() const { return m_source; }
    QString streamUrl() const { return m_url; }
    const std::string &error() const { return m_error; }
    std::int64_t datagramsReceived() const { return m_datagrams; }
    std::int64_t picturesReceived() const { return m_pictures; }

private:
    bool openCamera();
    bool openFile();
    bool openStream(const QString &url);
    void receiveLoop();
    void pictureLoop();
    void takeDatagram(std::span<const std::uint8_t> datagram);
    void failed(const std::string &reason);
    void stopThreads();
    void waitFilePeriod();
    std::string named(const std::string &reason) const;

    const LinkFactory &m_links;
    QString m_settingsFile;
    QString m_source;
    Rv9Options m_options;
    bool m_playsFile = false;
    QString m_url;
    std::string m_error;

    std::unique_ptr<UdpLink> m_udp;
    std::unique_ptr<StreamLink> m_stream;
    std::unique_ptr<CameraDevice> m_player;
    std::thread m_receiver;
    std::thread m_pictureThread;
    std::atomic<bool> m_stop = false;

    std::vector<std::uint8_t> m_datagram; // one datagram, sized at open
    std::vector<std::uint8_t> m_tableBytes;
    std::vector<std::int16_t> m_table;
    std::size_t m_tableFill = 0;
    std::function<void(std::span<const std::int16_t>)> m_tableHandler;
    // Open waits here for the table or the receiver's failure.
    std::mutex m_stateMutex;
    std::condition_variable m_stateChanged;
    std::atomic<bool> m_tableReady = false;
    bool m_receiverFailed = false;
    std::string m_receiverError;

    // Pictures: the receiver writes the newest, GetPicture copies it to the shown one.
    std::vector<std::uint8_t> m_pictureNew;
    std::vector<std::uint8_t> m_pictureShown;
    bool m_pictureFresh = false;
    bool m_pictureShownValid = false;
    bool m_pictureLost = false;

    std::atomic<std::int64_t> m_datagrams = 0;
    std::atomic<std::int64_t> m_pictures = 0;
};

// The layout the shared cutter cuts RV9 frames by (above).
const FrameLayout &rv9FrameLayout();

// [RV9] Address of the settings file: a numeric IPv4 or IPv6 address, or the
// path of an AVI recording; absent or empty gives 192.168.1.64. Anything else
// fails naming the file and the key.
core::Result<QString> rv9SourceFrom(const core::PrivateProfile &profile, const QString &sourceFile);
// Whether a source is a recording (a path ending in ".avi") rather than an address.
bool isRv9Recording(const QString &source);
// "rtsp://<address>/PSIA/Streaming/channels/1?videoCodecType=MPEG4".
QString rv9StreamUrl(const QString &address);

// Makes the RV9 back-end for openCamera with the settings file of the model
// in appFolder (ending with '/'); nullptr for other models.
BackEndFactory rv9BackEndFactory(const LinkFactory &links, QString appFolder, Rv9Options options = {});

} // namespace tv::video

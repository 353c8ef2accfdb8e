#pragma once

// Copying the images a handheld camera holds in its memory over its USB link.
//
// The R-series protocol: a command block starts with a 16-bit little-endian
// code; the answers are read from the data channel.
//   1  count        10 bytes "01 00" + zeros        -> u32 number of images
//   10 camera info   "0A 00"                         -> 64 bytes
//   12 image info    "0C 00" + u16 image             -> 12 bytes (three u32)
//   9  image size    "09 00" + u16 image             -> u32, polled until non-zero
//   2  transfer      "02 00" + u16 image             -> the file, in reads of up to 64 KiB
//   5  erase all     "05 00"
//   11 set clock     seven u16: 11, year-2000, month, day, hour, minute, second; two zero bytes
// The R8, 5100 and V9 cameras (the "R8 flow") speak the same blocks and add
//   13 file number   "0D 00" + u16 image             -> u32, the camera's own number of the image,
// and their files are camera JPEGs named "IR%06d.jpg" after that number.

#include "thermavist/core/result.h"
#include "thermavist/video/links.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tv::video {

enum class DownloadCommand : std::uint16_t {
    Count = 1,
    Transfer = 2,
    Erase = 5,
    Size = 9,
    CameraInfo = 10,
    SetClock = 11,
    ImageInfo = 12,
    FileNumber = 13,
};

// The camera lines of the "External Device Manager" menu.
enum class DownloadCamera { RSeries, R8, Radiometex5100, V9 };
// "rseries", "r8", "5100", "v9" (the command line's names).
std::optional<DownloadCamera> downloadCameraFromName(const QString &name);
// The USB link name of the camera line ("Oxusb-0", "r8_usb", ...).
QString downloadLinkName(DownloadCamera camera);
bool followsR8Flow(DownloadCamera camera);

// A command block as the camera expects it (code 1 is padded to 10 bytes).
std::vector<std::uint8_t> downloadBlock(DownloadCommand command, std::uint16_t image = 0);
// Code 11 for a local time: 16 bytes.
std::array<std::uint8_t, 16> clockBlock(const QDateTime &localTime);

// The 64-byte camera information as the dialog shows it: "%d.%d", "%d.%d" of
// the first four u16 values and the six bytes that follow as "%.2X" each.
struct CameraInfoText {
    QString firstVersion;
    QString secondVersion;
    QString serial;
};
CameraInfoText cameraInfoText(std::span<const std::uint8_t> info);
// The three u32 values of an image's information.
std::array<std::uint32_t, 3> imageInfoValues(std::span<const std::uint8_t> info);

// The sum of the bytes, each unsigned, in 32-bit arithmetic.
std::uint32_t byteSum(std::span<const std::uint8_t> bytes);
// A downloaded R-series file: a u32 header length below 69, the header, and when the
// header's first two u16 values are 1 and 4 a trailing u32 byte sum of all bytes
// before it. Empty when good, else the reason.
std::string verifyDownloadedFile(std::span<const std::uint8_t> file);

// "IMAGE%03d.IRI" (R-series) or "IR%06d.jpg" (R8 flow, with the camera's file number).
QString downloadFileName(DownloadCamera camera, int number);

// The range check of the dialog: 1 <= first <= last <= count.
bool downloadRangeValid(int first, int last, int count);

// One camera on its open link.
class CameraDownload {
public:
    static constexpr int kAttempts = 3;
    static constexpr std::size_t kChunkBytes = 65536;
    static constexpr int kChunkTimeoutMs = 10;
    static constexpr int kSizePolls = 30;

    // `sleepMs` waits between retries and polls (the default sleeps the thread).
    CameraDownload(UsbLink &link, DownloadCamera camera, std::function<void(int)> sleepMs = {});

    core::Result<std::uint32_t> count();
    core::Result<CameraInfoText> cameraInfo();
    core::Result<std::array<std::uint32_t, 3>> imageInfo(int image);
    core::Result<std::uint32_t> fileNumber(int image);
    core::Status erase();
    core::Status setClock(const QDateTime &localTime);

    // One attempt: the size, then the file in chunks; each read must return
    // within the chunk time-out. The chunk sizes read go to `chunks` when given.
    core::Result<QByteArray> fetch(int image, std::vector<std::size_t> *chunks = nullptr);
    // Up to three attempts of fetch and verification, then the file written
    // whole under `path` (through a temporary name: a failed transfer never
    // leaves a half file there). The failure after three attempts carries string 224.
    core::Status download(int image, const QString &path);

    void setChunkTimeoutMs(int ms) { m_chunkTimeoutMs = ms; }

private:
    core::Status send(std::span<const std::uint8_t> block);
    core::Result<QByteArray> readExactly(std::size_t bytes);
    core::Result<std::uint32_t> askU32(DownloadCommand command, int image);

    UsbLink &m_link;
    DownloadCamera m_camera;
    std::function<void(int)> m_sleep;
    int m_chunkTimeoutMs = kChunkTimeoutMs;
};

// What the dialog or the command line answers when the file of an image is already there.
enum class OverwriteAnswer { Overwrite, Skip, Cancel, OverwriteAll };

struct DownloadRun {
    int first = 1;
    int last = 1;
    QString folder; // created by the caller
    // Asked for an existing file, with the image information (R-series) or the file number.
    std::function<OverwriteAnswer(int image, const QString &path, const QString &detail)> askOverwrite;
    // After each image with the count done so far; false cancels.
    std::function<bool(int done, int total)> progress;
};

struct DownloadOutcome {
    int copied = 0;
    bool cancelled = false;
    bool failed = false; // the loop ended early without a cancel
    QStringList files;
    QString message; // strings 207, 33092 or 205; 224 for the image that failed
};

// The download loop of the dialog's OK over the range.
DownloadOutcome downloadRange(CameraDownload &camera, DownloadCamera line, const DownloadRun &run);

} // namespace tv::video

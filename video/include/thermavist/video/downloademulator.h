#pragma once

// A handheld camera's memory behind its USB link, speaking the download
// protocol of cameradownload.h, so the download dialogs and the command line
// work without a camera. Images can be served as they are, with a wrong
// checksum, or in small slow pieces; the camera keeps the clock it was set to.

#include "thermavist/video/looplinks.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

namespace tv::video {

struct EmulatedImage {
    enum class Serving { AsIs, WrongChecksum, SlowPieces };
    QByteArray bytes;
    std::uint32_t fileNumber = 0; // the camera's own number (R8 flow)
    Serving serving = Serving::AsIs;
};

// An IRI file as R-series cameras write it when they add a byte sum: directory
// version 1.4 and the last four bytes the sum of all bytes before them.
QByteArray withByteSumTrailer(QByteArray iri);

// The images of a folder in name order (*.IRI and *.jpg); a name holding
// "corrupt" is served with a wrong checksum, one holding "slow" in slow pieces.
// File numbers count from 1 in that order.
std::vector<EmulatedImage> emulatedImagesFromFolder(const QString &folder);

// What the desktop program's emulated camera holds: for the R-series the
// sample images beside the program ("samples/cabinet.IRI", "wall.IRI",
// "pipe.IRI"; the second and third with the byte-sum trailer, the third served
// in slow pieces); for the R8-flow cameras the camera JPEGs of the capture
// folder (captures of the emulated live cameras).
std::vector<EmulatedImage> emulatedDownloadMemory(bool rSeries, const QString &appFolder,
                                                  const QString &captureFolder);

class DownloadCameraEmulator final : public UsbDeviceSide {
public:
    static constexpr std::size_t kSlowPiece = 4096;
    static constexpr int kSlowPauseMs = 2;

    explicit DownloadCameraEmulator(std::vector<EmulatedImage> images);

    core::Status receiveCommand(std::span<const std::uint8_t> block) override;
    core::Result<std::size_t> fillRead(std::span<std::uint8_t> buffer) override;

    // Thread-safe views for tests and the command line.
    std::size_t imageCount() const;
    std::optional<QDateTime> clock() const;
    std::vector<QByteArray> commands() const;
    // Pulls the cable after this many bytes of the next transfer were served.
    void unplugDuringTransfer(std::size_t afterBytes);

private:
    mutable std::mutex m_mutex;
    std::vector<EmulatedImage> m_images;
    std::vector<QByteArray> m_commands;
    QByteArray m_answer; // what the next reads return
    std::size_t m_answerAt = 0;
    bool m_slow = false;
    bool m_inTransfer = false;
    std::optional<QDateTime> m_clock;
    std::vector<bool> m_sizeAsked; // the first size request of an image answers 0: "not ready"
    std::optional<std::size_t> m_unplugAfter;
};

} // namespace tv::video

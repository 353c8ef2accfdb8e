#pragma once

// The network camera's recording: the IRV file of raw frames plus an AVI of
// the camera's pictures at 6 per second. At stop the IRV file is appended to
// the AVI at the next multiple of 4096, so the AVI alone plays both back.
// Like IrvWriter it has no lock: the owner calls it under its device lock.

#include "thermavist/core/result.h"
#include "thermavist/video/aviwriter.h"
#include "thermavist/video/irvwriter.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace tv::video {

class Rv9Recording {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr int kPicturesPerSecond = 6;

    // The IRV writer, for its clocks, probe, table source and events.
    IrvWriter &irv() { return m_irv; }

    // Starts the IRV file at `irvPath` and the AVI beside it (".avi"); 0 on
    // success, 1 when either cannot be created (lastError says why).
    int start(const QString &irvPath, const QDateTime &startTime);
    // One frame record (617172 bytes); a continuation finishes the AVI of
    // the finished file and begins one for the new file.
    IrvFrameOutcome writeFrame(std::span<const std::uint8_t> record);
    // One camera picture: 640 × 480, rows bottom-up, blue, green, red.
    core::Status writePicture(std::span<const std::uint8_t> bottomUpBgr);
    // Finishes both files and appends the IRV to the AVI; on success the
    // text for the user (string 61227 with the AVI name).
    core::Result<QString> stop();

    bool isRecording() const { return m_irv.isRecording(); }
    QString aviPath() const { return m_aviPath; }
    QString lastError() const { return m_lastError; }

private:
    core::Status completeAvi(const QString &irvPath);

    IrvWriter m_irv;
    AviWriter m_avi;
    QString m_aviPath;
    QString m_lastError;
};

// The AVI of an RV9 recording: the IRV path with its extension replaced by ".avi".
QString rv9AviPath(const QString &irvPath);

// Replaces the AVI whole by itself, zero bytes up to irvAppendOffset(its size)
// and the complete IRV file.
core::Status appendIrvToAvi(const QString &aviPath, const QString &irvPath);

// Where the IRV part of an RV9 AVI begins: the RIFF rule, where an "RV9" IRV
// header must lie; else 4096 further (where older recordings put it when the
// AVI ended on a multiple of 4096). Nothing when neither holds one.
std::optional<std::uint64_t> findIrvPartInAvi(const QString &path);

} // namespace tv::video

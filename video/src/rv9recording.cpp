/*
 * Records an RV9 session as an IRV data file plus an AVI picture file named after it, then appends
 * the IRV bytes to the AVI so one file carries both. Rv9Recording::start opens the AVI and then
 * the IRV recording. writeFrame feeds IRV records and writePicture feeds pictures. Whenever the
 * IRV recording moves to a new part or ends, completeAvi finishes the current AVI and appends that
 * part's IRV to it. findIrvPartInAvi locates such an appended part again.
 */
#include "thermavist/video/rv9recording.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/formats/irv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace tv::video {
namespace {

// Size of the buffer copyInto streams through; appendIrvToAvi also zero-fills this same buffer to
// write its padding.
constexpr qint64 kCopyChunk = 1 << 20;

// Qt paths use forward slashes; error texts show the platform's own separators instead.
std::string nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

// Appends all of `from` to `to`; false with a reason naming the file that failed.
bool copyInto(QFile &to, const QString &fromPath, std::vector<char> &buffer, std::string &error)
{
    QFile from(fromPath);
    if (!from.open(QIODevice::ReadOnly)) {
        error = "Cannot open " + nativePath(fromPath) + ": " + from.errorString().toStdString();
        return false;
    }
    // Copies chunk by chunk until read returns 0 at end of file. A read error or short write stops
    // the copy with the failing file named in error, and `to` keeps the bytes already copied.
    for (;;) {
        const qint64 n = from.read(buffer.data(), qint64(buffer.size()));
        if (n < 0) {
            error = "Cannot read " + nativePath(fromPath) + ": " + from.errorString().toStdString();
            return false;
        }
        if (n == 0)
            return true;
        if (to.write(buffer.data(), n) != n) {
            error = "Cannot write " + nativePath(to.fileName()) + ": " + to.errorString().toStdString();
            return false;
        }
    }
}

// True only when the bytes at offset parse as an IRV header whose model is "RV9"; a failed seek
// gives false.
bool holdsRv9Header(QFile &file, std::uint64_t offset)
{
    if (!file.seek(qint64(offset)))
        return false;
    const QByteArray bytes = file.read(qint64(formats::kIrvHeaderSize));
    const auto header = formats::parseIrvHeader(
        {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())});
    return header && header->model() == "RV9";
}

} // namespace

// Returns 0 on success, or 1 with the reason in m_lastError; a running recording is stopped first.
// The AVI is opened before the IRV so that an IRV failure can abandon the already opened AVI.
int Rv9Recording::start(const QString &irvPath, const QDateTime &startTime)
{
    if (isRecording())
        stop();
    m_lastError.clear();
    m_aviPath = rv9AviPath(irvPath);
    if (const core::Status opened = m_avi.open(m_aviPath, kWidth, kHeight, kPicturesPerSecond);
        !opened.ok()) {
        m_lastError = QString::fromStdString(opened.error());
        return 1;
    }
    if (m_irv.start(irvPath, "RV9", {}, startTime) != 0) {
        m_lastError = m_irv.lastError();
        m_avi.abandon();
        return 1;
    }
    return 0;
}

// The IRV outcome always goes back to the caller unchanged; AVI failures met while reacting to its
// event only land in m_lastError.
IrvFrameOutcome Rv9Recording::writeFrame(std::span<const std::uint8_t> record)
{
    IrvFrameOutcome outcome = m_irv.writeFrame(record);
    if (!outcome.event)
        return outcome;
    const IrvRecordingEvent &event = *outcome.event;
    if (event.kind == IrvRecordingEvent::Kind::ContinuedInNewFile) {
        // The finished part gets its own complete AVI; the new part begins one.
        if (const core::Status done = completeAvi(event.previousPath); !done.ok())
            m_lastError = QString::fromStdString(done.error());
        m_aviPath = rv9AviPath(event.path);
        if (const core::Status opened = m_avi.open(m_aviPath, kWidth, kHeight, kPicturesPerSecond);
            !opened.ok())
            m_lastError = QString::fromStdString(opened.error());
    } else {
        // The IRV file is final already; the pictures up to here still make their AVI.
        if (const core::Status done = completeAvi(event.path); !done.ok())
            m_lastError = QString::fromStdString(done.error());
    }
    return outcome;
}

// Pictures that arrive while no AVI is open, for example after the IRV recording ended, are
// refused with a failure.
core::Status Rv9Recording::writePicture(std::span<const std::uint8_t> bottomUpBgr)
{
    if (!m_avi.isOpen())
        return core::Status::failure("no RV9 recording is running");
    return m_avi.writeFrame(bottomUpBgr);
}

// The IRV path is read before the IRV is stopped, and the IRV is stopped before completeAvi so the
// file being appended is already finished. Both steps run even if the first fails; when both fail,
// the IRV error is returned. On success the message names the AVI.
core::Result<QString> Rv9Recording::stop()
{
    using R = core::Result<QString>;
    if (!isRecording() && !m_avi.isOpen())
        return R::failure("no RV9 recording is running");
    const QString irvPath = m_irv.path();
    const core::Status irvDone = m_irv.stop();
    const core::Status aviDone = completeAvi(irvPath);
    if (!irvDone.ok())
        return R::failure(irvDone.error());
    if (!aviDone.ok())
        return R::failure(aviDone.error());
    return core::savedFileMessage(QDir::toNativeSeparators(m_aviPath));
}

// The AVI must be finished before the append, because appendIrvToAvi copies the AVI file as it
// lies on disk.
core::Status Rv9Recording::completeAvi(const QString &irvPath)
{
    if (!m_avi.isOpen())
        return core::Status::failure("the picture stream of " + nativePath(irvPath) + " was not recorded");
    if (const core::Status finished = m_avi.finish(); !finished.ok())
        return finished;
    return appendIrvToAvi(m_aviPath, irvPath);
}

// Example: "/data/run.irv" has suffix "irv" and stem "/data/run", giving "/data/run.avi";
// "/data/run" has no suffix and also becomes "/data/run.avi".
QString rv9AviPath(const QString &irvPath)
{
    const QFileInfo info(irvPath);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? irvPath : irvPath.left(irvPath.size() - suffix.size() - 1);
    return stem + QStringLiteral(".avi");
}

// core::writeFileThrough gets a temporary file that is filled with the old AVI bytes, then zeros
// up to the offset formats::irvAppendOffset gives for the AVI size, then the whole IRV file. The
// size is taken before the copy, so an AVI that changes meanwhile fails instead of getting a
// misplaced IRV part.
core::Status appendIrvToAvi(const QString &aviPath, const QString &irvPath)
{
    const qint64 aviSize = QFileInfo(aviPath).size();
    if (!QFileInfo(aviPath).isFile())
        return core::Status::failure("Cannot open " + nativePath(aviPath) + ": no such file");
    return core::writeFileThrough(aviPath, [&](const QString &temporary) -> core::Status {
        QFile out(temporary);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return core::Status::failure("Cannot write " + nativePath(aviPath) + ": " +
                                         out.errorString().toStdString());
        std::vector<char> buffer(static_cast<std::size_t>(kCopyChunk));
        std::string error;
        if (!copyInto(out, aviPath, buffer, error))
            return core::Status::failure(error);
        if (out.size() != aviSize)
            return core::Status::failure(nativePath(aviPath) + " changed while it was copied");
        const std::uint64_t padding =
            formats::irvAppendOffset(std::uint64_t(aviSize)) - std::uint64_t(aviSize);
        std::fill(buffer.begin(), buffer.end(), '\0');
        if (out.write(buffer.data(), qint64(padding)) != qint64(padding))
            return core::Status::failure("Cannot write " + nativePath(aviPath) + ": " +
                                         out.errorString().toStdString());
        if (!copyInto(out, irvPath, buffer, error))
            return core::Status::failure(error);
        return {};
    });
}

// Returns nothing when the file cannot be opened or its first 8 bytes yield no offset. Otherwise
// it tries the computed offset and then the position 4096 bytes past it, and returns the first one
// holding an RV9 header.
std::optional<std::uint64_t> findIrvPartInAvi(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = file.read(8);
    const auto offset = formats::irvPartOffsetInAvi(
        {reinterpret_cast<const std::uint8_t *>(start.constData()), std::size_t(start.size())});
    if (!offset)
        return std::nullopt;
    for (const std::uint64_t candidate : {*offset, *offset + 4096}) {
        if (holdsRv9Header(file, candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace tv::video

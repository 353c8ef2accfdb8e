/*
 * Writes IRV recordings. open writes the encoded header and an optional table, then seeks to the
 * first frame offset; writeFrame appends fixed-size records, each optionally followed by a
 * visible-image block; finish rewrites the header with frame count, end time, duration and rate
 * and closes the file. A recording ends through stopWith on low disk space or a failed write, and
 * rolls over into a newly named file once its size passes the split limit. Clocks, the free-space
 * probe and the table source are replaceable callbacks, with system defaults when unset.
 */
#include "thermavist/video/irvwriter.h"

#include "thermavist/core/stringtable.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace tv::video {
namespace {

// Continued files get " (2)" ... " (999)" when their second is taken already.
constexpr int kMaxNameSuffix = 999;

// Returns no value when the volume cannot be queried, which writeFrame treats as enough space.
std::optional<std::uint64_t> systemFreeSpace(const QString &folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0)
        return std::nullopt;
    return std::uint64_t(storage.bytesAvailable());
}

// Milliseconds of a monotonic clock, so the measured duration is not moved by wall-clock changes.
std::int64_t steadyTicks()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString candidatePath(const QString &folder, const QDateTime &time, int suffix)
{
    const QDate d = time.date();
    const QTime t = time.time();
    QString name = QString::fromStdString(
        formats::irvFileName(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()));
    // Suffix 1 gives the plain name; from 2 on, " (2)" and so on are inserted before the name's
    // last four characters.
    if (suffix > 1)
        name.insert(name.size() - 4, QStringLiteral(" (%1)").arg(suffix));
    return QDir(folder).filePath(name);
}

std::string describe(const QString &path, const QFile &file)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()).toStdString();
}

} // namespace

IrvWriter::IrvWriter() = default;

IrvWriter::~IrvWriter()
{
    if (isRecording())
        stop();
}

int IrvWriter::start(const QString &path, std::string_view storedModel,
                     const std::array<std::uint8_t, 4> &extras, const QDateTime &startTime)
{
    // Starting while a file is open first finishes that file.
    if (isRecording())
        stop();
    // The model code is cut to the length of the header field.
    m_storedModel = std::string(storedModel.substr(0, m_header.modelCode.size()));
    m_extras = extras;
    m_layout = formats::irvLayoutFor(m_storedModel, m_extras);
    m_lastError.clear();
    // Returns 0 on success and 1 when the file could not be created or its header written, with
    // the reason left in m_lastError.
    if (!open(path, true, startTime))
        return 1;
    return 0;
}

bool IrvWriter::open(const QString &path, bool replace, const QDateTime &startTime)
{
    // The header is rebuilt for each file, so a continued file counts its frames from zero again.
    m_header = {};
    std::copy(m_storedModel.begin(), m_storedModel.end(), m_header.modelCode.begin());
    m_header.extras = m_extras;
    m_header.startTime = irvTimeText(startTime);

    m_file.setFileName(path);
    // Unbuffered: a failing write shows at once, while the frame can still be taken back.
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Unbuffered | (replace ? QIODevice::Truncate : QIODevice::NewOnly);
    if (!m_file.open(mode)) {
        m_lastError =
            QStringLiteral("Cannot create %1: %2").arg(QDir::toNativeSeparators(path), m_file.errorString());
        return false;
    }
    const auto header = formats::encodeIrvHeader(m_header);
    bool ok = m_file.write(reinterpret_cast<const char *>(header.data()), qint64(header.size())) ==
              qint64(header.size());
    if (ok && m_layout.tableOffset != 0) {
        std::vector<std::uint8_t> table = m_tableSource ? m_tableSource() : std::vector<std::uint8_t>{};
        // The table is cut to tableBytes but never padded, so a shorter table leaves the rest of
        // its area unwritten.
        table.resize(std::min(table.size(), m_layout.tableBytes));
        ok = m_file.seek(qint64(m_layout.tableOffset)) &&
             m_file.write(reinterpret_cast<const char *>(table.data()), qint64(table.size())) ==
                 qint64(table.size());
    }
    // The gap up to the first frame is skipped, not written.
    ok = ok && m_file.seek(qint64(m_layout.firstFrame));
    if (!ok) {
        m_lastError =
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), m_file.errorString());
        m_file.close();
        if (QFileInfo(path).isFile())
            QFile::remove(path); // nothing half made is left
        return false;
    }
    m_path = path;
    // m_size holds the file length, which is also the offset of the next record.
    m_size = m_layout.firstFrame;
    m_framesSinceStart = 0;
    m_startTick = m_ticks ? m_ticks() : steadyTicks();
    return true;
}

IrvFrameOutcome IrvWriter::writeFrame(std::span<const std::uint8_t> record,
                                      std::span<const std::uint8_t> visibleJpeg)
{
    using Status = IrvFrameOutcome::Status;
    if (!isRecording())
        return {Status::NotRecording, {}};
    // Only records of exactly the layout's size are taken, and rejected ones do not count towards
    // the every-Nth selection.
    if (record.size() != m_layout.recordSize)
        return {Status::Rejected, {}};
    ++m_framesSinceStart;
    // With m_recordEvery 3, frames 3, 6, 9 and so on are written and the others skipped.
    if (m_recordEvery > 1 && m_framesSinceStart % m_recordEvery != 0)
        return {Status::Skipped, {}};

    const QString folder = QFileInfo(m_path).absolutePath();
    const std::optional<std::uint64_t> free = m_freeSpace ? m_freeSpace(folder) : systemFreeSpace(folder);
    // An unknown free space does not stop a recording; a failing write would.
    if (free && *free < kMinimumFreeSpace)
        return stopWith(IrvRecordingEvent::Kind::StoppedLowDiskSpace,
                        core::appString(220).replace(QStringLiteral("%s"), mountPointOf(folder)));

    bool ok = m_file.write(reinterpret_cast<const char *>(record.data()), qint64(record.size())) ==
              qint64(record.size());
    // A stride larger than the record means a visible-image block follows each record: a 4-byte
    // little-endian length, the JPEG, then zeros up to kIrvVisibleSize. A JPEG larger than
    // kIrvVisibleBlockSize is stored with length 0 and no bytes.
    if (ok && m_layout.recordStride > m_layout.recordSize) {
        m_visibleBlock.assign(formats::kIrvVisibleSize, 0);
        const std::size_t length =
            visibleJpeg.size() <= formats::kIrvVisibleBlockSize ? visibleJpeg.size() : 0;
        for (std::size_t i = 0; i < 4; ++i)
            m_visibleBlock[i] = std::uint8_t(length >> (8 * i));
        std::copy_n(visibleJpeg.begin(), length, m_visibleBlock.begin() + 4);
        ok = m_file.write(reinterpret_cast<const char *>(m_visibleBlock.data()),
                          qint64(m_visibleBlock.size())) == qint64(m_visibleBlock.size());
    }
    if (!ok) {
        const std::string reason = describe(m_path, m_file);
        // Take the partial record back so the file holds whole records only.
        m_file.resize(qint64(m_size));
        m_file.seek(qint64(m_size));
        return stopWith(IrvRecordingEvent::Kind::StoppedWriteFailure,
                        QStringLiteral("Cannot write %1; the recording stopped after %2 frames.")
                            .arg(QString::fromStdString(reason))
                            .arg(m_header.frameCount));
    }
    // The frame count and size grow only after the record and its block were both written whole.
    ++m_header.frameCount;
    m_size += m_layout.recordStride;
    // The file that passes m_splitSize keeps this frame and the next one goes to the new file; the
    // returned Written outcome carries the continuation event.
    if (m_size > m_splitSize)
        return continueInNewFile({Status::Written, {}});
    return {Status::Written, {}};
}

core::Status IrvWriter::stop()
{
    if (!isRecording())
        return {};
    return finish();
}

core::Status IrvWriter::finish()
{
    const std::int64_t now = m_ticks ? m_ticks() : steadyTicks();
    // The elapsed time is clamped to 0 through UINT32_MAX milliseconds to fit the header field.
    const std::int64_t elapsed = std::clamp<std::int64_t>(now - m_startTick, 0, UINT32_MAX);
    m_header.endTime = irvTimeText(m_wallClock ? m_wallClock() : QDateTime::currentDateTime());
    m_header.durationMs = std::uint32_t(elapsed);
    m_header.rate10 = formats::irvRate10(m_header.frameCount, m_header.durationMs);
    const auto header = formats::encodeIrvHeader(m_header);
    const bool ok = m_file.seek(0) && m_file.write(reinterpret_cast<const char *>(header.data()),
                                                   qint64(header.size())) == qint64(header.size());
    // The reason is read before close, while the file still reports its error.
    const std::string reason = ok ? std::string() : describe(m_path, m_file);
    // The file is closed whether or not the header could be rewritten.
    m_file.close();
    if (!ok) {
        m_lastError = QStringLiteral("Cannot complete the header of %1").arg(QString::fromStdString(reason));
        return core::Status::failure(m_lastError.toStdString());
    }
    return {};
}

IrvFrameOutcome IrvWriter::stopWith(IrvRecordingEvent::Kind kind, QString message)
{
    // A failed finish appends its own error to the stop reason on a new line.
    if (const core::Status finished = finish(); !finished.ok())
        message += QLatin1Char('\n') + QString::fromStdString(finished.error());
    m_lastError = message;
    IrvRecordingEvent event{kind, std::move(message), m_path, {}};
    if (m_onEvent)
        m_onEvent(event);
    return {IrvFrameOutcome::Status::Stopped, std::move(event)};
}

IrvFrameOutcome IrvWriter::continueInNewFile(IrvFrameOutcome written)
{
    const QString previous = m_path;
    // If the finished file cannot be completed, recording stops there and no new file is tried.
    if (const core::Status finished = finish(); !finished.ok()) {
        IrvRecordingEvent event{IrvRecordingEvent::Kind::StoppedWriteFailure,
                                QString::fromStdString(finished.error()),
                                previous,
                                {}};
        if (m_onEvent)
            m_onEvent(event);
        return {IrvFrameOutcome::Status::Stopped, std::move(event)};
    }
    const QDateTime time = m_wallClock ? m_wallClock() : QDateTime::currentDateTime();
    const QString folder = QFileInfo(previous).absolutePath();
    m_lastError.clear();
    // A new name never replaces a file: a second already taken gets a number.
    for (int suffix = 1; suffix <= kMaxNameSuffix; ++suffix) {
        const QString candidate = candidatePath(folder, time, suffix);
        if (QFileInfo::exists(candidate))
            continue;
        if (open(candidate, false, time)) {
            written.event =
                IrvRecordingEvent{IrvRecordingEvent::Kind::ContinuedInNewFile, {}, candidate, previous};
            if (m_onEvent)
                m_onEvent(*written.event);
            return written;
        }
        if (!QFileInfo::exists(candidate))
            break; // not a name clash: the folder refuses new files
    }
    if (m_lastError.isEmpty())
        m_lastError = QStringLiteral("Cannot create a new file in %1").arg(QDir::toNativeSeparators(folder));
    IrvRecordingEvent event{IrvRecordingEvent::Kind::StoppedWriteFailure,
                            QStringLiteral("%1; the recording stopped at %2.")
                                .arg(m_lastError, QDir::toNativeSeparators(previous)),
                            previous,
                            {}};
    m_path = previous;
    if (m_onEvent)
        m_onEvent(event);
    return {IrvFrameOutcome::Status::Stopped, std::move(event)};
}

std::array<std::uint8_t, 4> irvExtras(std::string_view storedModel, std::optional<int> curveIndex,
                                      int visibleScanDivisor, bool invertedData)
{
    std::array<std::uint8_t, 4> extras{};
    // A curve index outside 0 to 9 leaves extras[0] zero.
    if (storedModel == "QA101" && curveIndex && *curveIndex >= 0 && *curveIndex <= 9)
        extras[0] = std::uint8_t('0' + *curveIndex);
    if ((storedModel == "QA104" || storedModel == "QA105") && visibleScanDivisor > 0) {
        extras[0] = 'V';
        // Divisors above 255 are capped to fit one byte.
        extras[1] = std::uint8_t(std::min(visibleScanDivisor, 255));
    }
    // Both cameras report the mode; only QA105 recordings are read inverted.
    if ((storedModel == "QA104" || storedModel == "QA105") && invertedData)
        extras[2] = 3;
    return extras;
}

QString mountPointOf(const QString &folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || storage.rootPath().isEmpty())
        return folder;
    return storage.rootPath();
}

QString freshIrvPath(const QString &folder, const QDateTime &time)
{
    // Suffixes 1 to 998 are tried; if all exist, the 999 name is returned without a check.
    for (int suffix = 1; suffix < kMaxNameSuffix; ++suffix) {
        const QString candidate = candidatePath(folder, time, suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return candidatePath(folder, time, kMaxNameSuffix);
}

std::array<char, 20> irvTimeText(const QDateTime &time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(),
                                d.day(), t.hour(), t.minute(), t.second());
    std::array<char, 20> text{};
    // The formatted text is 19 characters, and copying at most 19 leaves the last array byte zero
    // as a terminator.
    std::copy_n(buffer, std::clamp(n, 0, int(text.size()) - 1), text.begin());
    return text;
}

} // namespace tv::video

/*
 * Plays back a recording file frame by frame, either alone or appended to an AVI file. Open reads
 * the header, picks the layout, settles the frame count against the file's length and loads the
 * temperature table. GetFrame steps m_index on, reads that record with pread into one reused
 * buffer, and on passing the last frame wraps to 0 and pauses. Forward, Backward and SetPosition
 * only move m_index; the next GetFrame reads from there.
 */
#include "thermavist/video/irvplayer.h"

#include "thermavist/video/rv9recording.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::video {

namespace {

// S3 and D9 tables are copied this many times.
constexpr std::size_t kTableRepeats = 5;
// QA105 in inverted-data mode stores these values of every record as 16383 - value.
constexpr std::size_t kInvertedFirst = 384;
// Inclusive: values 384 to 110975, that is bytes 768 to 221951 of a record.
constexpr std::size_t kInvertedLast = 110975;

// Reads up to out.size() bytes at `offset`; returns the bytes read (fewer at
// the end of the file), or -1 on a read error.
std::int64_t readAt(int fd, std::uint64_t offset, std::span<std::uint8_t> out)
{
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so it is repeated; an interrupted call is retried.
    while (done < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + done, out.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return std::int64_t(done);
}

bool endsWithAvi(const QString &path)
{
    // Matches only an all-lower or all-upper ending, and needs no dot before it.
    return path.endsWith(QLatin1String("avi")) || path.endsWith(QLatin1String("AVI"));
}

} // namespace

IrvPlayer::IrvPlayer(QString path) : m_path(std::move(path))
{}

IrvPlayer::~IrvPlayer()
{
    Close();
}

bool IrvPlayer::fail(const std::string &reason)
{
    // Closes and returns false, so a failing step can end with return fail(...).
    m_error = m_path.toStdString() + ": " + reason;
    Close();
    return false;
}

void IrvPlayer::Close()
{
    // A second call finds m_fd at -1 and closes nothing.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_open = false;
}

bool IrvPlayer::Open()
{
    // Reopening first releases any descriptor held from before.
    Close();
    m_error.clear();
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
        return fail("not a regular file");
    const auto fileSize = std::uint64_t(info.st_size);

    // Where the recording starts in the file: 0 for a bare recording, the found offset for one
    // appended to an AVI; m_size and every later offset are relative to it.
    m_base = 0;
    if (endsWithAvi(m_path)) {
        const auto part = findIrvPartInAvi(m_path);
        if (!part || *part > fileSize)
            return fail("no network-camera recording is appended to this AVI file");
        m_base = *part;
    }
    m_size = fileSize - m_base;
    std::array<std::uint8_t, formats::kIrvHeaderSize> bytes{};
    if (m_size < bytes.size() || readAt(m_fd, m_base, bytes) != std::int64_t(bytes.size()))
        return fail("shorter than the 68-byte header of a recording");
    m_header = *formats::parseIrvHeader(bytes);
    m_layout = formats::irvLayoutFor(m_header.model(), m_header.extras);

    m_frameCount = formats::irvFrameCount(m_header, m_layout, m_size);
    // Whole records after firstFrame: e.g. 1000 bytes with a stride of 300 give 3.
    const std::uint64_t whole =
        m_size > m_layout.firstFrame ? (m_size - m_layout.firstFrame) / m_layout.recordStride : 0;
    m_missing = 0;
    m_countFromRecords = false;
    if (!m_layout.countFromLength) {
        if (m_header.frameCount <= 0 && whole > 0) {
            // A recording that never stopped keeps a zero count; its records are still there.
            m_frameCount = std::int64_t(whole);
            m_countFromRecords = true;
        } else if (m_header.frameCount > m_frameCount) {
            // The header counts 100 but only 90 fit, for example: m_missing is 10.
            m_missing = m_header.frameCount - m_frameCount;
        }
    }
    if (m_frameCount <= 0) {
        // Tells a header count with no whole record apart from a recording that counts none.
        if (!m_layout.countFromLength && m_header.frameCount > 0)
            return fail("the header counts " + std::to_string(m_header.frameCount) +
                        " frames but the file holds none whole");
        return fail("the recording holds no frames");
    }
    const std::uint64_t lastEnd =
        formats::irvFrameOffset(m_layout, m_frameCount - 1) + std::uint64_t(m_layout.recordSize);
    // Bytes by which the last counted record runs past the file's end; readRecord reads them as
    // zeros.
    m_shortLast = lastEnd > m_size ? lastEnd - m_size : 0;

    m_record.assign(m_layout.recordSize, 0);
    if (!loadTable())
        return fail("the temperature table cannot be read");
    // -1 means no frame shown yet, so the first GetFrame shows index 0.
    m_index = -1;
    m_loaded = -1;
    m_paused = false;
    m_pausedAtEnd = false;
    m_open = true;
    return true;
}

bool IrvPlayer::loadTable()
{
    m_table.clear();
    // A layout without a table is not an error; m_table stays empty.
    if (m_layout.tableOffset == 0 || m_layout.tableBytes == 0)
        return true;
    std::vector<std::uint8_t> block(m_layout.tableBytes, 0);
    // Table bytes past the file's end stay zero.
    if (m_size > m_layout.tableOffset) {
        const std::size_t there =
            std::size_t(std::min<std::uint64_t>(block.size(), m_size - m_layout.tableOffset));
        if (readAt(m_fd, m_base + m_layout.tableOffset, std::span(block).first(there)) < 0)
            return false;
    }
    const auto value = [&](std::size_t i) {
        return std::int16_t(std::uint16_t(block[2 * i] | (block[2 * i + 1] << 8)));
    };
    // S3 and D9 hand the view five copies, as the live cameras send five blocks.
    const std::size_t repeats = m_layout.camera == "S3" || m_layout.camera == "D9" ? kTableRepeats : 1;
    std::size_t values = formats::irvTableValues(m_header.model(), block);
    // Never more values than the block holds.
    values = std::min(values, block.size() / 2);
    m_table.reserve(values * repeats);
    for (std::size_t r = 0; r < repeats; ++r) {
        for (std::size_t i = 0; i < values; ++i)
            m_table.push_back(value(i));
    }
    return true;
}

const std::uint8_t *IrvPlayer::readRecord(std::int64_t index)
{
    if (m_fd < 0 || index < 0 || index >= m_frameCount)
        return nullptr;
    // The last record read is kept; m_loaded tells which.
    if (index == m_loaded)
        return m_record.data();
    const std::uint64_t offset = formats::irvFrameOffset(m_layout, index);
    std::int64_t got = 0;
    if (offset < m_size) {
        const std::size_t there = std::size_t(std::min<std::uint64_t>(m_record.size(), m_size - offset));
        got = readAt(m_fd, m_base + offset, std::span(m_record).first(there));
    }
    // A short last record (or a file cut while playing) reads as zeros.
    std::fill(m_record.begin() + std::max<std::int64_t>(got, 0), m_record.end(), std::uint8_t(0));
    // Inversion runs only when a record comes from the file, so a kept record is never turned
    // twice. 16000 becomes 383, 0 becomes 16383.
    if (m_layout.camera == "QA105" && m_header.invertedData()) {
        const std::size_t last = std::min(kInvertedLast + 1, m_record.size() / 2);
        for (std::size_t i = kInvertedFirst; i < last; ++i) {
            const auto v = std::int16_t(std::uint16_t(m_record[2 * i] | (m_record[2 * i + 1] << 8)));
            const auto turned = std::uint16_t(std::int16_t(16383 - v));
            m_record[2 * i] = std::uint8_t(turned & 0xff);
            m_record[2 * i + 1] = std::uint8_t(turned >> 8);
        }
    }
    m_loaded = index;
    return m_record.data();
}

const std::uint8_t *IrvPlayer::readCurrent()
{
    // onPosition gets the 1-based position, and only when the record was not already loaded.
    const bool fresh = m_index != m_loaded;
    const std::uint8_t *frame = readRecord(m_index);
    if (frame && fresh && onPosition)
        onPosition(m_index + 1);
    return frame;
}

const std::uint8_t *IrvPlayer::GetFrame()
{
    if (!m_open)
        return nullptr;
    // Paused playback repeats the current record without moving on; before the first frame it
    // gives nullptr.
    if (m_paused)
        return m_index >= 0 ? readCurrent() : nullptr;
    bool wrapped = false;
    if (++m_index >= m_frameCount) {
        m_index = 0;
        wrapped = true;
    }
    // A new position always counts as a read, even when the record is the one loaded.
    m_loaded = -1;
    const std::uint8_t *frame = readCurrent();
    // After the last frame playback shows frame 0 and pauses there; m_pausedAtEnd marks this pause
    // until SetPaused(false).
    if (wrapped) {
        m_paused = true;
        m_pausedAtEnd = true;
        if (onPausedAtEnd)
            onPausedAtEnd();
    }
    return frame;
}

QString IrvPlayer::GetModelCode() const
{
    return QString::fromLatin1(m_layout.camera.data(), qsizetype(m_layout.camera.size()));
}

void IrvPlayer::SetPaused(bool paused)
{
    CameraDevice::SetPaused(paused);
    if (!paused)
        m_pausedAtEnd = false;
}

void IrvPlayer::Forward(std::int64_t n)
{
    if (!m_open || n <= 0)
        return;
    // Before the first frame, counting starts at 0. With 10 frames at index 7: n = 2 gives 9, n =
    // 3 wraps to 0.
    const std::int64_t from = std::max<std::int64_t>(m_index, 0);
    m_index = n >= m_frameCount - from ? 0 : from + n;
}

void IrvPlayer::Backward(std::int64_t n)
{
    // Does nothing at the start; otherwise stops at 0.
    if (!m_open || n <= 0 || m_index <= 0)
        return;
    m_index = std::max<std::int64_t>(m_index - n, 0);
}

void IrvPlayer::SetPosition(std::int64_t index)
{
    if (!m_open)
        return;
    // Unless paused, GetFrame steps on before reading, so the frame shown next is index + 1.
    m_index = std::clamp<std::int64_t>(index, 0, m_frameCount - 1);
}

} // namespace tv::video

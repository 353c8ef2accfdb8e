// Playing recordings written here byte by byte: every model's layout, the
// table block, wrap and pause, moving around, inverted QA105 data, truncated
// and hostile files, and network-camera AVIs with the recording appended.

#include "thermavist/formats/irv.h"
#include "thermavist/video/irvplayer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace tv::video {
namespace {

using Bytes = std::vector<std::uint8_t>;

formats::IrvHeader headerFor(std::string_view code, std::int32_t count,
                             std::array<std::uint8_t, 4> extras = {})
{
    formats::IrvHeader h;
    // Copies at most the field's size, so a code longer than the field is cut off rather than
    // overrunning it. A shorter code leaves the remaining bytes as the header default-constructed
    // them.
    std::memcpy(h.modelCode.data(), code.data(), std::min(code.size(), h.modelCode.size()));
    h.extras = extras;
    // Exactly the 19 characters are copied and no terminator, so the rest of each time field keeps
    // its default bytes.
    std::memcpy(h.startTime.data(), "2026-01-02 03:04:05", 19);
    std::memcpy(h.endTime.data(), "2026-01-02 03:05:05", 19);
    // Tests pass 0 here to get recordings whose frame count the player must take from the file
    // length or the records present.
    h.frameCount = count;
    h.durationMs = 60000;
    return h;
}

// The byte of record `frame` at `offset`: distinct per frame and position.
std::uint8_t recordByte(std::int64_t frame, std::size_t offset)
{
    // Frame times 37, plus offset times 11, plus offset shifted right by 9, kept to the low byte.
    // Frame 1 at offset 0 gives 37; frame 0 at offset 512 gives 5632 + 1, which is 1 after the
    // mask. The shifted term moves the pattern on every 512 bytes.
    return std::uint8_t((frame * 37 + std::int64_t(offset) * 11 + (std::int64_t(offset) >> 9)) & 0xff);
}

// A recording as the writer lays it out: header, table block, records.
Bytes irvBytes(const formats::IrvHeader &header, int frames, const Bytes &table = {})
{
    // The layout from the model and the extras decides where the table block sits, how long a
    // record is and how far apart records start.
    const formats::IrvLayout layout = formats::irvLayoutFor(header.model(), header.extras);
    // Sized to where a record after the last would begin, so the zero-filled file is exactly long
    // enough for `frames` records. The header and table are then copied over its start.
    Bytes file(formats::irvFrameOffset(layout, frames), 0);
    const auto h = formats::encodeIrvHeader(header);
    std::copy(h.begin(), h.end(), file.begin());
    // An empty table copies nothing, leaving the block zero for models that carry none.
    std::copy(table.begin(), table.end(), file.begin() + std::ptrdiff_t(layout.tableOffset));
    for (int f = 0; f < frames; ++f) {
        // Each record begins at the layout's offset for its index; its first recordSize bytes get
        // the per-frame pattern that recordIs checks.
        const std::size_t at = formats::irvFrameOffset(layout, f);
        for (std::size_t i = 0; i < layout.recordSize; ++i)
            file[at + i] = recordByte(f, i);
        // The visible block of 'V' recordings differs from the record.
        for (std::size_t i = layout.recordSize; i < layout.recordStride; ++i)
            file[at + i] = 0xEE;
    }
    return file;
}

// `values` little-endian 16-bit values ramping from `first`.
Bytes tableBytes(std::size_t values, int first)
{
    // Two bytes per value, so zero values gives an empty table.
    Bytes t(2 * values);
    for (std::size_t i = 0; i < values; ++i) {
        // The ramp restarts every 20000 values: with first 300, value 20001 is 301 again.
        const auto v = std::uint16_t(first + int(i % 20000));
        t[2 * i] = std::uint8_t(v & 0xff);
        t[2 * i + 1] = std::uint8_t(v >> 8);
    }
    return t;
}

// Each test writes its files into a temporary directory owned by the fixture, removed when the
// fixture is destroyed.
class IrvPlayerTest : public ::testing::Test {
protected:
    // Overwrites any earlier file of the same name, which the model loop relies on by reusing
    // "model.irv". The QFile closes when it leaves scope, so all bytes are on disk before a player
    // opens the path.
    QString write(const QString &name, const Bytes &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // A failed open is only recorded as a test failure; the path is still returned and the
        // player then fails on its own.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    QTemporaryDir m_dir;
};

// True only if all `size` bytes match the pattern for record `index`.
bool recordIs(const std::uint8_t *frame, std::size_t size, std::int64_t index)
{
    // A null frame counts as a mismatch, so a player that returns nothing fails the check instead
    // of crashing it.
    if (!frame)
        return false;
    for (std::size_t i = 0; i < size; ++i) {
        if (frame[i] != recordByte(index, i))
            return false;
    }
    return true;
}

struct ModelCase {
    // The code written into the header.
    std::string_view stored;
    // The code the player reports once the file is open.
    std::string_view plays;
    std::array<std::uint8_t, 4> extras;
    std::size_t tableValues;  // values written into the block
    std::size_t handedValues; // values the player hands out
    // How many times the handed-out values appear one after another in player.table().
    std::size_t repeats;
};

TEST_F(IrvPlayerTest, EveryModelPlaysItsRecordsTableAndWrap)
{
    // clang-format off
    const ModelCase cases[] = {
        {"QA102", "QA102", {}, 0, 0, 1},
        {"QA103", "QA103", {}, 0, 0, 1},
        {"QB201", "QB201", {}, 0, 0, 1},
        {"QA101", "QA101", {'2', 0, 0, 0}, 0, 0, 1},
        {"QA104", "QA104", {}, 0, 0, 1},
        {"QA104", "QA104", {'V', 1, 0, 0}, 0, 0, 1},
        {"QA105", "QA105", {'V', 2, 0, 0}, 0, 0, 1},
        {"RV8", "RV8", {}, 0, 0, 1},
        {"R-8", "R8", {}, 4096, 4096, 1},
        {"R-8", "R8", {}, 12288, 12288, 1},
        {"S3", "S3", {}, 12288, 12288, 5},
        {"D-1", "S3", {}, 0, 0, 1},
        {"D-2", "S3", {}, 0, 0, 1},
        {"D-4", "S3", {}, 0, 0, 1},
        {"D-9", "D9", {}, 12288, 12288, 5},
        {"RV9", "RV9", {}, 32768, 32768, 1},
        {"XY7", "QA102", {}, 0, 0, 1},
    };
    // clang-format on
    for (const ModelCase &c : cases) {
        // Failures are labelled with the stored code and the first extras byte, or '-' when that
        // byte is zero.
        SCOPED_TRACE(std::string(c.stored) + " extras " + char(c.extras[0] ? c.extras[0] : '-'));
        // For cases with no table values this is empty, so irvBytes writes no table.
        const Bytes table = tableBytes(c.tableValues, 300);
        const QString path =
            write(QStringLiteral("model.irv"), irvBytes(headerFor(c.stored, 3, c.extras), 3, table));
        IrvPlayer player(path);
        ASSERT_TRUE(player.Open()) << player.error();
        EXPECT_TRUE(player.IsOpen());
        EXPECT_FALSE(player.IsLive());
        EXPECT_EQ(player.SourceType(), 2);
        EXPECT_EQ(player.GetModelCode().toStdString(), c.plays);
        ASSERT_EQ(player.frameCount(), 3);
        EXPECT_EQ(player.missingFrames(), 0);

        // For S3 this is 12288 values repeated 5 times, so 61440 values.
        ASSERT_EQ(player.table().size(), c.handedValues * c.repeats);
        for (std::size_t r = 0; r < c.repeats; ++r) {
            // Checks the first, middle and last value of each repeat. Every repeat carries the
            // same ramp, so position i inside any repeat is 300 + i; for example, 2048 of 4096 is
            // 2348.
            for (std::size_t i : {std::size_t(0), c.handedValues / 2, c.handedValues - 1}) {
                // Without this break, handedValues - 1 would wrap to the largest size_t and index
                // far past the table.
                if (c.handedValues == 0)
                    break;
                EXPECT_EQ(player.table()[r * c.handedValues + i], std::int16_t(300 + int(i % 20000)));
            }
        }
        // Only the QA101 case stores '2' in its extras, and the player must report it as curve
        // index 2.
        if (c.stored == "QA101") {
            EXPECT_EQ(player.curveIndex(), 2);
        }

        std::vector<std::int64_t> positions;
        int pausedNotes = 0;
        player.onPosition = [&](std::int64_t p) { positions.push_back(p); };
        player.onPausedAtEnd = [&] { ++pausedNotes; };
        const std::size_t size = player.recordSize();
        // Each unpaused GetFrame hands out the next record in file order.
        EXPECT_TRUE(recordIs(player.GetFrame(), size, 0));
        EXPECT_TRUE(recordIs(player.GetFrame(), size, 1));
        EXPECT_TRUE(recordIs(player.GetFrame(), size, 2));
        EXPECT_EQ(pausedNotes, 0);
        EXPECT_FALSE(player.IsPaused());
        // Past the end: frame 0 again, and paused there.
        EXPECT_TRUE(recordIs(player.GetFrame(), size, 0));
        EXPECT_EQ(pausedNotes, 1);
        EXPECT_TRUE(player.IsPaused());
        EXPECT_TRUE(player.pausedAtEnd());
        EXPECT_TRUE(recordIs(player.GetFrame(), size, 0));
        // Each frame that GetFrame hands out reports its one-based number: three frames give 1, 2,
        // 3, and the wrap to frame 0 gives 1. The paused second read of frame 0 reports nothing.
        EXPECT_EQ(positions, (std::vector<std::int64_t>{1, 2, 3, 1}));
        player.SetPaused(false);
        EXPECT_FALSE(player.pausedAtEnd());
        // Unpausing clears pausedAtEnd and play continues from frame 0 to frame 1.
        EXPECT_TRUE(recordIs(player.GetFrame(), size, 1));
    }
}

TEST_F(IrvPlayerTest, ForwardBackwardAndPositionControl)
{
    IrvPlayer player(write(QStringLiteral("move.irv"), irvBytes(headerFor("S3", 0), 6)));
    ASSERT_TRUE(player.Open()) << player.error();
    ASSERT_EQ(player.frameCount(), 6);
    const std::size_t size = player.recordSize();
    std::vector<std::int64_t> positions;
    player.onPosition = [&](std::int64_t p) { positions.push_back(p); };

    // Before any frame is played the position is -1, and the first unpaused GetFrame moves it to
    // 0.
    EXPECT_EQ(player.position(), -1);
    player.Backward(1); // nothing before the first frame
    EXPECT_EQ(player.position(), -1);
    EXPECT_TRUE(recordIs(player.GetFrame(), size, 0));
    player.Backward(3); // nothing at frame 0
    EXPECT_EQ(player.position(), 0);
    player.Forward(4);
    EXPECT_EQ(player.position(), 4);
    player.SetPaused(true);
    // While paused, GetFrame returns the frame at the current position without advancing.
    EXPECT_TRUE(recordIs(player.GetFrame(), size, 4)); // paused: the frame moved to
    EXPECT_TRUE(recordIs(player.GetFrame(), size, 4));
    player.Backward(2);
    EXPECT_EQ(player.position(), 2);
    player.Backward(10); // not before frame 0
    EXPECT_EQ(player.position(), 0);
    player.Forward(5);
    EXPECT_EQ(player.position(), 5);
    // From the last frame, 5, a step forward wraps to frame 0.
    player.Forward(1); // past the end wraps to 0
    EXPECT_EQ(player.position(), 0);
    // Even the largest step must leave the position at 0, so adding it must not overflow into a
    // negative frame.
    player.Forward(LLONG_MAX);
    EXPECT_EQ(player.position(), 0);
    // Out-of-range positions are clamped, not wrapped: 99 goes to the last frame, 5, and -4 to
    // frame 0.
    player.SetPosition(99); // clamped to the last frame
    EXPECT_EQ(player.position(), 5);
    EXPECT_TRUE(recordIs(player.GetFrame(), size, 5));
    player.SetPosition(-4);
    EXPECT_EQ(player.position(), 0);
    player.SetPosition(3);
    player.SetPaused(false);
    EXPECT_TRUE(recordIs(player.GetFrame(), size, 4)); // playing advances from the position
    // Only frames handed out by GetFrame are reported, each when it changes. Forward, Backward and
    // SetPosition report nothing themselves. The four reports are frame 0, the paused frame 4,
    // frame 5 after SetPosition(99), and frame 4 played after position 3.
    EXPECT_EQ(positions, (std::vector<std::int64_t>{1, 5, 6, 5}));
}

TEST_F(IrvPlayerTest, InvertedQA105ValuesAreTurnedBack)
{
    // The mode goes into the third extras byte; only mode 3 is expected to turn values, and modes
    // 0 and 2 must come through untouched.
    for (const std::uint8_t mode : {std::uint8_t(3), std::uint8_t(0), std::uint8_t(2)}) {
        SCOPED_TRACE(int(mode));
        IrvPlayer player(
            write(QStringLiteral("inv.irv"), irvBytes(headerFor("QA105", 2, {0, 0, mode, 0}), 2)));
        ASSERT_TRUE(player.Open()) << player.error();
        // Position 1 and pause, so the next GetFrame returns record 1 without advancing.
        player.SetPosition(1);
        player.SetPaused(true);
        const std::uint8_t *frame = player.GetFrame();
        ASSERT_NE(frame, nullptr);
        const std::size_t values = player.recordSize() / 2;
        ASSERT_EQ(values, 111488u);
        int wrong = 0;
        for (std::size_t i = 0; i < values; ++i) {
            // The value as stored in the file, little-endian, from the same byte pattern irvBytes
            // wrote.
            const auto stored =
                std::int16_t(std::uint16_t(recordByte(1, 2 * i) | (recordByte(1, 2 * i + 1) << 8)));
            // Under mode 3, only values from index 384 to 110975 inclusive are turned, each to
            // 16383 minus the stored value. Values outside that range stay as stored.
            const bool turned = mode == 3 && i >= 384 && i <= 110975;
            const auto expected = turned ? std::int16_t(16383 - stored) : stored;
            const auto got = std::int16_t(std::uint16_t(frame[2 * i] | (frame[2 * i + 1] << 8)));
            wrong += got != expected;
        }
        EXPECT_EQ(wrong, 0);
        // Reading it again does not turn it twice.
        EXPECT_EQ(player.readRecord(1), frame);
        // Reading record 0 and then 1 again forces a fresh read of record 1. Value 400, at bytes
        // 800 and 801, must be turned exactly once, not turned back or turned twice.
        player.readRecord(0);
        const std::uint8_t *again = player.readRecord(1);
        const auto v400 = std::int16_t(std::uint16_t(again[800] | (again[801] << 8)));
        const auto s400 = std::int16_t(std::uint16_t(recordByte(1, 800) | (recordByte(1, 801) << 8)));
        EXPECT_EQ(v400, mode == 3 ? std::int16_t(16383 - s400) : s400);
    }
}

TEST_F(IrvPlayerTest, TruncatedFilesPlayTheirWholeFramesAndSayWhatIsMissing)
{
    // Header-counted: 5 written, 3 whole and half a fourth present.
    Bytes qa103 = irvBytes(headerFor("QA103", 5), 4);
    // The header promises 5 records, but only 4 were written and then part of the last one is cut
    // off.
    qa103.resize(qa103.size() - 154240 / 2);
    IrvPlayer cut(write(QStringLiteral("cut.irv"), qa103));
    ASSERT_TRUE(cut.Open()) << cut.error();
    EXPECT_EQ(cut.frameCount(), 3);
    // The shortfall is counted against the header: 5 promised, 3 whole, so 2 missing.
    EXPECT_EQ(cut.missingFrames(), 2);
    // The partly present record is not handed out at all for a header-counted file.
    EXPECT_EQ(cut.readRecord(3), nullptr);
    EXPECT_TRUE(recordIs(cut.readRecord(2), cut.recordSize(), 2));

    // Counted by length: the last record, begun but cut, reads with zeros behind it.
    Bytes r8 = irvBytes(headerFor("R-8", 0), 3, tableBytes(4096, 1));
    r8.resize(r8.size() - 20960);
    IrvPlayer shortLast(write(QStringLiteral("short.irv"), r8));
    ASSERT_TRUE(shortLast.Open()) << shortLast.error();
    ASSERT_EQ(shortLast.frameCount(), 3);
    // The cut bytes are reported as the shortfall of the last record.
    EXPECT_EQ(shortLast.shortLastRecord(), 20960u);
    const std::uint8_t *last = shortLast.readRecord(2);
    ASSERT_NE(last, nullptr);
    bool head = true, tail = true;
    // Of the 40960 bytes checked, 40960 - 20960 = 20000 remain from the file and must match. The
    // rest must read as zeros, not as whatever the buffer held before.
    for (std::size_t i = 0; i < 40960; ++i) {
        if (i < 20000)
            head = head && last[i] == recordByte(2, i);
        else
            tail = tail && last[i] == 0;
    }
    EXPECT_TRUE(head);
    EXPECT_TRUE(tail);

    // A recording that never stopped: count 0 in the header, records behind it.
    formats::IrvHeader unfinished = headerFor("QA102", 0);
    // The end time is cleared along with the zero count.
    unfinished.endTime = {};
    IrvPlayer open(write(QStringLiteral("unfinished.irv"), irvBytes(unfinished, 2)));
    ASSERT_TRUE(open.Open()) << open.error();
    EXPECT_EQ(open.frameCount(), 2);
    // The 2 frames come from the records found behind the header, and the player says so.
    EXPECT_TRUE(open.countFromRecords());
}

TEST_F(IrvPlayerTest, HostileFilesAreRefusedOrBoundedNeverReadPastTheEnd)
{
    // Every refusal must name the file in its error, leave the player closed and give no frame.
    const auto opens = [&](const Bytes &bytes, std::string_view name = "bad.irv") {
        IrvPlayer player(write(QString::fromLatin1(name.data(), qsizetype(name.size())), bytes));
        const bool ok = player.Open();
        if (!ok) {
            EXPECT_NE(player.error().find(std::string(name)), std::string::npos) << player.error();
            EXPECT_FALSE(player.IsOpen());
            EXPECT_EQ(player.GetFrame(), nullptr);
        }
        return ok;
    };
    EXPECT_FALSE(opens({}));
    EXPECT_FALSE(opens(Bytes(10, 0x41)));
    const auto header = formats::encodeIrvHeader(headerFor("QA102", 7));
    // A header one byte short is refused, and so is a whole header counting 7 records with none
    // behind it.
    EXPECT_FALSE(opens(Bytes(header.begin(), header.end() - 1)));
    EXPECT_FALSE(opens(Bytes(header.begin(), header.end()))); // counts 7, holds none
    // Families counted by length with files too short for one frame.
    for (std::string_view code : {"R-8", "S3", "D-4", "D-9", "RV9"}) {
        // INT_MAX as the count is ignored for these length-counted families. At 20000 bytes,
        // header and filler included, no whole frame fits, so each must be refused.
        const auto h = formats::encodeIrvHeader(headerFor(code, INT_MAX));
        Bytes tiny(h.begin(), h.end());
        tiny.resize(20000, 0x7f);
        EXPECT_FALSE(opens(tiny)) << code;
    }

    // Huge and negative counts with one record present.
    for (const std::int32_t count : {INT_MAX, INT_MIN, -1}) {
        Bytes one = irvBytes(headerFor("QA101", count), 1);
        IrvPlayer player(write(QStringLiteral("count.irv"), one));
        ASSERT_TRUE(player.Open()) << count << " " << player.error();
        EXPECT_EQ(player.frameCount(), 1);
        EXPECT_TRUE(recordIs(player.GetFrame(), player.recordSize(), 0));
        // Any index other than 0, including negatives and the largest int64, must give null rather
        // than a read outside the file.
        EXPECT_EQ(player.readRecord(1), nullptr);
        EXPECT_EQ(player.readRecord(-1), nullptr);
        EXPECT_EQ(player.readRecord(LLONG_MAX), nullptr);
    }

    // Not-a-recording AVIs and an AVI whose RIFF size points past the end.
    Bytes avi = {'R', 'I', 'F', 'F', 0xff, 0xff, 0xff, 0xff, 'A', 'V', 'I', ' '};
    avi.resize(9000, 0);
    EXPECT_FALSE(opens(avi, "huge.avi"));
    // The size field, little-endian, now says 16, so the AVI ends long before the file does. The
    // zero bytes behind it hold no recording, so this is refused too.
    avi[4] = 0x10;
    avi[5] = 0x00;
    avi[6] = 0x00;
    avi[7] = 0x00;
    EXPECT_FALSE(opens(avi, "empty.avi"));
    // Zeros alone are neither a recording nor an AVI.
    EXPECT_FALSE(opens(Bytes(5000, 0), "zero.avi"));
}

TEST_F(IrvPlayerTest, NetworkCameraAviPlaysItsAppendedRecording)
{
    // The recording carries a 32768-value table ramping from 40.
    const Bytes irv = irvBytes(headerFor("RV9", 0), 2, tableBytes(32768, 40));
    for (const bool further : {false, true}) {
        SCOPED_TRACE(further);
        // An AVI of 10000 bytes (RIFF size 9992), then padding to 12288 (or 16384).
        Bytes avi = {'R', 'I', 'F', 'F', 0x08, 0x27, 0x00, 0x00, 'A', 'V', 'I', ' '};
        avi.resize(10000, 0x55);
        // The padding is zeros, and the recording starts at 12288 or at 16384.
        avi.resize(further ? 16384 : 12288, 0);
        // The recording is appended to the AVI bytes.
        avi.insert(avi.end(), irv.begin(), irv.end());
        // The upper-case extension in "later.AVI" must be recognised as well.
        IrvPlayer player(write(further ? QStringLiteral("later.AVI") : QStringLiteral("rec.avi"), avi));
        ASSERT_TRUE(player.Open()) << player.error();
        // partOffset is where the appended recording was found, after the AVI and its zero
        // padding.
        EXPECT_EQ(player.partOffset(), further ? 16384u : 12288u);
        EXPECT_EQ(player.GetModelCode(), QStringLiteral("RV9"));
        EXPECT_EQ(player.frameCount(), 2);
        ASSERT_EQ(player.table().size(), 32768u);
        // Value 7 of the ramp is 40 + 7.
        EXPECT_EQ(player.table()[7], 47);
        EXPECT_TRUE(recordIs(player.GetFrame(), player.recordSize(), 0));
        EXPECT_TRUE(recordIs(player.GetFrame(), player.recordSize(), 1));
    }
}

} // namespace
} // namespace tv::video

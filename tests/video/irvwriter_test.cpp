/*
 * Tests for IrvWriter and Rv9Recording, checked against the bytes they leave on disk. IrvWriter
 * writes a 68-byte header and then frame records, with an optional picture block after each record
 * and a table block placed before the frames for some models. Every test drives the same order of
 * calls: start, then writeFrame as often as needed, then stop. The file is then read back and its
 * header is parsed with parseIrvHeader. The Fixture supplies the tick clock, wall clock,
 * free-space probe and event handler, so durations, end times and low-disk stops follow from
 * values the test sets. The RV9 tests check that the IRV file is appended to an AVI at a 4096-byte
 * boundary and can be found there again.
 */
#include "thermavist/core/stringtable.h"
#include "thermavist/formats/irv.h"
#include "thermavist/video/cameradevice.h"
#include "thermavist/video/irvwriter.h"
#include "thermavist/video/rv9recording.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace tv::video;
using tv::formats::IrvHeader;
using tv::formats::parseIrvHeader;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the whole file, or an empty vector when it cannot be opened, so a missing file shows up
// as a size mismatch in the checks that follow.
Bytes readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

// When parsing fails this returns a default IrvHeader, so the checks fail on field values instead
// of reading an empty optional.
IrvHeader headerOf(const Bytes &file)
{
    const auto h = parseIrvHeader(file);
    return h ? *h : IrvHeader{};
}

// Header text fields are 20 chars and may lack a NUL; strnlen stops at the first NUL or at 20, so
// an unterminated field still converts safely.
std::string text(const std::array<char, 20> &field)
{
    return std::string(field.data(), strnlen(field.data(), field.size()));
}

// A record whose first bytes tell which live frame it was.
Bytes record(std::size_t size, int frame)
{
    // Frame 3 with size 163840 gives 163840 bytes of 0x43 with 3 at both ends. Checks read the
    // first byte at each record offset to see which frame landed there. Size must be at least 1.
    Bytes r(size, std::uint8_t(0x40 + frame % 64));
    r[0] = std::uint8_t(frame);
    r[size - 1] = std::uint8_t(frame);
    return r;
}

// A fixed wall time, so header time strings and file names built from the clock are predictable.
const QDateTime kStart(QDate(2026, 3, 4), QTime(5, 6, 7));

// A writer with fixed clocks and plenty of room.
struct Fixture {
    // Holds every file a test writes; the directory is removed with the fixture.
    QTemporaryDir dir;
    IrvWriter writer;
    // Read by the writer as its tick clock. Tests treat ticks as milliseconds: moving it 12000
    // ticks between start and stop gives durationMs 12000.
    std::int64_t ticks = 1000;
    QDateTime now = kStart;
    // The default of 2^40 bytes is far above IrvWriter::kMinimumFreeSpace, so only a test that
    // lowers it can trigger a low-disk stop; nullopt stands for unknown.
    std::optional<std::uint64_t> freeSpace = std::uint64_t(1) << 40;
    // Collects every event passed to the handler, so tests can compare it with the event returned
    // in the frame outcome.
    std::vector<IrvRecordingEvent> events;

    // Each lambda reads the fixture's fields when called, so a test can change ticks, now or
    // freeSpace between writer calls and the next call sees the new value.
    Fixture()
    {
        writer.setTickClock([this] { return ticks; });
        writer.setWallClock([this] { return now; });
        writer.setFreeSpaceProbe([this](const QString &) { return freeSpace; });
        writer.setEventHandler([this](const IrvRecordingEvent &e) { events.push_back(e); });
    }
    // All test files live inside the temporary directory.
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST(IrvWriter, WritesEveryNthFrameAndCompletesTheHeader)
{
    Fixture f;
    // With setting 3 only every third call is written, counting from the first call after start;
    // the other calls report Skipped.
    f.writer.setRecordEvery(CameraDevice::recordEveryFromSetting(3));
    const QString path = f.path("every3.irv");
    // A return of 0 means the file was created and the header was written at once, as the next
    // checks read it before any frame.
    ASSERT_EQ(f.writer.start(path, "QA102", {}, kStart), 0);
    // Right after start the header is there with the start time and nothing else.
    IrvHeader early = headerOf(readAll(path));
    EXPECT_EQ(early.model(), "QA102");
    EXPECT_EQ(text(early.startTime), "2026-03-04 05:06:07");
    EXPECT_EQ(text(early.endTime), "");
    EXPECT_EQ(early.frameCount, 0);

    std::vector<int> written;
    for (int frame = 1; frame <= 10; ++frame) {
        const auto outcome = f.writer.writeFrame(record(163840, frame));
        if (outcome.status == IrvFrameOutcome::Status::Written)
            written.push_back(frame);
        else
            EXPECT_EQ(outcome.status, IrvFrameOutcome::Status::Skipped);
    }
    EXPECT_EQ(written, (std::vector<int>{3, 6, 9}));
    // A record whose size differs from the 163840 used here is Rejected, and recording goes on;
    // the later stop still succeeds.
    EXPECT_EQ(f.writer.writeFrame(Bytes(100)).status, IrvFrameOutcome::Status::Rejected);

    // Both clocks move before stop, because stop computes durationMs from ticks and endTime from
    // the wall clock.
    f.ticks = 1000 + 12000;
    f.now = kStart.addSecs(12);
    ASSERT_TRUE(f.writer.stop().ok());
    EXPECT_FALSE(f.writer.isRecording());
    const Bytes file = readAll(path);
    // The records follow the 68-byte header back to back with nothing between them for this model.
    ASSERT_EQ(file.size(), 68u + 3 * 163840);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(file[68 + std::size_t(i) * 163840], 3 * (i + 1));
    const IrvHeader h = headerOf(file);
    EXPECT_EQ(h.frameCount, 3);
    EXPECT_EQ(h.durationMs, 12000u);
    EXPECT_EQ(h.rate10, 2); // 3 frames in 12 s: 0.25 per second
    EXPECT_EQ(text(h.endTime), "2026-03-04 05:06:19");
    // After stop the writer refuses frames instead of reopening the file.
    EXPECT_EQ(f.writer.writeFrame(record(163840, 11)).status, IrvFrameOutcome::Status::NotRecording);
}

TEST(IrvWriter, RecordEveryZeroWritesEveryFrameAndRateIsFramesPerTenSeconds)
{
    Fixture f;
    // Setting 0 disables skipping, so all 30 calls are Written.
    f.writer.setRecordEvery(CameraDevice::recordEveryFromSetting(0));
    const QString path = f.path("all.irv");
    ASSERT_EQ(f.writer.start(path, "RV8", {}, kStart), 0);
    for (int frame = 1; frame <= 30; ++frame)
        ASSERT_EQ(f.writer.writeFrame(record(222976, frame)).status, IrvFrameOutcome::Status::Written);
    f.ticks += 12000;
    ASSERT_TRUE(f.writer.stop().ok());
    const IrvHeader h = headerOf(readAll(path));
    EXPECT_EQ(h.frameCount, 30);
    // 30 frames in 12000 ticks give 30 * 10000 / 12000 = 25 per ten seconds. The previous test's
    // 2.5 stored as 2 shows the value is truncated.
    EXPECT_EQ(h.rate10, 25);
}

TEST(IrvWriter, LowDiskSpaceStopsWithAFinalHeaderAndTheMessage)
{
    Fixture f;
    const QString path = f.path("full.irv");
    ASSERT_EQ(f.writer.start(path, "QA103", {}, kStart), 0);
    f.freeSpace = IrvWriter::kMinimumFreeSpace; // exactly 201 MiB still records
    ASSERT_EQ(f.writer.writeFrame(record(154240, 1)).status, IrvFrameOutcome::Status::Written);
    f.freeSpace = std::nullopt; // unknown: records
    ASSERT_EQ(f.writer.writeFrame(record(154240, 2)).status, IrvFrameOutcome::Status::Written);
    // One byte below the minimum makes the writer stop before writing frame 3.
    f.freeSpace = IrvWriter::kMinimumFreeSpace - 1;
    // The 500 ticks show up as durationMs, so the header is finished at the tick of the call that
    // stopped recording.
    f.ticks += 500;
    const auto outcome = f.writer.writeFrame(record(154240, 3));
    ASSERT_EQ(outcome.status, IrvFrameOutcome::Status::Stopped);
    ASSERT_TRUE(outcome.event);
    EXPECT_EQ(outcome.event->kind, IrvRecordingEvent::Kind::StoppedLowDiskSpace);
    // The expected text is app string 220 with %s replaced by the mount point of the temporary
    // directory.
    const QString expected =
        tv::core::appString(220).replace(QStringLiteral("%s"), mountPointOf(f.dir.path()));
    EXPECT_EQ(outcome.event->message, expected);
    EXPECT_TRUE(
        outcome.event->message.startsWith(QStringLiteral("There are not enough spaces in the disk /")));
    // The stop event is both returned in the outcome and passed once to the handler.
    ASSERT_EQ(f.events.size(), 1u);
    EXPECT_FALSE(f.writer.isRecording());

    const Bytes file = readAll(path);
    // Only frames 1 and 2 are in the file; frame 3 was never written.
    EXPECT_EQ(file.size(), 68u + 2 * 154240);
    const IrvHeader h = headerOf(file);
    EXPECT_EQ(h.frameCount, 2);
    EXPECT_EQ(h.durationMs, 500u);
    // The wall clock never moved, so the end time equals the start time.
    EXPECT_EQ(text(h.endTime), "2026-03-04 05:06:07");
}

TEST(IrvWriter, LargeFilesContinueInANewFileNeverReplacingOne)
{
    Fixture f;
    constexpr std::size_t kRecord = 163840;
    f.writer.setSplitSize(68 + 2 * kRecord); // the third record passes it
    const QString first = freshIrvPath(f.dir.path(), kStart);
    // freshIrvPath derives the name from the given time.
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("OXIR-2026-03-04 050607.irv"));
    ASSERT_EQ(f.writer.start(first, "QA102", {}, kStart), 0);

    std::vector<QString> continued;
    for (int frame = 1; frame <= 8; ++frame) {
        // The first split falls into the second the recording began in.
        if (frame == 6)
            f.now = kStart.addSecs(2);
        // Each frame advances 100 ticks. Each file lasts 300 ticks (1000→1300, 1300→1600,
        // 1600→1900), which shows the switch happens in the same call that writes frame 3 or frame
        // 6, the record that passes the split size.
        f.ticks += 100;
        const auto outcome = f.writer.writeFrame(record(kRecord, frame));
        ASSERT_EQ(outcome.status, IrvFrameOutcome::Status::Written) << frame;
        if (outcome.event) {
            EXPECT_EQ(outcome.event->kind, IrvRecordingEvent::Kind::ContinuedInNewFile);
            continued.push_back(outcome.event->path);
        }
    }
    // This last step makes the third file end at 1900.
    f.ticks += 100;
    ASSERT_TRUE(f.writer.stop().ok());
    ASSERT_EQ(continued.size(), 2u);
    // The second file opens in the same clock second as the first, so its name gets " (2)" instead
    // of overwriting the first.
    EXPECT_EQ(QFileInfo(continued[0]).fileName(), QStringLiteral("OXIR-2026-03-04 050607 (2).irv"));
    EXPECT_EQ(QFileInfo(continued[1]).fileName(), QStringLiteral("OXIR-2026-03-04 050609.irv"));
    // The handler saw the same two continuation events.
    EXPECT_EQ(f.events.size(), 2u);

    // 3 + 3 + 2 frames, each file complete, the frames in order.
    const std::vector<QString> files{first, continued[0], continued[1]};
    const std::vector<int> counts{3, 3, 2};
    const std::vector<const char *> starts{"2026-03-04 05:06:07", "2026-03-04 05:06:07",
                                           "2026-03-04 05:06:09"};
    int frame = 1;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const Bytes bytes = readAll(files[i]);
        ASSERT_EQ(bytes.size(), 68 + std::size_t(counts[i]) * kRecord);
        const IrvHeader h = headerOf(bytes);
        EXPECT_EQ(h.model(), "QA102");
        EXPECT_EQ(h.frameCount, counts[i]);
        EXPECT_EQ(text(h.startTime), starts[i]);
        EXPECT_EQ(h.durationMs, 300u); // each file from its start to its finish
        EXPECT_FALSE(text(h.endTime).empty());
        for (int k = 0; k < counts[i]; ++k, ++frame)
            EXPECT_EQ(bytes[68 + std::size_t(k) * kRecord], frame);
    }
}

TEST(IrvWriter, ExtrasOfTheModels)
{
    using A = std::array<std::uint8_t, 4>;
    // QA101 stores a one-digit curve as its ASCII digit and a two-digit value as zeros. A nonzero
    // second value gives 'V' followed by that value. The QA105 flag sets the third byte to 3.
    // QA102 gets all zeros whatever is passed.
    EXPECT_EQ(irvExtras("QA101", 2, 0, false), (A{'2', 0, 0, 0}));
    EXPECT_EQ(irvExtras("QA101", 12, 0, false), (A{0, 0, 0, 0})); // not one digit
    EXPECT_EQ(irvExtras("QA104", std::nullopt, 2, false), (A{'V', 2, 0, 0}));
    EXPECT_EQ(irvExtras("QA105", std::nullopt, 0, true), (A{0, 0, 3, 0}));
    EXPECT_EQ(irvExtras("QA105", std::nullopt, 1, true), (A{'V', 1, 3, 0}));
    EXPECT_EQ(irvExtras("QA102", 2, 1, true), (A{0, 0, 0, 0}));

    Fixture f;
    const QString qa101 = f.path("qa101.irv");
    ASSERT_EQ(f.writer.start(qa101, "QA101", irvExtras("QA101", 3, 0, false), kStart), 0);
    ASSERT_TRUE(f.writer.stop().ok());
    // The curve passed through irvExtras reads back from the header as curveIndex 3.
    EXPECT_EQ(headerOf(readAll(qa101)).curveIndex(), 3);

    const QString qa105 = f.path("qa105.irv");
    ASSERT_EQ(f.writer.start(qa105, "QA105", irvExtras("QA105", std::nullopt, 0, true), kStart), 0);
    ASSERT_EQ(f.writer.writeFrame(record(222976, 1)).status, IrvFrameOutcome::Status::Written);
    ASSERT_TRUE(f.writer.stop().ok());
    const Bytes inverted = readAll(qa105);
    EXPECT_TRUE(headerOf(inverted).invertedData());
    EXPECT_FALSE(headerOf(inverted).hasVisible());
    // An inverted file with no 'V' has no picture block: one record follows the header directly.
    EXPECT_EQ(inverted.size(), 68u + 222976);
}

TEST(IrvWriter, VisibleRecordingsCarryTheJpegBlock)
{
    Fixture f;
    const QString path = f.path("qa104v.irv");
    ASSERT_EQ(f.writer.start(path, "QA104", irvExtras("QA104", std::nullopt, 2, false), kStart), 0);
    const Bytes jpeg{0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
    ASSERT_EQ(f.writer.writeFrame(record(154240, 1), jpeg).status, IrvFrameOutcome::Status::Written);
    // Too large for the block: the frame is kept without its picture.
    ASSERT_EQ(f.writer.writeFrame(record(154240, 2), Bytes(102397, 0x55)).status,
              IrvFrameOutcome::Status::Written);
    ASSERT_TRUE(f.writer.stop().ok());
    const Bytes file = readAll(path);
    // Each record is followed by a 102400-byte block whose first 4 bytes hold the picture length.
    // At most 102396 bytes of picture fit, so the 102397-byte one is dropped and its block stays
    // all zero.
    constexpr std::size_t kStride = 154240 + 102400;
    ASSERT_EQ(file.size(), 68 + 2 * kStride);
    const IrvHeader h = headerOf(file);
    EXPECT_TRUE(h.hasVisible());
    EXPECT_EQ(h.visibleScanDivisor(), 2);
    const std::size_t block = 68 + 154240;
    // The length 7 is stored little-endian in the first 4 bytes of the block.
    EXPECT_EQ(file[block], 7);
    EXPECT_EQ(file[block + 1] | file[block + 2] | file[block + 3], 0);
    EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.end(), file.begin() + std::ptrdiff_t(block + 4)));
    EXPECT_TRUE(std::all_of(file.begin() + std::ptrdiff_t(block + 4 + jpeg.size()),
                            file.begin() + std::ptrdiff_t(68 + kStride),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(file[68 + kStride], 2); // second record right behind the first block
    const std::size_t second = 68 + kStride + 154240;
    EXPECT_TRUE(std::all_of(file.begin() + std::ptrdiff_t(second), file.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST(IrvWriter, TableBlockAtItsOffsetAndFramesAfterTheGap)
{
    Fixture f;
    Bytes table(8192);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = std::uint8_t(i * 7 + 1);
    // More than the block holds is cut to it.
    Bytes tooLong(70000, 0xAA);
    const Bytes *source = &table;
    // The lambda reads through the pointer, so pointing source at tooLong later changes the table
    // the next recording gets.
    f.writer.setTableSource([&] { return *source; });

    const QString r8 = f.path("r8.irv");
    // irvStoredModel maps "R8" to the stored name "R-8", as the header check below shows.
    ASSERT_EQ(f.writer.start(r8, tv::formats::irvStoredModel("R8"), {}, kStart), 0);
    ASSERT_EQ(f.writer.writeFrame(record(40960, 1)).status, IrvFrameOutcome::Status::Written);
    ASSERT_TRUE(f.writer.stop().ok());
    const Bytes file = readAll(r8);
    // For R-8 the first frame starts at 45056. Zeros run to 9668, the 8192 table bytes follow, and
    // zeros fill the rest up to 45056.
    ASSERT_EQ(file.size(), 45056u + 40960);
    EXPECT_EQ(headerOf(file).model(), "R-8");
    EXPECT_TRUE(std::all_of(file.begin() + 68, file.begin() + 9668, [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::equal(table.begin(), table.end(), file.begin() + 9668));
    EXPECT_TRUE(
        std::all_of(file.begin() + 9668 + 8192, file.begin() + 45056, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(file[45056], 1);
    // The reported count is checked against the 24576-byte region that starts where the table was
    // written.
    EXPECT_EQ(tv::formats::irvTableValues("R-8", std::span(file).subspan(9668, 24576)), 4096u);

    source = &tooLong;
    const QString d9 = f.path("d9.irv");
    ASSERT_EQ(f.writer.start(d9, "D-9", {}, kStart), 0);
    ASSERT_TRUE(f.writer.stop().ok());
    const Bytes d9file = readAll(d9);
    // No frame: the file ends with the block.
    ASSERT_EQ(d9file.size(), 38468u + 24576);
    EXPECT_EQ(headerOf(d9file).frameCount, 0);
}

TEST(IrvWriter, FileThatCannotBeCreatedLeavesTheWriterIdle)
{
    Fixture f;
    const QString path = f.path("no/such/folder/x.irv");
    // A return of 1 means the file could not be created. The writer stays idle and names the file
    // in lastError.
    EXPECT_EQ(f.writer.start(path, "QA102", {}, kStart), 1);
    EXPECT_FALSE(f.writer.isRecording());
    EXPECT_TRUE(f.writer.lastError().contains(QStringLiteral("x.irv")));
    EXPECT_EQ(f.writer.writeFrame(record(163840, 1)).status, IrvFrameOutcome::Status::NotRecording);
}

TEST(IrvWriter, WriteFailureStopsWithWholeRecordsAndAFinalHeader)
{
    Fixture f;
    const QString path = f.path("efbig.irv");
    ASSERT_EQ(f.writer.start(path, "QA102", {}, kStart), 0);
    ASSERT_EQ(f.writer.writeFrame(record(163840, 1)).status, IrvFrameOutcome::Status::Written);
    ASSERT_EQ(f.writer.writeFrame(record(163840, 2)).status, IrvFrameOutcome::Status::Written);

    // A file-size limit half way into the third record makes its write fail.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 68 + 2 * 163840 + 80000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto outcome = f.writer.writeFrame(record(163840, 3));
    // The limit and the signal handler are restored right after the one call, so the file reads
    // and later tests run without them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_EQ(outcome.status, IrvFrameOutcome::Status::Stopped);
    ASSERT_TRUE(outcome.event);
    EXPECT_EQ(outcome.event->kind, IrvRecordingEvent::Kind::StoppedWriteFailure);
    EXPECT_TRUE(outcome.event->message.contains(QStringLiteral("efbig.irv")))
        << outcome.event->message.toStdString();
    EXPECT_FALSE(f.writer.isRecording());
    const Bytes file = readAll(path);
    // The partly written third record does not remain; the file holds exactly two whole records,
    // and the header counts 2.
    EXPECT_EQ(file.size(), 68u + 2 * 163840);
    EXPECT_EQ(headerOf(file).frameCount, 2);
}

// ----- RV9: the AVI with the IRV appended ------------------------------------

namespace {

// A RIFF file of `size` bytes (its size field says so).
Bytes handMadeRiff(std::size_t size)
{
    Bytes b(size, 0x33);
    std::memcpy(b.data(), "RIFF", 4);
    // The RIFF size field excludes the first 8 bytes and is stored little-endian; the rest of the
    // file is 0x33 filler.
    const std::uint32_t riff = std::uint32_t(size - 8);
    for (int i = 0; i < 4; ++i)
        b[4 + std::size_t(i)] = std::uint8_t(riff >> (8 * i));
    std::memcpy(b.data() + 8, "AVI ", 4);
    return b;
}

// Succeeds only if the file opens and every byte is written.
bool writeBytes(const QString &path, const Bytes &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char *>(bytes.data()),
                                                   qint64(bytes.size())) == qint64(bytes.size());
}

// Builds an RV9 IRV file with one 617172-byte record; the caller checks its size.
Bytes smallRv9Irv(IrvWriter &writer, const QString &path)
{
    EXPECT_EQ(writer.start(path, "RV9", {}, kStart), 0);
    writer.writeFrame(record(617172, 1));
    EXPECT_TRUE(writer.stop().ok());
    return readAll(path);
}

} // namespace

TEST(Rv9Recording, AppendsTheIrvAtTheNextMultipleOf4096)
{
    Fixture f;
    const Bytes irv = smallRv9Irv(f.writer, f.path("part.irv"));
    ASSERT_EQ(irv.size(), 106496u + 617172);
    // 1000000 is not a multiple of 4096, so the IRV moves to 245 * 4096 = 1003520. 8192 already is
    // one and gets no padding. hand.avi is rewritten on each pass.
    for (const std::size_t aviSize : {std::size_t(1000000), std::size_t(8192)}) {
        SCOPED_TRACE(aviSize);
        const QString avi = f.path("hand.avi");
        const Bytes original = handMadeRiff(aviSize);
        ASSERT_TRUE(writeBytes(avi, original));
        ASSERT_TRUE(appendIrvToAvi(avi, f.path("part.irv")).ok());
        const Bytes combined = readAll(avi);
        const std::size_t at = aviSize == 1000000 ? 1003520 : 8192;
        ASSERT_EQ(combined.size(), at + irv.size());
        EXPECT_TRUE(std::equal(original.begin(), original.end(), combined.begin()));
        EXPECT_TRUE(std::all_of(combined.begin() + std::ptrdiff_t(aviSize),
                                combined.begin() + std::ptrdiff_t(at),
                                [](std::uint8_t b) { return b == 0; }));
        EXPECT_TRUE(std::equal(irv.begin(), irv.end(), combined.begin() + std::ptrdiff_t(at)));
        // The finder reports the same offset the IRV was appended at.
        EXPECT_EQ(findIrvPartInAvi(avi), std::optional<std::uint64_t>(at));
    }
    EXPECT_FALSE(appendIrvToAvi(f.path("missing.avi"), f.path("part.irv")).ok());
    // A missing IRV leaves the AVI as it was.
    const Bytes before = readAll(f.path("hand.avi"));
    // The IRV file is checked before the AVI is touched: the call fails, names the missing file
    // and leaves the AVI bytes unchanged.
    const auto failed = appendIrvToAvi(f.path("hand.avi"), f.path("missing.irv"));
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("missing.irv"), std::string::npos);
    EXPECT_EQ(readAll(f.path("hand.avi")), before);
}

TEST(Rv9Recording, FindsTheIrvPartOfOlderRecordings)
{
    Fixture f;
    const Bytes irv = smallRv9Irv(f.writer, f.path("part.irv"));
    // The older program put it 4096 further when the AVI ended on a multiple.
    Bytes old = handMadeRiff(4096);
    // The zeros fill from 4096 up to 8192, so the search cannot stop at the first 4096 boundary
    // after the RIFF data.
    old.resize(8192, 0);
    old.insert(old.end(), irv.begin(), irv.end());
    ASSERT_TRUE(writeBytes(f.path("old.avi"), old));
    EXPECT_EQ(findIrvPartInAvi(f.path("old.avi")), std::optional<std::uint64_t>(8192));

    // No IRV part, or one of another model: nothing.
    ASSERT_TRUE(writeBytes(f.path("plain.avi"), handMadeRiff(5000)));
    EXPECT_FALSE(findIrvPartInAvi(f.path("plain.avi")));
    Bytes other = handMadeRiff(4096);
    Bytes qa102(68, 0);
    std::memcpy(qa102.data(), "QA102", 5);
    other.insert(other.end(), qa102.begin(), qa102.end());
    ASSERT_TRUE(writeBytes(f.path("other.avi"), other));
    // A header of another model at the boundary is not accepted as the IRV part.
    EXPECT_FALSE(findIrvPartInAvi(f.path("other.avi")));
    EXPECT_FALSE(findIrvPartInAvi(f.path("missing.avi")));
}

TEST(Rv9Recording, RecordsPicturesAndFramesIntoOneAvi)
{
    QTemporaryDir dir;
    Rv9Recording recording;
    std::int64_t ticks = 0;
    // irv() exposes the inner writer, so its clocks, probe and table source are set just as with a
    // plain IrvWriter.
    recording.irv().setTickClock([&] { return ticks; });
    recording.irv().setWallClock([] { return kStart; });
    recording.irv().setFreeSpaceProbe(
        [](const QString &) { return std::optional<std::uint64_t>(1ull << 40); });
    Bytes table(65536);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = std::uint8_t(i);
    recording.irv().setTableSource([&] { return table; });

    const QString irvPath = dir.filePath(QStringLiteral("OXIR-2026-03-04 050607.irv"));
    ASSERT_EQ(recording.start(irvPath, kStart), 0) << recording.lastError().toStdString();
    // The AVI path is the IRV path with its extension changed to .avi.
    EXPECT_EQ(recording.aviPath(), dir.filePath(QStringLiteral("OXIR-2026-03-04 050607.avi")));
    // One 640x480 picture filled with 0x80, its size taken from dibRowBytes(640) rows.
    const Bytes picture(dibRowBytes(640) * 480, 0x80);
    for (int frame = 1; frame <= 2; ++frame) {
        ASSERT_TRUE(recording.writePicture(picture).ok());
        ASSERT_EQ(recording.writeFrame(record(617172, frame)).status, IrvFrameOutcome::Status::Written);
        ticks += 500;
    }
    const auto stopped = recording.stop();
    ASSERT_TRUE(stopped.ok()) << stopped.error();
    EXPECT_EQ(stopped.value(),
              QStringLiteral("Save file  to [%1].").arg(QDir::toNativeSeparators(recording.aviPath())));

    const Bytes irv = readAll(irvPath);
    ASSERT_EQ(irv.size(), 106496u + 2 * 617172);
    EXPECT_EQ(headerOf(irv).frameCount, 2);
    // For RV9 the table begins at 38468 inside the IRV.
    EXPECT_TRUE(std::equal(table.begin(), table.end(), irv.begin() + 38468));
    const Bytes avi = readAll(recording.aviPath());
    ASSERT_GT(avi.size(), irv.size());
    EXPECT_EQ(std::memcmp(avi.data(), "RIFF", 4), 0);
    const auto at = findIrvPartInAvi(recording.aviPath());
    ASSERT_TRUE(at);
    EXPECT_EQ(*at % 4096, 0u);
    // The offset found by searching the file on disk matches the one computed from the AVI bytes.
    EXPECT_EQ(*at, tv::formats::irvPartOffsetInAvi(avi));
    ASSERT_EQ(avi.size(), *at + irv.size());
    EXPECT_TRUE(std::equal(irv.begin(), irv.end(), avi.begin() + std::ptrdiff_t(*at)));
    // At least both pictures' worth of 0x80 bytes lie between the RIFF header and the IRV part, so
    // the pictures are stored in the AVI data.
    EXPECT_EQ(std::count_if(avi.begin() + 12, avi.begin() + std::ptrdiff_t(*at),
                            [](std::uint8_t b) { return b == 0x80; }) >= std::ptrdiff_t(2 * picture.size()),
              true);
}

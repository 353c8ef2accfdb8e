// What the recording writer writes, the file player plays back: every model
// code, frame for frame.

#include "thermavist/formats/irv.h"
#include "thermavist/video/irvplayer.h"
#include "thermavist/video/irvwriter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

using namespace tv::video;

// Byte i of frame f is (31i + 7f) mod 253. For example, i 1 of frame 2 is 45, so every frame's
// bytes differ from the others'.
std::vector<std::uint8_t> record(std::size_t size, int frame)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t((i * 31 + std::size_t(frame) * 7) % 253);
    return bytes;
}

TEST(IrvRoundTrip, EveryModelPlaysBackWhatWasRecorded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *stored : {"QA102", "QA103", "QB201", "QA101", "QA104", "QA105", "RV8", "R-8", "S3",
                               "D-1", "D-2", "D-4", "D-9", "RV9"}) {
        SCOPED_TRACE(stored);
        const QString path = dir.filePath(QStringLiteral("%1.irv").arg(stored));
        // The layout for each model gives the record size to write and the table size the writer
        // asks for.
        const auto layout = tv::formats::irvLayoutFor(stored);
        std::vector<std::uint8_t> table(layout.tableBytes);
        // Table bytes run from 1 to 199 and never 0, so the first value read back can't pass by
        // being zero.
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = std::uint8_t(i % 199 + 1);

        IrvWriter writer;
        // The writer is given no free-space figure for the target.
        writer.setFreeSpaceProbe([](const QString &) { return std::optional<std::uint64_t>(); });
        std::int64_t tick = 0;
        // The tick clock moves only when the loop adds 400 after each frame, so it reads 1200 when
        // stop runs.
        writer.setTickClock([&] { return tick; });
        writer.setWallClock([] { return QDateTime(QDate(2026, 12, 9), QTime(10, 0, 0)); });
        writer.setTableSource([&] { return table; });
        // Only QA101 is given a curve index, 2, which the player must report back.
        const auto extras = irvExtras(
            stored, std::string_view(stored) == "QA101" ? std::optional<int>(2) : std::nullopt, 0, false);
        // start returns 0 on success, else lastError carries the reason.
        ASSERT_EQ(writer.start(path, stored, extras, QDateTime(QDate(2026, 12, 9), QTime(10, 0, 0))), 0)
            << writer.lastError().toStdString();
        for (int f = 0; f < 3; ++f) {
            writer.writeFrame(record(layout.recordSize, f));
            tick += 400;
        }
        ASSERT_TRUE(writer.stop().ok());

        IrvPlayer player(path);
        ASSERT_TRUE(player.Open()) << player.error();
        EXPECT_EQ(player.frameCount(), 3);
        EXPECT_EQ(player.header().durationMs, 1200u);
        EXPECT_EQ(player.header().rate10, 25);
        // The player reports the camera model that the stored code maps to, not the stored code
        // itself.
        EXPECT_EQ(player.GetModelCode().toStdString(), std::string(tv::formats::irvCameraModel(stored)));
        if (std::string_view(stored) == "QA101") {
            EXPECT_EQ(player.curveIndex(), 2);
        }
        for (int f = 0; f < 3; ++f) {
            // Unpaused, the three GetFrame calls must return the written frames in order, byte for
            // byte over the record size.
            const std::uint8_t *played = player.GetFrame();
            ASSERT_NE(played, nullptr);
            const auto expected = record(layout.recordSize, f);
            EXPECT_EQ(std::memcmp(played, expected.data(), expected.size()), 0) << "frame " << f;
        }
        if (!table.empty()) {
            ASSERT_FALSE(player.table().empty());
            // The first table value as written, little-endian.
            EXPECT_EQ(player.table()[0], std::int16_t(table[0] | table[1] << 8));
        }
    }
}

} // namespace

/*
 * Checks the IRV recording helpers: a fixed-size header encoded at set byte offsets and parsed
 * back, the per-model IrvLayout that places frames, frame counting from the header's count or from
 * the file length, the rate in frames per ten seconds, AVI append offsets rounded up to 4096,
 * table sizes per model, and the file name built from a start time. irvLayoutFor feeds both
 * irvFrameOffset and irvFrameCount, so one layout row decides where each frame begins and how many
 * frames are counted.
 */
#include "thermavist/formats/irv.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

using namespace tv::formats;

namespace {

// Uses a durationMs with the top bit set and a negative rate10 to test unsigned and
// two's-complement encoding.
IrvHeader sampleHeader()
{
    IrvHeader h;
    std::memcpy(h.modelCode.data(), "QA101", 5);
    h.extras = {'7', 0, 0, 0};
    std::memcpy(h.startTime.data(), "2026-03-04 05:06:07", 19);
    std::memcpy(h.endTime.data(), "2026-03-04 05:07:08", 19);
    h.frameCount = 123456;
    h.durationMs = 0xFEDCBA98u;
    h.rate10 = -2;
    return h;
}

// Reads a 32-bit little-endian value from the encoded header.
std::uint32_t le32(const std::array<std::uint8_t, kIrvHeaderSize> &b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

} // namespace

TEST(IrvHeader, RoundTripsAndLiesAtItsOffsets)
{
    const IrvHeader h = sampleHeader();
    const auto bytes = encodeIrvHeader(h);
    EXPECT_EQ(std::memcmp(bytes.data(), "QA101\0", 6), 0);
    EXPECT_EQ(bytes[6], '7');
    EXPECT_EQ(std::memcmp(bytes.data() + 10, "2026-03-04 05:06:07\0", 20), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 30, "2026-03-04 05:07:08\0", 20), 0);
    // Bytes 50 and 51, between the end time and frameCount, stay zero.
    EXPECT_EQ(bytes[50] | bytes[51], 0);
    EXPECT_EQ(le32(bytes, 52), 123456u);
    EXPECT_EQ(le32(bytes, 56), 0xFEDCBA98u);
    // rate10 of -2 is stored as two's complement.
    EXPECT_EQ(le32(bytes, 60), 0xFFFFFFFEu);
    EXPECT_EQ(le32(bytes, 64), 0u);

    const auto parsed = parseIrvHeader(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->model(), "QA101");
    EXPECT_EQ(parsed->extras, h.extras);
    EXPECT_EQ(parsed->startTime, h.startTime);
    EXPECT_EQ(parsed->endTime, h.endTime);
    EXPECT_EQ(parsed->frameCount, h.frameCount);
    EXPECT_EQ(parsed->durationMs, h.durationMs);
    EXPECT_EQ(parsed->rate10, h.rate10);
    // The digit '7' in the first extras byte becomes curve index 7 for this model code.
    EXPECT_EQ(parsed->curveIndex(), 7);

    // One byte short of kIrvHeaderSize fails to parse.
    EXPECT_FALSE(parseIrvHeader(std::span(bytes).first(kIrvHeaderSize - 1)));
}

TEST(IrvHeader, ExtrasMeanSomethingOnlyForTheirModels)
{
    IrvHeader h;
    std::memcpy(h.modelCode.data(), "QA105", 5);
    h.extras = {'V', 2, 3, 0};
    EXPECT_TRUE(h.hasVisible());
    EXPECT_EQ(h.visibleScanDivisor(), 2);
    EXPECT_TRUE(h.invertedData());
    EXPECT_FALSE(h.curveIndex()); // only QA101 stores a curve index
    h.extras = {'4', 0, 0, 0};
    // A digit gives no curve index under this model code, 4 once the code is switched, and a
    // non-digit gives none at all.
    EXPECT_FALSE(h.curveIndex());
    std::memcpy(h.modelCode.data(), "QA101", 5);
    EXPECT_EQ(h.curveIndex(), 4);
    h.extras = {'x', 0, 0, 0};
    EXPECT_FALSE(h.curveIndex());
}

TEST(IrvLayout, EveryRowOfTheTable)
{
    struct Row {
        const char *code;
        std::array<std::uint8_t, 4> extras;
        const char *camera;
        std::size_t tableOffset, tableBytes, firstFrame, record, stride;
        int width, height;
        bool byLength;
    };
    const std::array<std::uint8_t, 4> none{};
    const std::array<std::uint8_t, 4> v{'V', 1, 0, 0};
    // An unknown code falls back to the first row's layout. 'V' extras add 102400 to the stride
    // for two codes but not for the third. Families with a table block, and the D- codes, count
    // frames by file length.
    const Row rows[] = {
        {"QA102", none, "QA102", 0, 0, 68, 163840, 163840, 320, 256, false},
        {"XYZ", none, "QA102", 0, 0, 68, 163840, 163840, 320, 256, false}, // unknown: read as QA102
        {"QA103", none, "QA103", 0, 0, 68, 154240, 154240, 320, 240, false},
        {"QB201", none, "QB201", 0, 0, 68, 154240, 154240, 320, 240, false},
        {"QA101", none, "QA101", 0, 0, 68, 154240, 154240, 320, 240, false},
        {"QA103", v, "QA103", 0, 0, 68, 154240, 154240, 320, 240, false}, // no visible channel
        {"QA104", none, "QA104", 0, 0, 68, 154240, 154240, 320, 240, false},
        {"QA104", v, "QA104", 0, 0, 68, 154240, 154240 + 102400, 320, 240, false},
        {"QA105", none, "QA105", 0, 0, 68, 222976, 222976, 384, 288, false},
        {"QA105", v, "QA105", 0, 0, 68, 222976, 222976 + 102400, 384, 288, false},
        {"RV8", none, "RV8", 0, 0, 68, 222976, 222976, 384, 288, false},
        {"R-8", none, "R8", 9668, 24576, 45056, 40960, 40960, 160, 120, true},
        {"S3", none, "S3", 9668, 24576, 45056, 40960, 40960, 160, 120, true},
        {"D-1", none, "S3", 0, 0, 65536, 40960, 40960, 160, 120, true},
        {"D-2", none, "S3", 0, 0, 65536, 40960, 40960, 160, 120, true},
        {"D-4", none, "S3", 0, 0, 65536, 40960, 40960, 160, 120, true},
        {"D-9", none, "D9", 38468, 24576, 65536, 225280, 225280, 384, 288, true},
        {"RV9", none, "RV9", 38468, 65536, 106496, 617172, 617172, 640, 480, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        const IrvLayout l = irvLayoutFor(row.code, row.extras);
        EXPECT_EQ(l.camera, row.camera);
        EXPECT_EQ(l.tableOffset, row.tableOffset);
        EXPECT_EQ(l.tableBytes, row.tableBytes);
        EXPECT_EQ(l.firstFrame, row.firstFrame);
        EXPECT_EQ(l.recordSize, row.record);
        EXPECT_EQ(l.recordStride, row.stride);
        EXPECT_EQ(l.width, row.width);
        EXPECT_EQ(l.height, row.height);
        EXPECT_EQ(l.countFromLength, row.byLength);
        // The table block ends before the first frame.
        EXPECT_LE(l.tableOffset + l.tableBytes, l.firstFrame);
        // For the first row: 68 + 3 × 163840 = 491588.
        EXPECT_EQ(irvFrameOffset(l, 3), row.firstFrame + 3 * row.stride);
    }
}

TEST(IrvLayout, ModelNamesBetweenCameraAndFile)
{
    const std::pair<const char *, const char *> playsAs[] = {
        {"R-8", "R8"}, {"D-9", "D9"},  {"D-1", "S3"},      {"D-2", "S3"}, {"D-4", "S3"},
        {"S3", "S3"},  {"RV9", "RV9"}, {"QA105", "QA105"}, {"ABC", "ABC"}};
    // The D-1, D-2 and D-4 stored names all play as S3; an unknown name passes through unchanged.
    for (const auto &[stored, camera] : playsAs)
        EXPECT_EQ(irvCameraModel(stored), camera) << stored;
    const std::pair<const char *, const char *> stores[] = {
        {"R8", "R-8"}, {"D9", "D-9"}, {"S3", "S3"}, {"RV9", "RV9"}, {"QA102", "QA102"}};
    for (const auto &[camera, stored] : stores)
        EXPECT_EQ(irvStoredModel(camera), stored) << camera;
}

TEST(IrvFrameCount, HeaderCountIsClampedToWholeRecords)
{
    IrvHeader h;
    const IrvLayout l = irvLayoutFor("QA102");
    // 68 + 491520 + 1000 = 492588: three whole records plus 1000 bytes.
    const std::uint64_t threeAndABit = 68 + 3 * 163840 + 1000;
    struct Case {
        std::int32_t header;
        std::uint64_t size;
        std::int64_t expected;
    };
    // The header's count is capped by the whole records after byte 68, and a negative count gives
    // 0. One byte short of the third record gives 2; a file holding only the header, or less,
    // gives 0.
    const Case cases[] = {
        {5, threeAndABit, 3},
        {2, threeAndABit, 2},
        {-1, threeAndABit, 0},
        {3, 68 + 3 * 163840, 3},
        {3, 68 + 3 * 163840 - 1, 2},
        {3, 68, 0},
        {3, 10, 0},
    };
    for (const Case &c : cases) {
        h.frameCount = c.header;
        EXPECT_EQ(irvFrameCount(h, l, c.size), c.expected) << c.header << " " << c.size;
    }
    // A 'V' recording's frames are record plus picture block.
    const IrvLayout visible = irvLayoutFor("QA104", {'V', 1, 0, 0});
    h.frameCount = 10;
    // The size is 68 + 2 × 256640 + 154240. The third frame's record fits but its picture block
    // does not, so the count is 2.
    EXPECT_EQ(irvFrameCount(h, visible, 68 + 2 * (154240 + 102400) + 154240), 2);
}

TEST(IrvFrameCount, FamiliesCountedByLengthNeverStartAFrameAtTheEnd)
{
    IrvHeader h;
    h.frameCount = 999; // not used by these families
    struct Case {
        const char *code;
        std::uint64_t size;
        std::int64_t expected;
    };
    // For S3 at 45056 bytes, 45056 / 40960 = 1, but frame 0 would begin at 45056, the end of the
    // file, so the count is 0. D-4 works the same way: 106496 / 40960 = 2, and frame 1 would begin
    // at the end, so the count is 1.
    const Case cases[] = {
        // 127076 / 40960 = 3; the third frame begins at 126976, inside the file.
        {"R-8", 45056 + 2 * 40960 + 100, 3},
        // 86016 / 40960 = 2, but frame 1 would begin exactly at the end.
        {"R-8", 45056 + 40960, 1},
        {"R-8", 45056 + 40960 + 1, 2},
        {"S3", 45056, 0},
        {"D-4", 65536 + 40960, 1},
        {"D-9", 65536 + 3 * 225280, 3},      // 741376 / 225280 = 3
        {"RV9", 106496 + 617172, 1},         // 723668 / 617172 = 1
        {"RV9", 106496 + 2 * 617172 - 1, 2}, // 1340839 / 617172 = 2: frame 1 begins inside, one byte short
        {"RV9", 106496 + 617172 + 10, 1},    // 723678 / 617172 = 1
        {"RV9", 106496 + 2 * 617172 + 5, 2},
    };
    for (const Case &c : cases) {
        const IrvLayout l = irvLayoutFor(c.code);
        const std::int64_t n = irvFrameCount(h, l, c.size);
        EXPECT_EQ(n, c.expected) << c.code << " " << c.size;
        if (n > 0) {
            // The last frame counted always begins before the end of the file.
            EXPECT_LT(irvFrameOffset(l, n - 1), c.size);
        }
    }
}

TEST(IrvRate, FramesPerTenSeconds)
{
    // The rate is frames × 10000 / milliseconds: 30 × 10000 / 12000 = 25. Zero duration or zero
    // frames gives 0, and a result beyond int32 saturates at INT32_MAX.
    EXPECT_EQ(irvRate10(30, 12000), 25);
    EXPECT_EQ(irvRate10(7, 3000), 23); // 23.33 truncated
    EXPECT_EQ(irvRate10(1, 1000), 10);
    EXPECT_EQ(irvRate10(5, 0), 0);
    EXPECT_EQ(irvRate10(0, 1000), 0);
    // Many frames in a millisecond once overflowed the field's conversion.
    EXPECT_EQ(irvRate10(INT32_MAX, 1), INT32_MAX);
}

TEST(IrvAvi, AppendOffsetsAndTheRiffRule)
{
    // Rounds up to a multiple of 4096: 1000000 / 4096 ≈ 244.1, so 245 × 4096 = 1003520. Exact
    // multiples stay, and 1 becomes 4096.
    EXPECT_EQ(irvAppendOffset(1000000), 1003520u);
    EXPECT_EQ(irvAppendOffset(4096), 4096u);
    EXPECT_EQ(irvAppendOffset(8192), 8192u);
    EXPECT_EQ(irvAppendOffset(4097), 8192u);
    EXPECT_EQ(irvAppendOffset(1), 4096u);

    // Builds an eight-byte RIFF header with a 32-bit little-endian size.
    const auto riff = [](std::uint32_t size) {
        std::vector<std::uint8_t> b{'R', 'I', 'F', 'F'};
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(size >> (8 * i)));
        return b;
    };
    // The RIFF size plus 8 gives the part length 1000000, which rounds up to 1003520.
    EXPECT_EQ(irvPartOffsetInAvi(riff(1000000 - 8)), 1003520u);
    EXPECT_EQ(irvPartOffsetInAvi(riff(4096 - 8)), 4096u);
    // 0xFFFFFFFF + 8 = 0x100000007, which rounds up to 0x100001000 and needs 64 bits.
    EXPECT_EQ(irvPartOffsetInAvi(riff(0xFFFFFFFFu)), 0x100001000ull); // no wrap at 4 GiB
    auto notRiff = riff(100);
    notRiff[0] = 'X';
    // A header that is not RIFF, or one shorter than eight bytes, gives no offset.
    EXPECT_FALSE(irvPartOffsetInAvi(notRiff));
    const auto shortRiff = riff(100);
    EXPECT_FALSE(irvPartOffsetInAvi(std::span(shortRiff).first(6)));
}

TEST(IrvTable, ValuesByModelAndBlock)
{
    std::vector<std::uint8_t> block(24576, 0);
    // A 24576-byte block whose first 8192 bytes are non-zero and whose rest is zero.
    std::fill_n(block.begin(), 8192, 0x11);
    // 4096 is half of 8192. A non-zero byte at 20000 gives 12288, half of 24576, and a block cut
    // to 100 bytes falls back to 4096. The other models return fixed counts whatever the block
    // holds.
    EXPECT_EQ(irvTableValues("R-8", block), 4096u);
    block[20000] = 1;
    EXPECT_EQ(irvTableValues("R-8", block), 12288u);
    EXPECT_EQ(irvTableValues("R-8", std::span(block).first(100)), 4096u); // cut short
    EXPECT_EQ(irvTableValues("S3", {}), 12288u);
    EXPECT_EQ(irvTableValues("D-9", {}), 12288u);
    EXPECT_EQ(irvTableValues("RV9", {}), 32768u);
    EXPECT_EQ(irvTableValues("D-4", block), 0u);
    EXPECT_EQ(irvTableValues("QA102", block), 0u);
}

TEST(IrvName, StartTimeInTheName)
{
    // Every field is zero-padded to two digits, and the time is written as hours, minutes and
    // seconds with no separators.
    EXPECT_EQ(irvFileName(2026, 3, 4, 5, 6, 7), "OXIR-2026-03-04 050607.irv");
    EXPECT_EQ(irvFileName(1999, 12, 31, 23, 59, 58), "OXIR-1999-12-31 235958.irv");
}

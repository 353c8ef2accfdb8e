/*
 * Checks the pixel-correction code in tv::core, from its free functions up to the PixelCorrection
 * class. applyOffsetGain subtracts a per-pixel offset and scales by a per-pixel gain, where 2048
 * leaves a value unchanged. replaceBadPixels rewrites pixels whose code names a rule from their
 * neighbours. chooseReplacementCodes picks those codes from the pattern of bad neighbours.
 * PixelCorrection averages low and high reference frames, calibrates gains and bad pixels from
 * their difference, saves and loads its tables in a folder, and its Correct runs both steps on a
 * frame.
 */
#include "thermavist/core/pixelcorrection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

using namespace tv::core;

namespace {

using I16 = std::vector<std::int16_t>;
using I32 = std::vector<std::int32_t>;

constexpr int kSide = 5;
// Index of (2, 2) in a 5 × 5 frame, 2 * 5 + 2 = 12; its eight neighbours lie at x and y 1..3, so
// none of them is on the border.
constexpr int kCentre = 2 * kSide + 2;

// Row-major index, e.g. (3, 1) in a 6-wide frame is 1 * 6 + 3 = 9; nothing checks x or y against
// the frame.
std::size_t at(int x, int y, int cols = kSide)
{
    return static_cast<std::size_t>(y * cols + x);
}

// A 5 × 5 frame of 500 with a bad centre (1000) and distinct neighbours,
// mostly negative so that shifts and truncating divisions differ.
I16 neighbourhood()
{
    I16 f(kSide * kSide, 500);
    f[at(1, 1)] = -7;  // upper-left
    f[at(2, 1)] = -10; // above
    f[at(3, 1)] = -21; // upper-right
    f[at(1, 2)] = -3;  // left
    f[at(3, 2)] = -4;  // right
    f[at(1, 3)] = 13;  // lower-left
    f[at(2, 3)] = -1;  // below
    f[at(3, 3)] = 6;   // lower-right
    f[kCentre] = 1000;
    return f;
}

// Writes exactly the given bytes, so a test can build files shorter or odder than the save
// functions produce; a failed ASSERT here returns from this helper only, not from the calling
// test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

// Each code is applied alone at the centre of neighbourhood(), and every other pixel must stay as
// it was. Worked values: 1 copies the left -3, 2 the above -10, 3 the right -4, 4 the below -1; 5
// gives -4 because -3 + -4 = -7 halved rounds down, while 16 gives -11 because (-10 + -4 + -21) /
// 3 = -11.67 truncates toward zero.
TEST(PixelCorrection, EveryReplacementRule)
{
    const struct {
        int code;
        int value;
    } cases[] = {
        {1, -3},  {2, -10}, {3, -4},  {4, -1},   {5, -4},    {6, -1},    {7, -6},     {8, -4},
        {9, -4},  {10, -5}, {11, -5}, {12, -2},  {13, 1},    {14, -6},   {15, -12},   {16, -11},
        {17, -6}, {18, 0},  {19, 6},  {20, 3},   {21, -1},   {22, -9},   {23, -6},    {24, 2},
        {25, -5}, {26, -3}, {27, -4}, {0, 1000}, {28, 1000}, {-1, 1000}, {999, 1000}, // not a rule: unchanged
    };
    for (const auto &c : cases) {
        // A fresh frame per case, so one case's replacement cannot feed into the next.
        I16 frame = neighbourhood();
        I16 codes(frame.size(), 0);
        codes[kCentre] = static_cast<std::int16_t>(c.code);
        replaceBadPixels(frame, codes, kSide, kSide);
        I16 expected = neighbourhood();
        expected[kCentre] = static_cast<std::int16_t>(c.value);
        EXPECT_EQ(frame, expected) << "code " << c.code;
    }
}

TEST(PixelCorrection, ReplacementReadsNeighboursAlreadyReplaced)
{
    // Row 1 of a 6 × 4 frame: x = 1..3 copy their left neighbour in turn, so the
    // value of x = 0 runs along; x = 4 takes the mean of the row above and the
    // not yet replaced row below.
    const int cols = 6;
    I16 frame(24);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<std::int16_t>(10 * i);
    I16 codes(24, 0);
    codes[at(1, 1, cols)] = 1;
    codes[at(2, 1, cols)] = 1;
    codes[at(3, 1, cols)] = 1;
    codes[at(4, 1, cols)] = 7;
    codes[at(4, 2, cols)] = 2; // above: the value just made for (4, 1)
    replaceBadPixels(frame, codes, cols, 4);
    // (0, 1) holds 60 and each copy passes it on: (2, 1) reads the 60 just written to (1, 1), not
    // its own original 70.
    EXPECT_EQ(frame[at(1, 1, cols)], 60);
    EXPECT_EQ(frame[at(2, 1, cols)], 60);
    EXPECT_EQ(frame[at(3, 1, cols)], 60);
    // (4, 0) holds 40 and (4, 2) still holds its original 160 when (4, 1) is handled, since row 2
    // comes later.
    EXPECT_EQ(frame[at(4, 1, cols)], (40 + 160) / 2);
    EXPECT_EQ(frame[at(4, 2, cols)], 100);
}

// Pixel values equal their index, so each replaced value shows which neighbours a rule reads. At
// (0, 2), code 16 gives (6 + 13 + 7) / 3 from above, right and upper-right. At (3, 0), code 24
// averages left, right, below and both lower diagonals. A rule that needs a pixel outside the
// frame leaves the value unchanged, even when the other pixels it reads exist.
TEST(PixelCorrection, RulesNeedingPixelsOutsideTheFrameLeaveThePixel)
{
    const int cols = 6, rows = 4;
    const struct {
        int x, y, code;
        bool replaced;
        int value; // when replaced
    } cases[] = {
        {0, 0, 1, false, 0},  {0, 0, 2, false, 0},
        {0, 0, 3, true, 1},   {0, 0, 4, true, 6},
        {0, 0, 27, false, 0}, {5, 3, 27, false, 0},
        {5, 3, 3, false, 0},  {5, 3, 4, false, 0},
        {5, 3, 1, true, 22},  {5, 3, 2, true, 17},
        {0, 2, 1, false, 0},  {0, 2, 16, true, (6 + 13 + 7) / 3},
        {5, 1, 11, false, 0}, {3, 0, 7, false, 0},
        {3, 3, 19, false, 0}, {3, 0, 24, true, (2 + 4 + 9 + 8 + 10) / 5},
        {0, 3, 26, false, 0}, {5, 0, 6, false, 0},
        {2, 0, 26, false, 0}, {2, 1, 13, true, (7 + 13 + 1) / 3},
    };
    for (const auto &c : cases) {
        I16 frame(cols * rows);
        for (std::size_t i = 0; i < frame.size(); ++i)
            frame[i] = static_cast<std::int16_t>(i);
        I16 codes(frame.size(), 0);
        codes[at(c.x, c.y, cols)] = static_cast<std::int16_t>(c.code);
        replaceBadPixels(frame, codes, cols, rows);
        // An unreplaced pixel keeps its index as its value.
        const int expected = c.replaced ? c.value : static_cast<int>(at(c.x, c.y, cols));
        EXPECT_EQ(frame[at(c.x, c.y, cols)], expected) << c.x << "," << c.y << " code " << c.code;
    }
    // A single pixel has no neighbours at all.
    I16 one{42};
    // The same one-pixel frame is reused for all 27 codes, so a change made by any code would also
    // fail every later check.
    for (std::int16_t code = 1; code <= 27; ++code) {
        replaceBadPixels(one, I16{code}, 1, 1);
        EXPECT_EQ(one[0], 42);
    }
}

// chooseReplacementCodes turns a bad pixel's code into a rule chosen from which of its four direct
// neighbours are bad. Examples: only the left good gives 1, only left and right good gives 5, only
// up and down good gives 7, all good gives 25, and all bad falls back to 1. In some two-neighbour
// patterns one diagonal being bad turns the result into 1, as the case comments mark. The diagonal
// initialisers follow the field order ul, dl, dr, ur, not the order of the mark calls.
TEST(PixelCorrection, CodeChoiceForEveryNeighbourPattern)
{
    const struct {
        bool l, r, u, d;
        bool ul, dl, dr, ur; // diagonals marked bad
        int code;
    } cases[] = {
        {false, true, true, true, false, false, false, false, 1},
        {false, false, true, true, false, false, false, false, 5},
        {false, true, false, false, false, false, false, false, 9},
        {false, false, false, true, false, false, false, false, 10},
        {false, false, true, false, false, false, false, false, 12},
        {false, true, false, true, false, false, false, false, 14},
        {false, true, false, true, false, true, true, true, 14}, // only UL counts
        {false, true, false, true, true, false, false, false, 1},
        {false, true, true, false, false, false, false, false, 20},
        {false, true, true, false, true, false, true, true, 20}, // only DL counts
        {false, true, true, false, false, true, false, false, 1},
        {false, false, false, false, false, false, false, false, 25},
        {false, false, false, false, true, true, true, true, 25},
        {true, true, false, true, false, false, false, false, 2},
        {true, false, true, true, false, false, false, false, 3},
        {true, true, true, false, false, false, false, false, 4},
        {true, true, false, false, false, false, false, false, 7},
        {true, false, false, false, false, false, false, false, 11},
        {true, false, false, true, false, false, false, false, 16},
        {true, false, false, true, true, true, false, true, 16}, // only DR counts, not UR
        {true, false, false, true, false, false, true, false, 1},
        {true, false, true, false, false, false, false, false, 18},
        {true, false, true, false, true, true, false, true, 18},
        {true, false, true, false, false, false, true, false, 1},
        {true, true, true, true, false, false, false, false, 1},
    };
    for (const auto &c : cases) {
        I16 codes(kSide * kSide, 0);
        codes[kCentre] = 1;
        // Marks a neighbour bad with code 1 at (x, y) of the 5 × 5 grid; a good neighbour keeps 0.
        const auto mark = [&codes](bool bad, int x, int y) {
            if (bad)
                codes[at(x, y)] = 1;
        };
        mark(c.l, 1, 2);
        mark(c.r, 3, 2);
        mark(c.u, 2, 1);
        mark(c.d, 2, 3);
        mark(c.ul, 1, 1);
        mark(c.ur, 3, 1);
        mark(c.dl, 1, 3);
        mark(c.dr, 3, 3);
        codes[at(0, 0)] = 1; // border pixels keep code 1
        codes[at(4, 2)] = 1;
        chooseReplacementCodes(codes, kSide, kSide);
        EXPECT_EQ(codes[kCentre], c.code) << "L" << c.l << " R" << c.r << " U" << c.u << " D" << c.d;
        EXPECT_EQ(codes[at(0, 0)], 1);
        EXPECT_EQ(codes[at(4, 2)], 1);
    }
}

// The result is (v - low) * gain / 2048, truncated toward zero and clamped to the int16 range. For
// example, (32767 + 32768) * 6826 / 2048 = 218428 becomes 32767, (-32768 - 32767) * 4096 / 2048 =
// -131070 becomes -32768, and a gain of 0 gives 0.
TEST(PixelCorrection, OffsetAndGainTruncateAndClamp)
{
    const struct {
        std::int16_t v;
        std::int32_t low, gain;
        std::int16_t out;
    } cases[] = {
        {100, 40, 3000, 87},                              // 180000 / 2048 = 87.9
        {10, 40, 3000, -43},                              // -90000 / 2048 = -43.9, toward zero
        {500, 0, 2048, 500},           {-5, 0, 1024, -2}, // -2.5 toward zero
        {32767, -32768, 6826, 32767},                     // would wrap in 16 bits
        {-32768, 32767, 4096, -32768}, {1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        I16 frame{c.v};
        // A one-pixel frame with one-entry offset and gain tables.
        applyOffsetGain(frame, I32{c.low}, I32{c.gain});
        EXPECT_EQ(frame[0], c.out) << c.v << " " << c.low << " " << c.gain;
    }
}

// Each difference divided by the mean difference gives m. A pixel with 0.3 ≤ m ≤ 1.7 stays good
// and gets gain 2048 / m truncated, e.g. 2048 * 1000 / 1700 = 1204. Outside that range the pixel
// is bad and keeps gain 2048. The differences sum to 7600 + 18 * 1000 - 600 = 25000 over 25
// pixels, so the mean is exactly 1000 despite the outliers.
TEST(PixelCorrection, CalibrateEdgeCases)
{
    // Differences with a mean of exactly 1000.
    I32 diff(25, 1000);
    diff[0] = 2000; // m = 2.0: bad
    diff[1] = 1600; // m = 1.6: 2048 / 1.6 = 1280
    diff[2] = 1700; // m = 1.7: still good, 1204.7
    diff[3] = 300;  // m = 0.3: still good, 6826.7
    diff[4] = 299;  // below 0.3: bad
    diff[5] = 1701; // above 1.7: bad
    // m = -0.6, below the range, so this pixel is bad too.
    diff[24] = -600;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("refs"));
    I32 low(25), high(25);
    for (int i = 0; i < 25; ++i) {
        low[i] = 100 + i;
        high[i] = low[i] + diff[i];
    }
    // Text tables L.dat and H.dat in refs; LoadReferences reads them and calibrates, since gains
    // and codes are set right after it.
    ASSERT_TRUE(saveTableText(dir.filePath("refs/L.dat"), low).ok());
    ASSERT_TRUE(saveTableText(dir.filePath("refs/H.dat"), high).ok());

    PixelCorrection pc;
    // An empty folder name is accepted; there are simply no tables to load.
    ASSERT_TRUE(pc.Init(kSide, kSide, QString()).ok());
    ASSERT_TRUE(pc.LoadReferences(dir.filePath("refs")).ok());
    const I32 gain(pc.gain().begin(), pc.gain().end());
    EXPECT_EQ(gain[0], 2048);
    EXPECT_EQ(gain[1], 1280);
    EXPECT_EQ(gain[2], 1204);
    EXPECT_EQ(gain[3], 6826);
    EXPECT_EQ(gain[4], 2048);
    EXPECT_EQ(gain[5], 2048);
    EXPECT_EQ(gain[12], 2048); // diff equal to the mean
    I16 expectedCodes(25, 0);
    // All four bad pixels lie on the border (x or y is 0 or 4), so they keep code 1.
    expectedCodes[0] = expectedCodes[4] = expectedCodes[5] = expectedCodes[24] = 1;
    EXPECT_EQ(I16(pc.badCodes().begin(), pc.badCodes().end()), expectedCodes);
    const CorrectionStatistics &s = pc.statistics();
    EXPECT_EQ(s.badCount, 4);
    EXPECT_EQ(s.low.min, 100);
    EXPECT_EQ(s.low.max, 124);
    // 25 * 100 plus 0 + 1 + … + 24 = 300 gives 2800, a mean of 112.
    EXPECT_EQ(s.low.sum, 25 * 100 + 300);
    EXPECT_DOUBLE_EQ(s.low.mean, 112.0);
    EXPECT_EQ(s.difference.min, -600);
    EXPECT_EQ(s.difference.max, 2000);
    EXPECT_EQ(s.difference.sum, 25000);
    EXPECT_DOUBLE_EQ(s.difference.mean, 1000.0);
    // Pixel 24: low 124 plus difference -600 gives -476.
    EXPECT_EQ(s.high.min, 124 - 600);
    EXPECT_EQ(s.high.max, 2100);
    EXPECT_DOUBLE_EQ(s.high.mean, 1112.0);
    // Entries are {x, y, code} in row-major order; index 5 is (0, 1).
    EXPECT_EQ(pc.badList(), (std::vector<BadPixel>{{0, 0, 1}, {4, 0, 1}, {0, 1, 1}, {4, 4, 1}}));
    EXPECT_EQ(I32(pc.low().begin(), pc.low().end()), low);
    EXPECT_EQ(I32(pc.high().begin(), pc.high().end()), high);
}

// Identical low and high frames make every difference and the mean 0, so all 25 pixels are bad.
// Interior pixels then have four bad neighbours, which is the all-bad case of code 1, so the whole
// code table is 1.
TEST(PixelCorrection, NoDifferenceMarksEveryPixelBad)
{
    PixelCorrection pc;
    ASSERT_TRUE(pc.Init(kSide, kSide, QString()).ok());
    const I16 flat(25, 700);
    ASSERT_TRUE(pc.AddLow(flat, 1));
    ASSERT_TRUE(pc.AddHigh(flat, 1));
    pc.FinishLow();
    pc.FinishHigh();
    ASSERT_TRUE(pc.Calibrate().ok());
    EXPECT_EQ(pc.statistics().badCount, 25);
    EXPECT_EQ(I16(pc.badCodes().begin(), pc.badCodes().end()), I16(25, 1)); // all four neighbours bad
    EXPECT_EQ(I32(pc.gain().begin(), pc.gain().end()), I32(25, 2048));
}

TEST(PixelCorrection, BadListHoldsAtMost3000)
{
    PixelCorrection pc;
    ASSERT_TRUE(pc.Init(100, 100, QString()).ok());
    // With no references, low and high are all zero, so every difference is 0.
    ASSERT_TRUE(pc.Calibrate().ok()); // every difference 0
    EXPECT_EQ(pc.statistics().badCount, 10000);
    ASSERT_EQ(pc.badList().size(), 3000u);
    EXPECT_EQ(pc.badList()[0], (BadPixel{0, 0, 1}));
    // 2999 = 29 * 100 + 99: the list keeps the first 3000 bad pixels in row-major order and drops
    // the rest.
    EXPECT_EQ(pc.badList()[2999], (BadPixel{99, 29, 1}));
    // The report lists every one of them.
    QTemporaryDir dir;
    ASSERT_TRUE(pc.WriteBadPixelReport(dir.filePath("bad.txt")).ok());
    QFile report(dir.filePath("bad.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.startsWith("Total Num: 10000\n"));
    // 10000 entry lines plus three other lines, the first of which carries the total.
    EXPECT_EQ(text.count('\n'), 10003);
    EXPECT_TRUE(text.endsWith("  99     99       1\n"));
}

// AddLow(frame, k) adds a frame to a running sum, and k = 1 discards any earlier sum. FinishLow
// divides by the number of frames and truncates toward zero. AddHigh and FinishHigh do the same
// for the high reference.
TEST(PixelCorrection, AveragesReferenceFrames)
{
    PixelCorrection pc;
    ASSERT_TRUE(pc.Init(2, 1, QString()).ok());
    pc.FinishLow(); // no frames: nothing happens
    EXPECT_EQ(I32(pc.low().begin(), pc.low().end()), (I32{0, 0}));
    ASSERT_TRUE(pc.AddLow(I16{900, 900}, 1));
    ASSERT_TRUE(pc.AddLow(I16{1, -1}, 1)); // k = 1 starts again
    ASSERT_TRUE(pc.AddLow(I16{2, -2}, 2));
    ASSERT_TRUE(pc.AddLow(I16{2, -2}, 3));
    // A wrong frame length and k = 0 are both refused and not counted.
    EXPECT_FALSE(pc.AddLow(I16{1, 2, 3}, 4));
    EXPECT_FALSE(pc.AddLow(I16{1, 2}, 0));
    EXPECT_EQ(pc.lowFrameCount(), 3);
    pc.FinishLow();
    EXPECT_EQ(I32(pc.low().begin(), pc.low().end()), (I32{1, -1})); // 5 / 3 and -5 / 3 truncated
    ASSERT_TRUE(pc.AddHigh(I16{10, 20}, 1));
    ASSERT_TRUE(pc.AddHigh(I16{11, 21}, 2));
    pc.FinishHigh();
    // (10 + 11) / 2 and (20 + 21) / 2 truncate to 10 and 20.
    EXPECT_EQ(I32(pc.high().begin(), pc.high().end()), (I32{10, 20}));
    // Reset restores offset and gain only.
    pc.Reset();
    EXPECT_EQ(I32(pc.low().begin(), pc.low().end()), (I32{0, 0}));
    EXPECT_EQ(I32(pc.high().begin(), pc.high().end()), (I32{10, 20}));
}

// Init(cols, rows, folder, sub) trims the subfolder name and reads tables from folder/sub/. It
// keeps folder/ as the calibration folder, which is where Calibrate writes.
TEST(PixelCorrection, TablesLoadFromSubfolderAndSaveToTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("cam1"));
    // 6 × 4: a first pixel with code 3 takes the second pixel's corrected value.
    I32 low(24, 0), gain(24, 2048);
    low[1] = 40;
    gain[1] = 3000;
    I16 codes(24, 0);
    codes[0] = 3;
    ASSERT_TRUE(saveTableText(dir.filePath("cam1/L.dat"), low).ok());
    ASSERT_TRUE(saveTableText(dir.filePath("cam1/K_VC.dat"), gain).ok());
    ASSERT_TRUE(saveRawTable(dir.filePath("cam1/BadList_VC.raw"), codes).ok());

    PixelCorrection pc;
    ASSERT_TRUE(pc.Init(6, 4, dir.path(), "  cam1 ").ok()); // no trailing '/', padded subfolder
    EXPECT_EQ(pc.folder(), dir.path() + "/cam1/");
    EXPECT_EQ(pc.calibrationFolder(), dir.path() + "/");
    EXPECT_EQ(pc.badList(), (std::vector<BadPixel>{{0, 0, 3}}));
    I16 frame(24, 7);
    frame[0] = 5000;
    frame[1] = 100;
    ASSERT_TRUE(pc.Correct(frame));
    // frame[0] is 5000 with offset 0 and gain 2048, so the first step leaves it unchanged. Code 3
    // then copies its corrected right neighbour, (100 - 40) * 3000 / 2048 = 87.
    EXPECT_EQ(frame[0], 87);
    EXPECT_EQ(frame[1], 87);
    EXPECT_EQ(frame[2], 7);
    I16 wrong(23, 1);
    // On a wrong length Correct returns false without touching the frame.
    EXPECT_FALSE(pc.Correct(wrong));
    EXPECT_EQ(wrong, I16(23, 1));

    // Calibrate saves beside the subfolder; loading them again gives the same tables.
    I16 lowFrame(24), highFrame(24);
    for (int i = 0; i < 24; ++i) {
        lowFrame[i] = static_cast<std::int16_t>(-50 + i);
        highFrame[i] = static_cast<std::int16_t>(lowFrame[i] + 1000 + 10 * i);
    }
    highFrame[9] = lowFrame[9]; // a dead pixel off the border
    ASSERT_TRUE(pc.AddLow(lowFrame, 1));
    ASSERT_TRUE(pc.AddHigh(highFrame, 1));
    pc.FinishLow();
    pc.FinishHigh();
    ASSERT_TRUE(pc.Calibrate().ok());
    for (const char *name : {"L.dat", "K_VC.dat", "BadList_VC.raw"})
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name;
    // 24 codes of two bytes each.
    EXPECT_EQ(QFile(dir.filePath("BadList_VC.raw")).size(), 48);
    // (3, 1) is index 9; it is off the border and all four of its neighbours are good, so it gets
    // code 25.
    EXPECT_EQ(pc.badList(), (std::vector<BadPixel>{{3, 1, 25}}));

    PixelCorrection again;
    // The folder has a trailing '/' and there is no subfolder, so it reads the files Calibrate
    // just wrote.
    ASSERT_TRUE(again.Init(6, 4, dir.path() + "/").ok());
    EXPECT_EQ(I32(again.low().begin(), again.low().end()), I32(pc.low().begin(), pc.low().end()));
    EXPECT_EQ(I32(again.gain().begin(), again.gain().end()), I32(pc.gain().begin(), pc.gain().end()));
    EXPECT_EQ(I16(again.badCodes().begin(), again.badCodes().end()),
              I16(pc.badCodes().begin(), pc.badCodes().end()));
    // Loading alone already counts the one bad code in the statistics.
    EXPECT_EQ(again.statistics().badCount, 1);
}

// A table shorter than the frame fills only its leading entries. The rest keep the defaults,
// offset 0 and gain 2048, as happens when a file is missing.
TEST(PixelCorrection, ShortOrMissingTablesLeaveDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeBytes(dir.filePath("L.dat"), "1 2 3 \n0X00020001\n0x0004FFFD\n"); // 4 of 20 values
    // Three bytes hold one whole 16-bit code, 5, plus a lone byte that adds nothing.
    writeBytes(dir.filePath("BadList_VC.raw"), QByteArray("\x05\x00\x07", 3));
    PixelCorrection pc;
    ASSERT_TRUE(pc.Init(5, 4, dir.path()).ok()); // no K_VC.dat at all
    I32 low(20, 0);
    low[0] = 1;
    low[1] = 2;
    low[2] = -3;
    low[3] = 4;
    EXPECT_EQ(I32(pc.low().begin(), pc.low().end()), low);
    EXPECT_EQ(I32(pc.gain().begin(), pc.gain().end()), I32(20, 2048));
    I16 codes(20, 0);
    codes[0] = 5;
    EXPECT_EQ(I16(pc.badCodes().begin(), pc.badCodes().end()), codes);
    // There is no high table file, so high stays zero.
    EXPECT_EQ(I32(pc.high().begin(), pc.high().end()), I32(20, 0));

    // A table that exists but cannot be read is named; the others still load.
    ASSERT_TRUE(QDir(dir.path()).mkdir("K_VC.dat"));
    // With K_VC.dat now a folder, Init fails and names it, yet L.dat still loads and gain stays at
    // its default.
    const Status status = pc.Init(5, 4, dir.path());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("K_VC.dat"), std::string::npos) << status.error();
    EXPECT_EQ(I32(pc.low().begin(), pc.low().end()), low);
    EXPECT_EQ(I32(pc.gain().begin(), pc.gain().end()), I32(20, 2048));
}

// A default-constructed object is 320 × 256; a refused Init leaves the earlier 3 × 3 size and its
// tables.
TEST(PixelCorrection, ImpossibleSizeKeepsTheTables)
{
    PixelCorrection pc;
    EXPECT_EQ(pc.cols(), 320);
    EXPECT_EQ(pc.rows(), 256);
    EXPECT_EQ(pc.size(), 81920);
    ASSERT_TRUE(pc.Init(3, 3, QString()).ok());
    // Zero, negative and 8192 × 8192 sizes are all refused.
    for (const auto &[c, r] : {std::pair{0, 3}, std::pair{3, -1}, std::pair{1 << 13, 1 << 13}}) {
        EXPECT_FALSE(pc.Init(c, r, QString()).ok());
        EXPECT_EQ(pc.size(), 9);
        EXPECT_EQ(pc.gain().size(), 9u);
    }
}

// LoadRawReferences needs L.raw and H.raw, each holding exactly cols * rows 16-bit values (8 bytes
// here). A missing or short file fails with its name, and the references stay as they were. Only a
// complete pair replaces them, calibrates and saves the tables.
TEST(PixelCorrection, ReferencesMustBeWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PixelCorrection pc;
    ASSERT_TRUE(pc.Init(2, 2, dir.path()).ok());
    ASSERT_TRUE(pc.AddLow(I16{1, 2, 3, 4}, 1));
    pc.FinishLow();

    // Missing: nothing changes, nothing is written.
    const Status missing = pc.LoadRawReferences(dir.path());
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("L.raw"), std::string::npos) << missing.error();
    ASSERT_TRUE(saveRawTable(dir.filePath("L.raw"), I16{10, 20, 30, 40}).ok());
    // Six bytes: one value short of a 2 × 2 frame.
    writeBytes(dir.filePath("H.raw"), QByteArray(6, '\0'));
    const Status shortFile = pc.LoadRawReferences(dir.path());
    ASSERT_FALSE(shortFile.ok());
    EXPECT_NE(shortFile.error().find("H.raw"), std::string::npos) << shortFile.error();
    EXPECT_EQ(I32(pc.low().begin(), pc.low().end()), (I32{1, 2, 3, 4}));
    // No calibration ran, so no table was saved.
    EXPECT_FALSE(QFile::exists(dir.filePath("L.dat")));

    ASSERT_TRUE(saveRawTable(dir.filePath("H.raw"), I16{1010, 1020, 2030, 40}).ok());
    ASSERT_TRUE(pc.LoadRawReferences(dir.path()).ok());
    EXPECT_EQ(I32(pc.low().begin(), pc.low().end()), (I32{10, 20, 30, 40}));
    EXPECT_EQ(I32(pc.high().begin(), pc.high().end()), (I32{1010, 1020, 2030, 40}));
    // Differences 1000, 1000, 2000, 0 with mean 1000.
    EXPECT_EQ(I32(pc.gain().begin(), pc.gain().end()), (I32{2048, 2048, 2048, 2048}));
    // Differences 2000 (m = 2) and 0 (m = 0) make pixels 2 and 3 bad; every pixel of a 2 × 2 frame
    // is on the border, so both get code 1.
    EXPECT_EQ(I16(pc.badCodes().begin(), pc.badCodes().end()), (I16{0, 0, 1, 1}));
    EXPECT_TRUE(QFile::exists(dir.filePath("L.dat")));

    // A folder that cannot take the tables is reported.
    PixelCorrection nowhere;
    // Init accepts a folder that does not exist. Only the save inside Calibrate fails, and its
    // error names the folder.
    ASSERT_TRUE(nowhere.Init(2, 2, dir.filePath("missing/folder")).ok());
    const Status save = nowhere.Calibrate();
    ASSERT_FALSE(save.ok());
    EXPECT_NE(save.error().find("missing/folder"), std::string::npos) << save.error();
}

// Noise(k) is the population standard deviation of a frame: k = 0 uses the averaged low reference,
// 1 the high one, and 2 a frame passed in. Any other k, or a missing or wrong-length frame, gives
// -1. For low {1, 3, 5, 7} the mean is 4, the squared deviations sum to 20, and 20 / 4 = 5 gives
// sqrt(5).
TEST(PixelCorrection, Noise)
{
    PixelCorrection pc;
    ASSERT_TRUE(pc.Init(2, 2, QString()).ok());
    ASSERT_TRUE(pc.AddLow(I16{1, 3, 5, 7}, 1));
    ASSERT_TRUE(pc.AddHigh(I16{2, 2, 2, 2}, 1));
    pc.FinishLow();
    pc.FinishHigh();
    EXPECT_DOUBLE_EQ(pc.Noise(0), std::sqrt(5.0));
    EXPECT_DOUBLE_EQ(pc.Noise(1), 0.0);
    EXPECT_DOUBLE_EQ(pc.Noise(2, I16{0, 0, 0, 4}), std::sqrt(3.0));
    EXPECT_EQ(pc.Noise(2), -1.0);
    EXPECT_EQ(pc.Noise(2, I16{1, 2, 3}), -1.0);
    EXPECT_EQ(pc.Noise(3, I16{0, 0, 0, 4}), -1.0);
}

// Correct must equal applyOffsetGain followed by replaceBadPixels with the loaded tables. The
// order matters, because replacement reads neighbours that are already corrected.
TEST(PixelCorrection, CorrectMatchesTheTwoSteps)
{
    // Every code, rules or not, at every kind of position of a 6 × 4 frame, read
    // from a file written elsewhere.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    I16 codes(24);
    I32 low(24), gain(24);
    for (int i = 0; i < 24; ++i) {
        // 7 and 30 share no factor, so i = 0..23 give 24 distinct codes, among them 0, 28 and 29,
        // which name no rule.
        codes[i] = static_cast<std::int16_t>((i * 7) % 30);
        low[i] = 3 * i - 20;
        gain[i] = 1500 + 40 * i;
    }
    ASSERT_TRUE(saveRawTable(dir.filePath("BadList_VC.raw"), codes).ok());
    ASSERT_TRUE(saveTableText(dir.filePath("L.dat"), low).ok());
    ASSERT_TRUE(saveTableText(dir.filePath("K_VC.dat"), gain).ok());
    PixelCorrection pc;
    ASSERT_TRUE(pc.Init(6, 4, dir.path()).ok());
    // shift rotates the ramp across positions; step -37 gives negative values and 500 values up to
    // 11500.
    for (int shift : {0, 11, 23}) {
        for (std::int16_t step : {std::int16_t(1), std::int16_t(-37), std::int16_t(500)}) {
            I16 frame(24);
            for (int i = 0; i < 24; ++i)
                frame[i] = static_cast<std::int16_t>(((i + shift) % 24) * step);
            I16 expected = frame;
            applyOffsetGain(expected, low, gain);
            replaceBadPixels(expected, codes, 6, 4);
            ASSERT_TRUE(pc.Correct(frame));
            EXPECT_EQ(frame, expected) << shift << " " << step;
        }
    }
}

/*
 * Corrects 16-bit sensor frames pixel by pixel. Each value has its low reference subtracted and is
 * scaled by a gain, then pixels marked bad are replaced by neighbour averages chosen by a rule
 * code. PixelCorrection holds the tables. Init sizes them and loads any saved ones; AddLow and
 * AddHigh accumulate reference frames, which FinishLow and FinishHigh average. Calibrate derives
 * gains and bad codes from the low and high tables and saves them. After a table change,
 * rebuildBadList and rebuildNarrowTables must refresh the fix list and the 16-bit copies that
 * Correct uses.
 */
#include "thermavist/core/pixelcorrection.h"

#include "thermavist/core/atomicfile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tv::core {

namespace {

// Neighbours a replacement rule reads, one bit each.
enum Neighbour : unsigned {
    kL = 1u << 0,
    kR = 1u << 1,
    kU = 1u << 2,
    kD = 1u << 3,
    kUL = 1u << 4,
    kUR = 1u << 5,
    kDL = 1u << 6,
    kDR = 1u << 7,
};

// What each code's rule reads, by code.
constexpr unsigned kNeeds[28] = {
    0,
    kL,
    kU,
    kR,
    kD,
    kL | kR,
    kUL | kDR,
    kU | kD,
    kDL | kUR,
    kU | kD | kL,
    kL | kR | kU,
    kU | kD | kR,
    kL | kR | kD,
    kL | kDL | kUL,
    kU | kL | kUL,
    kU | kUL | kUR,
    kU | kR | kUR,
    kR | kDR | kUR,
    kD | kR | kDR,
    kD | kDL | kDR,
    kD | kL | kDL,
    kU | kD | kL | kUL | kDL,
    kL | kR | kU | kUL | kUR,
    kU | kD | kR | kUR | kDR,
    kL | kR | kD | kDL | kDR,
    kU | kD | kL | kR,
    kUL | kUR | kDL | kDR,
    0xFFu,
};

// The neighbours that exist for a pixel at (x, y).
unsigned inFrame(int x, int y, int cols, int rows)
{
    // Example: the corner (0, 0) has only R, D and DR; a pixel off every edge has all eight bits.
    const bool l = x > 0;
    const bool r = x < cols - 1;
    const bool u = y > 0;
    const bool d = y < rows - 1;
    unsigned m = 0;
    m |= l ? kL : 0u;
    m |= r ? kR : 0u;
    m |= u ? kU : 0u;
    m |= d ? kD : 0u;
    m |= (u && l) ? kUL : 0u;
    m |= (u && r) ? kUR : 0u;
    m |= (d && l) ? kDL : 0u;
    m |= (d && r) ? kDR : 0u;
    return m;
}

// The value of a rule at p, every neighbour it reads being inside the frame.
// Halves, quarters and eighths are arithmetic shifts; thirds and fifths truncate.
int replacement(const std::int16_t *p, std::ptrdiff_t cols, int code)
{
    // p points at the pixel itself in a row-major frame cols wide, so up is -cols, down is +cols,
    // and at(0) is the pixel.
    const auto at = [p](std::ptrdiff_t offset) { return static_cast<int>(p[offset]); };
    const std::ptrdiff_t up = -cols;
    const std::ptrdiff_t down = cols;
    switch (code) {
    case 1: return at(-1);
    case 2: return at(up);
    case 3: return at(1);
    case 4: return at(down);
    // Shifts round toward minus infinity: (-3 + 0) >> 1 is -2, where / 2 would give -1.
    case 5: return (at(-1) + at(1)) >> 1;
    case 6: return (at(up - 1) + at(down + 1)) >> 1;
    case 7: return (at(up) + at(down)) >> 1;
    case 8: return (at(down - 1) + at(up + 1)) >> 1;
    // Codes 9 to 12 average three direct neighbours. Codes 13 to 20 take either one side's three
    // pixels or two direct neighbours and the diagonal between them. Codes 21 to 24 take five
    // pixels on one side; 25 and 26 the four direct or four diagonal neighbours; 27 all eight.
    case 9: return (at(up) + at(down) + at(-1)) / 3;
    case 10: return (at(-1) + at(1) + at(up)) / 3;
    case 11: return (at(up) + at(down) + at(1)) / 3;
    case 12: return (at(-1) + at(1) + at(down)) / 3;
    case 13: return (at(-1) + at(down - 1) + at(up - 1)) / 3;
    case 14: return (at(up) + at(-1) + at(up - 1)) / 3;
    case 15: return (at(up) + at(up - 1) + at(up + 1)) / 3;
    case 16: return (at(up) + at(1) + at(up + 1)) / 3;
    case 17: return (at(1) + at(down + 1) + at(up + 1)) / 3;
    case 18: return (at(down) + at(1) + at(down + 1)) / 3;
    case 19: return (at(down) + at(down - 1) + at(down + 1)) / 3;
    case 20: return (at(down) + at(-1) + at(down - 1)) / 3;
    case 21: return (at(up) + at(down) + at(-1) + at(up - 1) + at(down - 1)) / 5;
    case 22: return (at(-1) + at(1) + at(up) + at(up - 1) + at(up + 1)) / 5;
    case 23: return (at(up) + at(down) + at(1) + at(up + 1) + at(down + 1)) / 5;
    case 24: return (at(-1) + at(1) + at(down) + at(down - 1) + at(down + 1)) / 5;
    case 25: return (at(up) + at(down) + at(-1) + at(1)) >> 2;
    case 26: return (at(up - 1) + at(up + 1) + at(down - 1) + at(down + 1)) >> 2;
    case 27:
        return (at(up - 1) + at(up) + at(up + 1) + at(-1) + at(1) + at(down - 1) + at(down) + at(down + 1)) >>
               3;
    // Any other code leaves the pixel's value as it is.
    default: return at(0);
    }
}

// Calibrate's rule for a bad pixel off the border, from which of its direct
// neighbours are bad. Several patterns fall through to code 1 (copy the left
// neighbour, which row order has already replaced when it was bad).
int codeFor(bool left, bool right, bool up, bool down, bool ulBad, bool dlBad, bool drBad)
{
    // Each flag is true when that direct neighbour is bad. Example: only the left neighbour bad
    // gives 0b1000 and code 11, the average of up, down and right.
    const unsigned pattern = (left ? 8u : 0u) | (right ? 4u : 0u) | (up ? 2u : 0u) | (down ? 1u : 0u);
    switch (pattern) {
    case 0b0111: return 1;
    case 0b0011: return 5;
    case 0b0100: return 9;
    case 0b0001: return 10;
    case 0b0010: return 12;
    // Right and down bad: code 14 averages up, left and up-left, unless up-left is also bad, in
    // which case the left copy is used.
    case 0b0101: return ulBad ? 1 : 14;
    case 0b0110: return dlBad ? 1 : 20;
    case 0b0000: return 25;
    case 0b1101: return 2;
    case 0b1011: return 3;
    case 0b1110: return 4;
    case 0b1100: return 7;
    case 0b1000: return 11;
    case 0b1001: return drBad ? 1 : 16;
    case 0b1010: return drBad ? 1 : 18;
    default: return 1; // all four bad
    }
}

QString withSlash(QString path)
{
    // An empty path stays empty, so an unset folder never becomes "/".
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

void spreadOf(ValueSpread &s, long long value, bool first)
{
    // The first value sets min and max; every value, the first included, adds to sum.
    if (first) {
        s.min = s.max = value;
    } else {
        s.min = std::min(s.min, value);
        s.max = std::max(s.max, value);
    }
    s.sum += value;
}

// Population standard deviation in two passes, mean first, dividing by n; empty input gives 0.
template <typename T> double standardDeviation(std::span<const T> values)
{
    if (values.empty())
        return 0.0;
    double sum = 0.0;
    for (const T v : values)
        sum += static_cast<double>(v);
    const double mean = sum / static_cast<double>(values.size());
    double squares = 0.0;
    for (const T v : values) {
        const double d = static_cast<double>(v) - mean;
        squares += d * d;
    }
    return std::sqrt(squares / static_cast<double>(values.size()));
}

} // namespace

void applyOffsetGain(std::span<std::int16_t> frame, std::span<const std::int32_t> low,
                     std::span<const std::int32_t> gain)
{
    // Only the common length of the three spans is corrected; any further frame values stay as
    // they are.
    const std::size_t n = std::min({frame.size(), low.size(), gain.size()});
    for (std::size_t i = 0; i < n; ++i) {
        // The product is taken in 64 bits, the division truncates toward zero, and the result is
        // clamped to 16 bits. When the gain equals kUnitGain the result is frame - low, e.g. 1200
        // - 1000 = 200.
        const std::int64_t v = (static_cast<std::int64_t>(frame[i]) - low[i]) * gain[i] / kUnitGain;
        frame[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    }
}

namespace {

// Whether the pixel at (x, y) has a rule that stays inside the frame.
inline bool ruleApplies(int code, int x, int y, int cols, int rows)
{
    // Codes outside 1 to 27 have no rule. Interior pixels always qualify; on the border every
    // neighbour the rule reads must exist. So code 1 (copy left) at x = 0 is skipped and that
    // pixel keeps its value.
    if (code <= 0 || code > 27)
        return false;
    const bool inside = x > 0 && y > 0 && x < cols - 1 && y < rows - 1;
    return inside || (kNeeds[code] & ~inFrame(x, y, cols, rows)) == 0;
}

// Replaces the pixel at (x, y) by the rule of its code, if it has one that
// stays inside the frame.
inline void replacePixel(std::int16_t *frame, int code, int x, int y, int cols, int rows)
{
    if (!ruleApplies(code, x, y, cols, rows))
        return;
    // The pixel is replaced in place, so a later rule that reads it sees the new value.
    std::int16_t *p = frame + static_cast<std::ptrdiff_t>(y) * cols + x;
    *p = static_cast<std::int16_t>(replacement(p, cols, code));
}

// applyOffsetGain for tables that fit 16 bits, gains within ±32767: then
// (v - low) × gain is at most 2 × 32768 × 32767 in magnitude and exact in 32
// bits, so the result is the same as in 64 bits.
void applyOffsetGainNarrow(std::int16_t *frame, const std::int16_t *low, const std::int16_t *gain,
                           std::size_t n)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Truncating division by 2048: negative products get 2047 added first.
    const auto divide = [](__m128i p) {
        // srai by 31 gives all ones for a negative product, and the logical shift by 21 turns that
        // into 2047; for other products it is 0. Example: -1 + 2047 = 2046, and >> 11 gives 0,
        // matching -1 / 2048, where -1 >> 11 alone gives -1.
        const __m128i bias = _mm_srli_epi32(_mm_srai_epi32(p, 31), 32 - 11);
        return _mm_srai_epi32(_mm_add_epi32(p, bias), 11);
    };
    // Eight pixels per step. The scalar loop below handles the remaining 0 to 7 pixels, and every
    // pixel on builds without SSE2.
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(frame + i));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i *>(low + i));
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i *>(gain + i));
        // Negating g is exact because rebuildNarrowTables never enables this path when a gain is
        // -32768.
        const __m128i ng = _mm_sub_epi16(zero, g);
        // v × g + low × (-g) in 32 bits, one pair per lane.
        const __m128i p0 = _mm_madd_epi16(_mm_unpacklo_epi16(v, l), _mm_unpacklo_epi16(g, ng));
        const __m128i p1 = _mm_madd_epi16(_mm_unpackhi_epi16(v, l), _mm_unpackhi_epi16(g, ng));
        // The signed saturation of the pack is the clamp to 16 bits.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(frame + i), _mm_packs_epi32(divide(p0), divide(p1)));
    }
#endif
    for (; i < n; ++i) {
        const std::int32_t v = (static_cast<std::int32_t>(frame[i]) - low[i]) * gain[i] / kUnitGain;
        frame[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(
            v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    }
}

} // namespace

void replaceBadPixels(std::span<std::int16_t> frame, std::span<const std::int16_t> codes, int cols, int rows)
{
    // Non-positive sizes, or spans shorter than cols × rows, leave the frame untouched.
    if (cols <= 0 || rows <= 0)
        return;
    const std::size_t n = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    if (frame.size() < n || codes.size() < n)
        return;
    // Row order means a rule that reads left or upper neighbours sees them already replaced if
    // they were bad.
    for (int y = 0; y < rows; ++y) {
        const std::int16_t *row = codes.data() + static_cast<std::ptrdiff_t>(y) * cols;
        for (int x = 0; x < cols; ++x) {
            if (row[x] != 0)
                replacePixel(frame.data(), row[x], x, y, cols, rows);
        }
    }
}

void chooseReplacementCodes(std::span<std::int16_t> codes, int cols, int rows)
{
    // Frames smaller than 3 × 3 are left alone. Only interior pixels get new codes, so border
    // codes stay as given, e.g. Calibrate's 1.
    if (cols < 3 || rows < 3 ||
        codes.size() < static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows))
        return;
    const std::ptrdiff_t c = cols;
    for (int y = 1; y < rows - 1; ++y) {
        for (int x = 1; x < cols - 1; ++x) {
            std::int16_t *p = codes.data() + static_cast<std::ptrdiff_t>(y) * c + x;
            // On input, a non-zero code only marks a pixel bad. Rewriting codes in place is
            // harmless: codeFor never returns 0, so a rewritten neighbour still reads as bad.
            if (*p == 0)
                continue;
            *p = static_cast<std::int16_t>(codeFor(p[-1] != 0, p[1] != 0, p[-c] != 0, p[c] != 0,
                                                   p[-c - 1] != 0, p[c - 1] != 0, p[c + 1] != 0));
        }
    }
}

PixelCorrection::PixelCorrection()
{
    // Uses the current m_cols and m_rows with no folder, so nothing is loaded and a later
    // Calibrate saves nothing.
    Init(m_cols, m_rows, QString());
}

Status PixelCorrection::Init(int cols, int rows, const QString &folder, const QString &subfolder)
{
    // The product is formed in long long so it cannot overflow before the comparison. A refused
    // size leaves all tables and settings as they were.
    if (cols <= 0 || rows <= 0 || static_cast<long long>(cols) * rows > kMaxCorrectionPixels)
        return Status::failure("Cannot size pixel correction tables for " + std::to_string(cols) + " x " +
                               std::to_string(rows) + " pixels");
    m_cols = cols;
    m_rows = rows;
    const auto n = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    // Neutral tables: with low 0, unit gain and no bad pixels, Correct returns frames unchanged.
    m_low.assign(n, 0);
    m_high.assign(n, 0);
    m_gain.assign(n, kUnitGain);
    m_bad.assign(n, 0);
    m_sumLow.assign(n, 0.0f);
    m_sumHigh.assign(n, 0.0f);
    m_kLow = 0;
    m_kHigh = 0;
    m_stats = {};
    m_saveFolder = withSlash(folder);
    // Tables load from the subfolder but Calibrate saves to m_saveFolder. Example: folder "cal"
    // and subfolder " cam1 " load from cal/cam1/ and save to cal/.
    m_folder = folder.isEmpty() ? QString() : withSlash(m_saveFolder + subfolder.trimmed());

    Status status;
    if (!m_folder.isEmpty()) {
        // A camera without its tables yet simply has no files.
        const auto keepFirstFailure = [&status](const Result<std::size_t> &read) {
            if (!read && status.ok())
                status = Status::failure(read.error());
        };
        if (const QString path = m_folder + QStringLiteral("L.dat"); QFileInfo::exists(path))
            keepFirstFailure(loadTableText(path, m_low));
        if (const QString path = m_folder + QStringLiteral("K_VC.dat"); QFileInfo::exists(path))
            keepFirstFailure(loadTableText(path, m_gain));
        if (const QString path = m_folder + QStringLiteral("BadList_VC.raw"); QFileInfo::exists(path))
            keepFirstFailure(loadRawTable(path, m_bad));
    }
    // Correct depends on both the fix list and the 16-bit copies, so both are rebuilt from what
    // was loaded.
    rebuildBadList();
    rebuildNarrowTables();
    return status;
}

void PixelCorrection::Reset()
{
    // Only offset and gain return to neutral. Bad codes and their fixes stay, so Correct still
    // replaces bad pixels.
    std::fill(m_gain.begin(), m_gain.end(), kUnitGain);
    std::fill(m_low.begin(), m_low.end(), 0);
    rebuildNarrowTables();
}

namespace {

bool addFrame(std::vector<float> &sum, int &count, std::span<const std::int16_t> frame, int k)
{
    // k is this frame's 1-based place in its series; k = 1 clears the sums and starts a new
    // series. The stored count is k, which equals the number of frames summed only when they
    // arrive as 1, 2, 3 and so on. A wrongly sized frame or k below 1 changes nothing.
    if (frame.size() != sum.size() || k < 1)
        return false;
    if (k == 1)
        std::fill(sum.begin(), sum.end(), 0.0f);
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] += static_cast<float>(frame[i]);
    count = k;
    return true;
}

void finish(std::vector<std::int32_t> &table, const std::vector<float> &sum, int count)
{
    // With no frames added, the table keeps its values.
    if (count == 0)
        return;
    // Each mean is truncated toward zero: a sum of 3001 over 2 frames gives 1500.
    const auto k = static_cast<float>(count);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::int32_t>(std::trunc(sum[i] / k));
}

} // namespace

bool PixelCorrection::AddLow(std::span<const std::int16_t> frame, int k)
{
    return addFrame(m_sumLow, m_kLow, frame, k);
}

bool PixelCorrection::AddHigh(std::span<const std::int16_t> frame, int k)
{
    return addFrame(m_sumHigh, m_kHigh, frame, k);
}

void PixelCorrection::FinishLow()
{
    finish(m_low, m_sumLow, m_kLow);
    // Correct reads m_low, so its 16-bit copy is refreshed. FinishHigh needs no rebuild because
    // Correct never reads m_high.
    rebuildNarrowTables();
}

void PixelCorrection::FinishHigh()
{
    finish(m_high, m_sumHigh, m_kHigh);
}

Status PixelCorrection::Calibrate()
{
    const std::size_t n = m_low.size();
    CorrectionStatistics s;
    // Min and max are seeded from pixel 0; the means are taken after the loop.
    for (std::size_t i = 0; i < n; ++i) {
        const long long lo = m_low[i];
        const long long hi = m_high[i];
        spreadOf(s.low, lo, i == 0);
        spreadOf(s.high, hi, i == 0);
        spreadOf(s.difference, hi - lo, i == 0);
    }
    const auto count = static_cast<double>(n);
    s.low.mean = static_cast<double>(s.low.sum) / count;
    s.high.mean = static_cast<double>(s.high.sum) / count;
    s.difference.mean = static_cast<double>(s.difference.sum) / count;

    const double meanDiff = s.difference.mean;
    for (std::size_t i = 0; i < n; ++i) {
        // Without any difference m is undefined (0 / 0) and every pixel is bad.
        const double m = meanDiff != 0.0
                             ? static_cast<double>(static_cast<long long>(m_high[i]) - m_low[i]) / meanDiff
                             : std::numeric_limits<double>::quiet_NaN();
        // m is the pixel's response relative to the mean difference. Between 0.3 and 1.7 the gain
        // becomes kUnitGain / m, so m = 0.8 gives 1.25 × kUnitGain and lifts a weak pixel to the
        // mean. Outside that range a pixel keeps unit gain and gets code 1.
        if (m >= 0.3 && m <= 1.7) {
            m_gain[i] = static_cast<std::int32_t>(kUnitGain / m);
            m_bad[i] = 0;
        } else {
            m_gain[i] = kUnitGain;
            m_bad[i] = 1;
            ++s.badCount;
        }
    }
    // rebuildBadList sets m_stats.badCount again from the final codes, so it must run after this
    // assignment.
    m_stats = s;
    // Interior bad pixels get neighbour rule codes. Border ones keep code 1, which ruleApplies
    // skips only in column 0.
    chooseReplacementCodes(m_bad, m_cols, m_rows);
    rebuildBadList();
    rebuildNarrowTables();

    // Without a save folder, the new tables stay in memory only.
    if (m_saveFolder.isEmpty())
        return {};
    // Saving stops at the first failure; m_high is not saved.
    if (Status st = saveTableText(m_saveFolder + QStringLiteral("L.dat"), m_low); !st)
        return st;
    if (Status st = saveTableText(m_saveFolder + QStringLiteral("K_VC.dat"), m_gain); !st)
        return st;
    return saveRawTable(m_saveFolder + QStringLiteral("BadList_VC.raw"), m_bad);
}

Status PixelCorrection::loadReferencePair(const QString &folder, const char *lowName, const char *highName,
                                          bool text)
{
    const QString dir = withSlash(folder);
    std::vector<std::int32_t> tables[2];
    const char *names[2] = {lowName, highName};
    for (int t = 0; t < 2; ++t) {
        const QString path = dir + QLatin1String(names[t]);
        if (!QFileInfo::exists(path))
            return Status::failure("Cannot load the reference " + path.toStdString() + ": no such file");
        tables[t].assign(m_low.size(), 0);
        const auto read = text ? loadTableText(path, tables[t]) : loadRawTable(path, tables[t]);
        if (!read)
            return Status::failure(read.error());
        // Calibrating from part of a reference would replace good tables with bad ones.
        if (*read < tables[t].size())
            return Status::failure("Cannot load the reference " + path.toStdString() + ": it holds " +
                                   std::to_string(*read) + " of " + std::to_string(tables[t].size()) +
                                   " values");
    }
    // The tables are replaced only after both files have loaded in full, so a failure leaves the
    // previous ones in place.
    m_low = std::move(tables[0]);
    m_high = std::move(tables[1]);
    return Calibrate();
}

Status PixelCorrection::LoadReferences(const QString &folder)
{
    return loadReferencePair(folder, "L.dat", "H.dat", true);
}

Status PixelCorrection::LoadRawReferences(const QString &folder)
{
    return loadReferencePair(folder, "L.raw", "H.raw", false);
}

bool PixelCorrection::Correct(std::span<std::int16_t> frame) const
{
    // A frame whose size differs from the tables is left untouched and false is returned.
    if (frame.size() != m_low.size())
        return false;
    // m_narrow is true only when every low and gain value fits the 16-bit path, which then gives
    // the same results as the 64-bit one.
    if (m_narrow)
        applyOffsetGainNarrow(frame.data(), m_low16.data(), m_gain16.data(), frame.size());
    else
        applyOffsetGain(frame, m_low, m_gain);
    // The same pass as replaceBadPixels, over the pixels whose rule applies (in row order).
    const std::ptrdiff_t cols = m_cols;
    // m_fixes holds only pixels whose rule stays inside the frame, so no bounds test is needed
    // here.
    for (const BadFix &fix : m_fixes) {
        std::int16_t *p = frame.data() + fix.index;
        *p = static_cast<std::int16_t>(replacement(p, cols, fix.code));
    }
    return true;
}

double PixelCorrection::Noise(int kind, std::span<const std::int16_t> values) const
{
    // Kinds 0 and 1 give the spread of the low and high tables, and kind 2 that of a caller's
    // frame of table size. Any other kind, or a wrongly sized frame, gives -1.
    switch (kind) {
    case 0: return standardDeviation(std::span<const std::int32_t>(m_low));
    case 1: return standardDeviation(std::span<const std::int32_t>(m_high));
    case 2: return values.size() == m_low.size() && !values.empty() ? standardDeviation(values) : -1.0;
    default: return -1.0;
    }
}

std::vector<BadPixel> PixelCorrection::badPixels(std::size_t limit) const
{
    std::vector<BadPixel> pixels;
    // Scans in row order and stops after limit pixels. Index 1283 in a 640-wide frame is x 3, y 2.
    for (std::size_t i = 0; i < m_bad.size() && pixels.size() < limit; ++i) {
        if (m_bad[i] != 0)
            pixels.push_back({static_cast<int>(i % static_cast<std::size_t>(m_cols)),
                              static_cast<int>(i / static_cast<std::size_t>(m_cols)), m_bad[i]});
    }
    return pixels;
}

void PixelCorrection::rebuildBadList()
{
    // m_badList is capped at kMaxBadListEntries, while m_fixes takes every bad pixel whose rule
    // applies. badCount counts every bad pixel, including those ruleApplies skips.
    m_badList = badPixels(kMaxBadListEntries);
    m_fixes.clear();
    int count = 0;
    const auto cols = static_cast<std::size_t>(m_cols);
    for (std::size_t i = 0; i < m_bad.size(); ++i) {
        const int code = m_bad[i];
        if (code == 0)
            continue;
        ++count;
        if (ruleApplies(code, static_cast<int>(i % cols), static_cast<int>(i / cols), m_cols, m_rows))
            m_fixes.push_back({static_cast<std::uint32_t>(i), code});
    }
    m_stats.badCount = count;
}

void PixelCorrection::rebuildNarrowTables()
{
    constexpr std::int32_t top = std::numeric_limits<std::int16_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int16_t>::min();
    const std::size_t n = std::min(m_low.size(), m_gain.size());
    m_low16.resize(n);
    m_gain16.resize(n);
    // The narrow path also requires both tables to have the same length.
    bool fits = m_low.size() == m_gain.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Packing saturates; a value fits when it survives the round trip.
    const auto widen = [](__m128i v16, bool high) {
        // Unpacking a vector with itself puts each 16-bit value in the top half of a 32-bit lane;
        // the arithmetic shift by 16 sign-extends it back.
        return _mm_srai_epi32(high ? _mm_unpackhi_epi16(v16, v16) : _mm_unpacklo_epi16(v16, v16), 16);
    };
    const __m128i minGain = _mm_set1_epi16(std::numeric_limits<std::int16_t>::min());
    __m128i ok = _mm_set1_epi32(-1);
    for (; i + 8 <= n; i += 8) {
        const auto load = [](const std::int32_t *p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        };
        const __m128i l0 = load(m_low.data() + i), l1 = load(m_low.data() + i + 4);
        const __m128i g0 = load(m_gain.data() + i), g1 = load(m_gain.data() + i + 4);
        // packs saturates, so a value outside the 16-bit range comes back different and clears its
        // lanes in ok.
        const __m128i l = _mm_packs_epi32(l0, l1);
        const __m128i g = _mm_packs_epi32(g0, g1);
        ok = _mm_and_si128(
            ok, _mm_and_si128(_mm_cmpeq_epi32(widen(l, false), l0), _mm_cmpeq_epi32(widen(l, true), l1)));
        ok = _mm_and_si128(
            ok, _mm_and_si128(_mm_cmpeq_epi32(widen(g, false), g0), _mm_cmpeq_epi32(widen(g, true), g1)));
        // A gain of exactly -32768 survives the round trip but cannot be negated in
        // applyOffsetGainNarrow, so it is refused too.
        ok = _mm_andnot_si128(_mm_cmpeq_epi16(g, minGain), ok);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(m_low16.data() + i), l);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(m_gain16.data() + i), g);
    }
    // movemask gives 0xffff only when every lane of ok stayed all ones.
    fits = fits && _mm_movemask_epi8(ok) == 0xffff;
#endif
    for (; i < n; ++i) {
        const std::int32_t l = m_low[i];
        const std::int32_t g = m_gain[i];
        // The remaining entries take the same test: low within the full 16-bit range, gain within
        // ±32767.
        fits &= (l >= bottom) & (l <= top) & (g >= -top) & (g <= top);
        // The copies are written even when a value does not fit; they are then unused because
        // m_narrow is false.
        m_low16[i] = static_cast<std::int16_t>(l);
        m_gain16[i] = static_cast<std::int16_t>(g);
    }
    m_narrow = fits;
}

Status PixelCorrection::WriteBadPixelReport(const QString &path) const
{
    // badPixels' default limit decides how many pixels the report lists.
    const std::string text = badPixelReportText(badPixels());
    return writeFileAtomically(path,
                               std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size()));
}

} // namespace tv::core

#pragma once

// Per-pixel correction of uncorrected live frames: every detector element has
// its own offset ("L", a low-temperature reference) and gain (from a second,
// high-temperature reference "H"), and dead elements are replaced from their
// neighbours by a code per pixel. The tables live in the camera folder as
// "L.dat", "K_VC.dat" and "BadList_VC.raw" (see correctiontables.h).
//
// No locking of its own: the owner must not call Correct while AddLow,
// AddHigh, Calibrate, Init or a Load runs.

#include "thermavist/core/correctiontables.h"
#include "thermavist/core/result.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace tv::core {

// Gains are in units of 1/2048.
inline constexpr int kUnitGain = 2048;
inline constexpr std::size_t kMaxBadListEntries = 3000;
// Largest frame the tables are made for (far beyond any detector).
inline constexpr long long kMaxCorrectionPixels = 1LL << 24;

// Offset and gain: v := (v - low) * gain / 2048, truncated, in 64 bits, and
// clamped to the 16-bit range rather than wrapped. All spans have one size.
void applyOffsetGain(std::span<std::int16_t> frame, std::span<const std::int32_t> low,
                     std::span<const std::int32_t> gain);

// Replaces every pixel with a non-zero code (1-27) by the rule of its code, in
// row order, reading neighbours already replaced as they now are. A pixel
// whose rule needs a neighbour outside the frame, or whose code is not a
// rule, is left unchanged. frame and codes hold cols * rows values.
void replaceBadPixels(std::span<std::int16_t> frame, std::span<const std::int16_t> codes, int cols, int rows);

// The replacement code of every bad pixel (code != 0) off the outer border,
// chosen in row order from which direct neighbours are bad at that moment;
// border pixels and patterns without a better rule keep their code.
void chooseReplacementCodes(std::span<std::int16_t> codes, int cols, int rows);

struct ValueSpread {
    long long min = 0;
    long long max = 0;
    long long sum = 0;
    double mean = 0.0;
};

struct CorrectionStatistics {
    ValueSpread low;
    ValueSpread high;
    ValueSpread difference; // high - low
    int badCount = 0;
};

class PixelCorrection {
public:
    PixelCorrection();

    // Sizes the tables (defaults: offset 0, high 0, gain 2048, code 0) and loads
    // "L.dat", "K_VC.dat" and "BadList_VC.raw" from folder + subfolder (trimmed).
    // Missing or short files silently leave defaults; an empty folder loads
    // nothing. Fails, leaving everything as it was, for an impossible size; fails
    // naming the file, with its table at the defaults, for a file that exists but
    // cannot be read.
    Status Init(int cols, int rows, const QString &folder, const QString &subfolder = {});

    // Gain 1.0 and offset 0 for every pixel; the codes stay.
    void Reset();

    // Adds a frame of cols * rows values into the low (high) sum; k = 1 clears the
    // sum first, k is kept as the frame count. False for a wrong size or k < 1.
    bool AddLow(std::span<const std::int16_t> frame, int k);
    bool AddHigh(std::span<const std::int16_t> frame, int k);

    // low (high) := truncated mean of the frames added; nothing without frames.
    void FinishLow();
    void FinishHigh();

    // Gains and bad codes from low and high, then saves "L.dat", "K_VC.dat" and
    // "BadList_VC.raw" into the folder given to Init (without its subfolder);
    // with no folder the tables are only computed.
    Status Calibrate();

    // low and high from "L.dat" and "H.dat" (text) or "L.raw" and "H.raw" in
    // folder, then Calibrate. A missing, unreadable or short file changes nothing.
    Status LoadReferences(const QString &folder);
    Status LoadRawReferences(const QString &folder);

    // Offset, gain and bad-pixel replacement in place. False (frame untouched)
    // when the frame does not hold cols * rows values.
    bool Correct(std::span<std::int16_t> frame) const;

    // Standard deviation over all pixels of low (kind 0), high (kind 1) or values
    // (kind 2); -1 for kind 2 without a frame of the right size, or another kind.
    double Noise(int kind, std::span<const std::int16_t> values = {}) const;

    // Every bad pixel (not only the first kMaxBadListEntries) as report text.
    Status WriteBadPixelReport(const QString &path) const;

    int cols() const { return m_cols; }
    int rows() const { return m_rows; }
    int size() const { return m_cols * m_rows; }
    std::span<const std::int32_t> low() const { return m_low; }
    std::span<const std::int32_t> high() const { return m_high; }
    std::span<const std::int32_t> gain() const { return m_gain; }
    std::span<const std::int16_t> badCodes() const { return m_bad; }
    int lowFrameCount() const { return m_kLow; }
    int highFrameCount() const { return m_kHigh; }
    // Filled by Calibrate; after Init only badCount is set.
    const CorrectionStatistics &statistics() const { return m_stats; }
    // The bad pixels in row order, at most kMaxBadListEntries.
    const std::vector<BadPixel> &badList() const { return m_badList; }
    // Every bad pixel in row order, without that limit.
    std::vector<BadPixel> badPixels() const { return badPixels(m_bad.size()); }
    // Where the tables were loaded from (ends with '/'; empty without a folder).
    const QString &folder() const { return m_folder; }
    // Where Calibrate saves them.
    const QString &calibrationFolder() const { return m_saveFolder; }

private:
    // After every change of the codes: the bad list, the count, the index.
    void rebuildBadList();
    // After every change of low or gain: the 16-bit copies Correct reads when
    // every value fits.
    void rebuildNarrowTables();
    std::vector<BadPixel> badPixels(std::size_t limit) const;
    Status loadReferencePair(const QString &folder, const char *lowName, const char *highName, bool text);

    int m_cols = 320;
    int m_rows = 256;
    std::vector<std::int32_t> m_low;
    std::vector<std::int32_t> m_high;
    std::vector<std::int32_t> m_gain;
    std::vector<std::int16_t> m_bad;
    std::vector<float> m_sumLow;
    std::vector<float> m_sumHigh;
    int m_kLow = 0;
    int m_kHigh = 0;
    CorrectionStatistics m_stats;
    std::vector<BadPixel> m_badList;
    // The pixels Correct replaces: a non-zero code whose rule stays in the frame.
    struct BadFix {
        std::uint32_t index;
        int code;
    };
    std::vector<BadFix> m_fixes;
    std::vector<std::int16_t> m_low16;
    std::vector<std::int16_t> m_gain16;
    bool m_narrow = false;
    QString m_folder;
    QString m_saveFolder;
};

} // namespace tv::core

#pragma once

#include "thermavist/core/frameheader.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/core/units.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tv::core {

// How a converter reads a pixel's AD value.
enum class AdRead {
    Single,          // the pixel's own value
    Mean3x3,         // mean of the pixel and its neighbours inside the frame
    RejectStrict,    // mean of the neighbours with |c - n| < |c| * 0.1
    RejectInclusive, // the same with <=
};

// What an inverse conversion looks for: the first curve entry not below the
// temperature, searching upward (for lower limits), or the last one not above
// it, searching downward (for upper limits). The values are the direction
// numbers 1 and 2 as they have always been passed.
enum class InverseDirection {
    LowerBound = 1,
    UpperBound = 2,
};

// Converts one frame's AD values to temperatures (°C) and back, with the
// frame's calibration curve and measurement parameters. Owns the AD array;
// binds to the document's FrameHeader in Prepare, which must run after every
// change of the header or the pixels and before any conversion.
class TempConverter {
public:
    static constexpr int kCacheSize = 16385; // one slot per AD -8192…+8192
    static constexpr double kNoAD = 65535.0; // ToAD found no curve entry
    static constexpr double kOutside = -1.0; // TempAt outside the frame

    TempConverter(ConverterKind kind, AdRead adRead);
    TempConverter(const TempConverter &) = delete;
    TempConverter &operator=(const TempConverter &) = delete;

    virtual ~TempConverter();
    // Binds to the header (kept by pointer, must outlive the converter) and precomputes.
    virtual void Prepare(const FrameHeader &header);
    // One AD value to °C at the emissivity in percent (0, negative or above 100 read as 98).
    virtual double ToTemp(int ad, double emissivityPercent) const;
    // Temperature of pixel (x, y), -1 outside the frame. The flags matter to
    // R-series kinds only: apply EmissivityCorrect / NeighbourhoodCorrect.
    virtual double TempAt(int x, int y, double emissivityPercent, bool correctEmissivity = true,
                          bool correctNeighbourhood = false) const;
    // The pixel's AD value as this kind reads it (see AdRead); 0 outside the frame.
    virtual int AdAt(int x, int y) const;
    // ToTemp through the cache; only the header's current emissivity is cached.
    virtual double CachedTemp(int ad, double emissivityPercent);
    // CachedTemp × 10, truncated.
    virtual int CachedTemp10(int ad, double emissivityPercent);
    // Ambient temperature in °C.
    virtual double Ambient() const;
    // Highest measurable temperature: last curve entry in °C.
    virtual double CurveMax() const;
    // Lowest measurable temperature: first curve entry in °C.
    virtual double CurveMin() const;
    // °C to AD: LowerBound searches upward (for lower limits), UpperBound
    // downward (for upper limits); emissivity 0 uses the precomputed scale.
    // kNoAD when nothing fits.
    virtual double ToAD(double temperature, InverseDirection direction, double emissivityPercent) const;
    // The raw cache entry for ad (temperature × 10, 0 = not computed).
    virtual int CacheLookup(int ad) const;
    // R-series: grey-body correction of a temperature measured at 98 %. Others return temp10 × 0.1.
    virtual double EmissivityCorrect(int temp10, double emissivityPercent) const;
    // R-series versions 6 to 8: small-target correction. Others return temperature unchanged.
    virtual double NeighbourhoodCorrect(int x, int y, double temperature) const;

    // Fills out[i] with CachedTemp(ads[i], e) without a virtual call per value
    // where the kind allows; out must be at least as long as ads.
    void CachedTempMany(std::span<const std::int16_t> ads, double emissivityPercent, std::span<double> out);
    // Fills out (width × height, row order) with TempAt at every pixel.
    void TempMap(double emissivityPercent, std::span<double> out) const;

    // The AD array (width × height, row order, top row first) handed over by the document.
    void setPixels(std::vector<std::int16_t> pixels);
    std::vector<std::int16_t> takePixels();
    const std::vector<std::int16_t> &pixels() const { return m_pixels; }
    std::vector<std::int16_t> &pixels() { return m_pixels; }
    void setSecondPixels(std::vector<std::int16_t> pixels) { m_secondPixels = std::move(pixels); }
    const std::vector<std::int16_t> &secondPixels() const { return m_secondPixels; }
    // True when the pixel array matches width × height (otherwise every pixel reads as outside).
    bool hasFrame() const { return m_frameValid; }

    ConverterKind kind() const { return m_kind; }
    AdRead adRead() const { return m_adRead; }
    const FrameHeader *header() const { return m_header; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int indexOffset() const { return m_indexOffset; }
    int indexOffsetLive() const { return m_indexOffsetLive; }
    double scale() const { return m_scale; }
    double corr1() const { return m_corr1; }
    double corr2() const { return m_corr2; }
    // The emissivity the cache and scale are computed for (header's, 98 when unusable).
    double currentEmissivity() const { return m_emissivity; }

    // The unit temperatures are shown in; conversions are always in °C.
    TempUnit unit() const { return m_unit; }
    void setUnit(TempUnit unit) { m_unit = unit; }
    int maxAD() const { return m_maxAD; }
    int minAD() const { return m_minAD; }
    void setMaxAD(int ad) { m_maxAD = ad; }
    void setMinAD(int ad) { m_minAD = ad; }
    float maxTemp() const { return m_maxTemp; }
    void setMaxTemp(float t) { m_maxTemp = t; }
    // The document's alternative flag of the neighbourhood correction (version 8 files).
    bool alternativeNeighbourhood() const { return m_alternative; }
    void setAlternativeNeighbourhood(bool on) { m_alternative = on; }

protected:
    // The outcome of the curve search of an inverse conversion.
    struct InverseHit {
        enum Status { Index, Saturated, None } status = None;
        std::size_t index = 0; // curve index relative to the searched base
        double value = 0.0;    // the saturation value
    };

    // Emissivity for a formula: 0, negative, NaN or above 100 become 98.
    static double usableE(double e);
    // The standard index factor at emissivity e (already usable).
    double standardFactor(double e) const;
    // The kind's index factor; the prepared scale is this at the current emissivity.
    virtual double indexFactor(double e) const { return standardFactor(e); }
    // Index factor at e, reusing the prepared scale when e is the current emissivity.
    double factorFor(double e) const { return e == m_emissivity ? m_scale : indexFactor(e); }
    // Curve entry i (0 when i is past the usable curve).
    int curveAt(std::size_t i) const { return i < m_curveSize ? m_curve[i] : 0; }
    // Truncates a raw index and clamps it into 1 … n - 1 (0 when n is 1 or 0); NaN reads as 1.
    static std::size_t clampIndex(double raw, std::size_t n);
    // First i in 0 … n - 1 with value < curve[base + i] (or <= when orEqual); 0 when none.
    int searchOffset(std::size_t base, std::size_t n, int value, bool orEqual) const;
    // The curve search of the inverse conversion over curve[base … base + n - 1].
    InverseHit inverseSearch(std::size_t base, std::size_t n, int target, InverseDirection direction) const;
    // How ToAD searches the curve and turns the entry it finds back into an AD
    // value: (index + indexShift - indexOrigin) / k, plus the live reference AD
    // in live-reference mode.
    struct InverseRule {
        std::size_t base = 0; // the searched curve entries
        std::size_t length = 0;
        double targetShift = 0.0; // °C added to the temperature before the search
        double indexShift = 0.0;  // index steps that the forward conversion takes off
        double indexOrigin = 0.0; // the curve index at AD 0 (at the live reference AD)
    };
    // The standard rule: the whole curve, the corrections in 0.1 °C on the target.
    virtual InverseRule inverseRule() const;
    // The standard formula with index factor k.
    double standardTemp(int ad, double k) const
    {
        const double raw =
            m_liveMode ? k * (ad - m_liveReferenceAD) + m_indexOffsetLive : k * ad + m_indexOffset;
        return curveAt(clampIndex(raw, m_curveSize)) * 0.1 - m_corrTenth;
    }
    bool inside(int x, int y) const
    {
        return m_frameValid && x >= 0 && y >= 0 && x < m_width && y < m_height;
    }
    int adAtKind(int x, int y) const;
    // Sets the corrections, replacing values that are not finite by 0.
    void setCorrections(double c1, double c2);

    ConverterKind m_kind;
    AdRead m_adRead;
    const FrameHeader *m_header = nullptr;
    const std::int16_t *m_curve = nullptr;
    std::size_t m_curveSize = 0;
    std::vector<std::int16_t> m_pixels;
    std::vector<std::int16_t> m_secondPixels;
    bool m_frameValid = false;
    int m_width = 0;
    int m_height = 0;
    TempUnit m_unit = TempUnit::Celsius;
    int m_maxAD = 0;
    int m_minAD = 0;
    float m_maxTemp = 0.0f;
    int m_indexOffset = 0;
    int m_indexOffsetLive = 0;
    bool m_liveMode = false;
    int m_liveReferenceAD = 0;
    double m_emissivity = 98.0;
    double m_scale = 0.0;
    double m_corr1 = 0.0; // 0.1 °C (RV8: curve-index steps)
    double m_corr2 = 0.0;
    double m_corrTenth = 0.0; // (corr1 + corr2) × 0.1
    bool m_alternative = false;
    // True while ToTemp and TempAt are the standard ones, so the bulk maps may inline them.
    bool m_plainToTemp = true;
    bool m_plainTempAt = true;
    std::array<std::int16_t, kCacheSize> m_cache{};
};

// Creates the converter of a kind (not yet prepared).
std::unique_ptr<TempConverter> createConverter(ConverterKind kind);
// Creates the converter for a header's model, the file version and the current
// EnableAverage setting (not yet prepared).
std::unique_ptr<TempConverter> createConverter(const FrameHeader &header, FileVersion version,
                                               bool enableAverage);

} // namespace tv::core

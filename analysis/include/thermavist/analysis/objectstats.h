#pragma once

#include "thermavist/analysis/membership.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/core/rotation.h"

#include <optional>
#include <span>
#include <string>

namespace tv::core {
class COrvexMfDoc;
class TempConverter;
} // namespace tv::core

namespace tv::analysis {

class ObjectHistogram;

// What objects measure against: the frame's converter (which owns the AD array
// and the unit) and the frame facts some models' rules look at. Built fresh
// for every recomputation, so a converter rebuilt by the document is never stale.
struct FrameContext {
    core::TempConverter *converter = nullptr;
    core::ModelType model = core::ModelType::QB202;
    core::PixelPoint storedMaxPos; // the header's hottest position
    float storedMaxTemp = 0.0f;    // the frame's maximum temperature, °C
    bool rangeMarks = false;       // R8: out-of-curve temperatures show "++++"/"----"

    bool valid() const;
    int width() const;
    int height() const;
    core::TempUnit unit() const;
    double frameEmissivity() const;
    // The object's own emissivity, or the frame's when it is 0.
    double emissivityFor(int objectEmissivity) const;
};

// The context of a still-image document (nullptr converter when it has no frame).
FrameContext frameContextOf(core::COrvexMfDoc &document);

// Results of the area statistics, temperatures in the converter's unit.
struct AreaStats {
    int maxX = 0, maxY = 0, minX = 0, minY = 0;
    float maxTemp = 0.0f, minTemp = 0.0f, avgTemp = 0.0f;
    int avgAD = 0;
    float stdDev = 0.0f;
    std::size_t count = 0;
};

struct AreaOptions {
    int emissivity = 0;         // the object's own, 0 = the frame's
    bool storedMaxRule = false; // take the stored maximum at the stored position (D9; lines also S3)
    bool wantStdDev = false;    // rectangles and lines
    ObjectHistogram *histogram = nullptr; // cleared, then fed each member's temperature × 10
};

// True when the model takes the stored maximum for this object kind.
bool usesStoredMaximum(core::ModelType model, bool isLine);

// Statistics over the member spans in order (ties: the first member wins).
// nullopt when there are no members inside the frame or no frame.
std::optional<AreaStats> computeAreaStats(std::span<const RowSpan> members, const FrameContext &frame,
                                          const AreaOptions &options);

// A spot's temperature in the converter's unit, and its replacement text
// ("++++" above, "----" below the curve) where the frame asks for one.
struct SpotReading {
    float temperature = 0.0f;
    std::string outOfRange;
};
std::optional<SpotReading> spotReading(int x, int y, int emissivity, const FrameContext &frame);

// DeltaTwo arithmetic in the current unit: delta = |a − b|; ratio per mille of
// delta over (hotter − ambient), the denominator at least 0.1, at most 1000.
struct DeltaValues {
    float delta = 0.0f;
    int ratio = 0;
};
DeltaValues deltaValues(float tempA, float tempB, float ambient);

} // namespace tv::analysis

/*
 * Reads and writes the model name stored as fixed-size text in the frame header, limits the curve
 * count to what the curve array holds, and supplies the default for an unusable stored emissivity.
 */
#include "thermavist/core/frameheader.h"

namespace tv::core {

std::string_view FrameHeader::model() const
{
    return fixedText(modelName);
}

void FrameHeader::setModel(std::string_view name)
{
    setFixedText(modelName, name);
}

std::size_t FrameHeader::usableCurveCount() const
{
    // A stored count above the array's capacity is cut to the capacity, so callers can index
    // curves up to the returned count.
    return curveCount < CalibrationCurve.size() ? curveCount : CalibrationCurve.size();
}

std::uint16_t usableEmissivity(int stored)
{
    // Any stored value outside 1..100 falls back to 98, e.g. 0 or 150 give 98, while 100 stays
    // 100.
    return stored <= 0 || stored > 100 ? 98 : static_cast<std::uint16_t>(stored);
}

} // namespace tv::core

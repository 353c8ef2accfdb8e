#pragma once

#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/core/rotation.h"

#include <cstddef>
#include <optional>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

class SpotObject;

// The document's show-position switches ("ShowMaxPostion", "ShowMinPostion").
struct ShowPositionSwitches {
    bool showMax = true;
    bool showMin = true;
};

// Where the centre spot "S0" goes: (w/2, h/2) for RV8, (156, 116) for R8 and
// S3, (380, 284) for D9, none for R2–R5, else ((w−1)/2, (h−1)/2); a fixed
// position outside a smaller frame is pulled inside it.
std::optional<core::PixelPoint> centreSpotPosition(core::ModelType model, int width, int height);

// After a read: sizes every object to the frame, recomputes it, then finds
// or creates "Max" (hottest pixel), "Min" (coldest) and, when the setting
// "ShowCenterPoint" is 1, "S0"; "Max"/"Min" are shown by "ShowMaxPostion" /
// "ShowMinPostion". The converter's maxTemp becomes the "Max" spot's value (°C).
void createAutomaticSpots(core::COrvexMfDoc &document, const ObjectDefaults &defaults = {});

// Installs the after-load steps on the document: the multi-isotherm list
// from the settings (switched off), then the automatic spots above.
void installAnalysis(core::COrvexMfDoc &document, ObjectDefaults defaults = {});

// Recomputes every analysis object against the current frame.
void recomputeAll(core::COrvexMfDoc &document);

// Deletes the object at index; "Max" and "Min" are only hidden and their
// switch cleared. False for an index outside the list.
bool deleteObject(core::COrvexMfDoc &document, std::size_t index, ShowPositionSwitches &switches);

// The spot of a reserved name, nullptr when there is none.
SpotObject *findSpot(const core::COrvexMfDoc &document, const char *name);

} // namespace tv::analysis

/*
 * Creates and maintains the automatic "Max", "Min" and centre "S0" spots of a loaded document, and
 * handles deletion so those two spots are hidden rather than removed. `installAnalysis` registers
 * a post-load hook that first loads the multi-isotherms and then calls `createAutomaticSpots`.
 * That function aligns every object to the frame size and zoom and recomputes them all. It then
 * adds any missing spots, applies the visibility switches from settings and sets the converter's
 * maximum from the Max spot.
 */
#include "thermavist/analysis/autospots.h"

#include "thermavist/analysis/isotherms.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/tempconverter.h"

#include <algorithm>

namespace tv::analysis {

// Model R2R5 and empty frames get no centre spot. R8/S3 and D9 use fixed pixels, RV8 uses width /
// 2, and every other model uses (width − 1) / 2. Example: 320 × 240 gives (159, 119) by default
// and (160, 120) for RV8.
std::optional<core::PixelPoint> centreSpotPosition(core::ModelType model, int width, int height)
{
    using core::ModelType;
    if (width <= 0 || height <= 0 || model == ModelType::R2R5)
        return std::nullopt;
    core::PixelPoint p;
    switch (model) {
    case ModelType::RV8: p = {width / 2, height / 2}; break;
    case ModelType::R8:
    case ModelType::S3: p = {156, 116}; break;
    case ModelType::D9: p = {380, 284}; break;
    default: p = {(width - 1) / 2, (height - 1) / 2}; break;
    }
    // Clamping keeps the fixed positions inside smaller frames, e.g. D9's x of 380 on a 320-wide
    // frame becomes 319.
    p.x = std::clamp(p.x, 0, width - 1);
    p.y = std::clamp(p.y, 0, height - 1);
    return p;
}

// Returns the first object with the spot type code and the given name; the cast skips an object
// that has that code but is not a `SpotObject`.
SpotObject *findSpot(const core::COrvexMfDoc &document, const char *name)
{
    for (const auto &o : document.objects())
        if (o->typeCode() == kSpot && o->name() == name)
            if (auto *spot = dynamic_cast<SpotObject *>(o.get()))
                return spot;
    return nullptr;
}

void recomputeAll(core::COrvexMfDoc &document)
{
    const FrameContext frame = frameContextOf(document);
    for (AnalysisObject *o : analysisObjects(document)) {
        // The frame size is set before each recompute so members are clipped to the current frame.
        o->setFrameSize(document.width(), document.height());
        o->recompute(frame);
    }
}

void createAutomaticSpots(core::COrvexMfDoc &document, const ObjectDefaults &defaults)
{
    if (!document.hasFrame())
        return;
    for (AnalysisObject *o : analysisObjects(document)) {
        o->setFrameSize(document.width(), document.height());
        o->setZoom(document.zoom());
    }
    recomputeAll(document);

    const core::Settings &settings = document.settings();
    // Max/Min visibility comes from the profile store, where any nonzero value counts. The centre
    // switch comes from the file store and must be exactly 1.
    const bool showMax = settings.readInt(core::Store::Profile, "Setting", "ShowMaxPostion", 1) != 0;
    const bool showMin = settings.readInt(core::Store::Profile, "Setting", "ShowMinPostion", 1) != 0;
    const bool showCentre = settings.readInt(core::Store::File, "Setting", "ShowCenterPoint", 1) == 1;

    // Each new spot is fully configured before the document takes ownership; the returned raw
    // pointer stays usable while the document keeps it.
    auto addSpot = [&](const char *name, core::PixelPoint at) -> SpotObject * {
        auto spot = std::make_unique<SpotObject>(name, at);
        spot->applyDefaults(defaults.spot);
        spot->setScaleBias(scaleBiasFor(document.modelType()));
        spot->setFrameSize(document.width(), document.height());
        spot->setZoom(document.zoom());
        spot->setDecimalComma(!document.decimalPoint());
        auto *raw = spot.get();
        document.addObject(std::move(spot));
        return raw;
    };
    const FrameContext frame = frameContextOf(document);
    // The hottest and coldest positions are placed in image pixels whatever the
    // zoom, so the spots stand on those pixels at every view size.
    SpotObject *max = findSpot(document, "Max");
    // An existing Max or Min spot is kept at its stored position rather than moved to the current
    // hottest or coldest pixel.
    if (!max)
        max = addSpot("Max", document.statistics().hottest);
    SpotObject *min = findSpot(document, "Min");
    if (!min)
        min = addSpot("Min", document.statistics().coldest);
    // S0 is added only when absent, switched on and the model has a centre position; it is
    // recomputed at once.
    if (!findSpot(document, "S0") && showCentre)
        if (const auto centre = centreSpotPosition(document.modelType(), document.width(), document.height()))
            addSpot("S0", *centre)->recompute(frame);
    max->recompute(frame);
    min->recompute(frame);
    // Visibility is applied on every call, to reused spots as well as new ones.
    max->setVisible(showMax);
    min->setVisible(showMin);
    // Once the Max spot has a value, the converter's maximum is set from the temperature at that
    // spot's pixel, using the spot's emissivity.
    if (max->hasValue())
        document.converter()->setMaxTemp(static_cast<float>(document.converter()->TempAt(
            max->position().x, max->position().y, frame.emissivityFor(max->emissivity()))));
}

void installAnalysis(core::COrvexMfDoc &document, ObjectDefaults defaults)
{
    // The defaults are captured by value, so the hook keeps them after the caller's copy is gone.
    document.setAfterLoadHook([defaults](core::COrvexMfDoc &doc) {
        doc.multiIsotherms() = LoadMultiIsotherms(doc.settings());
        createAutomaticSpots(doc, defaults);
    });
}

bool deleteObject(core::COrvexMfDoc &document, std::size_t index, ShowPositionSwitches &switches)
{
    // An out-of-range index changes nothing and reports failure.
    if (index >= document.objects().size())
        return false;
    core::DocumentObject *object = document.objects()[index].get();
    // Max and Min stay in the document: they are hidden and their show switch is cleared, and the
    // call still reports success.
    if (object->typeCode() == kSpot && (object->name() == "Max" || object->name() == "Min")) {
        if (auto *spot = dynamic_cast<SpotObject *>(object))
            spot->setVisible(false);
        (object->name() == "Max" ? switches.showMax : switches.showMin) = false;
        return true;
    }
    // Any other object is taken out of the document and the returned object is discarded.
    document.takeObject(index);
    return true;
}

} // namespace tv::analysis

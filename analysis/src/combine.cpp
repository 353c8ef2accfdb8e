/*
 * Builds complex objects from two region-capable objects and splits them apart again. `Combine`
 * either lets an existing complex absorb the other object or creates a new complex "X<n>" holding
 * both. It always checks the combined region first, so a refused combination leaves the document
 * as it was. `Decompose` removes the complex, returns its parts to the document under free names
 * with markers shown again, and recomputes each part.
 */
#include "thermavist/analysis/combine.h"

#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/objectnaming.h"
#include "thermavist/core/document.h"

namespace tv::analysis {

namespace {

// Only rectangles, circles and polygons can become parts; null is rejected.
bool isPartKind(const AnalysisObject *o)
{
    return o && (o->typeCode() == kRectangle || o->typeCode() == kCircle || o->typeCode() == kPolygon);
}

std::unique_ptr<AnalysisObject> takeFromDocument(core::COrvexMfDoc &document, const AnalysisObject *object)
{
    const int index = indexOfObject(document, object);
    if (index < 0)
        return nullptr;
    auto taken = document.takeObject(static_cast<std::size_t>(index));
    // The pointer was found by identity among the document's objects and came in as an
    // `AnalysisObject`, so the downcast matches it.
    return std::unique_ptr<AnalysisObject>(static_cast<AnalysisObject *>(taken.release()));
}

// `grow` absorbs `other`; the result is tried first so that a refusal changes nothing.
ComplexObject *absorb(core::COrvexMfDoc &document, ComplexObject *grow, AnalysisObject *other, int operation)
{
    if (!isPartKind(other))
        return nullptr;
    const auto trial = combineRegions(grow->imageRegion(), partRegion(*other), operation);
    if (!trial || trial->isEmpty())
        return nullptr;
    auto taken = takeFromDocument(document, other);
    if (!taken || !grow->AddPart(taken, operation))
        return nullptr;
    // The grown complex's statistics are recomputed from the document's current frame.
    grow->recompute(frameContextOf(document));
    return grow;
}

} // namespace

ComplexObject *Combine(core::COrvexMfDoc &document, AnalysisObject *first, AnalysisObject *second,
                       int operation, int emissivity, const ObjectDefaults &defaults)
{
    // Both objects must be distinct, non-null, and the operation must lie in the
    // intersection…subtract range.
    if (!first || !second || first == second || operation < kIntersection || operation > kSubtract)
        return nullptr;
    if (indexOfObject(document, first) < 0 || indexOfObject(document, second) < 0)
        return nullptr;
    const bool firstComplex = first->typeCode() == kComplex, secondComplex = second->typeCode() == kComplex;
    // Two complex objects are never merged into one another.
    if (firstComplex && secondComplex)
        return nullptr;
    // The complex is always the one kept, with the other object applied to it. If the second is
    // the complex, a subtract therefore removes the first object from the second.
    if (firstComplex)
        return absorb(document, static_cast<ComplexObject *>(first), second, operation);
    if (secondComplex)
        return absorb(document, static_cast<ComplexObject *>(second), first, operation);
    if (!isPartKind(first) || !isPartKind(second))
        return nullptr;

    // The new complex takes the first free name of the form "X<n>" among the document's objects.
    auto complex = std::make_unique<ComplexObject>(nextFreeNameAny(document.objects(), "X%d"));
    complex->applyDefaults(defaults.complex);
    complex->setEmissivity(emissivity);
    // Bias, zoom and decimal-comma setting are taken from the first object.
    complex->setScaleBias(first->scaleBias());
    complex->setFrameSize(document.width(), document.height());
    complex->setZoom(first->zoom());
    complex->setDecimalComma(first->decimalComma());

    // Try the combination on the region alone first, so that a refusal leaves both objects in place.
    const auto trial = combineRegions(partRegion(*first), partRegion(*second), operation);
    // An empty first region is refused too, because the complex starts from the first part's
    // region alone.
    if (!trial || trial->isEmpty() || partRegion(*first).isEmpty())
        return nullptr;
    auto firstOwned = takeFromDocument(document, first);
    auto secondOwned = takeFromDocument(document, second);
    // The first part always goes in as a merge; the second carries the requested operation.
    complex->AddPart(firstOwned, kMerge);
    complex->AddPart(secondOwned, operation);
    complex->recompute(frameContextOf(document));
    auto *result = complex.get();
    document.addObject(std::move(complex));
    return result;
}

bool Decompose(core::COrvexMfDoc &document, ComplexObject *complex, int emissivity)
{
    auto owned = takeFromDocument(document, complex);
    if (!owned)
        return false;
    // `takeParts` empties the complex, which is destroyed when `owned` leaves scope.
    auto parts = static_cast<ComplexObject &>(*owned).takeParts();
    const FrameContext frame = frameContextOf(document);
    for (auto &part : parts) {
        AnalysisObject &object = *part.object;
        // A part whose name is already used is renamed to the first free "A<n>".
        if (nameInUse(document.objects(), object.name()))
            object.setName(nextFreeNameAny(document.objects(), "A%d"));
        object.setEmissivity(emissivity);
        object.setPart(false);
        object.setDecomposed(true);
        if (object.isArea()) {
            auto &area = static_cast<AreaObject &>(object);
            // Max and min markers, which were hidden while the object was a part, are switched
            // back on.
            area.setShowMaxPos(true);
            area.setShowMinPos(true);
        }
        object.setFrameSize(document.width(), document.height());
        object.recompute(frame);
        document.addObject(std::move(part.object));
    }
    return true;
}

} // namespace tv::analysis

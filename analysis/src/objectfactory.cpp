/*
 * Turns stored object records into live analysis objects and readies objects for a document.
 * objectFromRecord first rejects records with a coordinate outside a plausible range, then picks
 * the object class from the record's variant alternative and, for spots and boxes, from its type.
 * measuringObjectFactory wraps that into the document's factory, adding per-type marker switches
 * and document-wide settings. prepareNewObject applies the same document settings to an object
 * created by hand, after giving it a free name and its type's defaults. The last two helpers look
 * objects up in the document's list.
 */
#include "thermavist/analysis/objectfactory.h"

#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/complexobject.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/objectnaming.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/core/document.h"

#include <type_traits>

namespace tv::analysis {

float scaleBiasFor(core::ModelType model)
{
    using core::ModelType;
    // Three model types get a bias of 1; every other model gets 0.
    return model == ModelType::R2R5 || model == ModelType::R8 || model == ModelType::S3 ? 1.0f : 0.0f;
}

namespace {

// Frames are at most 65535 pixels wide; coordinates far beyond that come from
// damaged files and would only make the member walks slow.
bool plausible(std::int64_t v)
{
    // Allows one frame width of slack on either side, from -65536 up to 131071.
    return v >= -65536 && v <= 131071;
}
bool plausible(const formats::RecordPoint &p)
{
    return plausible(p.x) && plausible(p.y);
}

bool plausible(const formats::ObjectRecord &record)
{
    // Checks every coordinate the record's variant alternative carries; a complex record passes
    // only if each of its parts passes.
    return std::visit(
        [](const auto &body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, formats::SpotRecord>) {
                return plausible(body.position);
            } else if constexpr (std::is_same_v<T, formats::BoxRecord>) {
                return plausible(body.left) && plausible(body.top) && plausible(body.right) &&
                       plausible(body.bottom);
            } else if constexpr (std::is_same_v<T, formats::DeltaTwoRecord>) {
                return plausible(body.a) && plausible(body.b);
            } else if constexpr (std::is_same_v<T, formats::ComplexRecord>) {
                for (const auto &part : body.parts)
                    if (!plausible(part.record))
                        return false;
                return true;
            } else {
                // Any other alternative, line and polygon records among them, is judged by its
                // vertex list.
                for (const auto &v : body.vertices)
                    if (!plausible(v))
                        return false;
                return true;
            }
        },
        record.body);
}

} // namespace

std::unique_ptr<AnalysisObject> objectFromRecord(const formats::ObjectRecord &record)
{
    using formats::ObjectType;
    // A record with any implausible coordinate yields no object rather than a clamped one.
    if (!plausible(record))
        return nullptr;
    if (const auto *spot = std::get_if<formats::SpotRecord>(&record.body))
        return record.type == ObjectType::Spot ? SpotObject::fromRecord(*spot) : nullptr;
    if (const auto *box = std::get_if<formats::BoxRecord>(&record.body)) {
        std::unique_ptr<BoxObject> object;
        // Box bodies serve both rectangles and circles. The record's type chooses between them,
        // and any other type yields null.
        if (record.type == ObjectType::Rectangle)
            object = std::make_unique<RectangleObject>();
        else if (record.type == ObjectType::Circle)
            object = std::make_unique<CircleObject>();
        else
            return nullptr;
        object->readBox(*box);
        return object;
    }
    if (const auto *line = std::get_if<formats::LineRecord>(&record.body))
        return LineObject::fromRecord(*line);
    if (const auto *polygon = std::get_if<formats::PolygonRecord>(&record.body))
        return PolygonObject::fromRecord(*polygon);
    if (const auto *delta = std::get_if<formats::DeltaTwoRecord>(&record.body))
        return DeltaTwoObject::fromRecord(*delta);
    if (const auto *complex = std::get_if<formats::ComplexRecord>(&record.body))
        return ComplexObject::fromRecord(*complex);
    return nullptr;
}

formats::ObjectFactory measuringObjectFactory(ObjectDefaults defaults)
{
    // The defaults are captured by value, so later changes to the caller's ObjectDefaults do not
    // reach this factory.
    return [defaults](const formats::ObjectRecord &record,
                      const core::COrvexMfDoc &document) -> std::unique_ptr<core::DocumentObject> {
        auto object = objectFromRecord(record);
        if (!object)
            return nullptr;
        // Records keep no marker switches; those come from the type's defaults.
        if (object->isArea()) {
            auto &area = static_cast<AreaObject &>(*object);
            const TypeDefaults &d = defaults.forType(object->typeCode());
            // Complex objects count as areas but are left without these two switches.
            if (object->typeCode() != kComplex) {
                area.setShowMaxPos(d.showMaxPos);
                area.setShowMinPos(d.showMinPos);
            }
        }
        // These settings come from the document, not the record, and are set on each object the
        // factory creates.
        object->setScaleBias(scaleBiasFor(document.modelType()));
        object->setFrameSize(document.width(), document.height());
        object->setZoom(document.zoom());
        object->setDecimalComma(!document.decimalPoint());
        return object;
    };
}

void prepareNewObject(AnalysisObject &object, const core::COrvexMfDoc &document,
                      const ObjectDefaults &defaults)
{
    // The name is unique only among objects of the same type; with R1 and R3 present, a new
    // rectangle gets R2.
    object.setName(nextFreeName(document.objects(), object.typeCode()));
    object.applyDefaults(defaults.forType(object.typeCode()));
    object.setScaleBias(scaleBiasFor(document.modelType()));
    object.setFrameSize(document.width(), document.height());
    object.setZoom(document.zoom());
    object.setDecimalComma(!document.decimalPoint());
}

std::vector<AnalysisObject *> analysisObjects(const core::COrvexMfDoc &document)
{
    std::vector<AnalysisObject *> out;
    for (const auto &o : document.objects())
        if (auto *a = dynamic_cast<AnalysisObject *>(o.get()))
            out.push_back(a);
    return out;
}

int indexOfObject(const core::COrvexMfDoc &document, const core::DocumentObject *object)
{
    const auto &list = document.objects();
    // Matches by address, not by name; -1 means the object is not in the list.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object)
            return static_cast<int>(i);
    return -1;
}

} // namespace tv::analysis

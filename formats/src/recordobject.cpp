/*
 * Rotates and mirrors the geometry of a stored object record by passing each of its points through
 * one point map. RecordObject's rotate and mirror forward to rotateRecord and mirrorRecord, which
 * build that map from the core rotation helpers and hand it to mapRecord. mapRecord visits
 * whichever body type the record holds and rewrites its points in place, recursing into the parts
 * of a compound body.
 */
#include "thermavist/formats/recordobject.h"

#include "thermavist/core/rotation.h"

#include <algorithm>
#include <functional>

namespace tv::formats {
namespace {

using PointMap = std::function<core::PixelPoint(core::PixelPoint)>;

// Converts between the record's point type and the pixel point the map takes, so the map only ever
// sees x and y.
RecordPoint mapped(RecordPoint p, const PointMap &map)
{
    const core::PixelPoint q = map({p.x, p.y});
    return {q.x, q.y};
}

void mapRecord(ObjectRecord &record, const PointMap &map)
{
    std::visit(
        [&map](auto &body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, SpotRecord>) {
                body.position = mapped(body.position, map);
            } else if constexpr (std::is_same_v<T, BoxRecord>) {
                // A rotation or mirror can swap which corner is top-left, so the mapped corners
                // are re-sorted; if the map sends x of 2 and 5 to 7 and 4, left becomes 4 and
                // right 7, keeping left <= right and top <= bottom.
                const RecordPoint a = mapped({body.left, body.top}, map);
                const RecordPoint b = mapped({body.right, body.bottom}, map);
                body.left = std::min(a.x, b.x);
                body.right = std::max(a.x, b.x);
                body.top = std::min(a.y, b.y);
                body.bottom = std::max(a.y, b.y);
            } else if constexpr (std::is_same_v<T, LineRecord> || std::is_same_v<T, PolygonRecord>) {
                for (auto &v : body.vertices)
                    v = mapped(v, map);
            } else if constexpr (std::is_same_v<T, DeltaTwoRecord>) {
                body.a = mapped(body.a, map);
                body.b = mapped(body.b, map);
            } else {
                // Any body type not named above is treated as a compound whose parts are records
                // themselves, each mapped recursively with the same map.
                for (auto &part : body.parts)
                    mapRecord(part.record, map);
            }
        },
        record.body);
}

} // namespace

std::string RecordObject::name() const
{
    // Every body alternative carries a common block, so the name is read from whichever
    // alternative is held.
    return std::visit([](const auto &body) { return body.common.name(); }, m_record.body);
}

void RecordObject::rotate(int degrees, int oldWidth, int oldHeight)
{
    rotateRecord(m_record, degrees, oldWidth, oldHeight);
}

void RecordObject::mirror(core::MirrorAxis axis, int width, int height)
{
    mirrorRecord(m_record, axis, width, height);
}

void rotateRecord(ObjectRecord &record, int degrees, int oldWidth, int oldHeight)
{
    // Only 90 and 270 change anything; any other angle, including 0 and 180, leaves the record as
    // it was. The sizes passed are those of the frame before it turns.
    if (degrees == 90)
        mapRecord(record, [=](core::PixelPoint p) { return core::rotatePointCW(p, oldWidth, oldHeight); });
    else if (degrees == 270)
        mapRecord(record, [=](core::PixelPoint p) { return core::rotatePointCCW(p, oldWidth, oldHeight); });
}

void mirrorRecord(ObjectRecord &record, core::MirrorAxis axis, int width, int height)
{
    // Mirroring keeps the frame size, so one width and height serve both for the point and for the
    // result.
    mapRecord(record, [=](core::PixelPoint p) { return core::mirrorPoint(p, axis, width, height); });
}

} // namespace tv::formats

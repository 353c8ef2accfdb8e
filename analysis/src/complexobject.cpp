/*
 * Implements a complex analysis object whose area is a `QRegion` built by combining part objects
 * in order, each with its own set operation. The image region gives the members and statistics.
 * The view region is rebuilt from the parts' own view geometry at the current zoom, or copied from
 * the image region at zoom 1. Moving keeps only a view offset during the drag; `endDrag` converts
 * it to image pixels, shifts every part and rebuilds both regions. Records store each part's
 * operation and record, and `fromRecord` replays them through `AddPart`.
 */
#include "thermavist/analysis/complexobject.h"

#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/vertexobjects.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace tv::analysis {

// Gives a part's region in image pixels; types other than rectangle, circle and polygon give an
// empty region.
QRegion partRegion(const AnalysisObject &object)
{
    switch (object.typeCode()) {
    case kRectangle: return boxRegion(static_cast<const BoxObject &>(object).box());
    case kCircle: return ellipseRegion(static_cast<const BoxObject &>(object).box());
    case kPolygon: return static_cast<const PolygonObject &>(object).region();
    default: return {};
    }
}

namespace {

// The same region in view coordinates, from the part's view geometry.
QRegion partViewRegion(const AnalysisObject &object)
{
    switch (object.typeCode()) {
    case kRectangle: {
        const QRect b = static_cast<const BoxObject &>(object).viewBox();
        // Width and height are right − left and bottom − top, matching how the shapes are drawn.
        return QRegion(b.left(), b.top(), b.right() - b.left(), b.bottom() - b.top());
    }
    case kCircle: {
        const QRect b = static_cast<const BoxObject &>(object).viewBox();
        return QRegion(b.left(), b.top(), b.right() - b.left(), b.bottom() - b.top(), QRegion::Ellipse);
    }
    case kPolygon: {
        const auto &v = static_cast<const VertexObject &>(object).viewVertices();
        // The view polygon uses odd-even fill.
        return QRegion(QPolygon(QList<QPoint>(v.begin(), v.end())), Qt::OddEvenFill);
    }
    default: return {};
    }
}

} // namespace

// Maps an operation code to a set operation. An unknown code gives no value, which differs from an
// empty result.
std::optional<QRegion> combineRegions(const QRegion &current, const QRegion &part, int operation)
{
    switch (operation) {
    case kIntersection: return current.intersected(part);
    case kMerge: return current.united(part);
    case kNotOverlap: return current.xored(part);
    case kSubtract: return current.subtracted(part);
    default: return std::nullopt;
    }
}

void ComplexObject::markPart(AnalysisObject &object)
{
    // Parts show no markers of their own and are deselected, so only the complex is edited.
    if (object.isArea()) {
        auto &area = static_cast<AreaObject &>(object);
        area.setShowMaxPos(false);
        area.setShowMinPos(false);
    }
    object.setDecomposed(false);
    object.setPart(true);
    object.deselect();
}

bool ComplexObject::AddPart(std::unique_ptr<AnalysisObject> &object, int operation)
{
    // The part is moved out of `object` only on success; after any refusal the caller still owns
    // it.
    if (!object)
        return false;
    const int type = object->typeCode();
    if (type != kRectangle && type != kCircle && type != kPolygon)
        return false;
    const QRegion region = partRegion(*object);
    // The first part's region is taken as it is, whatever the operation, and is stored as a merge.
    std::optional<QRegion> combined =
        m_parts.empty() ? std::optional<QRegion>(region) : combineRegions(m_imageRegion, region, operation);
    // A combination with no result or an empty result is refused and the current region is kept.
    if (!combined || combined->isEmpty())
        return false;
    m_imageRegion = *combined;
    markPart(*object);
    // The part takes the complex's zoom so its view geometry matches for the view region.
    object->setZoom(m_zoom);
    m_parts.push_back({std::move(object), m_parts.empty() ? kMerge : operation});
    rebuildView();
    return true;
}

std::vector<ComplexObject::Part> ComplexObject::takeParts()
{
    // The moved-from vector is cleared explicitly so the complex is left with no parts.
    std::vector<Part> parts = std::move(m_parts);
    m_parts.clear();
    m_imageRegion = QRegion();
    m_viewRegion = QRegion();
    return parts;
}

// Replays every part's operation in stored order. A part with an unknown operation is skipped, but
// an empty result is kept.
void ComplexObject::rebuildRegion()
{
    QRegion region;
    bool first = true;
    for (const Part &part : m_parts) {
        const QRegion r = partRegion(*part.object);
        if (first)
            region = r;
        else if (auto combined = combineRegions(region, r, part.operation))
            region = *combined;
        first = false;
    }
    m_imageRegion = region;
}

void ComplexObject::rebuildView()
{
    // Within 0.001 of zoom 1, the image region is used directly as the view region.
    if (m_zoom >= 0.999f && m_zoom <= 1.001f) {
        m_viewRegion = m_imageRegion;
        return;
    }
    QRegion region;
    bool first = true;
    for (const Part &part : m_parts) {
        // Each part is rezoomed before its view geometry is read.
        part.object->setZoom(m_zoom);
        const QRegion r = partViewRegion(*part.object);
        if (first)
            region = r;
        else if (auto combined = combineRegions(region, r, part.operation))
            region = *combined;
        first = false;
    }
    m_viewRegion = region;
}

void ComplexObject::setZoom(float zoom)
{
    for (Part &part : m_parts)
        part.object->setZoom(zoom);
    // Parts are rezoomed first; the base `setZoom` then updates the complex's own view size and
    // calls `rebuildView`.
    AreaObject::setZoom(zoom);
}

bool ComplexObject::hitTest(QPoint p) const
{
    // While editing, the hit area is the bounding box plus tolerance; when idle only points inside
    // the exact view region hit.
    if (m_state != kStateIdle) {
        const int t = m_hitTolerance;
        return viewBounds().adjusted(-t, -t, t, t).contains(p);
    }
    return m_viewRegion.contains(p);
}

int ComplexObject::handleTest(QPoint p)
{
    return hitTest(p) ? kStateMove : 0;
}

QRect ComplexObject::viewBounds() const
{
    // Includes the drag offset, so bounds follow the pointer during a move.
    return m_viewRegion.boundingRect().translated(m_dragOffset);
}

ImageBox ComplexObject::imageBounds() const
{
    const QRect r = m_imageRegion.boundingRect();
    return {r.left(), r.top(), r.right(), r.bottom()};
}

std::vector<RowSpan> ComplexObject::members() const
{
    // Members are limited to the frame rectangle.
    return regionMembers(m_imageRegion.intersected(QRect(0, 0, m_imageWidth, m_imageHeight)));
}

formats::ObjectRecord ComplexObject::toRecord() const
{
    formats::ComplexRecord r;
    r.common = commonRecord();
    r.labelMode = m_labelMode;
    for (const Part &part : m_parts)
        r.parts.push_back({static_cast<std::uint16_t>(part.operation), part.object->toRecord()});
    return {formats::ObjectType::Complex, 1, r};
}

std::unique_ptr<ComplexObject> ComplexObject::fromRecord(const formats::ComplexRecord &record)
{
    auto complex = std::make_unique<ComplexObject>();
    complex->readCommon(record.common);
    complex->m_labelMode = record.labelMode;
    for (const formats::ComplexPart &part : record.parts) {
        std::unique_ptr<AnalysisObject> object;
        // Box records become a circle or a rectangle by record type; a box record of any other
        // type is skipped.
        if (const auto *box = std::get_if<formats::BoxRecord>(&part.record.body)) {
            std::unique_ptr<BoxObject> b;
            if (part.record.type == formats::ObjectType::Circle)
                b = std::make_unique<CircleObject>();
            else if (part.record.type == formats::ObjectType::Rectangle)
                b = std::make_unique<RectangleObject>();
            if (b) {
                b->readBox(*box);
                object = std::move(b);
            }
        } else if (const auto *poly = std::get_if<formats::PolygonRecord>(&part.record.body)) {
            object = PolygonObject::fromRecord(*poly);
        }
        if (object)
            complex->AddPart(object, part.operation); // a part that empties the region is dropped
    }
    // A record in which no part survives yields no object.
    if (complex->m_parts.empty())
        return nullptr;
    return complex;
}

void ComplexObject::rotate(int degrees, int oldWidth, int oldHeight)
{
    for (Part &part : m_parts)
        part.object->rotate(degrees, oldWidth, oldHeight);
    rotateStats(degrees, oldWidth, oldHeight);
    rebuildRegion();
    // The frame size is swapped only after the parts and region have been rotated.
    setFrameSize(oldHeight, oldWidth);
}

void ComplexObject::mirror(core::MirrorAxis axis, int width, int height)
{
    for (Part &part : m_parts)
        part.object->mirror(axis, width, height);
    mirrorStats(axis, width, height);
    rebuildRegion();
    setFrameSize(width, height);
}

void ComplexObject::beginMove(QPoint p)
{
    AnalysisObject::beginMove(p);
    m_dragOffset = QPoint();
}

void ComplexObject::drag(QPoint p)
{
    if (m_state != kStateMove)
        return;
    const QPoint offset = p - m_anchor;
    const QRect moved = m_viewRegion.boundingRect().translated(offset);
    // A move that would push the bounding box out of the view is ignored, and the last accepted
    // offset stays.
    if (moved.left() < 0 || moved.top() < 0 || moved.right() > m_viewWidth - 1 ||
        moved.bottom() > m_viewHeight - 1)
        return;
    m_dragOffset = offset;
}

bool ComplexObject::endDrag(const FrameContext *frame)
{
    const QPoint offset = m_dragOffset;
    m_dragOffset = QPoint();
    // The offset becomes image pixels by truncation, e.g. a 3-pixel drag at zoom 2 moves the parts
    // by 1; below one image pixel nothing changes.
    const int dx = toImage(offset.x()), dy = toImage(offset.y());
    if (dx == 0 && dy == 0)
        return false;
    for (Part &part : m_parts) {
        auto *object = part.object.get();
        if (auto *box = dynamic_cast<BoxObject *>(object)) {
            ImageBox b = box->box();
            // Box parts shift through `setBox`, which also rebuilds their view box.
            box->setBox({b.left + dx, b.top + dy, b.right + dx, b.bottom + dy});
        } else if (auto *poly = dynamic_cast<VertexObject *>(object)) {
            auto v = poly->vertices();
            for (auto &pt : v)
                pt = {pt.x + dx, pt.y + dy};
            poly->setVertices(std::move(v));
        }
    }
    // Both regions are rebuilt from the shifted parts, image first because the zoom-1 view copies
    // it.
    rebuildRegion();
    rebuildView();
    if (frame && !m_isPart)
        recompute(*frame);
    return true;
}

void ComplexObject::paint(QPainter &painter, bool viewGeometry, float scale) const
{
    QPainterPath path;
    if (viewGeometry) {
        // View drawing includes the live drag offset; image drawing maps the image region through
        // the scale.
        path.addRegion(m_viewRegion.translated(m_dragOffset));
    } else {
        path.addRegion(m_imageRegion);
        path = QTransform::fromScale(scale, scale).map(path);
    }
    // Simplifying turns the region's many rectangles into one outline path.
    path = path.simplified();
    painter.save();
    preparePen(painter, scale);
    painter.drawPath(path);
    drawMarkers(painter, viewGeometry ? m_zoom : scale, scale);
    painter.restore();
    // The label is placed from the bounds of the drawn path.
    drawLabel(painter, labelText(), path.boundingRect().toRect(), viewGeometry ? m_zoom : scale, scale);
}

void ComplexObject::paintOutline(QPainter &painter) const
{
    QPainterPath path;
    path.addRegion(m_viewRegion.translated(m_dragOffset));
    painter.drawPath(path.simplified());
}

} // namespace tv::analysis

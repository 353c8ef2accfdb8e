/*
 * Implements measuring objects defined by a list of image-space vertices, shared by open lines and
 * closed polygons. VertexObject keeps the image vertices plus a parallel list of view points.
 * setVertices, insertVertex and removeVertex call geometryChanged, which PolygonObject uses to
 * rebuild its region, and rebuildView, which refreshes the view points. During a drag only the
 * view points move, and endDrag converts them back into image vertices. LineObject and
 * PolygonObject add hit testing, member pixels and record conversion.
 */
#include "thermavist/analysis/vertexobjects.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tv::analysis {

namespace {

double segmentDistance(QPoint p, QPoint a, QPoint b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len = dx * dx + dy * dy;
    // Projects p onto the segment and clamps to its ends; p(5,5) with a(0,0) and b(10,0) gives t =
    // 0.5 and distance 5. A zero-length segment measures the distance to a.
    double t = len > 0.0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x() + t * dx - p.x(), ey = a.y() + t * dy - p.y();
    return std::sqrt(ex * ex + ey * ey);
}

std::vector<formats::RecordPoint> toRecordPoints(const std::vector<core::PixelPoint> &v)
{
    std::vector<formats::RecordPoint> out;
    out.reserve(v.size());
    for (const auto &p : v)
        out.push_back({p.x, p.y});
    return out;
}

std::vector<core::PixelPoint> fromRecordPoints(const std::vector<formats::RecordPoint> &v)
{
    std::vector<core::PixelPoint> out;
    out.reserve(v.size());
    for (const auto &p : v)
        out.push_back({p.x, p.y});
    return out;
}

} // namespace

void VertexObject::setVertices(std::vector<core::PixelPoint> vertices)
{
    m_vertices = std::move(vertices);
    geometryChanged();
    rebuildView();
}

void VertexObject::rebuildView()
{
    m_viewVertices.clear();
    for (const auto &v : m_vertices)
        m_viewVertices.emplace_back(toView(v.x), toView(v.y));
}

QRect VertexObject::viewBounds() const
{
    // An object without vertices has an empty bounds rectangle.
    if (m_viewVertices.empty())
        return {};
    QPolygon polygon(QList<QPoint>(m_viewVertices.begin(), m_viewVertices.end()));
    return polygon.boundingRect();
}

ImageBox VertexObject::imageBounds() const
{
    if (m_vertices.empty())
        return {};
    ImageBox b{m_vertices[0].x, m_vertices[0].y, m_vertices[0].x, m_vertices[0].y};
    for (const auto &v : m_vertices) {
        b.left = std::min(b.left, v.x);
        b.right = std::max(b.right, v.x);
        b.top = std::min(b.top, v.y);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

int VertexObject::handleTest(QPoint p)
{
    // Vertex handles win over the body, and when several overlap the first vertex within tolerance
    // is taken.
    for (std::size_t i = 0; i < m_viewVertices.size(); ++i) {
        const QPoint &v = m_viewVertices[i];
        if (std::abs(p.x() - v.x()) <= m_hitTolerance && std::abs(p.y() - v.y()) <= m_hitTolerance) {
            m_dragVertex = static_cast<int>(i);
            return kStateVertex;
        }
    }
    // -1 means no vertex is held; drag moves a single vertex only for an index in range.
    m_dragVertex = -1;
    return hitTest(p) ? kStateMove : 0;
}

int VertexObject::edgeAt(QPoint p) const
{
    const std::size_t n = m_viewVertices.size();
    // A closed shape has one more edge, from the last vertex back to the first through the modulo;
    // an open shape with n vertices has n − 1.
    const std::size_t edges = closed() ? n : (n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i < edges; ++i)
        if (segmentDistance(p, m_viewVertices[i], m_viewVertices[(i + 1) % n]) <= m_hitTolerance)
            return static_cast<int>(i);
    return -1;
}

bool VertexObject::insertVertex(QPoint p)
{
    const int edge = edgeAt(p);
    if (edge < 0)
        return false;
    // The new vertex goes after the edge's start, splitting that edge. For a polygon's closing
    // edge it is appended, which places it between the last and first vertex.
    m_vertices.insert(m_vertices.begin() + edge + 1, core::PixelPoint{toImage(p.x()), toImage(p.y())});
    geometryChanged();
    rebuildView();
    return true;
}

bool VertexObject::removeVertex(QPoint p)
{
    // Removal stops at minimumVertices, so this call never takes a shape below its minimum.
    if (m_vertices.size() <= minimumVertices())
        return false;
    for (std::size_t i = 0; i < m_viewVertices.size(); ++i) {
        const QPoint &v = m_viewVertices[i];
        if (std::abs(p.x() - v.x()) <= m_hitTolerance && std::abs(p.y() - v.y()) <= m_hitTolerance) {
            m_vertices.erase(m_vertices.begin() + static_cast<std::ptrdiff_t>(i));
            geometryChanged();
            rebuildView();
            return true;
        }
    }
    return false;
}

void VertexObject::rotate(int degrees, int oldWidth, int oldHeight)
{
    for (auto &v : m_vertices)
        v = degrees == 90 ? core::rotatePointCW(v, oldWidth, oldHeight)
                          : core::rotatePointCCW(v, oldWidth, oldHeight);
    // Vertices are rotated before geometryChanged so derived data uses the new positions. The
    // frame size is swapped, because rotation exchanges width and height.
    rotateStats(degrees, oldWidth, oldHeight);
    geometryChanged();
    setFrameSize(oldHeight, oldWidth);
}

void VertexObject::mirror(core::MirrorAxis axis, int width, int height)
{
    for (auto &v : m_vertices)
        v = core::mirrorPoint(v, axis, width, height);
    mirrorStats(axis, width, height);
    geometryChanged();
    setFrameSize(width, height);
}

void VertexObject::beginMove(QPoint p)
{
    AnalysisObject::beginMove(p);
    m_pressVertices = m_viewVertices;
}

void VertexObject::drag(QPoint p)
{
    const int maxX = std::max(0, m_viewWidth - 1), maxY = std::max(0, m_viewHeight - 1);
    if (m_state == kStateVertex) {
        // A vertex drag moves just the held vertex, clamped to the view.
        if (m_dragVertex >= 0 && static_cast<std::size_t>(m_dragVertex) < m_viewVertices.size())
            m_viewVertices[static_cast<std::size_t>(m_dragVertex)] =
                QPoint(std::clamp(p.x(), 0, maxX), std::clamp(p.y(), 0, maxY));
        return;
    }
    // The press copy must have the same vertex count, because it is the base the offset is applied
    // to.
    if (m_state != kStateMove || m_pressVertices.size() != m_viewVertices.size())
        return;
    // The whole shape moves by the pointer offset from the press point, starting from the vertices
    // saved by beginMove.
    const QPoint offset = p - m_anchor;
    std::vector<QPoint> moved = m_pressVertices;
    for (QPoint &v : moved) {
        v += offset;
        if (v.x() < 0 || v.y() < 0 || v.x() > maxX || v.y() > maxY)
            return; // the whole shape stays where it was
    }
    m_viewVertices = std::move(moved);
}

bool VertexObject::endDrag(const FrameContext *frame)
{
    // Nothing is written back when every view point is where it was at the press.
    if (m_viewVertices == m_pressVertices)
        return false;
    std::vector<core::PixelPoint> image;
    image.reserve(m_viewVertices.size());
    for (const QPoint &v : m_viewVertices)
        image.push_back({toImage(v.x()), toImage(v.y())});
    m_vertices = std::move(image);
    geometryChanged();
    // Objects marked as parts get no recompute here.
    if (frame && !m_isPart)
        recompute(*frame);
    return true;
}

void VertexObject::paintPath(QPainter &painter, const std::vector<QPoint> &points) const
{
    const QPolygon polygon(QList<QPoint>(points.begin(), points.end()));
    // Closed shapes are filled with the odd-even rule, so a self-crossing polygon leaves alternate
    // areas unfilled.
    if (closed())
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    else
        painter.drawPolyline(polygon);
}

void VertexObject::paint(QPainter &painter, bool viewGeometry, float scale) const
{
    std::vector<QPoint> points;
    // View geometry reuses the cached view points; otherwise image vertices are scaled and
    // truncated, so (3,7) at scale 2 gives (6,14).
    if (viewGeometry) {
        points = m_viewVertices;
    } else {
        for (const auto &v : m_vertices)
            points.emplace_back(static_cast<int>(std::trunc(v.x * static_cast<double>(scale))),
                                static_cast<int>(std::trunc(v.y * static_cast<double>(scale))));
    }
    painter.save();
    preparePen(painter, scale);
    paintPath(painter, points);
    drawMarkers(painter, viewGeometry ? m_zoom : scale, scale);
    painter.restore();
    const QRect bounds = QPolygon(QList<QPoint>(points.begin(), points.end())).boundingRect();
    // The label is placed against the bounding rectangle of the points actually drawn.
    drawLabel(painter, labelText(), bounds, viewGeometry ? m_zoom : scale, scale);
}

void VertexObject::paintOutline(QPainter &painter) const
{
    paintPath(painter, m_viewVertices);
}

// --- LineObject -------------------------------------------------------------

LineObject::LineObject(std::string name, std::vector<core::PixelPoint> vertices)
{
    m_name = std::move(name);
    setVertices(std::move(vertices));
}

bool LineObject::hitTest(QPoint p) const
{
    // A line is hit only within the hit tolerance of one of its segments.
    return edgeAt(p) >= 0;
}

std::vector<core::PixelPoint> LineObject::memberPoints() const
{
    return lineMembers(m_vertices);
}

std::vector<RowSpan> LineObject::members() const
{
    return lineMemberSpans(m_vertices, m_imageWidth, m_imageHeight);
}

formats::ObjectRecord LineObject::toRecord() const
{
    formats::LineRecord r;
    r.common = commonRecord();
    r.labelMode = m_labelMode;
    r.vertices = toRecordPoints(m_vertices);
    return {formats::ObjectType::Line, 1, r};
}

std::unique_ptr<LineObject> LineObject::fromRecord(const formats::LineRecord &record)
{
    // Records with fewer than two vertices produce no line, and nullptr is returned.
    if (record.vertices.size() < 2)
        return nullptr;
    auto line = std::make_unique<LineObject>();
    line->readCommon(record.common);
    line->m_labelMode = record.labelMode;
    line->setVertices(fromRecordPoints(record.vertices));
    return line;
}

// --- PolygonObject ----------------------------------------------------------

PolygonObject::PolygonObject(std::string name, std::vector<core::PixelPoint> vertices)
{
    m_name = std::move(name);
    setVertices(std::move(vertices));
}

void PolygonObject::geometryChanged()
{
    // The region is rebuilt here so members() follows every vertex change that calls
    // geometryChanged.
    m_region = polygonRegion(m_vertices);
}

bool PolygonObject::hitTest(QPoint p) const
{
    // When the state is not idle, any point within the hit tolerance of the bounding box counts as
    // a hit. Otherwise the point must lie inside by the odd-even rule or near an edge.
    if (m_state != kStateIdle &&
        viewBounds().adjusted(-m_hitTolerance, -m_hitTolerance, m_hitTolerance, m_hitTolerance).contains(p))
        return true;
    const QPolygon polygon(QList<QPoint>(m_viewVertices.begin(), m_viewVertices.end()));
    return polygon.containsPoint(p, Qt::OddEvenFill) || edgeAt(p) >= 0;
}

std::vector<RowSpan> PolygonObject::members() const
{
    // The region is clipped to the image, so members never include pixels outside it.
    return regionMembers(m_region.intersected(QRect(0, 0, m_imageWidth, m_imageHeight)));
}

formats::ObjectRecord PolygonObject::toRecord() const
{
    formats::PolygonRecord r;
    r.common = commonRecord();
    r.labelMode = m_labelMode;
    r.vertices = toRecordPoints(m_vertices);
    return {formats::ObjectType::Polygon, 1, r};
}

std::unique_ptr<PolygonObject> PolygonObject::fromRecord(const formats::PolygonRecord &record)
{
    // Fewer than three vertices cannot form a polygon, so such a record returns nullptr.
    if (record.vertices.size() < 3)
        return nullptr;
    auto polygon = std::make_unique<PolygonObject>();
    polygon->readCommon(record.common);
    polygon->m_labelMode = record.labelMode;
    polygon->setVertices(fromRecordPoints(record.vertices));
    return polygon;
}

} // namespace tv::analysis

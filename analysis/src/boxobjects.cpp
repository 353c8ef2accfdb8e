/*
 * Implements rectangle and circle analysis objects on a shared `BoxObject`. The box is kept as an
 * image-pixel box `m_box` with a view rectangle `m_viewBox` derived from it through `toView`.
 * Editing works in view coordinates: `handleTest` picks a handle or the body, `beginMove` records
 * the press box, `drag` changes the view box, and `endDrag` converts it back to image pixels and
 * recomputes. Rotation and mirroring transform the image box and statistics, then reset the frame
 * size so the view follows.
 */
#include "thermavist/analysis/boxobjects.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tv::analysis {

// Built from corner points, so `right` and `bottom` are inclusive.
QRect viewRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void BoxObject::setBox(ImageBox box)
{
    // Every image-box change made here also rebuilds the view box at the current zoom.
    m_box = normalised(box);
    rebuildView();
}

void BoxObject::readBox(const formats::BoxRecord &record)
{
    readCommon(record.common);
    m_labelMode = record.labelMode;
    // The box is set last, after the common fields and label mode, so the view is built from the
    // loaded values.
    setBox({record.left, record.top, record.right, record.bottom});
}

formats::ObjectRecord BoxObject::toRecord() const
{
    formats::BoxRecord r;
    r.common = commonRecord();
    r.labelMode = m_labelMode;
    r.left = m_box.left;
    r.top = m_box.top;
    r.right = m_box.right;
    r.bottom = m_box.bottom;
    // Circle or rectangle is chosen from the type code; both share the `BoxRecord` layout, written
    // as version 1.
    return {typeCode() == kCircle ? formats::ObjectType::Circle : formats::ObjectType::Rectangle, 1, r};
}

void BoxObject::rebuildView()
{
    m_viewBox = viewRect(toView(m_box.left), toView(m_box.top), toView(m_box.right), toView(m_box.bottom));
}

QRect BoxObject::viewBounds() const
{
    return m_viewBox;
}

bool BoxObject::hitTest(QPoint p) const
{
    const int t = m_hitTolerance;
    // The box is widened by the hit tolerance on every side before testing.
    const QRect inflated = m_viewBox.adjusted(-t, -t, t, t);
    if (!inflated.contains(p))
        return false;
    // In any non-idle state, or when the ellipse test is off, the widened rectangle is enough.
    if (m_state != kStateIdle || !ellipseHit())
        return true;
    // The ellipse test uses the widened box; a box with no width or height accepts any point
    // inside the rectangle.
    const double a = (inflated.right() - inflated.left()) / 2.0,
                 b = (inflated.bottom() - inflated.top()) / 2.0;
    if (a <= 0.0 || b <= 0.0)
        return true;
    const double cx = (inflated.left() + inflated.right()) / 2.0,
                 cy = (inflated.top() + inflated.bottom()) / 2.0;
    // Normalised distance from the centre, e.g. with a semi-axis a = 10, a point 10 to the right
    // gives dx = 1 and still hits.
    const double dx = (p.x() - cx) / a, dy = (p.y() - cy) / b;
    return dx * dx + dy * dy <= 1.0;
}

std::vector<QPoint> BoxObject::handlePoints() const
{
    const int l = m_viewBox.left(), t = m_viewBox.top(), r = m_viewBox.right(), b = m_viewBox.bottom();
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    // The order fixes the handle numbers that `handleTest` returns and `drag` reads: 1 left, 2
    // right, 3 top, 4 top-left, 5 top-right, 6 bottom, 7 bottom-left, 8 bottom-right.
    return {{l, cy}, {r, cy}, {cx, t}, {l, t}, {r, t}, {cx, b}, {l, b}, {r, b}};
}

int BoxObject::handleTest(QPoint p)
{
    const auto handles = handlePoints();
    // The first handle within the tolerance on both axes wins; otherwise a body hit gives
    // `kStateMove` and a miss gives 0.
    for (std::size_t i = 0; i < handles.size(); ++i)
        if (std::abs(p.x() - handles[i].x()) <= m_hitTolerance &&
            std::abs(p.y() - handles[i].y()) <= m_hitTolerance)
            return static_cast<int>(i) + 1;
    return hitTest(p) ? kStateMove : 0;
}

void BoxObject::rotate(int degrees, int oldWidth, int oldHeight)
{
    auto turn = [&](core::PixelPoint p) {
        return degrees == 90 ? core::rotatePointCW(p, oldWidth, oldHeight)
                             : core::rotatePointCCW(p, oldWidth, oldHeight);
    };
    // Two opposite corners are turned and re-normalised, because rotation swaps which corner is
    // top-left.
    const auto a = turn({m_box.left, m_box.top});
    const auto b = turn({m_box.right, m_box.bottom});
    m_box = normalised({a.x, a.y, b.x, b.y});
    rotateStats(degrees, oldWidth, oldHeight);
    // A quarter turn swaps the frame's width and height.
    setFrameSize(oldHeight, oldWidth);
}

void BoxObject::mirror(core::MirrorAxis axis, int width, int height)
{
    const auto a = core::mirrorPoint({m_box.left, m_box.top}, axis, width, height);
    const auto b = core::mirrorPoint({m_box.right, m_box.bottom}, axis, width, height);
    m_box = normalised({a.x, a.y, b.x, b.y});
    mirrorStats(axis, width, height);
    setFrameSize(width, height);
}

void BoxObject::beginMove(QPoint p)
{
    AnalysisObject::beginMove(p);
    // The press box is the base for move offsets and lets `endDrag` detect an unchanged box.
    m_pressBox = m_viewBox;
}

void BoxObject::drag(QPoint p)
{
    // View limits are the last valid view pixel, never below 0.
    const int maxX = std::max(0, m_viewWidth - 1), maxY = std::max(0, m_viewHeight - 1);
    if (m_state == kStateMove) {
        // A move translates the press box by the pointer offset from the anchor, then shifts it
        // back inside the view without changing its size.
        QRect moved = m_pressBox.translated(p - m_anchor);
        if (moved.left() < 0)
            moved.moveLeft(0);
        if (moved.right() > maxX)
            moved.moveRight(maxX);
        if (moved.top() < 0)
            moved.moveTop(0);
        if (moved.bottom() > maxY)
            moved.moveBottom(maxY);
        m_viewBox = moved;
        return;
    }
    // Only handle states 1 to 8 resize; anything else is ignored.
    if (m_state < 1 || m_state > 8)
        return;
    // The pointer is clamped into the view before it becomes an edge.
    const int x = std::clamp(p.x(), 0, maxX), y = std::clamp(p.y(), 0, maxY);
    const double z = m_zoom;
    QRect b = m_viewBox;
    const bool left = m_state == 1 || m_state == 4 || m_state == 7;
    const bool right = m_state == 2 || m_state == 5 || m_state == 8;
    const bool top = m_state == 3 || m_state == 4 || m_state == 5;
    const bool bottom = m_state == 6 || m_state == 7 || m_state == 8;
    // An edge follows only while the box stays more than 5 image pixels wide or high.
    if (left && (b.right() - x) / z > 5.0)
        b.setLeft(x);
    // Example: at zoom 2 with the left edge at 100, x must pass 110 before the right edge follows.
    if (right && (x - b.left()) / z > 5.0)
        b.setRight(x);
    if (top && (b.bottom() - y) / z > 5.0)
        b.setTop(y);
    if (bottom && (y - b.top()) / z > 5.0)
        b.setBottom(y);
    m_viewBox = b;
}

bool BoxObject::endDrag(const FrameContext *frame)
{
    // Normalised before comparison; an unchanged box returns false and leaves the image box alone.
    m_viewBox = m_viewBox.normalized();
    if (m_viewBox == m_pressBox)
        return false;
    // View edges are converted back with truncation, so the image box can shift by a pixel
    // compared with the view.
    m_box = normalised({toImage(m_viewBox.left()), toImage(m_viewBox.top()), toImage(m_viewBox.right()),
                        toImage(m_viewBox.bottom())});
    // Parts of a complex object skip the recompute; the owning complex recomputes them.
    if (frame && !m_isPart)
        recompute(*frame);
    return true;
}

void BoxObject::paint(QPainter &painter, bool viewGeometry, float scale) const
{
    // View geometry uses the stored view box; otherwise the image box is scaled by `scale` and
    // truncated.
    const QRect box = viewGeometry
                          ? m_viewBox
                          : viewRect(static_cast<int>(std::trunc(m_box.left * static_cast<double>(scale))),
                                     static_cast<int>(std::trunc(m_box.top * static_cast<double>(scale))),
                                     static_cast<int>(std::trunc(m_box.right * static_cast<double>(scale))),
                                     static_cast<int>(std::trunc(m_box.bottom * static_cast<double>(scale))));
    painter.save();
    preparePen(painter, scale);
    paintShape(painter, box);
    // Markers and label use the same geometry scale as the box so they line up with it.
    drawMarkers(painter, viewGeometry ? m_zoom : scale, scale);
    painter.restore();
    drawLabel(painter, labelText(), box, viewGeometry ? m_zoom : scale, scale);
}

void BoxObject::paintOutline(QPainter &painter) const
{
    paintShape(painter, m_viewBox);
}

RectangleObject::RectangleObject(std::string name, ImageBox box)
{
    m_name = std::move(name);
    setBox(box);
}

std::vector<RowSpan> RectangleObject::members() const
{
    return clipped(boxMembers(m_box), m_imageWidth, m_imageHeight);
}

void RectangleObject::paintShape(QPainter &painter, QRect box) const
{
    // Drawn with width right − left, one pixel less than the inclusive `QRect` width.
    painter.drawRect(QRectF(box.left(), box.top(), box.right() - box.left(), box.bottom() - box.top()));
}

CircleObject::CircleObject(std::string name, ImageBox box)
{
    m_name = std::move(name);
    setBox(box);
}

std::vector<RowSpan> CircleObject::members() const
{
    // The ellipse members are clipped to the frame by `ellipseMembers` itself, while rectangles
    // are clipped through `clipped`.
    return ellipseMembers(m_box, m_imageWidth, m_imageHeight);
}

void CircleObject::paintShape(QPainter &painter, QRect box) const
{
    painter.drawEllipse(QRectF(box.left(), box.top(), box.right() - box.left(), box.bottom() - box.top()));
}

} // namespace tv::analysis

/*
 * Implements a two-point measuring object: points A and B are kept in image pixels and mirrored as
 * view positions for hit testing, dragging and painting. setPoints stores image points and
 * rebuilds the view positions from them. During interaction, beginMove records the press positions
 * and drag changes only the view positions. endDrag writes the view positions back to image pixels
 * and calls recompute, which reads both temperatures and derives the delta and ratio against the
 * frame's ambient temperature.
 */
#include "thermavist/analysis/deltatwo.h"

#include "thermavist/analysis/temptext.h"
#include "thermavist/core/tempconverter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tv::analysis {

DeltaTwoObject::DeltaTwoObject(std::string name, core::PixelPoint a, core::PixelPoint b)
{
    m_name = std::move(name);
    setPoints(a, b);
}

void DeltaTwoObject::setPoints(core::PixelPoint a, core::PixelPoint b)
{
    m_a = a;
    m_b = b;
    rebuildView();
}

// Hit tests, drag and viewBounds use only these view points, so they reflect the image points as
// of the last call here.
void DeltaTwoObject::rebuildView()
{
    m_viewA = QPoint(toView(m_a.x), toView(m_a.y));
    m_viewB = QPoint(toView(m_b.x), toView(m_b.y));
}

bool DeltaTwoObject::hitTest(QPoint p) const
{
    return handleTestConst(p) != 0;
}

// Returns 1 near A, 2 near B, kStateMove near the segment, and 0 elsewhere. Endpoint tests use a
// square of half-width m_hitTolerance and check A first, so overlapping handles pick A; the
// segment test uses the true distance to the nearest point on the segment.
int DeltaTwoObject::handleTestConst(QPoint p) const
{
    auto near = [&](QPoint v) {
        return std::abs(p.x() - v.x()) <= m_hitTolerance && std::abs(p.y() - v.y()) <= m_hitTolerance;
    };
    if (near(m_viewA))
        return 1;
    if (near(m_viewB))
        return 2;
    const double dx = m_viewB.x() - m_viewA.x(), dy = m_viewB.y() - m_viewA.y();
    const double len = dx * dx + dy * dy;
    // t projects p onto AB, clamped to the segment; when A and B coincide t is 0 and the test
    // becomes the distance to A. Example: A(0,0), B(10,0), p(5,3) gives t 0.5, nearest point
    // (5,0), distance 3.
    double t = len > 0.0 ? ((p.x() - m_viewA.x()) * dx + (p.y() - m_viewA.y()) * dy) / len : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = m_viewA.x() + t * dx - p.x(), ey = m_viewA.y() + t * dy - p.y();
    return std::sqrt(ex * ex + ey * ey) <= m_hitTolerance ? kStateMove : 0;
}

int DeltaTwoObject::handleTest(QPoint p)
{
    return handleTestConst(p);
}

void DeltaTwoObject::recompute(const FrameContext &frame)
{
    m_unit = frame.unit();
    const auto a = spotReading(m_a.x, m_a.y, m_emissivity, frame);
    const auto b = spotReading(m_b.x, m_b.y, m_emissivity, frame);
    // Both endpoints need a reading; if either is missing, all values are zeroed and hasValue is
    // false.
    m_hasValue = a && b;
    if (m_hasValue) {
        m_tempA = a->temperature;
        m_tempB = b->temperature;
        // Ambient is converted into the same display unit as the two temperatures before delta and
        // ratio are taken.
        const float ambient = static_cast<float>(core::toDisplayUnit(frame.converter->Ambient(), m_unit));
        const DeltaValues d = deltaValues(m_tempA, m_tempB, ambient);
        m_delta = d.delta;
        m_ratio = d.ratio;
    } else {
        m_tempA = m_tempB = m_delta = 0.0f;
        m_ratio = 0;
    }
    // Cleared on both paths, so an object whose endpoints gave no reading still counts as up to
    // date.
    m_stale = false;
}

formats::ObjectRecord DeltaTwoObject::toRecord() const
{
    formats::DeltaTwoRecord r;
    r.common = commonRecord();
    r.labelWord = m_labelWord;
    r.a = {m_a.x, m_a.y};
    r.b = {m_b.x, m_b.y};
    return {formats::ObjectType::DeltaTwo, 1, r};
}

std::unique_ptr<DeltaTwoObject> DeltaTwoObject::fromRecord(const formats::DeltaTwoRecord &record)
{
    auto d = std::make_unique<DeltaTwoObject>();
    // Common fields are read first; setPoints then rebuilds the view positions from the record's
    // points.
    d->readCommon(record.common);
    d->m_labelWord = record.labelWord;
    d->setPoints({record.a.x, record.a.y}, {record.b.x, record.b.y});
    return d;
}

void DeltaTwoObject::rotate(int degrees, int oldWidth, int oldHeight)
{
    auto turn = [&](core::PixelPoint p) {
        // Exactly 90 turns clockwise; any other angle turns counter-clockwise.
        return degrees == 90 ? core::rotatePointCW(p, oldWidth, oldHeight)
                             : core::rotatePointCCW(p, oldWidth, oldHeight);
    };
    m_a = turn(m_a);
    m_b = turn(m_b);
    // After a quarter turn the frame's width and height swap.
    setFrameSize(oldHeight, oldWidth);
}

void DeltaTwoObject::mirror(core::MirrorAxis axis, int width, int height)
{
    m_a = core::mirrorPoint(m_a, axis, width, height);
    m_b = core::mirrorPoint(m_b, axis, width, height);
    setFrameSize(width, height);
}

void DeltaTwoObject::beginMove(QPoint p)
{
    // The press positions let drag offset both points from where they started, and let endDrag
    // tell whether anything moved.
    AnalysisObject::beginMove(p);
    m_pressA = m_viewA;
    m_pressB = m_viewB;
}

void DeltaTwoObject::drag(QPoint p)
{
    // Handles are clamped into the view, e.g. a 100-pixel-wide view allows x from 0 to 99; an
    // empty view clamps to 0.
    const int maxX = std::max(0, m_viewWidth - 1), maxY = std::max(0, m_viewHeight - 1);
    const QPoint clampedP(std::clamp(p.x(), 0, maxX), std::clamp(p.y(), 0, maxY));
    if (m_state == 1) {
        m_viewA = clampedP;
    } else if (m_state == 2) {
        m_viewB = clampedP;
    } else if (m_state == kStateMove) {
        // A whole move is applied only when both points stay inside; otherwise they keep their
        // last accepted positions, so the line keeps its shape at the edge.
        const QPoint offset = p - m_anchor;
        const QPoint a = m_pressA + offset, b = m_pressB + offset;
        auto inside = [&](QPoint v) { return v.x() >= 0 && v.y() >= 0 && v.x() <= maxX && v.y() <= maxY; };
        if (inside(a) && inside(b)) {
            m_viewA = a;
            m_viewB = b;
        }
    }
}

bool DeltaTwoObject::endDrag(const FrameContext *frame)
{
    // Nothing moved: no conversion, no recompute, and the caller gets false.
    if (m_viewA == m_pressA && m_viewB == m_pressB)
        return false;
    m_a = {toImage(m_viewA.x()), toImage(m_viewA.y())};
    m_b = {toImage(m_viewB.x()), toImage(m_viewB.y())};
    // Without a frame, or for an object flagged as a part, the image points change but the
    // readings are not refreshed here.
    if (frame && !m_isPart)
        recompute(*frame);
    return true;
}

QRect DeltaTwoObject::viewBounds() const
{
    return QRect(m_viewA, m_viewB).normalized();
}

void DeltaTwoObject::paint(QPainter &painter, bool viewGeometry, float scale) const
{
    auto at = [&](core::PixelPoint p) {
        return QPoint(static_cast<int>(std::trunc(p.x * static_cast<double>(scale))),
                      static_cast<int>(std::trunc(p.y * static_cast<double>(scale))));
    };
    // View geometry draws at the interactive positions; otherwise the image points are scaled and
    // truncated.
    const QPoint a = viewGeometry ? m_viewA : at(m_a);
    const QPoint b = viewGeometry ? m_viewB : at(m_b);
    // Cross arms are 8 pixels at scale 1, e.g. 20 at scale 2.5.
    const int arm = static_cast<int>(std::trunc(8.0f * scale));
    painter.save();
    preparePen(painter, scale);
    for (const QPoint &c : {a, b}) {
        painter.drawLine(c.x() - arm, c.y(), c.x() + arm, c.y());
        painter.drawLine(c.x(), c.y() - arm, c.x(), c.y() + arm);
    }
    QPen dashed = painter.pen();
    dashed.setStyle(Qt::DashDotDotLine);
    painter.setPen(dashed);
    painter.drawLine(a, b);
    // The label is drawn after restore, so it does not use the dashed pen.
    painter.restore();
    drawLabel(painter, QString::fromStdString(m_name), QRect(a, b).normalized(),
              viewGeometry ? m_zoom : scale, scale);
}

void DeltaTwoObject::paintOutline(QPainter &painter) const
{
    // Uses whatever pen the caller has set.
    painter.drawLine(m_viewA, m_viewB);
}

} // namespace tv::analysis

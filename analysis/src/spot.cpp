/*
 * Implements a spot measuring object: one image pixel whose temperature is read from the frame,
 * drawn as a cross with a circle. The image position is the stored state and m_view is its cached
 * view position. Setters rebuild the view point. A drag moves only the view point until endDrag
 * converts it back to image coordinates and recomputes the reading.
 */
#include "thermavist/analysis/spot.h"

#include "thermavist/analysis/temptext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tv::analysis {

SpotObject::SpotObject(std::string name, core::PixelPoint position) : m_position(position)
{
    m_name = std::move(name);
    rebuildView();
}

void SpotObject::setPosition(core::PixelPoint p)
{
    m_position = p;
    rebuildView();
}

void SpotObject::rebuildView()
{
    m_view = QPoint(toView(m_position.x), toView(m_position.y));
}

void SpotObject::setZoom(float zoom)
{
    AnalysisObject::setZoom(zoom);
    // The tolerance follows the zoom; zoom 1.5 gives 12 view pixels.
    m_hitTolerance = static_cast<int>(std::trunc(8.0f * m_zoom));
}

bool SpotObject::hitTest(QPoint p) const
{
    const int reach = static_cast<int>(std::trunc(8.0f * m_zoom));
    // The hit area is a square of half-width 8 × zoom around the cross centre.
    return std::abs(p.x() - m_view.x()) <= reach && std::abs(p.y() - m_view.y()) <= reach;
}

int SpotObject::handleTest(QPoint p)
{
    return hitTest(p) ? kStateMove : 0;
}

void SpotObject::recompute(const FrameContext &frame)
{
    m_unit = frame.unit();
    const auto reading = spotReading(m_position.x, m_position.y, m_emissivity, frame);
    m_hasValue = reading.has_value();
    // Without a reading, the spot has no value, temperature 0 and no out-of-range text.
    m_temperature = reading ? reading->temperature : 0.0f;
    m_outOfRange = reading ? reading->outOfRange : std::string();
    m_stale = false;
}

formats::ObjectRecord SpotObject::toRecord() const
{
    formats::SpotRecord r;
    r.common = commonRecord();
    r.showTemp = m_showTemp ? 1 : 0;
    r.position = {m_position.x, m_position.y};
    return {formats::ObjectType::Spot, 1, r};
}

std::unique_ptr<SpotObject> SpotObject::fromRecord(const formats::SpotRecord &record)
{
    auto spot = std::make_unique<SpotObject>();
    spot->readCommon(record.common);
    spot->m_showTemp = record.showTemp != 0;
    // setPosition is used rather than plain assignment so the view point is rebuilt from the
    // loaded position.
    spot->setPosition({record.position.x, record.position.y});
    return spot;
}

void SpotObject::rotate(int degrees, int oldWidth, int oldHeight)
{
    // 90 rotates clockwise and any other angle counter-clockwise. The frame size is then swapped,
    // because rotation exchanges width and height.
    m_position = degrees == 90 ? core::rotatePointCW(m_position, oldWidth, oldHeight)
                               : core::rotatePointCCW(m_position, oldWidth, oldHeight);
    setFrameSize(oldHeight, oldWidth);
}

void SpotObject::mirror(core::MirrorAxis axis, int width, int height)
{
    m_position = core::mirrorPoint(m_position, axis, width, height);
    setFrameSize(width, height);
}

void SpotObject::beginMove(QPoint p)
{
    AnalysisObject::beginMove(p);
    m_pressView = m_view;
}

void SpotObject::drag(QPoint p)
{
    if (m_state != kStateMove)
        return;
    // The move is relative to the press point, so grabbing the cross off-centre does not make it
    // jump; the result is clamped to the view.
    const QPoint moved = m_pressView + (p - m_anchor);
    m_view = QPoint(std::clamp(moved.x(), 0, std::max(0, m_viewWidth - 1)),
                    std::clamp(moved.y(), 0, std::max(0, m_viewHeight - 1)));
}

bool SpotObject::endDrag(const FrameContext *frame)
{
    const core::PixelPoint image{toImage(m_view.x()), toImage(m_view.y())};
    // Returns false when neither the image position nor the view point changed. Objects marked as
    // parts skip the recompute.
    if (image == m_position && m_view == m_pressView)
        return false;
    m_position = image;
    if (frame && !m_isPart)
        recompute(*frame);
    return true;
}

QRect SpotObject::viewBounds() const
{
    const int arm = static_cast<int>(std::trunc(8.0f * drawScale()));
    return QRect(QPoint(m_view.x() - arm, m_view.y() - arm), QPoint(m_view.x() + arm, m_view.y() + arm));
}

void SpotObject::applyDefaults(const TypeDefaults &defaults)
{
    AnalysisObject::applyDefaults(defaults);
    m_showTemp = defaults.showTemp;
}

QString SpotObject::labelText() const
{
    QString text = QString::fromStdString(m_name);
    if (!m_showTemp || !m_hasValue)
        return text;
    // An out-of-range text replaces the temperature in the label.
    if (!m_outOfRange.empty())
        return text + QLatin1Char('=') + QString::fromStdString(m_outOfRange);
    return text + QLatin1Char('=') + ShownTemperatureText(m_temperature, m_unit);
}

void SpotObject::paint(QPainter &painter, bool viewGeometry, float scale) const
{
    // View geometry uses the cached view point; otherwise the image position is scaled, so pixel
    // 10 at scale 2.5 gives 25.
    const QPoint c = viewGeometry
                         ? m_view
                         : QPoint(static_cast<int>(std::trunc(m_position.x * static_cast<double>(scale))),
                                  static_cast<int>(std::trunc(m_position.y * static_cast<double>(scale))));
    const int arm = static_cast<int>(std::trunc(8.0f * scale));
    const double radius = 4.0 * scale;
    painter.save();
    preparePen(painter, scale);
    painter.drawLine(c.x() - arm, c.y(), c.x() + arm, c.y());
    painter.drawLine(c.x(), c.y() - arm, c.x(), c.y() + arm);
    painter.drawEllipse(QPointF(c), radius, radius);
    painter.restore();
    // The label is placed relative to the square covered by the cross arms.
    drawLabel(painter, labelText(), QRect(QPoint(c.x() - arm, c.y() - arm), QPoint(c.x() + arm, c.y() + arm)),
              viewGeometry ? m_zoom : scale, scale);
}

void SpotObject::paintOutline(QPainter &painter) const
{
    // Only the cross is outlined, without the circle.
    const int arm = static_cast<int>(std::trunc(8.0f * drawScale()));
    painter.drawLine(m_view.x() - arm, m_view.y(), m_view.x() + arm, m_view.y());
    painter.drawLine(m_view.x(), m_view.y() - arm, m_view.x(), m_view.y() + arm);
}

} // namespace tv::analysis

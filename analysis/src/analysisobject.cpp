/*
 * Gives every analysis object its shared base: image geometry, a zoom factor and the view geometry
 * derived from them, plus drawing, editing feedback and record conversion. `setZoom` derives the
 * view size and calls the virtual `rebuildView`, so every change of zoom or frame size reaches the
 * subclass view geometry. Drawing goes through the virtual `paint`, either in view geometry or at
 * an explicit scale from image coordinates. `AreaObject` adds statistics: `recompute` fills them
 * from the subclass `members` spans and a frame. Label text, max/min markers and the stat
 * positions under mirror and rotation all follow from those statistics.
 */
#include "thermavist/analysis/analysisobject.h"

#include "thermavist/analysis/temptext.h"
#include "thermavist/core/numbers.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace tv::analysis {

AnalysisObject::AnalysisObject() = default;
AnalysisObject::~AnalysisObject() = default;

// Draws in view geometry (the zoomed view box or region) at the object's own draw scale; hidden
// objects draw nothing.
void AnalysisObject::draw(QPainter &painter) const
{
    if (m_visible)
        paint(painter, true, drawScale());
}

// Draws from image coordinates multiplied by `scale` rather than from the stored view geometry.
void AnalysisObject::draw(QPainter &painter, float scale) const
{
    if (m_visible)
        paint(painter, false, scale);
}

void AnalysisObject::setZoom(float zoom)
{
    // `!(zoom > 0)` also catches NaN, so NaN, zero, negative and infinite factors are ignored and
    // the previous zoom stays in force.
    if (!(zoom > 0.0f) || !std::isfinite(zoom))
        return;
    m_zoom = zoom;
    // The view size is truncated toward zero, e.g. an image 321 wide at zoom 1.5 gives 481.5,
    // stored as 481.
    m_viewWidth = static_cast<int>(std::trunc(m_imageWidth * static_cast<double>(zoom)));
    m_viewHeight = static_cast<int>(std::trunc(m_imageHeight * static_cast<double>(zoom)));
    // The hit tolerance goes back to 5 view pixels on every zoom change.
    m_hitTolerance = 5;
    // Must come after `m_zoom` is updated, because subclasses rebuild their view geometry through
    // `toView`, which reads it.
    rebuildView();
}

void AnalysisObject::setFrameSize(int width, int height)
{
    m_imageWidth = width;
    m_imageHeight = height;
    // Reapplying the current zoom makes the view size and view geometry follow the new frame size.
    setZoom(m_zoom);
}

std::vector<std::uint8_t> AnalysisObject::record() const
{
    return formats::encodeObjectRecord(toRecord());
}

void AnalysisObject::drawEditFeedback(QPainter &painter) const
{
    const float s = drawScale();
    painter.save();
    // A dashed outline appears only while the object is neither idle nor merely selected, i.e. in
    // a move or resize state.
    if (m_state != kStateIdle && m_state != kStateSelected) {
        QPen pen(QColor::fromRgba(m_colour));
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        paintOutline(painter);
    }
    // Handle squares scale with the draw scale, e.g. at s = 2 each handle is 10 pixels wide and
    // starts 4 pixels up and left of its point.
    const int side = static_cast<int>(std::trunc(5.0f * s));
    const int offset = static_cast<int>(std::trunc(2.0f * s));
    painter.setPen(QPen(QColor(100, 149, 237), 1));
    painter.setBrush(QColor(138, 43, 226));
    for (const QPoint &p : handlePoints())
        painter.drawRect(QRect(p.x() - offset, p.y() - offset, side, side));
    painter.restore();
}

void AnalysisObject::beginMove(QPoint viewPoint)
{
    // Drag offsets are measured from this anchor in view coordinates.
    m_anchor = viewPoint;
}

void AnalysisObject::applyDefaults(const TypeDefaults &defaults)
{
    // Colour and transparency are merged into one stored colour value, and the default emissivity
    // is kept as a whole percentage.
    m_colour = colourWithTransparency(defaults.colour, defaults.transparency);
    m_emissivity = static_cast<std::int16_t>(defaultEmissivityPercent(defaults));
}

int AnalysisObject::toView(int imageValue) const
{
    // Truncates toward zero, e.g. 7 image pixels at zoom 1.5 gives 10.5, stored as 10.
    return static_cast<int>(std::trunc(imageValue * static_cast<double>(m_zoom)));
}

int AnalysisObject::toImage(int viewValue) const
{
    // The inverse also truncates, so 10 view pixels at zoom 1.5 gives 6.67, stored as 6; a round
    // trip from 7 ends at 6.
    return static_cast<int>(std::trunc(viewValue / static_cast<double>(m_zoom)));
}

formats::RecordCommon AnalysisObject::commonRecord() const
{
    formats::RecordCommon c;
    c.setName(m_name);
    c.emissivity = m_emissivity;
    c.auxWord = m_auxWord;
    c.colour = m_colour;
    return c;
}

// Exact counterpart of `commonRecord`, reading the same four fields back.
void AnalysisObject::readCommon(const formats::RecordCommon &common)
{
    m_name = common.name();
    m_emissivity = common.emissivity;
    m_auxWord = common.auxWord;
    m_colour = common.colour;
}

void AnalysisObject::preparePen(QPainter &painter, float scale) const
{
    QPen pen(QColor::fromRgba(m_colour));
    // The pen width scales with the drawing but never drops below one pixel.
    pen.setWidthF(std::max(1.0, static_cast<double>(m_penWidth) * scale));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

// Puts the label 18 × scale above the box, or at the box bottom when the top is within 20 pixels
// of the edge. If the estimated text width would pass `imageRight`, the label moves left by half
// that width. Example: 10 characters at font 12 and scale 1 give an estimate of 60; with left 300
// and imageRight 320, 360 exceeds 320, so x becomes 270.
QPointF labelOrigin(QRect bounds, int textLength, int fontSize, float scale, double imageRight)
{
    const double s = scale;
    double x = bounds.left();
    double y = bounds.top() - 18.0 * s;
    if (bounds.top() < 20)
        y = bounds.bottom();
    const double estimated = textLength * fontSize * s * 0.5;
    if (x + estimated > imageRight)
        x -= estimated / 2.0;
    return {x, y};
}

void AnalysisObject::drawLabel(QPainter &painter, const QString &text, QRect bounds, float geometryScale,
                               float scale) const
{
    if (text.isEmpty())
        return;
    const double s = scale;
    // The width estimate allows half the font size per character.
    const double estimated = text.size() * m_fontSize * s * 0.5;
    const QPointF origin = labelOrigin(bounds, static_cast<int>(text.size()), m_fontSize, scale,
                                       m_imageWidth * static_cast<double>(geometryScale));
    const double x = origin.x(), y = origin.y();
    QFont font(QStringLiteral("Arial"));
    // Pixel size is rounded and kept at least 1 so small scales still give a valid font.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(m_fontSize * s))));
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(m_colour));
    // The text box is twice the estimate plus 8 wide and 1.6 font heights tall. Decimal points are
    // replaced by commas when the object is set to use them.
    painter.drawText(QRectF(x, y, estimated * 2.0 + 8.0, m_fontSize * s * 1.6), Qt::AlignLeft | Qt::AlignTop,
                     core::withDecimalComma(text, m_decimalComma));
    painter.restore();
}

// --- AreaObject -------------------------------------------------------------

void AreaObject::recompute(const FrameContext &frame)
{
    // A valid frame of a different size resizes the object first, which also rebuilds its view
    // geometry before members are taken.
    if (frame.valid() && (frame.width() != m_imageWidth || frame.height() != m_imageHeight))
        setFrameSize(frame.width(), frame.height());
    m_unit = frame.unit();
    AreaOptions options;
    options.emissivity = m_emissivity;
    options.storedMaxRule = usesStoredMaximum(frame.model, isLineKind());
    options.wantStdDev = wantsStdDev();
    options.histogram = m_histogram.get();
    // The histogram exists only if `histogram()` was called earlier; it gets the frame's unit
    // before being filled.
    if (m_histogram)
        m_histogram->setUnit(m_unit);
    const std::vector<RowSpan> spans = members();
    m_stats = computeAreaStats(spans, frame, options);
    // Statistics now match the frame, so the stale flag is cleared.
    m_stale = false;
}

void AreaObject::applyDefaults(const TypeDefaults &defaults)
{
    AnalysisObject::applyDefaults(defaults);
    m_labelMode = static_cast<std::int16_t>(defaults.labelMode);
    m_showMaxPos = defaults.showMaxPos;
    m_showMinPos = defaults.showMinPos;
}

ObjectHistogram &AreaObject::histogram()
{
    // Created lazily on first request; after that every `recompute` passes it to the statistics
    // pass.
    if (!m_histogram)
        m_histogram = std::make_unique<ObjectHistogram>();
    return *m_histogram;
}

QString AreaObject::labelText() const
{
    QString text = QString::fromStdString(m_name);
    // Label modes 1, 2 and 3 append avg, max or min; any other mode, or no statistics yet, shows
    // just the name. Example: mode 2 on "A1" gives "A1 max=" followed by the shown maximum.
    if (m_labelMode < 1 || m_labelMode > 3 || !m_stats)
        return text;
    static const char *const words[] = {" avg", " max", " min"};
    const float values[] = {m_stats->avgTemp, m_stats->maxTemp, m_stats->minTemp};
    text += QLatin1String(words[m_labelMode - 1]);
    text += QLatin1Char('=') + ShownTemperatureText(values[m_labelMode - 1], m_unit);
    return text;
}

void AreaObject::drawMarkers(QPainter &painter, float geometryScale, float scale) const
{
    if (!m_stats)
        return;
    // Marker positions are image pixels scaled by the geometry scale, while the arm length of
    // trunc(3 × scale) follows the draw scale.
    const int arm = static_cast<int>(std::trunc(3.0f * scale));
    auto cross = [&](int ix, int iy) {
        const int x = static_cast<int>(std::trunc(ix * static_cast<double>(geometryScale)));
        const int y = static_cast<int>(std::trunc(iy * static_cast<double>(geometryScale)));
        painter.drawLine(x - arm, y, x + arm, y);
        painter.drawLine(x, y - arm, x, y + arm);
    };
    if (m_showMaxPos)
        cross(m_stats->maxX, m_stats->maxY);
    if (m_showMinPos)
        cross(m_stats->minX, m_stats->minY);
}

void AreaObject::mirrorStats(core::MirrorAxis axis, int width, int height)
{
    if (!m_stats)
        return;
    // The stat positions are mirrored with the same frame size as the geometry, so the markers
    // stay on the same pixels without a recompute.
    const auto mx = core::mirrorPoint({m_stats->maxX, m_stats->maxY}, axis, width, height);
    const auto mn = core::mirrorPoint({m_stats->minX, m_stats->minY}, axis, width, height);
    m_stats->maxX = mx.x;
    m_stats->maxY = mx.y;
    m_stats->minX = mn.x;
    m_stats->minY = mn.y;
}

void AreaObject::rotateStats(int degrees, int oldWidth, int oldHeight)
{
    if (!m_stats)
        return;
    auto turn = [&](core::PixelPoint p) {
        // 90 turns clockwise; any other value turns counter-clockwise.
        return degrees == 90 ? core::rotatePointCW(p, oldWidth, oldHeight)
                             : core::rotatePointCCW(p, oldWidth, oldHeight);
    };
    const auto mx = turn({m_stats->maxX, m_stats->maxY});
    const auto mn = turn({m_stats->minX, m_stats->minY});
    m_stats->maxX = mx.x;
    m_stats->maxY = mx.y;
    m_stats->minX = mn.x;
    m_stats->minY = mn.y;
}

} // namespace tv::analysis

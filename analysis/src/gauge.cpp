/*
 * Draws a vertical colour scale made of a palette strip, upper and lower temperature texts, and a
 * tick axis whose major ticks carry temperature labels. ComputeGaugeLayout derives every position
 * and text from a client rectangle, the input's temperatures in tenths and a geometry. drawScale
 * then paints that layout. DrawGauge clears the client to white and paints only when GaugeVisible
 * holds, and RenderGauge does the same on a new image. DrawColourBar paints a bar kExportBarWidth
 * wide using the kExportBar geometry.
 */
#include "thermavist/analysis/gauge.h"

#include "thermavist/analysis/temptext.h"

#include <QFont>
#include <QPainter>

namespace tv::analysis {

namespace {

constexpr int kEndMargin = 25;
constexpr int kStripWidth = 20;
constexpr int kTickSpacing = 8;
constexpr int kFontPixels = 12;

} // namespace

bool GaugeVisible(const QRect &client, const GaugeInput &input)
{
    // Hidden without a loaded palette, with a zero temperature span or with an empty client.
    return input.paletteLoaded && input.upperTemp10 != input.lowerTemp10 && client.height() > 0;
}

GaugeLayout ComputeGaugeLayout(const QRect &client, const GaugeInput &input, const GaugeGeometry &geometry)
{
    GaugeLayout l;
    const int top = client.top() + kEndMargin;
    // The strip loses 25 pixels at each end and never goes below zero height; for example a client
    // 300 pixels high gives 250.
    const int height = std::max(client.height() - 2 * kEndMargin, 0);
    l.strip = QRect(client.left() + geometry.stripX, top, kStripWidth, height);
    const int bottom = top + height; // the strip's lower end
    // textsOutside puts the texts just beyond the strip's ends; otherwise they sit just inside
    // them.
    l.upperTextAt = QPoint(client.left() + geometry.textX, geometry.textsOutside ? top - 20 : top - 10);
    l.lowerTextAt = QPoint(client.left() + geometry.textX, geometry.textsOutside ? bottom + 6 : bottom - 10);
    l.upperText = TemperatureText(input.upperTemp10 * 0.1, input.unit, input.decimalComma);
    l.lowerText = TemperatureText(input.lowerTemp10 * 0.1, input.unit, input.decimalComma);
    l.axisX = client.left() + geometry.axisX;

    // Temperature per unit of height: the strip's full height stands for 255/256 of the span.
    const double full = height * 255.0 / 256.0;
    const double perUnit = full > 0.0 ? (input.upperTemp10 - input.lowerTemp10) / full : 0.0;
    // Ticks run upward from the bottom every 8 pixels, and every fifth one is longer. A long tick
    // is labelled unless it is the bottom one, where the lower text stands, or lies within 10
    // pixels of the top.
    for (int k = 0; k * kTickSpacing <= height; ++k) {
        const int offset = k * kTickSpacing;
        GaugeTick t;
        t.y = bottom - offset;
        t.length = k % 5 == 0 ? 5 : 3;
        if (k % 5 == 0 && k > 0 && t.y - top >= 10) {
            // For example, k=5 sits 40 pixels up and is labelled lowerTemp10 + 40*perUnit tenths.
            const double celsius = (input.lowerTemp10 + offset * perUnit) * 0.1;
            t.label = TemperatureNumber(celsius, input.unit, input.decimalComma);
        }
        l.ticks.push_back(t);
    }
    return l;
}

namespace {

void drawScale(QPainter &p, const GaugeLayout &l, const GaugeInput &input)
{
    if (!input.strip.isNull() && l.strip.height() > 0)
        p.drawImage(l.strip, input.strip);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    if (l.strip.height() > 0)
        p.drawRect(l.strip.adjusted(0, 0, -1, -1));

    QFont font = p.font();
    font.setPixelSize(kFontPixels);
    p.setFont(font);
    // A wide box so that labels are never clipped on the right.
    const int big = 1000;
    p.drawText(QRect(l.upperTextAt, QSize(big, kFontPixels + 4)), Qt::AlignLeft | Qt::AlignTop, l.upperText);
    p.drawText(QRect(l.lowerTextAt, QSize(big, kFontPixels + 4)), Qt::AlignLeft | Qt::AlignTop, l.lowerText);

    p.drawLine(l.axisX, l.strip.top(), l.axisX, l.strip.top() + l.strip.height());
    for (const GaugeTick &t : l.ticks) {
        p.drawLine(l.axisX, t.y, l.axisX + t.length, t.y);
        if (!t.label.isEmpty())
            p.drawText(QRect(l.axisX + 8, t.y - kFontPixels / 2 - 1, big, kFontPixels + 4),
                       Qt::AlignLeft | Qt::AlignTop, t.label);
    }
}

} // namespace

bool DrawGauge(QPainter &painter, const QRect &client, const GaugeInput &input, const GaugeGeometry &geometry)
{
    if (!GaugeVisible(client, input))
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(client, Qt::white);
    drawScale(painter, ComputeGaugeLayout(client, input, geometry), input);
    painter.restore();
    return true;
}

QImage RenderGauge(const QSize &size, const GaugeInput &input)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter p(&image);
    // If the gauge is hidden, the image is simply left white.
    DrawGauge(p, QRect(QPoint(0, 0), size), input);
    return image;
}

void DrawColourBar(QPainter &painter, int left, int height, const GaugeInput &input)
{
    const QRect area(left, 0, kExportBarWidth, height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::white);
    if (area.height() > 0)
        drawScale(painter, ComputeGaugeLayout(area, input, kExportBar), input);
    painter.restore();
}

} // namespace tv::analysis

#pragma once

#include "thermavist/core/units.h"
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace tv::analysis {

// What the colour scale shows.
struct GaugeInput {
    QImage strip; // palette picture (Resource/Palette%d.bmp); may be null
    bool paletteLoaded = true;
    int upperTemp10 = 0; // °C × 10
    int lowerTemp10 = 0;
    core::TempUnit unit = core::TempUnit::Celsius;
    bool decimalComma = false;
};

// Horizontal positions relative to the scale's left edge.
struct GaugeGeometry {
    int stripX = 10; // 20-unit column of the palette strip
    int textX = 48;  // upper and lower temperature texts
    int axisX = 40;  // axis line; tick labels 8 units to its right
    // The end texts stand beyond the strip's ends instead of 10 units above
    // them (the export bar is too narrow to keep them clear of the ticks).
    bool textsOutside = false;
};
// The gauge bar beside the view.
inline constexpr GaugeGeometry kGaugeBar{10, 48, 40, false};
// The 88-unit strip beside exported pictures.
inline constexpr GaugeGeometry kExportBar{7, 30, 29, true};
inline constexpr int kExportBarWidth = 88;

struct GaugeTick {
    int y = 0;
    int length = 3; // 5 every fifth tick
    QString label;  // empty when the tick carries none
};

struct GaugeLayout {
    QRect strip;        // 20 wide, top + 25 … bottom - 25
    QPoint upperTextAt; // top-left of the texts, 10 units above their end
    QPoint lowerTextAt;
    QString upperText; // "%.1f°C" / "%.1f°F"
    QString lowerText;
    int axisX = 0;
    std::vector<GaugeTick> ticks; // bottom up, every 8 units
};

// Whether the scale is drawn at all: a palette, distinct temperatures and a
// client area of some height.
bool GaugeVisible(const QRect &client, const GaugeInput &input);
// Positions and texts of the scale in `client`.
GaugeLayout ComputeGaugeLayout(const QRect &client, const GaugeInput &input,
                               const GaugeGeometry &geometry = kGaugeBar);
// Draws the scale: white background, framed strip, texts, axis, ticks, labels.
// Returns false (and draws nothing) when it is not visible.
bool DrawGauge(QPainter &painter, const QRect &client, const GaugeInput &input,
               const GaugeGeometry &geometry = kGaugeBar);
// The scale onto a new image of any size.
QImage RenderGauge(const QSize &size, const GaugeInput &input);

// The white 88-unit colour bar that exports put right of the picture, drawn
// at x = `left` over the picture's height.
void DrawColourBar(QPainter &painter, int left, int height, const GaugeInput &input);

} // namespace tv::analysis

#pragma once

#include "thermavist/analysis/displayrange.h"
#include "thermavist/core/units.h"

#include <QString>
#include <cstdint>

namespace tv::analysis {

class TemperatureScale;

// The logic of the scale-limits window: a copy of the display range with two
// markers on the range control's travel, marker 1 the upper bound and
// marker 2 the lower bound.
class ScaleLimitsModel {
public:
    enum class ViewKind { Image, Video };
    static constexpr int kUpperMarker = 1;
    static constexpr int kLowerMarker = 2;

    // lowColour, highColour: palette entries 0 and 255 as red << 16 | green << 8 | blue.
    ScaleLimitsModel(const DisplayRange &range, int paletteNumber, std::uint32_t lowColour,
                     std::uint32_t highColour, core::TempUnit unit, ViewKind kind);

    // A new palette from LoadPalette.
    void setPalette(int number, std::uint32_t lowColour, std::uint32_t highColour);
    int paletteNumber() const { return m_palette; }
    std::uint32_t lowColour() const { return m_lowColour; }
    std::uint32_t highColour() const { return m_highColour; }
    const DisplayRange &range() const { return m_range; }

    // A marker's place on the travel, 0 at boundLowerAD and 1 at boundUpperAD.
    double markerFraction(int marker) const;
    int markerAD(int marker) const;
    // Drags a marker to a place on the travel (clamped to it); the upper
    // marker stays at least one AD level above the lower one.
    void dragMarker(int marker, double fraction);

    // The tooltip while dragging: still images show "%.1f°C [AD=%d]" (or °F),
    // video shows the share of the travel as "%.2f%".
    QString tooltip(int marker, TemperatureScale &scale, bool decimalComma) const;

    // Release: both marker ADs become the window and its temperatures.
    void release(TemperatureScale &scale);

private:
    int adAt(double fraction) const;

    DisplayRange m_range;
    int m_palette = -1;
    std::uint32_t m_lowColour = 0;
    std::uint32_t m_highColour = 0;
    core::TempUnit m_unit = core::TempUnit::Celsius;
    ViewKind m_kind = ViewKind::Image;
};

} // namespace tv::analysis

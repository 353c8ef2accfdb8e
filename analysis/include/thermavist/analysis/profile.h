#pragma once

// The temperature profile along the line objects of an image: its range,
// each line's curve from its member pixels, and the picture the profile
// window, "Save as..." and reports draw.

#include "thermavist/core/units.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

// Temperatures × 10 in °C; 500 and 0 when the image has no line.
struct ProfileRange {
    int upper10 = 500;
    int lower10 = 0;
    friend bool operator==(const ProfileRange &, const ProfileRange &) = default;
};

struct ProfileSample {
    int x = 0;
    int y = 0;
    double celsius = 0.0; // at the line's emissivity
};

struct ProfileCurve {
    QString name;
    std::uint32_t colour = 0;           // ARGB
    std::vector<ProfileSample> samples; // member pixels inside the frame, in walk order
    float minTemp = 0.0f;               // the line's statistics, in the display unit
    float maxTemp = 0.0f;
};

struct ProfileData {
    ProfileRange range;
    std::vector<ProfileCurve> curves;
    core::TempUnit unit = core::TempUnit::Celsius;
    bool decimalComma = false;
};

struct ProfileStyle {
    std::uint32_t background = 0xFFFFFFFFu;
    std::uint32_t graph = 0xFF0000FFu; // axes, ticks and labels
    QString selectedLine;              // the table's line; the first line when empty or unknown
};

// Over all line objects: the largest maximum and smallest minimum (in °C)
// widened by 10 % of their span on each side.
ProfileRange profileRange(const core::COrvexMfDoc &document);

// Range, curves and the texts' unit and separator of the image now.
ProfileData profileData(core::COrvexMfDoc &document);

// Where member `index` of `count` with the given temperature is drawn in a
// profile of `size`: x = 50 + index × plot width / count, y from the plot's
// bottom by (T × 10 − lower10) × scale, clamped to the plot.
QPoint profilePoint(int index, int count, double celsius, const ProfileRange &range, QSize size);

// The axes with their ticks, dashed grid and labels, every curve, and the
// Line/Min/Max table of the selected line.
void paintProfile(QPainter &painter, QSize size, const ProfileData &data, const ProfileStyle &style);
QImage profilePicture(const ProfileData &data, QSize size, const ProfileStyle &style);

} // namespace tv::analysis

#pragma once

// The histogram window's arithmetic and picture: bars of one accumulator
// over a plot sized by the window, the pointer's tooltip, and the image
// histogram that counts every pixel.

#include "thermavist/analysis/objecthistogram.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class QPainter;

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

struct HistogramLayout {
    int plotWidth = 0;
    int plotHeight = 0;
    int barCount = 0; // one bar per 8 units of plot width
    int upper = 0;    // the accumulator's range widened by 10 %, temperature × 10
    int lower = 0;
    double binWidth = 0.0;
};

HistogramLayout histogramLayout(const ObjectHistogram &histogram, QSize size);

// Bar i's window [first, second) in temperature × 10.
std::pair<int, int> barWindow(const HistogramLayout &layout, int bar);
// The share of bar i as drawn: a share above 0 but at most 0.01 is drawn as 0.01.
double drawnFraction(const ObjectHistogram &histogram, const HistogramLayout &layout, int bar);
// The largest share of any bar: the bar scale at which the tallest bar fills the plot.
double tallestBar(const ObjectHistogram &histogram, const HistogramLayout &layout);

// The tooltip over x of the plot ("[%.1f°C - %.1f°C]\n   %.1f%%", or
// " <%.1f%%" for shares strictly between 0.01 % and 0.1 %); nothing outside
// the bars.
std::optional<QString> histogramTooltip(const ObjectHistogram &histogram, const HistogramLayout &layout,
                                        int x, bool decimalComma);

struct HistogramStyle {
    std::uint32_t background = 0xFFFFFFFFu;
    std::uint32_t graph = 0xFF0000FFu;
    double barScale = 1.0; // the share that fills the plot height
    bool decimalComma = false;
    std::optional<int> cursorX; // the pointer's vertical line
};

void paintHistogram(QPainter &painter, QSize size, const ObjectHistogram &histogram,
                    const HistogramStyle &style);
QImage histogramPicture(const ObjectHistogram &histogram, QSize size, const HistogramStyle &style);

// Every pixel's temperature × 10 at the image's emissivity, in the display
// unit, over the range of the minimum and maximum AD widened by 10 degrees;
// false (and an empty accumulator) when that range is inverted.
bool buildImageHistogram(core::COrvexMfDoc &document, ObjectHistogram &histogram);

} // namespace tv::analysis

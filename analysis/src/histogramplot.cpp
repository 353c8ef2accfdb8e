/*
 * Lays out, paints and describes a bar chart of an ObjectHistogram, and fills such a histogram
 * from a whole frame. histogramLayout derives the plot size, the number of 8-pixel bars and a
 * temperature range widened by 10% on each side. barWindow, drawnFraction and tallestBar read each
 * bar's window through Fraction, and histogramTooltip maps an x coordinate back to the same bar.
 * paintHistogram draws the bars, a baseline with three temperature labels, the scale percentage
 * and an optional cursor. buildImageHistogram resets the histogram to the frame's temperature
 * range widened by 100 tenths each way and runs the area statistics over every row.
 */
#include "thermavist/analysis/histogramplot.h"

#include "thermavist/analysis/membership.h"
#include "thermavist/analysis/objectstats.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/tempconverter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tv::analysis {

namespace {

constexpr int kLeft = 25;
constexpr int kBarWidth = 8;

QString number(double value, bool comma)
{
    return core::withDecimalComma(core::formatFixedText(value, 1), comma);
}

QString temperature(int tenths, core::TempUnit unit, bool comma)
{
    return number(tenths * 0.1, comma) + QString::fromUtf8(core::unitSuffix(unit));
}

} // namespace

HistogramLayout histogramLayout(const ObjectHistogram &histogram, QSize size)
{
    HistogramLayout layout;
    // 70 pixels of width and 100 of height are reserved around the plot; for example a width of
    // 400 leaves 330 and trunc(330/8) = 41 bars.
    layout.plotWidth = std::max(0, size.width() - 70);
    layout.plotHeight = std::max(0, size.height() - 100);
    layout.barCount = static_cast<int>(std::trunc(layout.plotWidth * 0.125));
    // Bounds are in tenths. For example, upper 500 and lower 200 give a margin of 30, a range of
    // 530 to 170 and a bin of 360/41, about 8.78.
    const double margin = (histogram.upper() - histogram.lower()) * 0.1;
    layout.upper = static_cast<int>(std::trunc(histogram.upper() + margin));
    layout.lower = static_cast<int>(std::trunc(histogram.lower() - margin));
    layout.binWidth =
        layout.barCount > 0 ? static_cast<double>(layout.upper - layout.lower) / layout.barCount : 0.0;
    return layout;
}

std::pair<int, int> barWindow(const HistogramLayout &layout, int bar)
{
    // Bar i spans trunc(lower + i*bin) to trunc(lower + (i+1)*bin), so neighbouring bars share an
    // edge value.
    return {static_cast<int>(std::trunc(layout.lower + bar * layout.binWidth)),
            static_cast<int>(std::trunc(layout.lower + (bar + 1) * layout.binWidth))};
}

double drawnFraction(const ObjectHistogram &histogram, const HistogramLayout &layout, int bar)
{
    const auto [a, b] = barWindow(layout, bar);
    const double f = histogram.Fraction(a, b);
    // Any non-zero fraction up to 0.01 is drawn as 0.01, so even a single pixel still shows a bar.
    return f > 0.0 && f <= 0.01 ? 0.01 : f;
}

double tallestBar(const ObjectHistogram &histogram, const HistogramLayout &layout)
{
    double tallest = 0.0;
    for (int i = 0; i < layout.barCount; ++i)
        tallest = std::max(tallest, drawnFraction(histogram, layout, i));
    return tallest;
}

std::optional<QString> histogramTooltip(const ObjectHistogram &histogram, const HistogramLayout &layout,
                                        int x, bool decimalComma)
{
    if (x < kLeft)
        return std::nullopt;
    // Uses the same 25-pixel left edge and 8-pixel bar width as the painting, so the tooltip
    // describes the bar under the cursor.
    const int bar = static_cast<int>(std::trunc((x - kLeft) * 0.125));
    if (bar >= layout.barCount)
        return std::nullopt;
    const auto [a, b] = barWindow(layout, bar);
    const double percent = histogram.Fraction(a, b) * 100.0;
    const QString window = u'[' + temperature(a, histogram.unit(), decimalComma) + QStringLiteral(" - ") +
                           temperature(b, histogram.unit(), decimalComma) + u']';
    // Percentages above 0.01 and below 0.1 are shown with a "<" before the number.
    if (percent > 0.01 && percent < 0.1)
        return window + QStringLiteral("\n <") + number(percent, decimalComma) + u'%';
    return window + QStringLiteral("\n   ") + number(percent, decimalComma) + u'%';
}

void paintHistogram(QPainter &painter, QSize size, const ObjectHistogram &histogram,
                    const HistogramStyle &style)
{
    const HistogramLayout layout = histogramLayout(histogram, size);
    // Bars grow upward from a baseline 50 pixels below the plot's top margin.
    const int baseline = layout.plotHeight + 50;
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(style.background));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    const QColor graph = QColor::fromRgba(style.graph);
    // Heights are divided by barScale, and a non-positive scale means 1. For example 0.5 doubles
    // each bar, up to plotHeight, and is labelled 50%.
    const double scale = style.barScale > 0.0 ? style.barScale : 1.0;
    for (int i = 0; i < layout.barCount; ++i) {
        const double f = drawnFraction(histogram, layout, i);
        const int height = std::min(layout.plotHeight, static_cast<int>(f * layout.plotHeight / scale));
        if (height > 0)
            painter.fillRect(kLeft + kBarWidth * i, baseline - height, kBarWidth, height, graph);
    }
    // The baseline with the range's ends and middle under it.
    const QColor ink = Qt::black;
    painter.setPen(ink);
    const int right = kLeft + kBarWidth * layout.barCount;
    painter.drawLine(kLeft, baseline, right, baseline);
    const QString ends[] = {
        temperature(layout.lower, histogram.unit(), style.decimalComma),
        temperature((layout.lower + layout.upper) / 2, histogram.unit(), style.decimalComma),
        temperature(layout.upper, histogram.unit(), style.decimalComma)};
    const int places[] = {kLeft, (kLeft + right) / 2, right};
    for (int k = 0; k < 3; ++k) {
        painter.drawLine(places[k], baseline, places[k], baseline + 4);
        const int textWidth = painter.fontMetrics().horizontalAdvance(ends[k]);
        // Each label is centred on its tick but kept inside the picture's width.
        const int left = std::clamp(places[k] - textWidth / 2, 0, std::max(0, size.width() - textWidth));
        painter.drawText(QPoint(left, baseline + 6 + painter.fontMetrics().ascent()), ends[k]);
    }
    painter.drawText(QPoint(3, 3 + painter.fontMetrics().ascent()),
                     QString::number(static_cast<int>(std::trunc(scale * 100.0))) + u'%');
    // The dotted cursor is drawn only over the span the bars cover.
    if (style.cursorX && *style.cursorX >= kLeft && *style.cursorX < right) {
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.drawLine(*style.cursorX, 50, *style.cursorX, baseline);
    }
    painter.restore();
}

QImage histogramPicture(const ObjectHistogram &histogram, QSize size, const HistogramStyle &style)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    paintHistogram(painter, size, histogram, style);
    return picture;
}

bool buildImageHistogram(core::COrvexMfDoc &document, ObjectHistogram &histogram)
{
    const FrameContext frame = frameContextOf(document);
    if (!frame.valid()) {
        // An invalid frame leaves the histogram reset to (0, 1) and reports failure.
        histogram.Reset(0, 1);
        return false;
    }
    core::TempConverter &converter = *frame.converter;
    const double emissivity = frame.frameEmissivity();
    const auto tenths = [&](int ad) {
        return static_cast<int>(
            std::trunc(core::toDisplayUnit(converter.CachedTemp(ad, emissivity), converter.unit()) * 10.0));
    };
    // For example, a maxAD that converts to 36.5 gives 365 + 100 = 465 tenths.
    const int upper = tenths(document.statistics().maxAD) + 100;
    const int lower = tenths(document.statistics().minAD) - 100;
    histogram.Reset(upper, lower);
    histogram.setUnit(converter.unit());
    // Even on this failure the histogram has already been reset and given the converter's unit.
    if (upper < lower)
        return false;
    // All rows as members; the statistics run fills the accumulator through
    // one conversion per AD level.
    std::vector<RowSpan> rows;
    rows.reserve(static_cast<std::size_t>(frame.height()));
    // Each row becomes one span covering columns 0 to width-1.
    for (int y = 0; y < frame.height(); ++y)
        rows.push_back({y, 0, frame.width() - 1});
    AreaOptions options;
    options.histogram = &histogram;
    computeAreaStats(rows, frame, options);
    return true;
}

} // namespace tv::analysis

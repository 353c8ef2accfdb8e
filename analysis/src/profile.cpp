/*
 * Draws a temperature profile chart for the document's line objects. Each line's member pixels
 * become a curve of temperatures plotted against sample index, with a labelled vertical axis and a
 * small table for one selected line. profileRange derives the vertical scale from the lines'
 * statistics, profileData samples the temperatures and profilePoint maps one sample to chart
 * coordinates. paintProfile and profilePicture then draw a ProfileData, which can be built once
 * and painted repeatedly.
 */
#include "thermavist/analysis/profile.h"

#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/objectstats.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/tempconverter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tv::analysis {

namespace {

// kAxisX is the x of the vertical axis and kTop the y where the plot area starts.
constexpr int kAxisX = 50;
constexpr int kTop = 20;

int plotWidth(QSize size)
{
    // 70 pixels are kept for the axis labels on the left and a right margin; the width never falls
    // below 1.
    return std::max(1, size.width() - 70);
}

int plotHeight(QSize size)
{
    // 45 pixels are kept for the top margin and the two table rows drawn under the horizontal
    // axis.
    return std::max(1, size.height() - 45);
}

std::vector<const LineObject *> lineObjects(const core::COrvexMfDoc &document)
{
    std::vector<const LineObject *> lines;
    for (const AnalysisObject *object : analysisObjects(document))
        if (const auto *line = dynamic_cast<const LineObject *>(object))
            lines.push_back(line);
    return lines;
}

QString number(double value, bool comma)
{
    return core::withDecimalComma(core::formatFixedText(value, 1), comma);
}

QColor colourOf(std::uint32_t argb)
{
    return QColor::fromRgba(argb);
}

// An arrow head at `tip`, pointing up (vertical) or right.
void arrowCap(QPainter &painter, QPoint tip, bool up)
{
    const QPoint a = up ? QPoint(-3, 5) : QPoint(-5, -3);
    const QPoint b = up ? QPoint(3, 5) : QPoint(-5, 3);
    painter.drawLine(tip, tip + a);
    painter.drawLine(tip, tip + b);
}

} // namespace

ProfileRange profileRange(const core::COrvexMfDoc &document)
{
    const std::vector<const LineObject *> lines = lineObjects(document);
    // The sentinels lie far outside any reading and are replaced by the first line that has
    // statistics; lines without statistics are skipped.
    double hi = -99999.0, lo = 99999.0;
    bool any = false;
    for (const LineObject *line : lines) {
        if (!line->stats())
            continue;
        hi = std::max(hi, static_cast<double>(line->stats()->maxTemp));
        lo = std::min(lo, static_cast<double>(line->stats()->minTemp));
        any = true;
    }
    if (!any)
        return {};
    // The statistics are in the display unit, so they are converted back to Celsius before the
    // range is built.
    hi = core::fromDisplayUnit(hi, document.unit());
    lo = core::fromDisplayUnit(lo, document.unit());
    // A 10% margin is added on both sides and the bounds are stored in tenths of a degree. For
    // example, 30 and 20 give a margin of 1, so upper10 = 310 and lower10 = 190.
    const double margin = (hi - lo) * 0.1;
    return {static_cast<int>(std::trunc((hi + margin) * 10.0)),
            static_cast<int>(std::trunc((lo - margin) * 10.0))};
}

ProfileData profileData(core::COrvexMfDoc &document)
{
    ProfileData data;
    data.range = profileRange(document);
    data.unit = document.unit();
    data.decimalComma = !document.decimalPoint();
    const FrameContext frame = frameContextOf(document);
    // Without a valid frame, the range and unit are still filled in but no curves are produced.
    if (!frame.valid())
        return data;
    for (const LineObject *line : lineObjects(document)) {
        ProfileCurve curve;
        curve.name = QString::fromStdString(line->name());
        curve.colour = line->colour();
        if (line->stats()) {
            curve.minTemp = line->stats()->minTemp;
            curve.maxTemp = line->stats()->maxTemp;
        }
        const double emissivity = frame.emissivityFor(line->emissivity());
        for (const core::PixelPoint p : line->memberPoints()) {
            // Member points outside the frame are dropped, so a curve can have fewer samples than
            // its line has member points.
            if (p.x < 0 || p.y < 0 || p.x >= frame.width() || p.y >= frame.height())
                continue;
            curve.samples.push_back({p.x, p.y, frame.converter->TempAt(p.x, p.y, emissivity)});
        }
        data.curves.push_back(std::move(curve));
    }
    return data;
}

QPoint profilePoint(int index, int count, double celsius, const ProfileRange &range, QSize size)
{
    const int width = plotWidth(size), height = plotHeight(size);
    const int span = range.upper10 - range.lower10;
    // A zero span would divide by zero, so in that case every sample lands on the bottom of the
    // plot.
    const double scale = span != 0 ? static_cast<double>(height) / span : 0.0;
    const double y = std::clamp((celsius * 10.0 - range.lower10) * scale, 0.0, static_cast<double>(height));
    const int x =
        count > 0 ? kAxisX + static_cast<int>(static_cast<std::int64_t>(index) * width / count) : kAxisX;
    // Screen y grows downward, so the value is flipped. Example: size 470×245 gives a 400×200
    // plot; with range 190..310, sample 5 of 10 at 25 °C maps to x = 50 + 200 = 250 and y = 200 −
    // 100 + 20 = 120.
    return {x, static_cast<int>(height - y + kTop)};
}

void paintProfile(QPainter &painter, QSize size, const ProfileData &data, const ProfileStyle &style)
{
    const int width = plotWidth(size), height = plotHeight(size);
    const int bottom = height + kTop;
    const ProfileRange &range = data.range;
    const auto shown = [&](double celsius) { return core::toDisplayUnit(celsius, data.unit); };
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), colourOf(style.background));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    const QColor ink = colourOf(style.graph);
    painter.setPen(QPen(ink, 1));

    // The axes with their arrow caps.
    painter.drawLine(kAxisX, 17, kAxisX, bottom);
    arrowCap(painter, {kAxisX, 17}, true);
    painter.drawLine(kAxisX, bottom, kAxisX + width + 10, bottom);
    arrowCap(painter, {kAxisX + width + 10, bottom}, false);

    // Ticks every 8 units; every fifth has a label and a dashed grid line.
    const int ticks = static_cast<int>(std::trunc(height * 0.125));
    for (int k = 0; k <= ticks; ++k) {
        const int y = bottom - 8 * k;
        if (k % 5 != 0) {
            painter.drawLine(kAxisX - 3, y, kAxisX, y);
            continue;
        }
        painter.drawLine(kAxisX - 5, y, kAxisX, y);
        if (k > 0) {
            painter.setPen(QPen(ink, 1, Qt::DashLine));
            painter.drawLine(kAxisX + 1, y, kAxisX + width, y);
            painter.setPen(QPen(ink, 1));
        }
        const double value =
            ticks > 0
                ? (range.lower10 + static_cast<double>(k) * (range.upper10 - range.lower10) / ticks) * 0.1
                : range.lower10 * 0.1;
        painter.drawText(QRect(0, y - 6, kAxisX - 6, 12), Qt::AlignRight | Qt::AlignVCenter,
                         number(shown(value), data.decimalComma));
    }
    // The upper bound with its unit suffix is written in the top-left corner, above the axis
    // arrow.
    painter.drawText(QPoint(3, 3 + painter.fontMetrics().ascent()),
                     number(shown(range.upper10 * 0.1), data.decimalComma) +
                         QString::fromUtf8(core::unitSuffix(data.unit)));

    // The curves.
    for (const ProfileCurve &curve : data.curves) {
        if (curve.samples.empty())
            continue;
        QPolygon points;
        points.reserve(static_cast<int>(curve.samples.size()));
        const int n = static_cast<int>(curve.samples.size());
        for (int i = 0; i < n; ++i)
            points.append(
                profilePoint(i, n, curve.samples[static_cast<std::size_t>(i)].celsius, range, size));
        // colourOf reads the value as ARGB, so the alpha byte is forced to full and curves stay
        // visible whatever the stored colour's top byte holds.
        painter.setPen(QPen(colourOf(curve.colour | 0xFF000000u), 1));
        painter.drawPolyline(points);
    }

    // The table of the selected line.
    painter.setPen(QPen(ink, 1));
    const ProfileCurve *selected = nullptr;
    // The loop does not stop at a match, so with duplicate names the last matching curve is shown;
    // with no match the first curve is used.
    for (const ProfileCurve &curve : data.curves)
        if (curve.name == style.selectedLine)
            selected = &curve;
    if (!selected && !data.curves.empty())
        selected = &data.curves.front();
    // Three columns, each a third of the plot width, start 5 pixels right of the axis.
    const int columns[] = {55, 55 + width / 3, 55 + 2 * width / 3};
    const int header = bottom + 3, values = bottom + 13;
    const char *const titles[] = {"Line", "Min", "Max"};
    for (int c = 0; c < 3; ++c)
        painter.drawText(QRect(columns[c], header, width / 3, 11), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromLatin1(titles[c]));
    if (selected) {
        const QString texts[] = {selected->name, number(selected->minTemp, data.decimalComma),
                                 number(selected->maxTemp, data.decimalComma)};
        for (int c = 0; c < 3; ++c)
            painter.drawText(QRect(columns[c], values, width / 3, 11), Qt::AlignLeft | Qt::AlignVCenter,
                             texts[c]);
    }
    // Undoes the font and pen changes made since the save at the start.
    painter.restore();
}

QImage profilePicture(const ProfileData &data, QSize size, const ProfileStyle &style)
{
    // The background fill in paintProfile covers every pixel of this uninitialised image.
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    paintProfile(painter, size, data, style);
    return picture;
}

} // namespace tv::analysis

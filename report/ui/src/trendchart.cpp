/*
 * Builds Qt Charts line charts from a TrendChart description, picking a time or image-number x
 * axis, a temperature y axis and a colour and dash style for each series. createTrendChart serves
 * both the interactive window and renderTrendPicture, which draws a chart offscreen into an image
 * of a given size. isChartPictureName, chartPicturePath and saveChartPicture agree on the accepted
 * suffixes (png, jpg, jpeg in any case), and saving encodes the image and writes the file
 * atomically.
 */
#include "thermavist/report/ui/trendchart.h"

#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/atomicfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QValueAxis>

#include <array>
#include <cmath>

namespace tv::report::ui {

namespace {

// Up to this many series, the legend sits under the plot.
constexpr std::size_t kLegendRow = 5;
// Number of distinct line colours before they repeat.
constexpr std::size_t kColourCount = 10;

} // namespace

QColor trendSeriesColour(std::size_t index)
{
    static constexpr std::array<QRgb, kColourCount> kColours{
        0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b, 0xe377c2, 0x17becf, 0x7f7f7f, 0xbcbd22};
    // Indexes wrap around the table, so series 12 gets the same colour as series 2.
    return QColor::fromRgb(kColours[index % kColours.size()]);
}

std::unique_ptr<QChart> createTrendChart(const TrendChart &trend)
{
    auto chart = std::make_unique<QChart>();
    chart->setTitle(trend.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setVisible(true);
    // A row below holds a few names; more would be cut short there, so they stand in a column.
    chart->legend()->setAlignment(trend.series.size() <= kLegendRow ? Qt::AlignBottom : Qt::AlignRight);
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);

    QAbstractAxis *xAxis = nullptr;
    if (trend.timeAxis) {
        auto *axis = new QDateTimeAxis;
        axis->setFormat(trend.timeFormat);
        axis->setTickCount(trend.timeTicks.count);
        axis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(trend.timeTicks.first)),
                       QDateTime::fromMSecsSinceEpoch(qint64(trend.timeTicks.last)));
        // The texts are looked up under the window's translation context, so they share its
        // translations.
        axis->setTitleText(QCoreApplication::translate("tv::report::ui::ImageChartWindow", "Capture time"));
        xAxis = axis;
    } else {
        auto *axis = new QValueAxis;
        axis->setLabelFormat(QStringLiteral("%d"));
        // Half a place beyond the first and the last image keeps their points off the frame.
        axis->setRange(trend.xMin - 0.5, trend.xMax + 0.5);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(1.0);
        // About ten ticks span the images: xMin 1 and xMax 37 give ceil(3.6) = 4, and with the
        // anchor at 1 ticks fall on 1, 5, 9 and so on; short ranges never go below one image per
        // tick.
        axis->setTickInterval(std::max(1.0, std::ceil((trend.xMax - trend.xMin) / 10.0)));
        axis->setTitleText(QCoreApplication::translate("tv::report::ui::ImageChartWindow", "Image"));
        xAxis = axis;
    }
    auto *yAxis = new QValueAxis;
    // A 3% pad keeps the extreme values off the frame: a range of 20 to 30 becomes 19.7 to 30.3
    // before applyNiceNumbers rounds it outwards.
    const double margin = (trend.yMax - trend.yMin) * 0.03;
    yAxis->setRange(trend.yMin - margin, trend.yMax + margin);
    yAxis->applyNiceNumbers();
    yAxis->setLabelFormat(QStringLiteral("%.1f"));
    yAxis->setTitleText(QCoreApplication::translate("tv::report::ui::ImageChartWindow", "Temperature (%1)")
                            .arg(trendUnitText(trend.unit)));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    for (std::size_t s = 0; s < trend.series.size(); ++s) {
        auto *line = new QLineSeries;
        line->setName(trend.series[s].name);
        QPen pen(trendSeriesColour(s));
        pen.setWidthF(2.0);
        // The colours repeat after ten series; the repeats are dashed.
        if ((s / kColourCount) % 2 == 1)
            pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        line->setPointsVisible(true);
        line->setMarkerSize(4.0);
        for (const TrendPoint &point : trend.series[s].points)
            line->append(point.x, point.value);
        chart->addSeries(line);
        // Series are attached to the axes only after addSeries, because attachAxis needs both
        // already in the same chart.
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    }
    return chart;
}

QImage renderTrendPicture(const TrendChart &trend, QSize size)
{
    // The scene lives on the stack, so the chart it owns is destroyed when this function returns;
    // only the image survives.
    QGraphicsScene scene;
    QChart *chart = createTrendChart(trend).release();
    scene.addItem(chart); // the scene owns it from here
    const QRectF area(QPointF(0, 0), QSizeF(size));
    scene.setSceneRect(area);
    chart->setGeometry(area);
    // The chart lays itself out on a posted event; a picture cannot wait for one.
    chart->layout()->activate();
    QCoreApplication::sendPostedEvents(&scene);
    QCoreApplication::sendPostedEvents(chart);
    QImage picture(size, QImage::Format_RGB32);
    // An RGB32 image starts with undefined pixels, so it is filled white before drawing.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
    painter.end();
    return picture;
}

bool isChartPictureName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"png" || suffix == u"jpg" || suffix == u"jpeg";
}

QString chartPicturePath(const QString &name, int filterIndex)
{
    if (isChartPictureName(name))
        return name;
    // Filter index 1 means Jpeg; any other index gives PNG, and names that already have a picture
    // suffix are kept as they are.
    return name + (filterIndex == 1 ? QStringLiteral(".jpg") : QStringLiteral(".png"));
}

core::Status saveChartPicture(const QImage &picture, const QString &path)
{
    if (!isChartPictureName(path))
        return core::Status::failure(path.toStdString() +
                                     ": a chart picture's name must end in .png or .jpg");
    // Both jpg and jpeg suffixes fall to the Jpeg encoding here; only png, in any case, gives PNG.
    const bool png = QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    const auto bytes = analysis::encodePicture(picture, png ? analysis::PictureEncoding::Png
                                                            : analysis::PictureEncoding::Jpeg);
    if (!bytes.ok())
        return core::Status::failure(path.toStdString() + ": " + bytes.error());
    // The atomic write means a failed save does not leave a partly written picture at the path.
    return core::writeFileAtomically(path, bytes.value());
}

} // namespace tv::report::ui

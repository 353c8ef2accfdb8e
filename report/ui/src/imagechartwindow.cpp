/*
 * Shows a temperature trend chart in its own top-level window, with toolbar actions to reset the
 * mouse zoom, save the picture to a file and copy it to the clipboard. showTrend swaps in a chart
 * built by createTrendChart and fills m_lines so that index s names the drawn line of
 * m_trend.series[s]; hoverAt, pointPosition and pointText all rely on that matching order. Mouse
 * events on the view's viewport reach eventFilter first, which turns moves, pauses and leaving
 * into tooltips for the nearest point. savePicture and its error report go through the
 * askPicturePath and warn hooks when set, and through Qt dialogs otherwise.
 */
#include "thermavist/report/ui/imagechartwindow.h"

#include "thermavist/core/numbers.h"
#include "thermavist/report/chartdata.h"
#include "thermavist/report/ui/trendchart.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QXYSeries>

namespace tv::report::ui {

namespace {

// How near the pointer must come to a point, in pixels, for its tooltip.
constexpr double kHoverRadius = 8.0;

} // namespace

ImageChartWindow::ImageChartWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ImageChartWindow"));
    setWindowTitle(tr("Image Chart"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("chartTools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *reset = tools->addAction(tr("Reset Zoom"), this, &ImageChartWindow::resetZoom);
    reset->setObjectName(QStringLiteral("resetZoom"));
    reset->setToolTip(tr("Show every image again after zooming with the mouse"));
    QAction *save = tools->addAction(tr("Save Picture..."), this, &ImageChartWindow::savePicture);
    save->setObjectName(QStringLiteral("savePicture"));
    QAction *copy = tools->addAction(tr("Copy"), this, &ImageChartWindow::copyPicture);
    copy->setObjectName(QStringLiteral("copyPicture"));
    copy->setShortcut(QKeySequence::Copy);
    // With the window context the copy shortcut works wherever the focus sits inside this window,
    // not only on the toolbar.
    copy->setShortcutContext(Qt::WindowShortcut);

    m_view = new QChartView(this);
    m_view->setObjectName(QStringLiteral("chartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    // Drag a rectangle to zoom into it; the right button steps back out.
    m_view->setRubberBand(QChartView::RectangleRubberBand);
    // The pointer's moves without a button pressed show the nearest point's values.
    m_view->viewport()->setMouseTracking(true);
    // The filter must sit on the viewport, not the view, because the viewport receives the mouse
    // and tooltip events.
    m_view->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_view, 1);
    resize(kChartWindowSize);
    // Installing an empty trend here means chart() and m_lines are valid before any data is
    // loaded; it must come after m_view exists.
    showTrend(TrendChart{});
}

ImageChartWindow::~ImageChartWindow() = default;

QChart *ImageChartWindow::chart() const
{
    return m_view->chart();
}

QXYSeries *ImageChartWindow::seriesLine(std::size_t index) const
{
    // Out-of-range indexes, and slots whose series was not an XY series, both yield null.
    return index < m_lines.size() ? m_lines[index] : nullptr;
}

bool ImageChartWindow::loadDataFile(const QString &path, const std::vector<ImageTime> &timeline,
                                    QString *error)
{
    const auto read = readChartDataFile(path);
    if (!read.ok()) {
        if (error)
            *error = QString::fromStdString(read.error());
        return false;
    }
    showTrend(buildTrendChart(read.value(), timeline));
    return true;
}

void ImageChartWindow::showTrend(TrendChart trend)
{
    m_trend = std::move(trend);
    // Both are cleared because the old line pointers and tooltip text belong to the chart that is
    // about to be replaced.
    m_lines.clear();
    m_hoverText.clear();
    QChart *old = m_view->chart();
    m_view->setChart(createTrendChart(m_trend).release());
    // The view makes a chart of its own at construction; it owns none after setChart.
    delete old;
    // createTrendChart adds one series per trend series in order, so pushing every series keeps
    // m_lines aligned with m_trend.series; a failed cast stores null, which hoverAt skips.
    for (QAbstractSeries *series : chart()->series())
        m_lines.push_back(qobject_cast<QXYSeries *>(series));
}

QString ImageChartWindow::pointText(std::size_t series, const TrendPoint &point) const
{
    const QString name = series < m_trend.series.size() ? m_trend.series[series].name : QString();
    // The value gets one decimal and a comma instead of a point when m_decimalPoint is false, so
    // 23.45 may read "23,4" or "23,5" depending on formatFixedText's rounding.
    const QString value = core::withDecimalComma(core::formatFixedText(point.value, 1), !m_decimalPoint);
    QString text = point.label;
    // With a time axis, x holds milliseconds since the epoch, so the capture time is added as a
    // second line.
    if (m_trend.timeAxis)
        text +=
            QLatin1Char('\n') +
            QDateTime::fromMSecsSinceEpoch(qint64(point.x)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return text + QLatin1Char('\n') + name + QStringLiteral(": ") + value + QLatin1Char(' ') +
           trendUnitText(m_trend.unit);
}

QPointF ImageChartWindow::pointPosition(std::size_t series, const TrendPoint &point) const
{
    QXYSeries *line = seriesLine(series);
    if (!line)
        return {};
    // Mapping through the line's own axes turns a data value into chart coordinates; chart to
    // scene to view then gives viewport pixels comparable with mouse positions.
    const QPointF inChart = chart()->mapToPosition(QPointF(point.x, point.value), line);
    return m_view->mapFromScene(chart()->mapToScene(inChart));
}

bool ImageChartWindow::hoverAt(QPointF at)
{
    const TrendPoint *best = nullptr;
    std::size_t bestSeries = 0;
    // Squared distances avoid a square root: with the 8-pixel radius the bound is 64, so a point 5
    // px across and 6 px down (25 + 36 = 61) qualifies, while 6 and 6 (72) does not.
    double bestDistance = kHoverRadius * kHoverRadius;
    for (std::size_t s = 0; s < m_trend.series.size() && s < m_lines.size(); ++s) {
        if (!m_lines[s] || !m_lines[s]->isVisible())
            continue;
        for (const TrendPoint &point : m_trend.series[s].points) {
            const QPointF d = pointPosition(s, point) - at;
            const double distance = d.x() * d.x() + d.y() * d.y();
            // Using <= lets a later point win a tie, so among overlapping points the last series
            // drawn supplies the tooltip.
            if (distance <= bestDistance) {
                best = &point;
                bestSeries = s;
                bestDistance = distance;
            }
        }
    }
    // A point near the pointer is ignored when the pointer itself lies outside the plot area, such
    // as over the axes or legend.
    if (!best || !chart()->plotArea().contains(chart()->mapFromScene(m_view->mapToScene(at.toPoint())))) {
        // The tooltip is hidden only if this window showed one, so tooltips from elsewhere are
        // left alone.
        if (!m_hoverText.isEmpty())
            QToolTip::hideText();
        m_hoverText.clear();
        return false;
    }
    m_hoverText = pointText(bestSeries, *best);
    QToolTip::showText(m_view->viewport()->mapToGlobal(at.toPoint()), m_hoverText, m_view->viewport());
    return true;
}

bool ImageChartWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: hoverAt(static_cast<QMouseEvent *>(event)->position()); break;
        // A position a million pixels off the view matches no point, so leaving the viewport hides
        // the tooltip.
        case QEvent::Leave: hoverAt(QPointF(-1e6, -1e6)); break;
        // The scene would answer the pause with its own (empty) tooltip and hide ours.
        case QEvent::ToolTip: hoverAt(static_cast<QHelpEvent *>(event)->pos()); return true;
        default: break;
        }
    }
    // Mouse moves still pass on to the view, which the rubber-band zoom needs.
    return QWidget::eventFilter(watched, event);
}

QImage ImageChartWindow::picture() const
{
    // The grab captures the view as it is on screen, including any zoom.
    return m_view->grab().toImage();
}

void ImageChartWindow::resetZoom()
{
    chart()->zoomReset();
}

bool ImageChartWindow::isZoomed() const
{
    return chart()->isZoomed();
}

bool ImageChartWindow::savePicture()
{
    const QStringList filters{tr("PNG Files (*.png)"), tr("Jpeg Files (*.jpg)")};
    std::optional<std::pair<QString, int>> target;
    if (askPicturePath) {
        target = askPicturePath(m_pictureFolder, filters);
    } else {
        QString selected = filters.front();
        const QString path = QFileDialog::getSaveFileName(this, tr("Save Picture"), m_pictureFolder,
                                                          filters.join(QStringLiteral(";;")), &selected);
        if (!path.isEmpty())
            target = std::pair{path, int(std::max<qsizetype>(0, filters.indexOf(selected)))};
    }
    if (!target)
        return false;
    // A name without a picture suffix gets one from the filter, so "report" with the Jpeg filter
    // becomes "report.jpg".
    const QString path = chartPicturePath(target->first, target->second);
    // The folder is stored and announced before writing, so it is kept even when the save below
    // fails.
    m_pictureFolder = QFileInfo(path).absolutePath();
    emit pictureFolderChanged(m_pictureFolder);
    if (const core::Status saved = saveChartPicture(picture(), path); !saved.ok()) {
        const QString text = tr("Cannot save the picture %1:\n%2")
                                 .arg(QDir::toNativeSeparators(path), QString::fromStdString(saved.error()));
        if (warn)
            warn(text);
        else
            QMessageBox::warning(this, windowTitle(), text);
        return false;
    }
    return true;
}

void ImageChartWindow::copyPicture()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(picture());
}

} // namespace tv::report::ui

/*
 * A graph window that draws an object's histogram through histogramPicture, using a HistogramStyle
 * that this class keeps changing. The settings dialog sets the style's colours, the wheel and
 * double-click change barScale, and pointer moves set cursorX and a tooltip. Each change ends in
 * update(), so the picture is redrawn.
 */
#include "thermavist/analysis/ui/histogramwindow.h"

#include "thermavist/analysis/ui/graphsettingsdialog.h"

#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tv::analysis::ui {

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kSmallestBarScale = 0.01; // the floor every non-empty bar is drawn at

} // namespace

HistogramWindow::HistogramWindow(const ObjectHistogram &histogram, const QString &title, bool decimalComma,
                                 QWidget *parent)
    : GraphWindow(parent), m_histogram(histogram)
{
    m_style.decimalComma = decimalComma;
    setWindowTitle(tr("Histogram") + QStringLiteral(" - ") + title);
    // Tracking delivers move events without a pressed button, so the tooltip follows the pointer.
    setMouseTracking(true);
    setMinimumSize(150, 150);
    resize(300, 300);
}

QImage HistogramWindow::pictureAt(QSize size) const
{
    return histogramPicture(m_histogram, size, m_style);
}

void HistogramWindow::setStyle(const HistogramStyle &style)
{
    m_style = style;
    update();
}

void HistogramWindow::editSettings()
{
    GraphSettingsDialog dialog(tr("Histogram Settings"), m_style.background, m_style.graph, {}, {}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_style.background = dialog.background();
    m_style.graph = dialog.graph();
    update();
}

void HistogramWindow::zoomBars(int steps)
{
    // Each notch divides the scale by 1.25, so one notch from 1.0 gives 0.8; negative notches
    // multiply instead, up to the cap of 1.0.
    const double scale = m_style.barScale * std::pow(kZoomStep, -steps);
    m_style.barScale = std::clamp(scale, kSmallestBarScale, 1.0);
    update();
}

void HistogramWindow::fitBars()
{
    const double tallest = tallestBar(m_histogram, layout());
    // A zoomed scale goes back to 1.0. At 1.0 the scale becomes the tallest bar, but no less than
    // 0.01, so a tallest bar of 0.2 gives 0.2 and a second double-click gives 1.0 again; a tallest
    // bar of zero or less leaves 1.0.
    m_style.barScale = m_style.barScale < 1.0 || tallest <= 0.0 ? 1.0 : std::max(tallest, kSmallestBarScale);
    update();
}

void HistogramWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const HistogramLayout bars = layout();
    const bool overPlot = at.y() >= 50 && at.y() <= bars.plotHeight + 50;
    const auto text =
        overPlot ? histogramTooltip(m_histogram, bars, at.x(), m_style.decimalComma) : std::nullopt;
    m_tooltip = text.value_or(QString());
    m_style.cursorX = text ? std::optional(at.x()) : std::nullopt;
    if (text)
        QToolTip::showText(event->globalPosition().toPoint(), *text, this);
    else
        QToolTip::hideText();
    update();
}

void HistogramWindow::leaveEvent(QEvent *)
{
    m_style.cursorX.reset();
    m_tooltip.clear();
    update();
}

void HistogramWindow::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units; smaller deltas, such as those from fine-grained touchpads,
    // truncate to zero and do nothing.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        zoomBars(notches);
    event->accept();
}

void HistogramWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    fitBars();
}

} // namespace tv::analysis::ui

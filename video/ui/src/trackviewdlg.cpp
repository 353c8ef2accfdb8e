/*
 * Draws a live temperature chart with one curve per tracked object. updateTrack feeds readings
 * into m_history and schedules a repaint, and paintChart draws the grid, axis labels and curves
 * from the history and its settings. The same painting renders into an image for saveChart, which
 * F11 triggers and which writes a JPEG under a free name in the capture folder. A double-click
 * opens the settings dialog and replaces the history's settings when it is accepted. The message
 * box and the settings dialog are reached through the function members showMessage and
 * askSettings, which the constructor assigns.
 */
#include "thermavist/video/ui/trackviewdlg.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/video/ui/trackviewset.h"
#include "thermavist/video/videocapture.h"

#include <QBuffer>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tv::video::ui {

namespace {

constexpr int kAxisLabels = 5;

QColor fromRgb(std::uint32_t rgb)
{
    // Only the low 24 bits count and the color is always opaque, so 0xff123456 and 0x00123456 both
    // give #123456.
    return QColor::fromRgb(QRgb(rgb & 0xffffffu));
}

// Text and grid that stay readable on the chosen background.
QColor textColorOn(const QColor &background)
{
    // A background with lightness below 128 gets near-white text; for example, black has lightness
    // 0 and gets 0xf0 grey.
    return background.lightness() < 128 ? QColor(0xf0, 0xf0, 0xf0) : QColor(0x10, 0x10, 0x10);
}

QColor gridColorOn(const QColor &background)
{
    return background.lightness() < 128 ? QColor(0x50, 0x50, 0x50) : QColor(0xc8, 0xc8, 0xc8);
}

} // namespace

CTrackViewDlg::CTrackViewDlg(int length, int updateRateMs, bool decimalComma, QString captureFolder,
                             QWidget *parent)
    : QDialog(parent), m_history(length, updateRateMs), m_decimalComma(decimalComma),
      m_captureFolder(std::move(captureFolder))
{
    setObjectName(QStringLiteral("CTrackViewDlg"));
    setWindowTitle(tr("Track View"));
    setToolTip(tr("Double-click for the limits and colours; F11 saves the chart."));
    setMinimumSize(240, 140);
    // These defaults show a modal information box and run the settings dialog with the same
    // decimal-comma choice the chart labels use.
    showMessage = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
    askSettings = [this](const TrackViewSettings &settings) {
        return CTrackViewSet::ask(settings, m_decimalComma, this);
    };
}

void CTrackViewDlg::updateTrack(const std::vector<ObjectReading> &objects, int frameMaxTemp10,
                                int frameMinTemp10, std::int64_t nowMs)
{
    m_history.update(objects, frameMaxTemp10, frameMinTemp10, nowMs);
    update();
}

void CTrackViewDlg::paintChart(QPainter &painter, const QRect &area) const
{
    const TrackViewSettings &s = m_history.settings();
    const QColor background = fromRgb(s.background);
    const QColor curveColor = fromRgb(s.curve);
    painter.fillRect(area, background);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Five labels running from the upper limit down to the lower one; the widest sets the left
    // margin.
    const std::vector<QString> labels = trackAxisLabels(s.upper, s.lower, kAxisLabels, m_decimalComma);
    int labelWidth = 0;
    for (const QString &label : labels)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label));
    const int half = metrics.height() / 2;
    // The left margin leaves room for the widest label plus 10 px, and the top and bottom keep
    // half a text line plus 4 px, so the labels centred on the outer grid lines stay inside the
    // widget.
    const QRect plot = area.adjusted(labelWidth + 10, half + 4, -8, -half - 4);
    // When the area is this small, only the background is drawn.
    if (plot.width() < 10 || plot.height() < 10)
        return;

    // Grid and labels, upper limit at the top.
    painter.setPen(QPen(gridColorOn(background), 1, Qt::DotLine));
    for (int i = 0; i < kAxisLabels; ++i) {
        // Lines sit at i quarters of the height: with a plot 200 px high they are 0, 50, 100, 150
        // and 200 px below the top, with the upper limit at the top.
        const int y = plot.top() + plot.height() * i / (kAxisLabels - 1);
        painter.drawLine(plot.left(), y, plot.right(), y);
    }
    painter.setPen(textColorOn(background));
    for (int i = 0; i < kAxisLabels; ++i) {
        const int y = plot.top() + plot.height() * i / (kAxisLabels - 1);
        painter.drawText(QRect(area.left(), y - half, labelWidth + 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, labels[std::size_t(i)]);
    }
    painter.drawRect(plot);

    // A flat frame would make a zero span: keep half a degree either side.
    double upper = s.upper, lower = s.lower;
    // Only the curve scale is widened: limits of 30.0 and 30.0 plot between 29.5 and 30.5, while
    // the axis labels above still show the unwidened limits.
    if (upper - lower < 0.1) {
        upper += 0.5;
        lower -= 0.5;
    }
    const double span = upper - lower;
    const int n = m_history.length();
    // Samples are in tenths of a degree. With lower 20, upper 30 and a sample of 255, the value
    // 25.5 lands halfway up; with n samples, index 0 is at the left edge and n - 1 at the right.
    // Points outside the limits fall beyond the plot and are cut off by the clip below.
    const auto pointAt = [&](int i, int tenths) {
        const double x = plot.left() + (n > 1 ? double(plot.width()) * i / (n - 1) : 0.0);
        const double y = plot.bottom() - (tenths / 10.0 - lower) / span * plot.height();
        return QPointF(x, y);
    };
    painter.save();
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(curveColor, 1.5));
    // The zeros a history starts with are no readings: a curve begins at its first value.
    for (const TrackHistory::Curve &curve : m_history.curves()) {
        QPainterPath path;
        // The real samples are the last recorded entries; with n = 100 and 30 recorded, the curve
        // runs from index 70 to 99.
        const int first = n - curve.recorded;
        for (int i = first; i < n; ++i) {
            const QPointF p = pointAt(i, curve.samples[std::size_t(i)]);
            // The first real sample starts the path, and each later one adds a segment to it.
            i == first ? path.moveTo(p) : path.lineTo(p);
        }
        painter.drawPath(path);
    }
    // Each curve's name and newest value at its end, kept inside the plot.
    painter.setPen(curveColor);
    for (const TrackHistory::Curve &curve : m_history.curves()) {
        if (curve.recorded == 0)
            continue;
        // The newest sample is the last entry, drawn at the right edge at x of index n - 1.
        const int last = curve.samples.back();
        const QString text =
            QString::fromStdString(curve.object) + u' ' + trackLimitText(last / 10.0, m_decimalComma);
        const QPointF end = pointAt(n - 1, last);
        const int width = metrics.horizontalAdvance(text);
        // The clamp keeps the label's baseline between one ascent below the top and 2 px above the
        // bottom, so a value far outside the limits still labels its curve at the nearest edge.
        const double y =
            std::clamp(end.y() - 3, double(plot.top() + metrics.ascent()), double(plot.bottom() - 2));
        // Labels are right-aligned 3 px inside the right edge, where the curves end.
        painter.drawText(QPointF(plot.right() - width - 3, y), text);
    }
    painter.restore();
}

QImage CTrackViewDlg::chartImage(QSize size) const
{
    // paintChart fills the whole area with the background before anything else, including its
    // early return, so no pixel of the image is left unset.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintChart(painter, QRect(QPoint(0, 0), size));
    return image;
}

core::Result<QString> CTrackViewDlg::saveChart()
{
    using Failure = core::Result<QString>;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_captureFolder))
        return Failure::failure("Cannot create the capture folder " + m_captureFolder.toStdString() + ".");
    const QString path = freeTrackChartName(m_captureFolder);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded into memory first, so the file is written only once complete JPEG bytes
    // exist.
    buffer.open(QIODevice::WriteOnly);
    // Quality 95, at the dialog's current size, so the file matches what is on screen.
    if (!chartImage(size()).save(&buffer, "JPG", 95))
        return Failure::failure("Cannot encode the chart as JPEG.");
    if (const core::Status written = core::writeFileAtomically(path, bytes); !written)
        return Failure::failure(written.error());
    return path;
}

void CTrackViewDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintChart(painter, rect());
}

void CTrackViewDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F11) {
        QDialog::keyPressEvent(event);
        return;
    }
    const core::Result<QString> saved = saveChart();
    // On success the string-table text gets the saved path in place of its %s; on failure the
    // error text of the result is shown.
    showMessage(saved ? core::appString(61225).replace(QStringLiteral("%s"), *saved)
                      : QString::fromStdString(saved.error()));
}

void CTrackViewDlg::mouseDoubleClickEvent(QMouseEvent *)
{
    if (const std::optional<TrackViewSettings> chosen = askSettings(m_history.settings())) {
        // The history's settings are replaced only on OK; the repaint then draws with the new
        // limits and colors.
        m_history.settings() = *chosen;
        update();
    }
}

} // namespace tv::video::ui

#pragma once

// The chart window of the image chart: the trend of every series over the
// images' capture times, with hover tooltips, rubber-band zoom, "Save
// Picture..." and "Copy".

#include "thermavist/report/charttrend.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QChart;
class QChartView;
class QXYSeries;

namespace tv::report::ui {

class ImageChartWindow : public QWidget {
    Q_OBJECT

public:
    explicit ImageChartWindow(QWidget *parent = nullptr);
    ~ImageChartWindow() override;

    // Reads a chart data file and shows its trend over `timeline`; false
    // with the reason (naming the file) in `error`.
    bool loadDataFile(const QString &path, const std::vector<ImageTime> &timeline, QString *error = nullptr);
    void showTrend(TrendChart trend);

    const TrendChart &trend() const { return m_trend; }
    QChart *chart() const;
    QChartView *view() const { return m_view; }
    // The series' line in the chart, in the trend's order.
    QXYSeries *seriesLine(std::size_t index) const;

    // Tooltip values follow the decimal-point flag.
    void setDecimalPoint(bool decimalPoint) { m_decimalPoint = decimalPoint; }
    // What the tooltip says of a series' point: the image's label, the
    // series and its value "%.1f" with the unit.
    QString pointText(std::size_t series, const TrendPoint &point) const;
    // The tooltip of the point nearest to `at` (in the view) within a few
    // pixels, as the pointer shows it; false, hiding it, when none is that near.
    bool hoverAt(QPointF at);
    // The tooltip shown last (empty once hidden).
    QString hoverText() const { return m_hoverText; }
    // Where a series' point is drawn, in the view.
    QPointF pointPosition(std::size_t series, const TrendPoint &point) const;

    // The chart as the window shows it, zoom included.
    QImage picture() const;
    void resetZoom();
    bool isZoomed() const;
    // "Save Picture...": PNG or JPEG, asked for with `askPicturePath`; false
    // when cancelled or failed (with a message).
    bool savePicture();
    // "Copy": the picture on the clipboard.
    void copyPicture();

    // The folder "Save Picture..." starts in; it follows every picture saved.
    QString pictureFolder() const { return m_pictureFolder; }
    void setPictureFolder(const QString &folder) { m_pictureFolder = folder; }

    // The path and the filter index (0 PNG, 1 JPEG), or nothing when
    // cancelled. Tests replace it.
    std::function<std::optional<std::pair<QString, int>>(const QString &folder, const QStringList &filters)>
        askPicturePath;
    // Tells the user of a failure; tests replace it.
    std::function<void(const QString &text)> warn;

signals:
    void pictureFolderChanged(const QString &folder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TrendChart m_trend;
    QChartView *m_view = nullptr;
    std::vector<QXYSeries *> m_lines;
    QString m_hoverText;
    QString m_pictureFolder;
    bool m_decimalPoint = true;
};

} // namespace tv::report::ui

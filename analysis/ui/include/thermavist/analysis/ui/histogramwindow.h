#pragma once

// "Image Histogram..." and "Show Histogram": how the pixels of the image or
// of one area object spread over temperature.

#include "thermavist/analysis/histogramplot.h"
#include "thermavist/analysis/ui/graphwindow.h"

namespace tv::analysis::ui {

class HistogramWindow : public GraphWindow {
    Q_OBJECT

public:
    // The accumulator belongs to the caller and must outlive the window.
    HistogramWindow(const ObjectHistogram &histogram, const QString &title, bool decimalComma,
                    QWidget *parent = nullptr);

    QImage pictureAt(QSize size) const override;
    void editSettings() override;
    const HistogramStyle &style() const { return m_style; }
    void setStyle(const HistogramStyle &style);
    HistogramLayout layout() const { return histogramLayout(m_histogram, size()); }
    // The tooltip last shown for the pointer; empty outside the bars.
    QString tooltipText() const { return m_tooltip; }
    // The wheel zooms the bars; a double-click fits the tallest bar to the
    // plot, and another returns to 100 %.
    void zoomBars(int steps);
    void fitBars();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    const ObjectHistogram &m_histogram;
    HistogramStyle m_style;
    QString m_tooltip;
};

} // namespace tv::analysis::ui

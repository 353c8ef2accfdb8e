#pragma once

// The image chart's trend as a Qt chart: the window shows it and the
// command-line tool saves its picture, so both draw exactly this.

#include "thermavist/core/result.h"
#include "thermavist/report/charttrend.h"

#include <QChart>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <memory>

namespace tv::report::ui {

// The size the chart window opens at.
inline constexpr QSize kChartWindowSize{800, 545};

// The colour of the n-th series: ten that are easy to tell apart, repeated.
QColor trendSeriesColour(std::size_t index);

// One line with its points per series, named by the series; the capture time
// (or the image's place) below, the temperature at the left, the legend below.
std::unique_ptr<QChart> createTrendChart(const TrendChart &trend);

// The chart drawn at `size` without a window, on white. Needs a QApplication.
QImage renderTrendPicture(const TrendChart &trend, QSize size = kChartWindowSize);

// Whether a picture's name ends in .png, .jpg or .jpeg (any case).
bool isChartPictureName(const QString &path);
// The name with ".png" (filter 0) or ".jpg" (filter 1) appended unless it is a picture name already.
QString chartPicturePath(const QString &name, int filterIndex);
// PNG or JPEG by the name's extension, replacing the file whole or not at all.
core::Status saveChartPicture(const QImage &picture, const QString &path);

} // namespace tv::report::ui

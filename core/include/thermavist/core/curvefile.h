#pragma once

#include "thermavist/core/frameheader.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tv::core {

// Calibration curve text files: lines of comma-terminated decimal integers,
// 0.1 °C each. Empty lines and lines starting with '#' are skipped; on other
// lines every field before a comma is an entry, text after the last comma is
// ignored, and an empty field (a comma right at the start of what is left)
// ends the line.

// Entries an IMG frame's curve holds.
inline constexpr std::size_t kImgCurveEntries = 4096;

// Parses text into curve from entry 0 on, stopping when curve is full. Returns
// the number of entries read; entries not read are left as they were.
std::size_t parseCurveText(std::string_view text, std::span<std::int16_t> curve);

// The default curve file of a measuring range: "<folder>irCur<range + 1>.dat",
// or "<folder>QA102/irCur<range + 1>.dat" for QA102 cameras. folder ends with '/'.
QString defaultCurvePath(const QString &programFolder, int rangeIndex, bool qa102);

// The file name without its folder.
QString curveNameFromPath(const QString &path);

// Loads a curve file into header: curveCount := count, the curve zero-filled and
// then read from the file. A file that cannot be opened leaves the zero curve and
// is not reported. Returns the curve name.
QString loadCurveFile(FrameHeader &header, const QString &path, std::size_t count = kImgCurveEntries);

} // namespace tv::core

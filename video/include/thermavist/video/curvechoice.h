#pragma once

// Switching a live camera to another calibration curve of its model folder.

#include "thermavist/core/frameheader.h"
#include "thermavist/core/tempconverter.h"

#include <QString>
#include <QStringList>

namespace tv::video {

struct CurveChoice {
    QString folder;    // the folder of the current curve, without a final '/'
    QStringList names; // every "*.dat" file there, in name order
    int selected = -1; // the current curve's position; -1 when it is not there
};

// The curves offered beside the current one.
CurveChoice curveChoicesFor(const QString &currentCurvePath);

// Reads a curve file into a table of `entries` values (0: as many as the file
// holds). Entries the file does not fill stay zero and do not count as usable;
// a missing file gives a zero table.
void loadCurveTable(core::FrameHeader &header, const QString &path, std::size_t entries);

// Takes curve `index` of the choice: the position becomes the measuring range
// index, the file becomes the curve (a table of `tableEntries` values; 0: as
// many as the file holds) and the converter is prepared again. Returns the
// path loaded, or an empty string for an index outside the list.
QString applyCurveChoice(const CurveChoice &choice, int index, std::size_t tableEntries,
                         core::FrameHeader &header, core::TempConverter &converter);

} // namespace tv::video

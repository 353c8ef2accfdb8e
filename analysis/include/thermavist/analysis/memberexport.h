#pragma once

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/core/result.h"

#include <QByteArray>
#include <QString>

namespace tv::analysis {

// What each member pixel exports as.
enum class MemberValue { AD, Temperature };

// The path a member text export writes: ".txt" is appended unless the path,
// upper-cased, already ends with ".TXT".
QString memberTextPath(const QString &path);

// One value per member in member order, each line ending "\r\n": "%d" of the
// AD or "%.1f" of the temperature (object's emissivity, converter's unit).
QByteArray memberText(const AreaObject &object, const FrameContext &frame, MemberValue value);
// Writes memberText to a file, replacing it whole or not at all.
core::Status exportMembersText(const QString &path, const AreaObject &object, const FrameContext &frame,
                               MemberValue value);
// The message shown after a successful export: "Save file  to [%s].".
QString exportDoneMessage(const QString &path);

// Writes an .xlsx worksheet: member (x, y) at row y − top + 1, column
// x − left + 1 of the object's bounding box, the AD as a number or "%6.1f" of
// the temperature as text; other cells stay empty. Replaces the file whole or
// not at all.
core::Status exportMembersSpreadsheet(const QString &path, const AreaObject &object,
                                      const FrameContext &frame, MemberValue value);

} // namespace tv::analysis

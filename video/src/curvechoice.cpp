/*
 * Lists the readable .dat curve files in the current curve's folder, sorted for people, and loads
 * a chosen one into a frame header's calibration curve. curveChoicesFor builds the list and marks
 * the current file. applyCurveChoice turns an index into a path and calls loadCurveTable. It then
 * records the index as rangeIndex and prepares the converter, which must come after the header is
 * filled.
 */
#include "thermavist/video/curvechoice.h"

#include "thermavist/core/curvefile.h"
#include "thermavist/video/cameramodels.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tv::video {

CurveChoice curveChoicesFor(const QString &currentCurvePath)
{
    const QFileInfo current(currentCurvePath);
    CurveChoice choice;
    choice.folder = current.absolutePath();
    QDir folder(choice.folder);
    // "*.dat" as the system's own search matches it: any case of the extension.
    folder.setNameFilters({QStringLiteral("*.dat")});
    folder.setFilter(QDir::Files | QDir::Readable);
    choice.names = folder.entryList();
    QCollator collator;
    // Numeric mode sorts "curve2.dat" before "curve10.dat", and case is ignored, so "B.dat"
    // follows "a.dat".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(choice.names.begin(), choice.names.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    // This is -1 when the current file's name is not among the listed names.
    choice.selected = int(choice.names.indexOf(current.fileName()));
    return choice;
}

void loadCurveTable(core::FrameHeader &header, const QString &path, std::size_t entries)
{
    QByteArray text;
    QFile file(path);
    // Curve files are a few hundred kilobytes; anything far larger is not one.
    if (file.open(QIODevice::ReadOnly) && file.size() <= 64 * 1024 * 1024)
        text = file.readAll();
    const std::string_view view{text.constData(), std::size_t(text.size())};
    // Zero entries means the table is sized by counting the text. A missing or oversized file
    // leaves the text empty, so the count and the parse see an empty view.
    if (entries == 0)
        entries = countCurveTableEntries(view);
    header.CalibrationCurve.assign(entries, 0);
    const std::size_t read = core::parseCurveText(view, header.CalibrationCurve);
    // The count is clamped to 16 bits, so 70000 parsed entries store 65535.
    header.curveCount = std::uint16_t(std::min<std::size_t>(read, 65535));
}

QString applyCurveChoice(const CurveChoice &choice, int index, std::size_t tableEntries,
                         core::FrameHeader &header, core::TempConverter &converter)
{
    // An out-of-range index returns an empty path and leaves the header and converter untouched.
    if (index < 0 || index >= choice.names.size())
        return {};
    const QString path = choice.folder + u'/' + choice.names[index];
    loadCurveTable(header, path, tableEntries);
    header.rangeIndex = std::uint16_t(index);
    converter.Prepare(header);
    return path;
}

} // namespace tv::video

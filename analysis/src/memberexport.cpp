/*
 * Exports the pixels covered by an area object's members, one value per member in member order.
 * Each value is either the raw AD level or the temperature in the display unit at the object's
 * emissivity. memberText builds CRLF text lines, which exportMembersText writes atomically, while
 * exportMembersSpreadsheet puts the same values into worksheet cells. Each entry point rejects an
 * invalid frame before the converter is used.
 */
#include "thermavist/analysis/memberexport.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/core/tempconverter.h"
#include "thermavist/formats/worksheet.h"

namespace tv::analysis {

namespace {

// Calls fn(x, y, ad) for every member inside the frame, in member order.
template <typename Fn> void forEachMember(const AreaObject &object, const FrameContext &frame, Fn fn)
{
    // Spans are clipped to the image, x0..x1 is inclusive, and px is stored row by row.
    const core::TempConverter &conv = *frame.converter;
    const int w = conv.width(), h = conv.height();
    const auto &px = conv.pixels();
    for (const RowSpan &s : object.members()) {
        if (s.y < 0 || s.y >= h)
            continue;
        for (int x = std::max(s.x0, 0); x <= std::min(s.x1, w - 1); ++x)
            fn(x, s.y,
               px[static_cast<std::size_t>(s.y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]);
    }
}

// Converts with the emissivity the frame picks for the object's value, then converts to the
// display unit.
double memberTemperature(const FrameContext &frame, int emissivity, int x, int y)
{
    return core::toDisplayUnit(frame.converter->TempAt(x, y, frame.emissivityFor(emissivity)), frame.unit());
}

} // namespace

// The check ignores case, so "a.TXT" is kept as it is while "a" becomes "a.txt".
QString memberTextPath(const QString &path)
{
    return path.toUpper().endsWith(QLatin1String(".TXT")) ? path : path + QStringLiteral(".txt");
}

// Temperatures have one decimal. The result is empty for an invalid frame or when no member lies
// inside the image.
QByteArray memberText(const AreaObject &object, const FrameContext &frame, MemberValue value)
{
    QByteArray out;
    if (!frame.valid())
        return out;
    std::string line;
    forEachMember(object, frame, [&](int x, int y, int ad) {
        line.clear();
        if (value == MemberValue::AD)
            core::appendInteger(line, ad);
        else
            core::appendFixed(line, memberTemperature(frame, object.emissivity(), x, y), 1);
        line += "\r\n";
        out.append(line.data(), static_cast<qsizetype>(line.size()));
    });
    return out;
}

core::Status exportMembersText(const QString &path, const AreaObject &object, const FrameContext &frame,
                               MemberValue value)
{
    if (!frame.valid())
        return core::Status::failure("The image has no frame to export.");
    const QByteArray text = memberText(object, frame, value);
    return core::writeFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t *>(text.constData()),
                                                     static_cast<std::size_t>(text.size())));
}

QString exportDoneMessage(const QString &path)
{
    return core::savedFileMessage(path);
}

// Cells are placed relative to the top-left of the object's image bounds. Members left of or above
// that corner, or past the worksheet limits, are skipped. After the first failed cell write, the
// remaining members are skipped and the sheet reports failure.
core::Status exportMembersSpreadsheet(const QString &path, const AreaObject &object,
                                      const FrameContext &frame, MemberValue value)
{
    if (!frame.valid())
        return core::Status::failure("The image has no frame to export.");
    const ImageBox bounds = object.imageBounds();
    // Members need not come in row order, so the sheet is kept in memory
    // rather than streamed.
    return formats::writeWorksheet(path, false, [&](formats::Worksheet &sheet) {
        bool ok = true;
        std::string cell;
        forEachMember(object, frame, [&](int x, int y, int ad) {
            const long row = static_cast<long>(y) - bounds.top, column = static_cast<long>(x) - bounds.left;
            if (!ok || row < 0 || column < 0 || row >= formats::Worksheet::kMaxRows ||
                column >= formats::Worksheet::kMaxColumns)
                return;
            if (value == MemberValue::AD) {
                ok = sheet.number(row, column, ad);
            } else {
                cell.clear();
                core::appendFixed(cell, memberTemperature(frame, object.emissivity(), x, y), 1, 6);
                ok = sheet.text(row, column, cell.c_str());
            }
        });
        return ok;
    });
}

} // namespace tv::analysis

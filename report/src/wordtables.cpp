// Table cells with their sizes, and new tables.

#include "worddocumentimpl.h"

#include <QByteArray>

#include <algorithm>
#include <set>

namespace tv::report {

using word::is;
using word::tr;

namespace {

using RangeResult = core::Result<TextRange>;

// A page of A4 with margins of an inch, when the section does not say.
constexpr int kDefaultTextWidthTwips = 9026;
// What a cell keeps free of text on either side by default.
constexpr int kDefaultCellMarginTwips = 108;

// Starts at the parent, so the node itself never matches. When no ancestor has the name it returns
// a null node, and callers pass that on as a handle whose children are also null.
pugi::xml_node ancestorNamed(pugi::xml_node node, std::string_view name)
{
    for (node = node.parent(); node; node = node.parent())
        if (name == node.name())
            return node;
    return {};
}

// Sizes far beyond any page (about 700 inches) are cut, so that sums of them stay numbers.
constexpr int kLargestTwips = 1 << 20;
// Word processors allow 63 columns.
constexpr int kLargestSpan = 64;

// A missing attribute gives `fallback`. Every result, the fallback included, is clamped to
// ±kLargestTwips, so the sums and products below stay far from int overflow.
int intValue(pugi::xml_node node, const char *attribute, int fallback = 0)
{
    const pugi::xml_attribute a = node.attribute(attribute);
    return std::clamp(a ? a.as_int(fallback) : fallback, -kLargestTwips, kLargestTwips);
}

// The grid-column widths of a table.
std::vector<int> gridOf(pugi::xml_node table)
{
    std::vector<int> widths;
    // Negative widths count as zero columns of width.
    for (pugi::xml_node col : table.child("w:tblGrid").children("w:gridCol"))
        widths.push_back(std::max(0, intValue(col, "w:w")));
    return widths;
}

// Adds the grid columns `first` to `first + span - 1` that exist. A negative `first` starts at
// column 0, and columns past the grid are skipped. For example, grid {1000, 2000, 3000} with first
// 1 and span 5 gives 2000 + 3000 = 5000. The end index is computed in long long so that `first +
// span` cannot overflow, and the sum is capped at kLargestTwips.
int sumOfGrid(const std::vector<int> &grid, int first, int span)
{
    long long sum = 0;
    const long long last = static_cast<long long>(first) + span;
    for (long long i = std::max(first, 0); i < last && i < static_cast<long long>(grid.size()); ++i)
        sum += grid[static_cast<std::size_t>(i)];
    return static_cast<int>(std::min<long long>(sum, kLargestTwips));
}

int gridSpanOf(pugi::xml_node cell)
{
    // A missing span counts as one column. Zero or negative spans are raised to 1 and huge ones
    // are cut to kLargestSpan, so each cell advances the column by 1 to 64.
    return std::clamp(intValue(cell.child("w:tcPr").child("w:gridSpan"), "w:val", 1), 1, kLargestSpan);
}

// A width given as "w:w" and "w:type": twips, fiftieths of a percent (or
// "50%") of the whole, or nothing for automatic.
std::optional<int> statedWidth(pugi::xml_node width, int whole)
{
    // Without a "w:w" attribute the width is automatic.
    if (!width || !width.attribute("w:w"))
        return std::nullopt;
    const std::string_view type = width.attribute("w:type").value();
    const std::string_view value = width.attribute("w:w").value();
    // For example, "2500" gives 2500 / 50 = 50 percent and "50%" gives 50, so a whole of 9000
    // yields 4500. A value the parser rejects gives 0 and counts as no width. `!(percent > 0)`
    // also rejects NaN, and percentages above 100 are cut to the whole.
    if (type == "pct") {
        const double percent =
            !value.empty() && value.back() == '%'
                ? QByteArray(value.data(), static_cast<qsizetype>(value.size() - 1)).toDouble()
                : width.attribute("w:w").as_double() / 50.0;
        // A whole of zero makes every percentage automatic; cellInfo relies on this when it reads
        // the table's own width.
        if (whole <= 0 || !(percent > 0))
            return std::nullopt;
        return static_cast<int>(whole * std::min(percent, 100.0) / 100.0);
    }
    // A missing type is read as twips. Any other type, such as "auto", gives nothing.
    if (type.empty() || type == "dxa") {
        const int twips = intValue(width, "w:w");
        return twips > 0 ? std::optional(twips) : std::nullopt;
    }
    return std::nullopt;
}

// Handles are checked against the document before they are used, so that a
// cell or table removed since is never touched.
pugi::xml_node findElement(pugi::xml_node body, pugi::xml_node_struct *wanted, std::string_view name)
{
    // Walks the whole body for each lookup, so the cost grows with the document. A null handle, a
    // node that is gone, or a node whose name differs all give a null node.
    pugi::xml_node found;
    if (!wanted)
        return found;
    word::forEachElement(body, [&](pugi::xml_node n) {
        if (!found && n.internal_object() == wanted && name == n.name())
            found = n;
    });
    return found;
}

} // namespace

// Returns each cell, nested cells included and outer before inner, whose first atom starts inside
// [start, end). A cell whose text began before the range is marked seen by that earlier atom and
// so is not reported when later atoms fall in the range.
std::vector<TableCell> WordDocument::cells(TextRange range) const
{
    std::vector<TableCell> out;
    std::set<pugi::xml_node_struct *> seen;
    for (const TextAtom &a : m->atoms()) {
        std::vector<pugi::xml_node> chain;
        // Collects the enclosing cells from innermost to outermost; the reverse walk below lists
        // outer cells first.
        for (pugi::xml_node n = a.paragraph.parent(); n; n = n.parent())
            if (is(n, "w:tc"))
                chain.push_back(n);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // The cell is recorded as seen even when its atom lies before the range; this is what
            // keeps cells that started earlier out of the result.
            if (!seen.insert(it->internal_object()).second)
                continue;
            if (a.start >= range.start && a.start < range.end) {
                TableCell cell;
                cell.m_node = it->internal_object();
                out.push_back(cell);
            }
        }
        // Stops at the first atom at or past the end, since atoms are walked in text order.
        if (a.start >= range.end)
            break;
    }
    return out;
}

// Returns nothing when the handle no longer names a cell in the document or the cell has no text
// span.
std::optional<CellInfo> WordDocument::cellInfo(const TableCell &cell) const
{
    pugi::xml_node tc = findElement(m->body(), cell.m_node, "w:tc");
    const auto span = tc ? m->spanOf(tc) : std::nullopt;
    if (!span)
        return std::nullopt;
    CellInfo info;
    // The range stops one character short of the span's end.
    info.range = {span->start, span->end - 1};
    info.text = m->text().mid(info.range.start, info.range.length());

    pugi::xml_node row = ancestorNamed(tc, "w:tr");
    pugi::xml_node table = ancestorNamed(row, "w:tbl");
    for (pugi::xml_node r = row.previous_sibling("w:tr"); r; r = r.previous_sibling("w:tr"))
        ++info.row;
    // The column starts after the row's skipped grid columns, then adds each earlier cell's span.
    // For example, gridBefore 1 and an earlier cell of span 2 give column 3.
    long long column =
        std::clamp(intValue(row.child("w:trPr").child("w:gridBefore"), "w:val"), 0, kLargestSpan);
    for (pugi::xml_node c = tc.previous_sibling("w:tc"); c; c = c.previous_sibling("w:tc"))
        column += gridSpanOf(c);
    info.column = static_cast<int>(std::min<long long>(column, kLargestTwips));

    const std::vector<int> grid = gridOf(table);
    const int fromGrid = sumOfGrid(grid, info.column, gridSpanOf(tc));
    // Table widths given as a percentage are passed a whole of 0, so they come out automatic.
    // Automatic widths fall back to the sum of the whole grid.
    int tableWidth = statedWidth(table.child("w:tblPr").child("w:tblW"), 0).value_or(0);
    if (tableWidth == 0)
        tableWidth = sumOfGrid(grid, 0, static_cast<int>(grid.size()));
    // The cell's own width wins: twips, or a percentage of the table width. Otherwise it is the
    // sum of the grid columns it spans; for example, grid {2000, 3000, 4000}, column 1 and span 2
    // give 7000.
    info.widthTwips = statedWidth(tc.child("w:tcPr").child("w:tcW"), tableWidth).value_or(fromGrid);
    // A row without a stated height reports 0.
    info.heightTwips = std::max(0, intValue(row.child("w:trPr").child("w:trHeight"), "w:val"));
    return info;
}

RangeResult WordDocument::setCellText(const TableCell &cell, const QString &text)
{
    pugi::xml_node tc = findElement(m->body(), cell.m_node, "w:tc");
    if (!tc)
        return RangeResult::failure(
            tr("%1: the table cell is no longer in the document").arg(m->name).toStdString());
    // The text keeps the formatting of the cell's first text.
    pugi::xml_document keep;
    // Copies only the first run properties found beside a w:t. The copy lives in its own document
    // because the run holding the original is removed below.
    word::forEachElement(tc, [&](pugi::xml_node n) {
        if (!keep.first_child() && is(n, "w:t") && n.parent().child("w:rPr"))
            keep.append_copy(n.parent().child("w:rPr"));
    });
    pugi::xml_node paragraph = tc.child("w:p");
    if (!paragraph)
        paragraph = tc.append_child("w:p");
    // Everything but the first paragraph and the cell properties goes, nested tables and further
    // paragraphs included.
    for (pugi::xml_node c = tc.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (c != paragraph && !is(c, "w:tcPr"))
            tc.remove_child(c);
        c = next;
    }
    // Only the paragraph properties survive, so the paragraph's style stays while all its runs go.
    for (pugi::xml_node c = paragraph.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (!is(c, "w:pPr"))
            paragraph.remove_child(c);
        c = next;
    }
    pugi::xml_node run = paragraph.append_child("w:r");
    if (keep.first_child())
        run.append_copy(keep.first_child());
    word::appendTextContent(run, text);
    // Atom positions are stale after the edit and must be rebuilt before the paragraph's span is
    // read.
    m->invalidate();
    const auto span = m->spanOf(paragraph);
    return TextRange{span->start, span->end - 1};
}

core::Result<WordTable> WordDocument::insertTable(TextRange range, int rows, int columns)
{
    using R = core::Result<WordTable>;
    // Allows 1 to 32767 rows and 1 to 63 columns.
    if (rows < 1 || columns < 1 || rows > 32767 || columns > 63)
        return R::failure(tr("%1: a table of %2 rows and %3 columns cannot be made")
                              .arg(m->name)
                              .arg(rows)
                              .arg(columns)
                              .toStdString());
    // The range is deleted first, and the table goes where its start then falls; the position is
    // checked only after the removal.
    if (const core::Status removed = m->removeRange(range); !removed)
        return R::failure(removed.error());
    const qsizetype position = range.start;
    if (const core::Status valid = m->checkRange({position, position}); !valid)
        return R::failure(valid.error());
    // Splitting makes an atom begin exactly at the position, so the paragraph can be divided
    // there.
    m->splitAt(position);
    const TextAtom *at = m->atomAt(position);
    pugi::xml_node paragraph = at->paragraph;
    // `anchor` is the paragraph's top-level child holding the atom. At a mark it stays null, so in
    // the loop below every child of the paragraph counts as text before the position.
    pugi::xml_node anchor = at->mark ? pugi::xml_node() : word::topIn(paragraph, at->node);

    // As wide as the text: the cell it stands in, or the page inside its margins.
    int width = kDefaultTextWidthTwips;
    // Inside a cell the table takes that cell's width less a default margin on each side. For
    // example, 3000 gives 3000 - 216 = 2784. Cells no wider than four margins (432) keep the
    // default.
    if (pugi::xml_node outer = ancestorNamed(paragraph, "w:tc")) {
        TableCell outerCell;
        outerCell.m_node = outer.internal_object();
        if (const auto info = cellInfo(outerCell); info && info->widthTwips > 4 * kDefaultCellMarginTwips)
            width = info->widthTwips - 2 * kDefaultCellMarginTwips;
    } else if (pugi::xml_node section = m->body().child("w:sectPr")) {
        // For example, a page of 11906 with margins of 1440 each gives 9026, the same as the
        // default. Missing or non-positive results keep the default.
        const int page = intValue(section.child("w:pgSz"), "w:w");
        const int text = page - intValue(section.child("w:pgMar"), "w:left") -
                         intValue(section.child("w:pgMar"), "w:right");
        if (page > 0 && text > 0)
            width = text;
    }
    // The width is divided evenly with integer division. For example, 9026 over 4 columns gives
    // 2256 each, so the table is stated as 9024 twips wide.
    const int columnWidth = std::max(1, width / columns);

    pugi::xml_node container = paragraph.parent();
    // The table goes before the paragraph, and that paragraph stays below the table holding the
    // text from the position on.
    pugi::xml_node table = container.insert_child_before("w:tbl", paragraph);
    pugi::xml_node tblPr = table.append_child("w:tblPr");
    pugi::xml_node tblW = tblPr.append_child("w:tblW");
    tblW.append_attribute("w:w") = columnWidth * columns;
    tblW.append_attribute("w:type") = "dxa";
    pugi::xml_node borders = tblPr.append_child("w:tblBorders");
    for (const char *side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        pugi::xml_node b = borders.append_child(side);
        b.append_attribute("w:val") = "single";
        b.append_attribute("w:sz") = 4;
        b.append_attribute("w:space") = 0;
        b.append_attribute("w:color") = "auto";
    }
    pugi::xml_node grid = table.append_child("w:tblGrid");
    for (int c = 0; c < columns; ++c)
        grid.append_child("w:gridCol").append_attribute("w:w") = columnWidth;
    for (int r = 0; r < rows; ++r) {
        pugi::xml_node rowNode = table.append_child("w:tr");
        for (int c = 0; c < columns; ++c) {
            pugi::xml_node tc = rowNode.append_child("w:tc");
            pugi::xml_node tcW = tc.append_child("w:tcPr").append_child("w:tcW");
            tcW.append_attribute("w:w") = columnWidth;
            tcW.append_attribute("w:type") = "dxa";
            // Each new cell gets an empty paragraph, because a cell in WordprocessingML must
            // contain one.
            tc.append_child("w:p");
        }
    }

    // What stood before the position stays a paragraph above the table.
    std::vector<pugi::xml_node> head;
    // Collects the paragraph's element children before the anchor; text nodes and the paragraph
    // properties are left out.
    for (pugi::xml_node c = paragraph.first_child(); c && c != anchor; c = c.next_sibling())
        if (c.type() == pugi::node_element && !is(c, "w:pPr"))
            head.push_back(c);
    if (!head.empty()) {
        pugi::xml_node before = container.insert_child_before("w:p", table);
        if (pugi::xml_node pPr = paragraph.child("w:pPr"))
            before.append_copy(pPr).remove_child("w:sectPr");
        word::moveToFront(before, head);
    }
    m->invalidate();
    WordTable inserted;
    inserted.m_node = table.internal_object();
    return inserted;
}

// The row and column count w:tr and w:tc elements, not grid columns. With spans or gridBefore this
// differs from the column that cellInfo reports.
TableCell WordDocument::cell(const WordTable &table, int row, int column) const
{
    TableCell cell;
    pugi::xml_node tbl = findElement(m->body(), table.m_node, "w:tbl");
    // A removed table, a negative index or a position past the last row or cell all give a cell
    // with a null handle.
    if (!tbl || row < 0 || column < 0)
        return cell;
    pugi::xml_node rowNode = tbl.child("w:tr");
    for (int r = 0; rowNode && r < row; ++r)
        rowNode = rowNode.next_sibling("w:tr");
    pugi::xml_node tc = rowNode.child("w:tc");
    for (int c = 0; tc && c < column; ++c)
        tc = tc.next_sibling("w:tc");
    cell.m_node = tc.internal_object();
    return cell;
}

} // namespace tv::report

// Arbitrary bytes as a word-processor document: a package is either refused
// with a reason or opens; bytes that begin with "<" are the main part of a
// package made around them, so that mutations reach the document model
// rather than a zip checksum; every match of a search is the searched text; the
// edits a report makes work on whatever structure the document has, and what
// is saved opens again.

#include "thermavist/report/docxpackage.h"
#include "thermavist/report/worddocument.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

using tv::report::TextRange;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString name = QStringLiteral("fuzz.docx");
    // Small limits keep a zip bomb from using the fuzzer's memory.
    const tv::report::DocxLimits limits{16u << 20, 256};
    auto package =
        size > 0 && data[0] == '<'
            ? tv::report::DocxPackage::fromParts(
                  {{"[Content_Types].xml",
                    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
                   {"word/document.xml", std::string(reinterpret_cast<const char *>(data), size)}},
                  name)
            : tv::report::DocxPackage::read(std::span<const std::uint8_t>(data, size), name, limits);
    if (!package.ok()) {
        require(!package.error().empty());
        return 0;
    }
    auto opened = tv::report::WordDocument::fromPackage(std::move(package).value(), name);
    if (!opened.ok()) {
        require(!opened.error().empty());
        return 0;
    }
    tv::report::WordDocument &document = opened.value();

    const QString text = document.text();
    const QString tag = QStringLiteral("<#");
    qsizetype from = 0;
    for (int i = 0; i < 32; ++i) {
        const auto found = document.find(tag, from);
        if (!found)
            break;
        require(text.mid(found->start, found->length()) == tag);
        from = found->end;
    }
    for (const tv::report::TableCell &cell : document.cells({0, document.length()}))
        if (const auto info = document.cellInfo(cell))
            require(info->range.start >= 0 && info->range.end <= document.length());

    // The engine's edits, wherever the first tags happen to be.
    if (const auto start = document.find(tag)) {
        const auto end = document.find(QStringLiteral("#>"), start->end);
        const TextRange range{start->start, end ? end->end : start->end};
        if (const auto block = document.copy(range); block.ok()) {
            (void)document.paste(range.end, block.value());
            (void)document.remove(range);
        }
        (void)document.addVariable(QStringLiteral("Image1:FileName"), QStringLiteral("a.iri"));
        if (const auto again = document.find(tag))
            (void)document.insertVariableField(*again, QStringLiteral("Image1:FileName"));
        if (const auto again = document.find(tag))
            (void)document.insertPageBreak(*again);
        if (const auto again = document.find(tag))
            if (const auto table = document.insertTable(*again, 2, 2); table.ok())
                (void)document.setCellText(document.cell(table.value(), 1, 1), QStringLiteral("v"));
    }
    for (const tv::report::TableCell &cell : document.cells({0, document.length()}))
        (void)document.setCellText(cell, QStringLiteral(" "));
    document.updateFields();

    const auto bytes = document.package().serialize();
    require(bytes.ok());
    auto reread = tv::report::DocxPackage::read(bytes.value(), name);
    require(reread.ok());
    require(tv::report::WordDocument::fromPackage(std::move(reread).value(), name).ok());
    return 0;
}

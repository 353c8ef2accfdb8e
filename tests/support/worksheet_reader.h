#pragma once

// Reads the cells of the first worksheet of an .xlsx file back, so that tests
// check what a spreadsheet program would show rather than how it was written.

#include <QFile>
#include <QString>

#include <pugixml.hpp>
#include <zip.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tv::test {

// Cells by (row, column), both counted from 1 as a spreadsheet shows them;
// numbers as their text, strings (inline or shared) as their text.
using Cells = std::map<std::pair<int, int>, std::string>;

inline std::optional<std::string> zipEntry(zip_t *archive, const char *name)
{
    zip_file_t *file = zip_fopen(archive, name, 0);
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    zip_fclose(file);
    return text;
}

// "B3" → (3, 2).
inline std::pair<int, int> cellPosition(const std::string &reference)
{
    int column = 0, row = 0;
    std::size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i)
        column = column * 26 + (reference[i] - 'A' + 1);
    for (; i < reference.size(); ++i)
        row = row * 10 + (reference[i] - '0');
    return {row, column};
}

inline std::optional<Cells> readWorksheet(const QString &path)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return std::nullopt;
    const auto sheetXml = zipEntry(archive, "xl/worksheets/sheet1.xml");
    const auto sharedXml = zipEntry(archive, "xl/sharedStrings.xml");
    zip_close(archive);
    if (!sheetXml)
        return std::nullopt;

    std::vector<std::string> shared;
    pugi::xml_document strings;
    if (sharedXml && strings.load_string(sharedXml->c_str()))
        for (const pugi::xml_node si : strings.child("sst").children("si"))
            shared.push_back(si.child("t").text().get());

    pugi::xml_document sheet;
    if (!sheet.load_string(sheetXml->c_str()))
        return std::nullopt;
    Cells cells;
    for (const pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row"))
        for (const pugi::xml_node c : row.children("c")) {
            const std::string type = c.attribute("t").value();
            std::string text;
            if (type == "inlineStr")
                text = c.child("is").child("t").text().get();
            else if (type == "s")
                text = shared.at(static_cast<std::size_t>(c.child("v").text().as_int()));
            else
                text = c.child("v").text().get();
            cells[cellPosition(c.attribute("r").value())] = text;
        }
    return cells;
}

} // namespace tv::test

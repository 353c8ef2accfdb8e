#pragma once

// Small word-processor documents written part by part, and ways to look into
// what the document model saved: the tests read the XML a word processor
// would read rather than trusting the model's own view of it.

#include "thermavist/report/docxpackage.h"
#include "thermavist/report/worddocument.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

namespace tv::test {

using Parts = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char *kMainType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr const char *kTemplateType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";

// The parts of a document whose body holds `body` (an A4 page with margins of
// an inch follows it).
inline Parts docxParts(const std::string &body, const char *mainType = kMainType)
{
    return {
        {"[Content_Types].xml",
         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                     "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                     "<Default Extension=\"rels\" "
                     "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                     "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                     "<Override PartName=\"/word/document.xml\" ContentType=\"") +
             mainType + "\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>" +
             body +
             "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
             "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"708\" "
             "w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>"},
    };
}

inline std::string paragraph(const std::string &text)
{
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

inline report::WordDocument makeDocument(const std::string &body)
{
    auto package = report::DocxPackage::fromParts(docxParts(body));
    EXPECT_TRUE(package.ok()) << package.error();
    auto document =
        report::WordDocument::fromPackage(std::move(package).value(), QStringLiteral("test.docx"));
    EXPECT_TRUE(document.ok()) << document.error();
    return std::move(document).value();
}

// A picture of one colour in a format Qt writes ("PNG", "JPEG", "BMP"), at 96 dpi.
inline QByteArray pictureBytes(int width, int height, const char *format, QColor colour = Qt::red)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A part of a package, parsed.
inline bool parsePart(const report::DocxPackage &package, const std::string &name, pugi::xml_document &xml)
{
    const std::string *bytes = package.part(name);
    return bytes && xml.load_string(bytes->c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
}

// Every element of a name below a node, in document order.
inline std::vector<pugi::xml_node> elementsNamed(pugi::xml_node root, const char *name)
{
    std::vector<pugi::xml_node> found;
    for (const pugi::xpath_node &n : root.select_nodes((std::string("//") + name).c_str()))
        found.push_back(n.node());
    return found;
}

// The relationship's target part from word/document.xml, or empty.
inline std::string imageTarget(const report::DocxPackage &package, const std::string &id)
{
    pugi::xml_document rels;
    if (!parsePart(package, "word/_rels/document.xml.rels", rels))
        return {};
    for (const pugi::xml_node r : rels.child("Relationships").children("Relationship"))
        if (id == r.attribute("Id").value())
            return std::string("word/") + r.attribute("Target").value();
    return {};
}

} // namespace tv::test

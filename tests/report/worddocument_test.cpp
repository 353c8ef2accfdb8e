// The word-processor document model: finding and replacing tags, copying the
// page block with its pictures, variables and their fields, cells, pictures,
// voice notes and properties, each checked in the XML that is saved.

#include "docx_fixture.h"

#include "thermavist/report/worddocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

using tv::report::DocumentProperty;
using tv::report::PictureSize;
using tv::report::TextRange;
using tv::report::WordDocument;
using tv::test::elementsNamed;
using tv::test::makeDocument;
using tv::test::paragraph;
using tv::test::parsePart;

// Saves the document's package to bytes, reads them back as a package named saved.docx and builds
// a new WordDocument from it, so tests check what a saved file holds rather than the in-memory
// model. The non-fatal EXPECT macros are used because gtest's ASSERT macros only work in functions
// returning void; each failure message carries the error text.
WordDocument reopen(WordDocument &document)
{
    const auto bytes = document.package().serialize();
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    auto package = tv::report::DocxPackage::read(bytes.value(), QStringLiteral("saved.docx"));
    EXPECT_TRUE(package.ok()) << package.error();
    auto again = WordDocument::fromPackage(std::move(package).value(), QStringLiteral("saved.docx"));
    EXPECT_TRUE(again.ok()) << again.error();
    return std::move(again).value();
}

// Joins the text of every w:t child of a run in document order, so a run whose text is split over
// several w:t elements reads as one string. A run with no w:t, such as a drawing run, gives an
// empty string.
QString textOf(pugi::xml_node run)
{
    QString text;
    for (const pugi::xml_node t : run.children("w:t"))
        text += QString::fromUtf8(t.text().get());
    return text;
}

TEST(WordDocument, FindsATagSplitOverDifferentlyFormattedRunsAndReplacesItInTheFirstRunsFormatting)
{
    WordDocument document = makeDocument(
        "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Name: &lt;#IR_Fi</w:t></w:r>"
        "<w:r><w:rPr><w:i/></w:rPr><w:t>leName#</w:t></w:r>"
        "<w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\">&gt; end</w:t></w:r></w:p>" +
        paragraph("second &lt;#IR_FileName#&gt;"));
    // text() ends every paragraph with a \r, the last one included, and document offsets count
    // these marks.
    EXPECT_EQ(document.text(), QStringLiteral("Name: <#IR_FileName#> end\rsecond <#IR_FileName#>\r"));

    // The tag starts after "Name: " (6 characters) and is 15 characters long, so its range is 6 to
    // 21 even though its characters lie in three runs.
    const auto first = document.find(QStringLiteral("<#IR_FileName#>"));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (TextRange{6, 21}));
    // Searching from the first match's end skips it. The first paragraph is 25 characters plus its
    // mark, 26, and "second " adds 7, giving 33.
    const auto second = document.find(QStringLiteral("<#IR_FileName#>"), first->end);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->start, 33);
    // A search starting one past the last match finds nothing, so a match must begin at or after
    // the start position.
    EXPECT_FALSE(document.find(QStringLiteral("<#IR_FileName#>"), second->start + 1));

    // replace returns the range of the new text: 6 plus the 7 characters of "a b.iri" gives 13.
    const auto replaced = document.replace(*first, QStringLiteral("a b.iri"));
    ASSERT_TRUE(replaced.ok()) << replaced.error();
    EXPECT_EQ(replaced.value(), (TextRange{6, 13}));
    EXPECT_EQ(document.text(), QStringLiteral("Name: a b.iri end\rsecond <#IR_FileName#>\r"));
    // Positions before the edit stay; the next tag moved by the difference.
    EXPECT_EQ(document.find(QStringLiteral("Name")), (TextRange{0, 4}));
    // The replaced tag shrank from 15 characters to 7, so the second tag moves from 33 to 25.
    EXPECT_EQ(document.find(QStringLiteral("<#IR_FileName#>"))->start, 33 - 8);

    pugi::xml_document xml;
    ASSERT_TRUE(parsePart(document.package(), "word/document.xml", xml));
    // In the saved XML the first paragraph now has exactly three runs: the text before the tag,
    // the replacement and the text after it.
    const auto runs = elementsNamed(xml, "w:body/w:p[1]/w:r");
    std::vector<QString> texts;
    for (const pugi::xml_node r : runs)
        texts.push_back(textOf(r));
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("Name: "), QStringLiteral("a b.iri"),
                                           QStringLiteral(" end")}));
    // The replacement takes the bold formatting of the run where the tag began, not the italic of
    // the run in the middle.
    EXPECT_TRUE(runs[1].child("w:rPr").child("w:b"));
    EXPECT_FALSE(runs[1].child("w:rPr").child("w:i"));
    // The remainder " end" stays in the third run with its underline.
    EXPECT_TRUE(runs[2].child("w:rPr").child("w:u"));
}

// The page block of a template: a tag paragraph, a picture, a table and the
// end tag; copied, pasted after itself and the original removed, as the
// report engine does for every image.
TEST(WordDocument, CopiesAndPastesABlockWithItsPictureUnderARelationshipOfItsOwn)
{
    WordDocument document = makeDocument(
        paragraph("Before") + paragraph("&lt;#PageStart#&gt; title") + paragraph("&lt;#IR_Picture#&gt;") +
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr>"
        "<w:tc><w:p><w:r><w:t>A</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>B</w:t></w:r></w:p></w:tc>"
        "</w:tr></w:tbl>" +
        paragraph("last &lt;#PageEnd#&gt; after") + paragraph("After"));
    // The picture goes in before the block is copied, so the copied block holds a drawing together
    // with its image relationship.
    const auto tag = document.find(QStringLiteral("<#IR_Picture#>"));
    ASSERT_TRUE(tag);
    ASSERT_TRUE(
        document.insertPicture(*tag, tv::test::pictureBytes(96, 48, "PNG"), QStringLiteral("ir.bmp")).ok());

    // The block runs from the start of the PageStart tag to the end of the PageEnd tag, beginning
    // and ending inside paragraphs and covering the whole table between them.
    const qsizetype start = document.find(QStringLiteral("<#PageStart#>"))->start;
    const qsizetype end = document.find(QStringLiteral("<#PageEnd#>"))->end;
    const QString before = document.text();
    const QString blockText = before.mid(start, end - start);
    // The copied block's length equals the length of the range it came from.
    const auto block = document.copy({start, end});
    ASSERT_TRUE(block.ok()) << block.error();
    EXPECT_EQ(block->length(), end - start);

    // Pasting at the block's own end puts the copy directly after the original, and paste returns
    // the range the copy now occupies.
    const auto pasted = document.paste(end, block.value());
    ASSERT_TRUE(pasted.ok()) << pasted.error();
    EXPECT_EQ(pasted.value(), (TextRange{end, end + blockText.size()}));
    EXPECT_EQ(document.text(), before.left(end) + blockText + before.mid(end));
    // The original range is still start to end because the copy went in after it, so removing that
    // range leaves only the copy.
    ASSERT_TRUE(document.remove({start, end}).ok());
    EXPECT_EQ(document.text(), before.left(start) + blockText + before.mid(end));

    // Saved and read back: one table, one picture, each drawing with a
    // relationship of its own that leads to the stored picture.
    WordDocument again = reopen(document);
    EXPECT_EQ(again.text(), document.text());
    pugi::xml_document xml;
    ASSERT_TRUE(parsePart(again.package(), "word/document.xml", xml));
    // After the removal the saved document holds one table and one drawing.
    EXPECT_EQ(elementsNamed(xml, "w:tbl").size(), 1u);
    const auto blips = elementsNamed(xml, "a:blip");
    ASSERT_EQ(blips.size(), 1u);

    // Pasting again beside the first copy: two drawings, two relationships.
    ASSERT_TRUE(again.paste(again.find(QStringLiteral("After"))->start, block.value()).ok());
    ASSERT_TRUE(parsePart(again.package(), "word/document.xml", xml));
    const auto twoBlips = elementsNamed(xml, "a:blip");
    ASSERT_EQ(twoBlips.size(), 2u);
    const std::string a = twoBlips[0].attribute("r:embed").value();
    const std::string b = twoBlips[1].attribute("r:embed").value();
    // Each drawing gets its own r:embed relationship id, even though both came from the same
    // block.
    EXPECT_NE(a, b);
    for (const std::string &id : {a, b}) {
        const std::string target = tv::test::imageTarget(again.package(), id);
        // Both relationships lead to one stored part. The name given was ir.bmp but the bytes are
        // PNG, and the part takes the .png extension.
        EXPECT_EQ(target, "word/media/image1.png");
        EXPECT_TRUE(again.package().contains(target));
    }
    std::set<std::string> drawingIds;
    for (const pugi::xml_node docPr : elementsNamed(xml, "wp:docPr"))
        drawingIds.insert(docPr.attribute("id").value());
    // The set removes duplicates, so a size of two shows the two wp:docPr ids differ.
    EXPECT_EQ(drawingIds.size(), 2u);
    EXPECT_EQ(elementsNamed(xml, "w:tbl").size(), 2u);
}

TEST(WordDocument, DocumentVariablesAreCreatedOnceInTheirPlaceAndUpdated)
{
    // A settings part with zoom, compat and rsids, plus a relationship from the document to it,
    // lets the test check where new settings elements are placed among existing ones.
    auto parts = tv::test::docxParts(paragraph("x"));
    parts.push_back({"word/settings.xml",
                     "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                     "<w:zoom w:percent=\"100\"/><w:compat/><w:rsids/></w:settings>"});
    parts.push_back({"word/_rels/document.xml.rels",
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/settings\" Target=\"settings.xml\"/></Relationships>"});
    auto package = tv::report::DocxPackage::fromParts(parts);
    ASSERT_TRUE(package.ok()) << package.error();
    auto opened = WordDocument::fromPackage(std::move(package).value(), QStringLiteral("vars.docx"));
    ASSERT_TRUE(opened.ok()) << opened.error();
    WordDocument &document = opened.value();

    EXPECT_FALSE(document.hasVariable(QStringLiteral("Image1:FileName")));
    EXPECT_TRUE(document.addVariable(QStringLiteral("Image1:FileName"), QStringLiteral("first.iri")));
    // Adding an existing variable returns false and keeps the old value, as the next check shows.
    EXPECT_FALSE(document.addVariable(QStringLiteral("Image1:FileName"), QStringLiteral("second.iri")));
    EXPECT_EQ(document.variable(QStringLiteral("Image1:FileName")), QStringLiteral("first.iri"));
    EXPECT_TRUE(document.addVariable(QStringLiteral("Image2:FileName"), QStringLiteral("Wärme.iri")));
    // setVariable overwrites a value that addVariable would refuse to replace.
    document.setVariable(QStringLiteral("Image1:FileName"), QStringLiteral("third.iri"));
    // updateFields is what writes w:updateFields with the value true into the settings part, as
    // checked below.
    document.updateFields();

    WordDocument again = reopen(document);
    // After a save the variables hold the overwritten first value and the non-ASCII second one, in
    // the order given here.
    EXPECT_EQ(again.variables(), (std::vector<std::pair<QString, QString>>{
                                     {QStringLiteral("Image1:FileName"), QStringLiteral("third.iri")},
                                     {QStringLiteral("Image2:FileName"), QStringLiteral("Wärme.iri")}}));
    pugi::xml_document xml;
    ASSERT_TRUE(parsePart(again.package(), "word/settings.xml", xml));
    std::vector<std::string> order;
    for (const pugi::xml_node c : xml.child("w:settings").children())
        order.emplace_back(c.name());
    // New elements are placed among the existing ones rather than appended: updateFields after
    // zoom, and docVars after compat but before rsids.
    EXPECT_EQ(order,
              (std::vector<std::string>{"w:zoom", "w:updateFields", "w:compat", "w:docVars", "w:rsids"}));
    EXPECT_STREQ(xml.child("w:settings").child("w:updateFields").attribute("w:val").value(), "true");
}

TEST(WordDocument, VariableFieldHasTheExactCodeAndShowsTheValueBeforeAndAfterAnUpdate)
{
    WordDocument document = makeDocument("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Max: "
                                         "&lt;#IR_maxTemp#&gt;!</w:t></w:r></w:p>");
    // The variable exists before the field that refers to it is inserted.
    EXPECT_TRUE(document.addVariable(QStringLiteral("Image1:MaxTemp"), QStringLiteral("36.6°C")));
    const auto field = document.insertVariableField(*document.find(QStringLiteral("<#IR_maxTemp#>")),
                                                    QStringLiteral("Image1:MaxTemp"));
    ASSERT_TRUE(field.ok()) << field.error();
    // The field stands where the tag was: "Max: " is 5 characters and the displayed value "36.6°C"
    // is 6 (the degree sign is one QChar), giving 5 to 11.
    EXPECT_EQ(field.value(), (TextRange{5, 11}));
    // The field's result text shows the variable's value, and the "!" after the tag stays.
    EXPECT_EQ(document.text(), QStringLiteral("Max: 36.6°C!\r"));

    pugi::xml_document xml;
    ASSERT_TRUE(parsePart(document.package(), "word/document.xml", xml));
    const auto codes = elementsNamed(xml, "w:instrText");
    ASSERT_EQ(codes.size(), 1u);
    // The field code must match exactly, including two spaces after DOCVARIABLE and one after the
    // name.
    EXPECT_STREQ(codes[0].text().get(), "DOCVARIABLE  Image1:MaxTemp ");
    std::vector<std::string> marks;
    for (const pugi::xml_node c : elementsNamed(xml, "w:fldChar"))
        marks.emplace_back(c.attribute("w:fldCharType").value());
    // The field is a complex field: a begin mark, the code, a separate mark, the result, then an
    // end mark, in that order.
    EXPECT_EQ(marks, (std::vector<std::string>{"begin", "separate", "end"}));
    // Every run of the field keeps the tag's formatting.
    for (const pugi::xml_node run : elementsNamed(xml, "w:r"))
        EXPECT_TRUE(run.child("w:rPr").child("w:b"));

    document.setVariable(QStringLiteral("Image1:MaxTemp"), QStringLiteral("37.5°C"));
    document.updateFields();
    // Only after setVariable and updateFields does the saved field result show the new value.
    EXPECT_EQ(reopen(document).text(), QStringLiteral("Max: 37.5°C!\r"));
}

TEST(WordDocument, CellsHaveTheirSizesAndTakeTextAndPictures)
{
    // The table is 6000 twips wide with grid columns of 2000, 1500 and 2500. The first row is 1800
    // high. Its second cell spans two grid columns and has no width of its own. The second row's
    // single cell is 2500 in pct units, fiftieths of a percent.
    WordDocument document = makeDocument(
        paragraph("head") +
        "<w:tbl><w:tblPr><w:tblW w:w=\"6000\" w:type=\"dxa\"/></w:tblPr>"
        "<w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"1500\"/><w:gridCol w:w=\"2500\"/></w:tblGrid>"
        "<w:tr><w:trPr><w:trHeight w:val=\"1800\"/></w:trPr>"
        "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>"
        "<w:p><w:r><w:rPr><w:color w:val=\"FF0000\"/></w:rPr><w:t>&lt;#IR_Picture#&gt;</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>more</w:t></w:r></w:p></w:tc>"
        "<w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr><w:p><w:r><w:t>wide</w:t></w:r></w:p></w:tc></w:tr>"
        "<w:tr><w:tc><w:tcPr><w:tcW w:w=\"2500\" w:type=\"pct\"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>" +
        paragraph("tail"));
    // Over the whole document the three cells come back in document order, row by row.
    const auto cells = document.cells({0, document.length()});
    ASSERT_EQ(cells.size(), 3u);
    const auto first = document.cellInfo(cells[0]);
    const auto second = document.cellInfo(cells[1]);
    const auto third = document.cellInfo(cells[2]);
    ASSERT_TRUE(first && second && third);
    // A cell's text joins its paragraphs with \r but leaves out the cell's last mark.
    EXPECT_EQ(first->text, QStringLiteral("<#IR_Picture#>\rmore"));
    // "head\r" is 5 characters, the tag 14, its mark 1 and "more" 4, so the range is 5 to 24.
    EXPECT_EQ(first->range, (TextRange{5, 24}));
    EXPECT_EQ(first->widthTwips, 2000);
    EXPECT_EQ(first->heightTwips, 1800);
    EXPECT_EQ(second->column, 1);
    // With no width of its own, a spanning cell is as wide as its grid columns together.
    EXPECT_EQ(second->widthTwips, 1500 + 2500); // from its two grid columns
    EXPECT_EQ(third->row, 1);
    // 2500 fiftieths of a percent is 50 %, and half of the 6000-twip table is 3000.
    EXPECT_EQ(third->widthTwips, 3000); // 50 % of the table
    // A row without trHeight reports a height of 0.
    EXPECT_EQ(third->heightTwips, 0);
    // Only cells that start inside the range.
    EXPECT_EQ(document.cells({first->range.start + 1, document.length()}).size(), 2u);

    // setCellText replaces all of the cell's text, the "more" paragraph included, with one space
    // at 5 to 6.
    const auto blank = document.setCellText(cells[0], QStringLiteral(" "));
    ASSERT_TRUE(blank.ok()) << blank.error();
    EXPECT_EQ(blank.value(), (TextRange{5, 6}));
    // An explicit PictureSize in EMU replaces the picture's natural size.
    const auto picture = document.insertPicture(blank.value(), tv::test::pictureBytes(40, 30, "BMP"),
                                                QStringLiteral("cell.bmp"), PictureSize{1270000, 952500});
    ASSERT_TRUE(picture.ok()) << picture.error();
    // A picture counts as one U+FFFC character. The empty second-row cell still contributes its
    // own paragraph mark.
    EXPECT_EQ(document.text(), QStringLiteral("head\r") + QChar(0xFFFC) + QStringLiteral("\rwide\r\rtail\r"));

    pugi::xml_document xml;
    ASSERT_TRUE(parsePart(document.package(), "word/document.xml", xml));
    const auto firstCellRuns = elementsNamed(xml, "w:tc[1]/w:p/w:r");
    // Only one run remains in the first cell, holding the drawing, and it keeps the red color of
    // the tag's run.
    ASSERT_EQ(firstCellRuns.size(), 1u);
    EXPECT_STREQ(firstCellRuns[0].child("w:rPr").child("w:color").attribute("w:val").value(), "FF0000");
    const pugi::xml_node extent = firstCellRuns[0].child("w:drawing").child("wp:inline").child("wp:extent");
    EXPECT_STREQ(extent.attribute("cx").value(), "1270000");
    EXPECT_STREQ(extent.attribute("cy").value(), "952500");
    // A BMP is stored as PNG.
    EXPECT_TRUE(document.package().contains("word/media/image1.png"));
}

TEST(WordDocument, InsertsATwoColumnTableWhereTheTagWas)
{
    WordDocument document = makeDocument(paragraph("Results: &lt;#AnalysesTable#&gt; done"));
    // The tag is replaced by a table of 3 rows and 2 columns.
    const auto table = document.insertTable(*document.find(QStringLiteral("<#AnalysesTable#>")), 3, 2);
    ASSERT_TRUE(table.ok()) << table.error();
    ASSERT_TRUE(
        document.setCellText(document.cell(table.value(), 0, 0), QStringLiteral("Object Parameter")).ok());
    ASSERT_TRUE(document.setCellText(document.cell(table.value(), 0, 1), QStringLiteral("Value")).ok());
    ASSERT_TRUE(document.setCellText(document.cell(table.value(), 2, 1), QStringLiteral("0.98")).ok());
    // Row 3 does not exist in a 3-row table, so cell() returns a cell that is not valid.
    EXPECT_FALSE(document.cell(table.value(), 3, 0).valid());
    // The table sits between two paragraphs: the text before the tag ends in its own mark, each
    // cell adds one mark, and " done" starts a new paragraph after the table.
    EXPECT_EQ(document.text(), QStringLiteral("Results: \rObject Parameter\rValue\r\r\r\r0.98\r done\r"));

    const auto info = document.cellInfo(document.cell(table.value(), 2, 1));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->row, 2);
    EXPECT_EQ(info->column, 1);
    // The table fills the text width of an A4 page, 11906 twips less two 1440-twip margins, which
    // is 9026, split over 2 columns: 4513.
    EXPECT_EQ(info->widthTwips, (11906 - 2 * 1440) / 2);
    pugi::xml_document xml;
    ASSERT_TRUE(parsePart(document.package(), "word/document.xml", xml));
    EXPECT_EQ(elementsNamed(xml, "w:tbl/w:tr").size(), 3u);
    EXPECT_EQ(elementsNamed(xml, "w:tbl/w:tblGrid/w:gridCol").size(), 2u);
}

TEST(WordDocument, EmbeddedPicturesSurviveASaveWithTheirPartsRelationshipsAndTypes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString jpegPath = folder.filePath(QStringLiteral("photo.jpg"));
    {
        QFile file(jpegPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tv::test::pictureBytes(64, 32, "JPEG", Qt::blue));
    }
    WordDocument document =
        makeDocument(paragraph("A&lt;#IR_Picture#&gt;B") + paragraph("C&lt;#IR_Photo#&gt;D"));
    const auto natural = WordDocument::naturalPictureSize(jpegPath);
    ASSERT_TRUE(natural.ok()) << natural.error();
    // The natural size is 9525 EMU per pixel, which is 914400 EMU per inch at 96 dpi: 64 × 9525
    // and 32 × 9525.
    EXPECT_EQ(natural.value(), (PictureSize{64 * 9525, 32 * 9525}));
    ASSERT_TRUE(document
                    .insertPicture(*document.find(QStringLiteral("<#IR_Picture#>")),
                                   tv::test::pictureBytes(96, 48, "PNG"), QStringLiteral("ir.png"))
                    .ok());
    // This overload takes a file path and reads the picture from disk.
    ASSERT_TRUE(document.insertPicture(*document.find(QStringLiteral("<#IR_Photo#>")), jpegPath).ok());
    const QString saved = folder.filePath(QStringLiteral("report.docx"));
    ASSERT_TRUE(document.save(saved).ok());

    // The document is read back from the saved file, not from memory.
    auto opened = WordDocument::open(saved);
    ASSERT_TRUE(opened.ok()) << opened.error();
    const tv::report::DocxPackage &package = opened.value().package();
    EXPECT_EQ(opened->text(), QStringLiteral("A") + QChar(0xFFFC) + QStringLiteral("B\rC") + QChar(0xFFFC) +
                                  QStringLiteral("D\r"));
    pugi::xml_document xml, types;
    ASSERT_TRUE(parsePart(package, "word/document.xml", xml));
    ASSERT_TRUE(parsePart(package, "[Content_Types].xml", types));
    const auto extents = elementsNamed(xml, "wp:extent");
    ASSERT_EQ(extents.size(), 2u);
    // 96 pixels × 9525 = 914400 and 48 × 9525 = 457200.
    EXPECT_STREQ(extents[0].attribute("cx").value(), "914400"); // 96 pixels at 96 dpi
    EXPECT_STREQ(extents[0].attribute("cy").value(), "457200");
    const auto blips = elementsNamed(xml, "a:blip");
    ASSERT_EQ(blips.size(), 2u);
    // The PNG and the JPEG parts differ only in extension, both being image1.
    EXPECT_EQ(tv::test::imageTarget(package, blips[0].attribute("r:embed").value()), "word/media/image1.png");
    EXPECT_EQ(tv::test::imageTarget(package, blips[1].attribute("r:embed").value()),
              "word/media/image1.jpeg");
    ASSERT_TRUE(package.contains("word/media/image1.jpeg"));
    // The JPEG is stored byte for byte as it was on disk.
    EXPECT_EQ(*package.part("word/media/image1.jpeg"),
              tv::test::pictureBytes(64, 32, "JPEG", Qt::blue).toStdString());
    // The map keys each Default content type by extension, so both picture types must be declared.
    std::map<std::string, std::string> defaults;
    for (const pugi::xml_node d : types.child("Types").children("Default"))
        defaults[d.attribute("Extension").value()] = d.attribute("ContentType").value();
    EXPECT_EQ(defaults["png"], "image/png");
    EXPECT_EQ(defaults["jpeg"], "image/jpeg");
}

TEST(WordDocument, VoiceNoteIsStoredAsAPartWithAVisibleNote)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This is a minimal RIFF/WAVE file: "RIFF", a 4-byte size of what follows, then "WAVE", a
    // 16-byte fmt chunk and an empty data chunk.
    QByteArray wav("RIFF");
    const QByteArray body =
        QByteArray("WAVEfmt ") + QByteArray(16, '\1') + QByteArray("data") + QByteArray(4, '\0');
    const quint32 size = static_cast<quint32>(body.size());
    wav.append(reinterpret_cast<const char *>(&size), 4).append(body);
    const QString wavPath = folder.filePath(QStringLiteral("note-T.wav"));
    const QString notWav = folder.filePath(QStringLiteral("note.txt"));
    // One real WAV file and one text file are written, to check that embedding accepts one and
    // rejects the other.
    for (const auto &[path, bytes] : {std::pair{wavPath, wav}, std::pair{notWav, QByteArray("hello")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    WordDocument document = makeDocument(paragraph("&lt;#VoiceComment#&gt;"));
    const auto tag = *document.find(QStringLiteral("<#VoiceComment#>"));
    // A file that is not WAV data is rejected.
    EXPECT_FALSE(document.embedSound(tag, notWav).ok());
    ASSERT_TRUE(document.embedSound(tag, wavPath).ok());
    // Deleting the source file before saving shows that its bytes were copied into the package
    // when it was embedded.
    ASSERT_TRUE(QFile::remove(wavPath));

    WordDocument again = reopen(document);
    // The tag becomes a visible note naming the sound file.
    EXPECT_EQ(again.text(), QStringLiteral("[Voice note: note-T.wav]\r"));
    ASSERT_EQ(again.soundParts(), std::vector<std::string>{"word/media/voice1.wav"});
    EXPECT_EQ(*again.package().part("word/media/voice1.wav"), wav.toStdString());
    pugi::xml_document types;
    ASSERT_TRUE(parsePart(again.package(), "[Content_Types].xml", types));
    // The wav extension gets a Default content type of audio/wav.
    EXPECT_TRUE(types.select_node("/Types/Default[@Extension='wav'][@ContentType='audio/wav']"));
}

TEST(WordDocument, BuiltInPropertiesRoundTrip)
{
    WordDocument document = makeDocument(paragraph("x"));
    // The values include non-ASCII text and the XML characters < and &, to check they are escaped
    // and read back unchanged.
    const std::vector<std::pair<DocumentProperty, QString>> values = {
        {DocumentProperty::Title, QStringLiteral("Wärmebild Halle 3")},
        {DocumentProperty::Subject, QStringLiteral("Inspection")},
        {DocumentProperty::Author, QStringLiteral("A. Tester")},
        {DocumentProperty::Keywords, QStringLiteral("roof; leak")},
        {DocumentProperty::Comments, QStringLiteral("<none> & more")},
        {DocumentProperty::Company, QStringLiteral("Thermal Ltd")}};
    for (const auto &[property, value] : values)
        document.setProperty(property, value);
    WordDocument again = reopen(document);
    for (const auto &[property, value] : values)
        EXPECT_EQ(again.property(property), value);
    pugi::xml_document core, rels;
    ASSERT_TRUE(parsePart(again.package(), "docProps/core.xml", core));
    // Author is saved as the Dublin Core dc:creator element of the core properties part.
    EXPECT_STREQ(core.child("cp:coreProperties").child("dc:creator").text().get(), "A. Tester");
    ASSERT_TRUE(parsePart(again.package(), "_rels/.rels", rels));
    // Both property parts must be reachable from the package relationships. Company is an extended
    // property, which OOXML keeps in docProps/app.xml.
    EXPECT_TRUE(rels.select_node("//Relationship[@Target='docProps/core.xml']"));
    EXPECT_TRUE(rels.select_node("//Relationship[@Target='docProps/app.xml']"));
}

TEST(WordDocument, PageBreakAndRemovalAcrossParagraphsJoinWhatIsLeft)
{
    WordDocument document =
        makeDocument(paragraph("one &lt;#PageBreak#&gt;") + paragraph("two") +
                     "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>three</w:t></w:r></w:p>");
    // The page break takes the tag's place inside the same paragraph and reads as \f.
    ASSERT_TRUE(document.insertPageBreak(*document.find(QStringLiteral("<#PageBreak#>"))).ok());
    EXPECT_EQ(document.text(), QStringLiteral("one \f\rtwo\rthree\r"));
    ASSERT_TRUE(document.remove({2, 13}).ok()); // "e \f\rtwo\rthr"
    // Removing across two paragraph marks joins "on" from the first paragraph with "e\r" from the
    // third.
    EXPECT_EQ(document.text(), QStringLiteral("onee\r"));
    pugi::xml_document xml;
    ASSERT_TRUE(parsePart(document.package(), "word/document.xml", xml));
    // The surviving paragraph mark is the last one's, with its formatting.
    EXPECT_EQ(elementsNamed(xml, "w:body/w:p").size(), 1u);
    // The centering of the third paragraph survives, so the joined paragraph keeps the last
    // paragraph's properties.
    EXPECT_TRUE(xml.select_node("//w:body/w:p/w:pPr/w:jc[@w:val='center']"));
    // The document is now 5 characters long, so a range ending at 99 fails.
    EXPECT_FALSE(document.remove({3, 99}).ok());
}

} // namespace

// The .docx package: templates become documents, damaged and hostile zips
// are refused, saving never leaves half a file; and the conversion through
// LibreOffice, with a stand-in converter where the real one is missing.

#include "docx_fixture.h"

#include "thermavist/report/docxpackage.h"
#include "thermavist/report/officeconvert.h"
#include "thermavist/report/worddocument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using tv::report::DocxLimits;
using tv::report::DocxPackage;
using tv::report::WordDocument;
using tv::test::docxParts;
using tv::test::paragraph;

// The zip of exactly these parts, written without the checks of a read.
std::vector<std::uint8_t> zipOf(const tv::test::Parts &parts, const std::string &extraName = {},
                                const std::string &extraBytes = {})
{
    // The helper starts from a valid package and empties it. serialize writes whatever parts are
    // set, so tests can build zips that a read would refuse: a missing main part, unsafe names,
    // oversized parts.
    auto package = DocxPackage::fromParts(docxParts(paragraph("x")));
    EXPECT_TRUE(package.ok()) << package.error();
    DocxPackage &zip = package.value();
    // The name list is copied first, because removePart changes partNames while the loop walks it.
    for (const std::string &name : std::vector<std::string>(zip.partNames()))
        zip.removePart(name);
    for (const auto &[name, bytes] : parts)
        zip.setPart(name, bytes);
    // A non-empty extraName adds one more part. This is how bad names and very large parts get
    // into a zip.
    if (!extraName.empty())
        zip.setPart(extraName, extraBytes);
    auto bytes = zip.serialize();
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.value();
}

std::string refusal(const std::vector<std::uint8_t> &bytes, const DocxLimits &limits = {})
{
    // The bytes are read under the name "input.docx" so error texts can be checked for it. If the
    // read succeeds by mistake, the empty result also makes later contains() checks fail.
    const auto package = DocxPackage::read(bytes, QStringLiteral("input.docx"), limits);
    EXPECT_FALSE(package.ok());
    return package.ok() ? std::string() : package.error();
}

bool contains(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

void writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions = {})
{
    QFile file(path);
    // An ASSERT failure here returns only from this helper; the calling test goes on running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Empty permissions leave the file's defaults alone; they are applied after close.
    if (permissions)
        file.setPermissions(permissions);
}

TEST(DocxPackage, TemplateOpensAsANewDocumentAndKeepsEveryPart)
{
    // The main part carries the template content type, so the read marks the package as converted
    // from a template.
    auto parts = docxParts(paragraph("&lt;#PageStart#&gt;"), tv::test::kTemplateType);
    // An extra part that must survive the read and save byte for byte.
    parts.push_back({"word/styles.xml", "<w:styles xmlns:w=\"x\"/>"});
    const auto package = DocxPackage::read(zipOf(parts), QStringLiteral("report.dotx"));
    ASSERT_TRUE(package.ok()) << package.error();
    EXPECT_TRUE(package->convertedFromTemplate());
    EXPECT_EQ(package->mainPart(), "word/document.xml");
    EXPECT_EQ(*package->part("word/styles.xml"), "<w:styles xmlns:w=\"x\"/>");

    auto document = WordDocument::fromPackage(package.value(), QStringLiteral("report.dotx"));
    ASSERT_TRUE(document.ok()) << document.error();
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("report.docx"));
    // Saving the converted template, then reading it back, must give a plain document. It must not
    // be flagged as a template, its Override must carry the main-document type, and
    // [Content_Types].xml must be the zip's first entry.
    ASSERT_TRUE(document.value().save(saved).ok());
    const auto reread = DocxPackage::open(saved);
    ASSERT_TRUE(reread.ok()) << reread.error();
    EXPECT_FALSE(reread->convertedFromTemplate());
    pugi::xml_document types;
    ASSERT_TRUE(tv::test::parsePart(reread.value(), "[Content_Types].xml", types));
    EXPECT_STREQ(types.select_node("//Override[@PartName='/word/document.xml']")
                     .node()
                     .attribute("ContentType")
                     .value(),
                 tv::test::kMainType);
    EXPECT_EQ(reread->partNames().front(), "[Content_Types].xml");
}

TEST(DocxPackage, DamagedAndHostilePackagesAreRefusedWithTheReason)
{
    // A good zip is checked first, so each refusal below comes from the damage and not from zipOf.
    const std::vector<std::uint8_t> good = zipOf(docxParts(paragraph("x")));
    ASSERT_TRUE(DocxPackage::read(good, QStringLiteral("good.docx")).ok());

    // Bytes that are not a zip at all. The error names the file and says why.
    const std::string notZip = refusal({'{', '\\', 'r', 't', 'f', '1'});
    EXPECT_TRUE(contains(notZip, "input.docx")) << notZip;
    EXPECT_TRUE(contains(notZip, "not a zip")) << notZip;
    // Cut in half, and with the compressed data overwritten.
    EXPECT_FALSE(
        refusal({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}).empty());
    // Bits are flipped over bytes 60 to 259, bounded by the zip's size, to scramble stored data.
    // The read must fail with a reason rather than succeed or crash.
    std::vector<std::uint8_t> scribbled = good;
    for (std::size_t i = 60; i < 260 && i < scribbled.size(); ++i)
        scribbled[i] ^= 0x5A;
    EXPECT_FALSE(refusal(scribbled).empty());

    auto withoutDocument = docxParts(paragraph("x"));
    // pop_back drops word/document.xml, the last part docxParts returns. The error must name the
    // missing main part.
    withoutDocument.pop_back();
    withoutDocument.push_back({"word/other.xml", "<x/>"});
    EXPECT_TRUE(contains(refusal(zipOf(withoutDocument)), "word/document.xml"));

    // Part names with ".." that lead outside the package, directly or via word/../../, are refused
    // by name.
    EXPECT_TRUE(contains(refusal(zipOf(docxParts(paragraph("x")), "../evil.xml", "<x/>")), "unsafe name"));
    EXPECT_TRUE(contains(refusal(zipOf(docxParts(paragraph("x")), "word/../../evil.xml", "<x/>")), "unsafe"));

    // A part that unpacks to far more than the archive holds.
    const auto bomb = zipOf(docxParts(paragraph("x")), "word/media/zeros.bin", std::string(3 << 20, '\0'));
    // Three MB of zeros compress to under 64 KB, so the archive's size alone does not show how
    // large the part unpacks.
    EXPECT_LT(bomb.size(), 64u * 1024);
    // The first DocxLimits value caps unpacked bytes at 2 MB; the second caps the part count.
    EXPECT_TRUE(contains(refusal(bomb, DocxLimits{2 << 20, 100}), "more than 2 MB"));
    // The good package has three parts (content types, rels, document), one more than the limit of
    // 2.
    EXPECT_TRUE(contains(refusal(good, DocxLimits{512u << 20, 2}), "more than 2 parts"));
}

TEST(DocxPackage, AFailedSaveLeavesNoFileBehind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto document = WordDocument::fromPackage(DocxPackage::fromParts(docxParts(paragraph("x"))).value(),
                                              QStringLiteral("x.docx"));
    ASSERT_TRUE(document.ok());
    // A folder that cannot exist (its parent is a file), and a name that is
    // taken by a folder: the rename fails after the bytes were written.
    writeFile(folder.filePath(QStringLiteral("plain")), "x");
    // The parent "plain" is a file, so this folder cannot exist and the save fails before writing.
    EXPECT_FALSE(document.value().save(folder.filePath(QStringLiteral("plain/report.docx"))).ok());
    // A folder now holds the target name, so the final rename fails after the bytes were written.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("report.docx")));
    const auto status = document.value().save(folder.filePath(QStringLiteral("report.docx")));
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(contains(status.error(), "report.docx")) << status.error();
    // The listing includes hidden entries, so a leftover temporary file would show up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("plain"), QStringLiteral("report.docx")}));
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("report.docx"))).isEmpty());

    // A folder without write permission (which does not stop the superuser).
    const QString locked = folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("locked")));
    // Owner read and execute only, so nothing can be created in the folder.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // A process with effective uid 0 ignores the folder's permissions, so the check runs only for
    // other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(document.value().save(locked + QStringLiteral("/report.docx")).ok());
        EXPECT_TRUE(QDir(locked).isEmpty());
    }
    // Write permission is restored so that QTemporaryDir can delete the folder afterwards.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// PATH pointed at a folder of stand-in programs while a test runs.
class OfficeConversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bin.isValid() && m_out.isValid());
        // PATH is saved here so that TearDown can restore it.
        m_path = qgetenv("PATH");
        // The input lives in the output folder, so every folder listing includes report.docx.
        m_input = m_out.filePath(QStringLiteral("report.docx"));
        writeFile(m_input, "docx bytes");
    }
    // TearDown runs even after a failed assertion, so PATH is restored for later tests.
    void TearDown() override { qputenv("PATH", m_path); }

    void useStandIn(const QByteArray &script)
    {
        // A shell script named soffice, made executable, plays the converter.
        writeFile(m_bin.filePath(QStringLiteral("soffice")), "#!/bin/sh\n" + script,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // PATH holds only the script's folder, so the lookup finds this soffice and no other.
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }

    // Hidden entries are listed too, so leftover temporary files show up.
    QStringList outputFolder() const
    {
        return QDir(m_out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_bin;
    QTemporaryDir m_out;
    QByteArray m_path;
    QString m_input;
};

TEST_F(OfficeConversion, SaysSoWhenLibreOfficeIsMissing)
{
    // PATH points at an empty folder, so no soffice is found. The message must name the program
    // and the formats that need it, and odt fails the same way.
    qputenv("PATH", QFile::encodeName(m_bin.path()));
    const auto result = tv::report::convertWithOffice(m_input, QStringLiteral("pdf"), m_out.path());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "LibreOffice (soffice) is not installed; .pdf and .doc files need it.");
    EXPECT_FALSE(tv::report::convertWithOffice(m_input, QStringLiteral("odt"), m_out.path()).ok());
}

TEST_F(OfficeConversion, PutsTheResultUnderItsFinalNameOnlyWhenComplete)
{
    // Writes "<format> of <input>" where LibreOffice would put its output.
    useStandIn(
        "while [ $# -gt 0 ]; do case \"$1\" in --convert-to) f=${2%%:*}; shift;; --outdir) d=$2; shift;; "
        "-*) ;; *) in=$1;; esac; shift; done\n"
        "b=${in##*/}; echo \"$f of $b\" > \"$d/${b%.*}.$f\"\n");
    // A report.doc already exists with "old"; the conversion must replace it.
    writeFile(m_out.filePath(QStringLiteral("report.doc")), "old");
    // The format is given as "DOC". The script's output, "doc of report.docx", shows the converter
    // was asked for lowercase doc, and the result is named report.doc.
    const auto result = tv::report::convertWithOffice(m_input, QStringLiteral("DOC"), m_out.path());
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value(), m_out.filePath(QStringLiteral("report.doc")));
    QFile converted(result.value());
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    EXPECT_EQ(converted.readAll(), QByteArray("doc of report.docx\n"));
    // Only the input and the result remain, so no temporary output is left behind.
    EXPECT_EQ(outputFolder(), (QStringList{QStringLiteral("report.doc"), QStringLiteral("report.docx")}));
}

TEST_F(OfficeConversion, StopsAConverterThatHangsAndLeavesNothing)
{
    useStandIn("exec /bin/sleep 30\n");
    // The script sleeps 30 s while the limit is 300 ms. The error states the limit in seconds, and
    // the folder holds only the input.
    const auto result = tv::report::convertWithOffice(m_input, QStringLiteral("pdf"), m_out.path(), 300);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(contains(result.error(), "within 0.3 s")) << result.error();
    EXPECT_EQ(outputFolder(), QStringList{QStringLiteral("report.docx")});
}

TEST_F(OfficeConversion, ConvertsARealDocumentToPdfWhenLibreOfficeIsInstalled)
{
    // This test needs the real converter and is skipped without it.
    if (tv::report::officeProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    auto document = WordDocument::fromPackage(
        DocxPackage::fromParts(docxParts(paragraph("Report &lt;#IR_FileName#&gt;&lt;#PageBreak#&gt;") +
                                         paragraph("&lt;#IR_Picture#&gt; &lt;#VoiceComment#&gt;")))
            .value(),
        QStringLiteral("r"));
    ASSERT_TRUE(document.ok());
    WordDocument &word = document.value();
    word.setVariable(QStringLiteral("Image1:FileName"), QStringLiteral("roof.iri"));
    ASSERT_TRUE(word.insertVariableField(*word.find(QStringLiteral("<#IR_FileName#>")),
                                         QStringLiteral("Image1:FileName"))
                    .ok());
    ASSERT_TRUE(word.insertPageBreak(*word.find(QStringLiteral("<#PageBreak#>"))).ok());
    ASSERT_TRUE(word.insertPicture(*word.find(QStringLiteral("<#IR_Picture#>")),
                                   tv::test::pictureBytes(64, 48, "PNG"), QStringLiteral("ir.png"))
                    .ok());
    const QString wav = m_bin.filePath(QStringLiteral("note.wav"));
    // A minimal WAV file written to disk for embedSound to read.
    writeFile(wav, QByteArray("RIFF\x04\0\0\0WAVE", 12));
    ASSERT_TRUE(word.embedSound(*word.find(QStringLiteral("<#VoiceComment#>")), wav).ok());
    word.setProperty(tv::report::DocumentProperty::Title, QStringLiteral("Roof"));
    // Fields are updated before saving so the converter sees their values.
    word.updateFields();
    ASSERT_TRUE(word.save(m_input).ok());

    const auto result = tv::report::convertWithOffice(m_input, QStringLiteral("pdf"), m_out.path());
    ASSERT_TRUE(result.ok()) << result.error();
    QFile pdf(result.value());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // Two pages: the page break came through.
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
    EXPECT_EQ(outputFolder(), (QStringList{QStringLiteral("report.docx"), QStringLiteral("report.pdf")}));
}

} // namespace

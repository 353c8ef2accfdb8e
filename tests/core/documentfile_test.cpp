/*
 * Runs COrvexMfDoc's open and save paths against files in a temporary directory. A DocumentIo is
 * given the serializer pair defined here for the IRI extension. The fixture wires the document to
 * that IO table and to an AutoAnswers object. AutoAnswers records each question, message, status
 * text and raw-size request, so tests can check both what the user was asked and which files exist
 * afterwards. The IRI writer lambda counts its calls, captures the version and directory the
 * document holds at write time, and can be switched to fail.
 */
#include "thermavist/core/document.h"

#include "document_builders.h"

#include "thermavist/core/settings.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tv::core;
using namespace tv::test;

namespace {

// The exact text the document must pass to the yes/no question when saving to an .img path; it is
// compared verbatim, so any change in wording has to be mirrored here.
const QString kImgQuestion =
    QStringLiteral("The IMG file cannot be saved because the Image format is cannot save "
                   "more information.\n Do you want to save it as IRI file?");

// Returns true only if the file opened and every byte was written; a short write counts as
// failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A missing or unopenable file reads as an empty array, so content comparisons simply fail.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in for the IRI format: model, size, the stored AD window (taken from
// the document's display range, as the real writer does) and the pixels.
Status fakeWrite(const QString &path, COrvexMfDoc &doc)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return Status::failure("cannot create");
    QDataStream out(&f);
    // The model goes out as a length-prefixed QByteArray, then width and height in their header
    // types, then the upper AD before the lower; fakeRead reads in exactly this order, so both
    // sides must change together.
    out << QByteArray(doc.header().model().data(), static_cast<qsizetype>(doc.header().model().size()))
        << doc.header().width << doc.header().height << qint32(doc.displayRange().upperAD)
        << qint32(doc.displayRange().lowerAD);
    for (std::int16_t v : doc.pixels())
        out << v;
    // Stream errors surface through the QFile error state, and any error turns the whole write
    // into a failure Status.
    return f.error() == QFile::NoError ? Status{} : Status::failure("write error");
}

// Parses the layout fakeWrite produces from the bytes already in memory; the path is ignored. A
// header or pixel block that runs past the end returns "short file" before the document is
// touched.
Status fakeRead(const QString &, std::span<const std::uint8_t> bytes, COrvexMfDoc &doc)
{
    const QByteArray data(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QDataStream in(data);
    QByteArray model;
    std::uint16_t w = 0, h = 0;
    qint32 upper = 0, lower = 0;
    in >> model >> w >> h >> upper >> lower;
    if (in.status() != QDataStream::Ok)
        return Status::failure("short file");
    FrameHeader header = frameHeader(model.toStdString(), w, h);
    header.displayUpper = static_cast<std::int16_t>(upper);
    header.displayLower = static_cast<std::int16_t>(lower);
    // Widening w to size_t before multiplying keeps w*h out of int arithmetic; a 12 by 10 frame
    // gives 120 values.
    std::vector<std::int16_t> pixels(static_cast<std::size_t>(w) * h);
    for (auto &v : pixels)
        in >> v;
    if (in.status() != QDataStream::Ok)
        return Status::failure("short file");
    doc.setHeader(header);
    // Every file read here reports version 1.3, since fakeWrite stores no version; setPixels can
    // still reject the vector, which becomes "bad pixels".
    doc.setFileVersion({1, 3});
    if (!doc.setPixels(std::move(pixels)))
        return Status::failure("bad pixels");
    return {};
}

class DocumentFileTest : public ::testing::Test {
protected:
    // Runs before each test: it aborts if the temporary directory could not be created, then
    // registers the IRI reader and the recording writer.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        io.addReader("IRI", fakeRead);
        // The writer captures the document's version and IRI directory at the moment of writing,
        // so tests see what SaveDocument changed beforehand; with failWrites set it returns "disk
        // full" and creates no file.
        io.setWriter("IRI", [this](const QString &path, COrvexMfDoc &d) {
            ++iriWrites;
            writtenVersion = d.fileVersion();
            writtenDirectory = d.iriDirectory();
            return failWrites ? Status::failure("disk full") : fakeWrite(path, d);
        });
        // io and answers are members declared before doc, so they are built before it and
        // destroyed after it, outliving the pointers the document keeps.
        doc.setIo(&io);
        doc.setQuestions(&answers);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Loads a 12 by 10 frame of numberedPixels under the given model name, replacing whatever
    // frame doc held.
    void loadSample(std::string_view model = "QB202")
    {
        ASSERT_TRUE(loadFrame(doc, frameHeader(model, 12, 10), numberedPixels(12, 10)));
    }
    // Lists every regular file, hidden ones included, so any temporary file a save leaves behind
    // shows up in comparisons.
    QStringList leftovers() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    MemorySettings settings;
    DocumentIo io;
    AutoAnswers answers;
    COrvexMfDoc doc{settings};
    int iriWrites = 0;
    bool failWrites = false;
    FileVersion writtenVersion;
    // Zero until the IRI writer runs; compared whole against expected directory bytes.
    std::array<std::uint8_t, kIriDirectorySize> writtenDirectory{};
};

} // namespace

// Each listed size maps to one width and height with no question asked; 38400 bytes, for instance,
// is 120*160 pixels of two bytes.
TEST_F(DocumentFileTest, RawFilesOpenByTheirSize)
{
    const struct {
        int bytes, width, height;
    } cases[] = {
        {38400, 120, 160}, {221184, 384, 288}, {153600, 320, 240}, {163840, 320, 256}, {163200, 320, 255}};
    for (const auto &c : cases) {
        QByteArray bytes(c.bytes, '\0');
        // The pixel at (5, 5) starts at byte 2*(5*width+5); setting only its first byte gives 16,
        // so that byte is the low half of the 16-bit value.
        bytes[2 * (5 * c.width + 5)] = 0x10; // pixel (5, 5) = 16
        const QString p = path("frame.raw");
        ASSERT_TRUE(writeBytes(p, bytes));
        ASSERT_TRUE(doc.OnOpenDocument(p)) << c.bytes;
        EXPECT_EQ(doc.width(), c.width);
        EXPECT_EQ(doc.height(), c.height);
        EXPECT_TRUE(doc.isRawFile());
        EXPECT_EQ(doc.converter()->kind(), ConverterKind::StandardSingle);
        EXPECT_EQ(doc.header().curveCount, 1);
        EXPECT_EQ(*doc.adAt(5, 5), 16);
        // The single nonzero pixel must be reported hottest, so statistics are ready as soon as
        // the open returns.
        EXPECT_EQ(doc.statistics().hottest, (PixelPoint{5, 5}));
        EXPECT_FALSE(doc.isModified());
    }
    EXPECT_EQ(answers.rawSizeRequests(), 0);
}

TEST_F(DocumentFileTest, OtherRawSizesAskAndMustFillTheFile)
{
    const QString p = path("odd.RAW");
    ASSERT_TRUE(writeBytes(p, QByteArray(140, '\1')));
    // 140 bytes hold 70 two-byte pixels, so the 10 by 8 = 80 answer is rejected even though a size
    // was given.
    answers.setRawSize(RawSize{10, 8});
    EXPECT_FALSE(doc.OnOpenDocument(p));
    EXPECT_EQ(answers.rawSizeRequests(), 1);
    EXPECT_FALSE(doc.hasFrame());
    answers.setRawSize(std::nullopt); // cancelled
    EXPECT_FALSE(doc.OnOpenDocument(p));
    answers.setRawSize(RawSize{0, 70});
    EXPECT_FALSE(doc.OnOpenDocument(p));
    answers.setRawSize(RawSize{7, 10});
    ASSERT_TRUE(doc.OnOpenDocument(p));
    EXPECT_EQ(doc.width(), 7);
    EXPECT_EQ(doc.height(), 10);
    // Every byte is 1, so each pixel reads 0x0101 = 257; this checks the last pixel of the 7 by 10
    // frame.
    EXPECT_EQ(*doc.adAt(6, 9), 0x0101);

    // An empty file fails even with a 0 by 0 answer, and a path that does not exist fails as well.
    ASSERT_TRUE(writeBytes(p, QByteArray()));
    answers.setRawSize(RawSize{0, 0});
    EXPECT_FALSE(doc.OnOpenDocument(p));
    EXPECT_FALSE(doc.OnOpenDocument(path("missing.raw")));
}

TEST_F(DocumentFileTest, UnknownExtensionsAndShortPaths)
{
    ASSERT_TRUE(writeBytes(path("pic.bmp"), "BM"));
    // An unknown extension fails with exactly one message, while the too-short relative path
    // "a.ir" fails without adding another.
    EXPECT_FALSE(doc.OnOpenDocument(path("pic.bmp")));
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_EQ(answers.messages()[0], "Cannot to open unkown format file!");
    EXPECT_FALSE(doc.OnOpenDocument("a.ir"));
    EXPECT_EQ(answers.messages().size(), 1);
    // No reader registered for IMG in this build: unknown as well.
    EXPECT_FALSE(doc.OnOpenDocument(path("x.img")));
    EXPECT_EQ(answers.messages().size(), 2);
}

// Readers registered as "jpg" and then "JPG" both run for camera.jpg. This shows that extension
// matching ignores case and that readers are tried in registration order until one succeeds.
TEST_F(DocumentFileTest, ReadersAreTriedInOrderAndFailuresLeaveNothing)
{
    int tries = 0;
    io.addReader("jpg", [&](const QString &, std::span<const std::uint8_t>, COrvexMfDoc &d) {
        ++tries;
        // The failing reader leaves a voice comment and an R8 header behind; the checks below show
        // none of it survives into the successful load.
        d.setVoice(VoiceComment{});
        d.setHeader(frameHeader("R8", 4, 4));
        return Status::failure("not an R8 file");
    });
    io.addReader("JPG", [&](const QString &p, std::span<const std::uint8_t> bytes, COrvexMfDoc &d) {
        ++tries;
        return fakeRead(p, bytes, d);
    });
    loadSample();
    // The saved IRI bytes are copied under a .jpg name so the second reader has valid data to
    // parse.
    ASSERT_TRUE(doc.SaveDocument(path("sample.iri")));
    ASSERT_TRUE(QFile::copy(path("sample.iri"), path("camera.jpg")));
    ASSERT_TRUE(doc.OnOpenDocument(path("camera.jpg")));
    EXPECT_EQ(tries, 2);
    EXPECT_FALSE(doc.hasVoice());
    EXPECT_EQ(doc.header().model(), "QB202");
    EXPECT_EQ(doc.path(), path("camera.jpg"));

    // Two bytes are too short for fakeRead, so the document ends with no frame and no converter,
    // and the reader's failure text is shown.
    ASSERT_TRUE(writeBytes(path("broken.iri"), "xx"));
    EXPECT_FALSE(doc.OnOpenDocument(path("broken.iri")));
    EXPECT_FALSE(doc.hasFrame());
    EXPECT_EQ(doc.converter(), nullptr);
    EXPECT_EQ(answers.messages().back(), "short file");
}

TEST_F(DocumentFileTest, ValidStoredDisplayRangeSurvivesSaveAndReload)
{
    loadSample();
    // -500 and -1800 are written by fakeWrite and restored by fakeRead into the header's display
    // fields; the upper temperature in tenths must agree as well.
    doc.setDisplayRange(-500, -1800);
    ASSERT_TRUE(doc.SaveDocument(path("range.iri")));
    COrvexMfDoc again(settings);
    again.setIo(&io);
    ASSERT_TRUE(again.OnOpenDocument(path("range.iri")));
    EXPECT_EQ(again.displayRange().upperAD, -500);
    EXPECT_EQ(again.displayRange().lowerAD, -1800);
    EXPECT_EQ(again.displayRange().upperTemp10, doc.displayRange().upperTemp10);

    // A derived window is written too, so it comes back the same.
    COrvexMfDoc third(settings);
    third.setIo(&io);
    ASSERT_TRUE(loadFrame(third, frameHeader("QB202", 12, 10), numberedPixels(12, 10)));
    ASSERT_TRUE(third.SaveDocument(path("derived.iri")));
    ASSERT_TRUE(again.OnOpenDocument(path("derived.iri")));
    EXPECT_EQ(again.displayRange().upperAD, third.displayRange().upperAD);
    EXPECT_EQ(again.displayRange().lowerAD, third.displayRange().lowerAD);
}

// Saving to .img asks once and writes through the IRI writer under the same base name with an
// upper-case IRI extension. That file becomes the document path, and the title adds the zoom as a
// percent, 2.0 giving 200%. The modified flag is cleared and no .img file or other file remains.
TEST_F(DocumentFileTest, ImgPathsAskOnceAndSaveAsIri)
{
    loadSample();
    doc.setModified(true);
    doc.setZoom(2.0f);
    const QString img = path("scene.img");
    ASSERT_TRUE(doc.SaveDocument(img));
    ASSERT_EQ(answers.questions().size(), 1);
    EXPECT_EQ(answers.questions()[0], kImgQuestion);
    EXPECT_EQ(iriWrites, 1);
    const QString iri = path("scene.IRI");
    EXPECT_TRUE(QFile::exists(iri));
    EXPECT_FALSE(QFile::exists(img));
    EXPECT_EQ(doc.path(), iri);
    EXPECT_EQ(doc.title(), iri + " @ 200%");
    EXPECT_FALSE(doc.isModified());
    ASSERT_EQ(answers.statusTexts().size(), 1);
    EXPECT_EQ(answers.statusTexts()[0], "Save file  to [" + iri + "].");
    EXPECT_EQ(leftovers(), QStringList{"scene.IRI"});
}

TEST_F(DocumentFileTest, ImgSaveStopsOnNoAndAsksBeforeOverwriting)
{
    loadSample();
    doc.setModified(true);
    // Answering no writes nothing and keeps the modified flag.
    answers.setAnswer(false);
    EXPECT_FALSE(doc.SaveDocument(path("a.IMG")));
    EXPECT_EQ(iriWrites, 0);
    EXPECT_TRUE(doc.isModified());

    ASSERT_TRUE(writeBytes(path("a.IRI"), "original"));
    answers.setAnswer(true);
    AutoAnswers firstYes(true);
    // Answers yes only to the first question: the base call records the question, so a list of
    // size 1 means it is the first.
    struct YesThenNo : AutoAnswers {
        bool yesNo(const QString &text) override
        {
            return AutoAnswers::yesNo(text) && questions().size() == 1;
        }
    } yesThenNo;
    doc.setQuestions(&yesThenNo);
    EXPECT_FALSE(doc.SaveDocument(path("a.IMG")));
    ASSERT_EQ(yesThenNo.questions().size(), 2);
    // The existing a.IRI triggers a second question about overwriting, and a no keeps its old
    // bytes.
    EXPECT_EQ(yesThenNo.questions()[1], "The " + path("a.IRI") + " is exist.\nDo you want to overwrited?");
    EXPECT_EQ(readBytes(path("a.IRI")), "original");
    EXPECT_EQ(iriWrites, 0);

    // firstYes answers yes to both questions, so the existing a.IRI is replaced.
    doc.setQuestions(&firstYes);
    EXPECT_TRUE(doc.SaveDocument(path("a.IMG")));
    EXPECT_EQ(firstYes.questions().size(), 2);
    EXPECT_NE(readBytes(path("a.IRI")), "original");
}

// Raw output and paths too short to hold a name and an extension fail before any writer runs and
// leave no files.
TEST_F(DocumentFileTest, RawAndShortPathsFailWithoutWriting)
{
    loadSample();
    EXPECT_FALSE(doc.SaveDocument(path("out.raw")));
    EXPECT_FALSE(doc.SaveDocument("b.i"));
    EXPECT_FALSE(doc.SaveDocument("ab.c"));
    EXPECT_EQ(iriWrites, 0);
    EXPECT_TRUE(leftovers().isEmpty());
    // Empty path: "Save As"; cancelled means no save.
    EXPECT_FALSE(doc.SaveDocument(QString()));
    // setSavePath supplies the Save As answer, and the chosen .iri path is then written.
    answers.setSavePath(path("chosen.iri"));
    EXPECT_TRUE(doc.SaveDocument(QString()));
    EXPECT_TRUE(QFile::exists(path("chosen.iri")));
}

// A failing writer must leave the existing file's bytes, the modified flag and the directory
// listing untouched, show the writer's text and post no status text.
TEST_F(DocumentFileTest, FailedWriteKeepsTheOriginalAndTheModifiedFlag)
{
    loadSample();
    ASSERT_TRUE(writeBytes(path("keep.iri"), "precious"));
    doc.setModified(true);
    failWrites = true;
    EXPECT_FALSE(doc.SaveDocument(path("keep.iri")));
    EXPECT_EQ(readBytes(path("keep.iri")), "precious");
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(answers.messages().back(), "disk full");
    EXPECT_EQ(leftovers(), QStringList{"keep.iri"});
    EXPECT_TRUE(answers.statusTexts().isEmpty());
}

// A QB202 document set to version 1.1 is written as 1.3, and its IRI directory is replaced by one
// whose only nonzero bytes are 1 at index 0 and 3 at index 2. The RV8 document that follows keeps
// both its directory and its version.
TEST_F(DocumentFileTest, QB202FamilyIsWrittenAsVersion13)
{
    loadSample("QB202");
    std::array<std::uint8_t, kIriDirectorySize> dirBytes{};
    dirBytes[0] = 1;
    dirBytes[2] = 1;
    dirBytes[8] = 68;
    doc.setIriDirectory(dirBytes);
    doc.setFileVersion({1, 1});
    ASSERT_TRUE(doc.SaveDocument(path("q.iri")));
    EXPECT_EQ(writtenVersion.versionMajor, 1);
    EXPECT_EQ(writtenVersion.versionMinor, 3);
    std::array<std::uint8_t, kIriDirectorySize> fresh{};
    fresh[0] = 1;
    fresh[2] = 3;
    EXPECT_EQ(writtenDirectory, fresh);

    loadSample("RV8");
    doc.setIriDirectory(dirBytes);
    doc.setFileVersion({1, 1});
    ASSERT_TRUE(doc.SaveDocument(path("r.iri")));
    EXPECT_EQ(writtenDirectory, dirBytes);
    EXPECT_EQ(writtenVersion.versionMinor, 1);
}

// The JPG writer gets a path whose content equals the existing camera file, and its one-byte
// change ends up in cam.JPG; the IRI writer is never called.
TEST_F(DocumentFileTest, JpegWriterWorksOnACopyOfTheCameraFile)
{
    loadSample();
    QByteArray seen;
    io.setWriter("JPG", [&](const QString &p, COrvexMfDoc &) {
        seen = readBytes(p);
        QFile f(p);
        if (!f.open(QIODevice::ReadWrite))
            return Status::failure("cannot open");
        f.seek(0);
        f.write("J");
        return Status{};
    });
    ASSERT_TRUE(writeBytes(path("cam.JPG"), "camera bytes"));
    ASSERT_TRUE(doc.SaveDocument(path("cam.JPG")));
    EXPECT_EQ(seen, "camera bytes");
    EXPECT_EQ(readBytes(path("cam.JPG")), "Jamera bytes");
    EXPECT_EQ(iriWrites, 0);
}

// An extension with no writer of its own goes through the IRI writer and keeps its file name.
TEST_F(DocumentFileTest, OtherExtensionsAreWrittenAsIri)
{
    loadSample();
    ASSERT_TRUE(doc.SaveDocument(path("scene.dat")));
    EXPECT_EQ(iriWrites, 1);
    EXPECT_TRUE(QFile::exists(path("scene.dat")));
}

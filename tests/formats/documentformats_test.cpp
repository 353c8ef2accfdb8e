/*
 * Checks that documents opened through the registered formats hold the right frame, objects, voice
 * and header values, and that saving them writes the same content back. The fixture registers
 * every format into one DocumentIo and gives each test a temporary folder. A test writes a file
 * through the IRI codec or as raw bytes, opens it in a COrvexMfDoc, edits or saves it, and reads
 * the result back with readIriFile to compare. Failure cases check that a failed save leaves the
 * file's bytes and the unsaved edits alone. Refused opens must leave no frame and must report a
 * fixed message through AutoAnswers.
 */
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/documentformats.h"
#include "thermavist/formats/iri.h"
#include "thermavist/formats/recordobject.h"

#include "camera_files.h"
#include "iri_files.h"
#include "synthetic_frames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace tv;
using namespace tv::formats;

namespace {

class IriDocumentTest : public ::testing::Test {
protected:
    // The directory check comes first so that no test writes files when the temporary folder could
    // not be made. Registering the formats is what lets a document find a reader or writer for a
    // file.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        registerDocumentFormats(m_io);
    }

    // Every file lives inside m_dir, so each one is deleted along with the temporary folder.
    QString path(const char *name) const { return m_dir.path() + u'/' + QLatin1String(name); }

    // This uses EXPECT rather than ASSERT because ASSERT cannot return from a function that
    // returns a value. The document is returned even when opening fails, and callers then ASSERT
    // on its contents.
    std::unique_ptr<core::COrvexMfDoc> open(const QString &file)
    {
        auto doc = std::make_unique<core::COrvexMfDoc>(m_settings);
        doc->setIo(&m_io);
        EXPECT_TRUE(doc->OnOpenDocument(file)) << file.toStdString();
        return doc;
    }

    // Writes an IRI file directly through the codec.
    void writeFile(const QString &file, const IriImage &image)
    {
        // An ASSERT failure here returns only from this helper, and gtest still marks the test as
        // failed.
        ASSERT_TRUE(writeIriFile(file, image).ok());
    }

    // Builds a version 1.3 image with a neutral header for the given model and size. Each pixel
    // value comes from 10*x - 7*y, so for example (2, 3) gives -1 and neighbouring pixels differ.
    static IriImage image(std::string_view model, int width, int height)
    {
        IriImage image;
        image.directory = IriDirectory::fresh13();
        image.header = test::neutralHeader(model, test::linearCurve(4096, -400, 1), width, height);
        image.header.ReferenceTemp = 200; // AD 0 at curve index 601
        image.pixels = test::makePixels(width, height, [](int x, int y) { return 10 * x - 7 * y; });
        return image;
    }

    QTemporaryDir m_dir;
    core::MemorySettings m_settings;
    core::DocumentIo m_io;
};

// Builds a rectangle record with the given name and corners. The tests use it both to write source
// files and as the expected value, so equality checks every field.
ObjectRecord boxRecord(std::string_view name, int left, int top, int right, int bottom)
{
    BoxRecord box;
    box.common.setName(name);
    box.left = left;
    box.top = top;
    box.right = right;
    box.bottom = bottom;
    return {ObjectType::Rectangle, 1, box};
}

} // namespace

// A round trip through open and save to a new name must keep the pixels, the box and the voice
// samples. It must also clear the modified flag.
TEST_F(IriDocumentTest, OpensAndSavesBackTheSameFrameAndObjects)
{
    IriImage source = image("QB202", 20, 12);
    source.objects.push_back(boxRecord("R1", 2, 3, 9, 8));
    source.voice = IriVoice{WaveFormat::pcm(1, 8000, 16), std::vector<std::uint8_t>(64, 7)};
    writeFile(path("a.IRI"), source);

    auto doc = open(path("a.IRI"));
    ASSERT_EQ(doc->width(), 20);
    ASSERT_EQ(doc->objects().size(), 1u);
    EXPECT_EQ(doc->objects()[0]->name(), "R1");
    EXPECT_TRUE(doc->hasVoice());
    ASSERT_TRUE(doc->SaveDocument(path("b.IRI")));
    EXPECT_FALSE(doc->isModified());

    auto again = readIriFile(path("b.IRI"));
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.value().pixels, source.pixels);
    EXPECT_EQ(again.value().objects, source.objects);
    ASSERT_TRUE(again.value().voice);
    EXPECT_EQ(again.value().voice->samples, source.voice->samples);
}

// A legacy file stores each value four times larger. Opening it gives 400 -> 100 and 20 -> 5.
// Saving then writes version 1.3 with those quartered values, not with the stored ones.
TEST_F(IriDocumentTest, OldQb202FileIsSavedAsVersion13WithTheSameValues)
{
    QFile f(path("old.IRI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::vector<std::int16_t> stored{400, -400, 8, 12, 16, 20};
    const auto bytes = test::legacyIriFile(1, 1, "QB202", 3, 2, stored);
    f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    f.close();
    auto doc = open(path("old.IRI"));
    const std::vector<std::int16_t> shifted{100, -100, 2, 3, 4, 5};
    ASSERT_EQ(std::vector<std::int16_t>(doc->pixels().begin(), doc->pixels().end()), shifted);
    ASSERT_TRUE(doc->SaveDocument(path("new.IRI")));
    const IriImage saved = readIriFile(path("new.IRI")).value();
    EXPECT_EQ(saved.directory.versionMajor, 1);
    EXPECT_EQ(saved.directory.versionMinor, 3);
    EXPECT_EQ(saved.pixels, shifted);
}

TEST_F(IriDocumentTest, StoredDisplayRangeSurvivesSaveAndReload)
{
    writeFile(path("r.IRI"), image("QB202", 16, 16));
    auto doc = open(path("r.IRI"));
    // The display range is set in AD units, with the upper bound given first. It must be read back
    // from the saved file, not kept only in the document.
    doc->setDisplayRange(120, -50);
    ASSERT_TRUE(doc->SaveDocument(path("r2.IRI")));
    auto back = open(path("r2.IRI"));
    EXPECT_EQ(back->displayRange().upperAD, 120);
    EXPECT_EQ(back->displayRange().lowerAD, -50);
}

TEST_F(IriDocumentTest, ObjectsFollowRotationIntoTheSavedFile)
{
    IriImage source = image("RV8", 10, 6);
    source.objects.push_back(boxRecord("R1", 1, 2, 4, 3));
    writeFile(path("rot.IRI"), source);
    auto doc = open(path("rot.IRI"));
    // A 10x6 frame rotated clockwise is saved as 6x10. The box corners are re-sorted so that left
    // <= right and top <= bottom.
    ASSERT_TRUE(doc->RotateCW());
    ASSERT_TRUE(doc->SaveDocument(path("rot2.IRI")));
    const IriImage saved = readIriFile(path("rot2.IRI")).value();
    EXPECT_EQ(saved.header.width, 6);
    EXPECT_EQ(saved.header.height, 10);
    ASSERT_EQ(saved.objects.size(), 1u);
    // (x, y) -> (H - 1 - y, x) with H = 6: corners (1,2) -> (3,1) and (4,3) -> (2,4).
    EXPECT_EQ(saved.objects[0], boxRecord("R1", 2, 1, 3, 4));
}

TEST_F(IriDocumentTest, FailedSaveKeepsTheOriginalFileAndTheDocumentModified)
{
    writeFile(path("keep.IRI"), image("QB202", 8, 6));
    // The original bytes are read before the document opens the file, so they are the reference
    // for the later comparison.
    const QByteArray original = [&] {
        QFile f(path("keep.IRI"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto doc = open(path("keep.IRI"));
    ASSERT_TRUE(doc->RotateCW());
    // Saving into a folder that does not exist must fail. The unsaved rotation must still mark the
    // document as modified.
    EXPECT_FALSE(doc->SaveDocument(path("no-such-folder/keep.IRI")));
    EXPECT_TRUE(doc->isModified());
    QFile f(path("keep.IRI"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
}

TEST_F(IriDocumentTest, DamagedFileOpensNothing)
{
    IriImage source = image("QB202", 8, 6);
    auto bytes = encodeIri(source).value();
    bytes.resize(68 + 300); // inside the header
    QFile f(path("bad.IRI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    f.close();
    // A stack document is used instead of open(), because open() expects success.
    core::COrvexMfDoc doc(m_settings);
    doc.setIo(&m_io);
    EXPECT_FALSE(doc.OnOpenDocument(path("bad.IRI")));
    // A failed open must not leave a half-loaded frame.
    EXPECT_FALSE(doc.hasFrame());
}

// Each record kind, including a nested complex record, must come back unchanged after rotations
// and mirrors that cancel each other.
TEST(RecordObject, RotationsAndMirrorsRoundTrip)
{
    const std::vector<ObjectRecord> records = [] {
        std::vector<ObjectRecord> r;
        r.push_back(boxRecord("R1", 1, 2, 7, 4));
        LineRecord line;
        line.vertices = {{0, 0}, {3, 0}, {5, 4}};
        r.push_back({ObjectType::Line, 1, line});
        DeltaTwoRecord d;
        d.a = {1, 1};
        d.b = {8, 5};
        r.push_back({ObjectType::DeltaTwo, 1, d});
        ComplexRecord c;
        c.parts.push_back({0, boxRecord("A1", 0, 0, 2, 2)});
        r.push_back({ObjectType::Complex, 1, c});
        return r;
    }();
    for (const auto &original : records) {
        RecordObject object(original);
        // rotate() takes the size before turning. Swapping w and h after each step feeds the next
        // call 10x6, 6x10, 10x6 and 6x10, so four turns bring the record home.
        int w = 10, h = 6;
        for (int i = 0; i < 4; ++i) {
            object.rotate(90, w, h);
            std::swap(w, h);
        }
        EXPECT_EQ(object.objectRecord(), original);
        // A 90-degree turn on 10x6 is undone by a 270-degree turn on the turned 6x10 frame.
        object.rotate(90, 10, 6);
        object.rotate(270, 6, 10);
        EXPECT_EQ(object.objectRecord(), original);
        // Each mirror is applied twice in nested order, so every pair cancels.
        object.mirror(core::MirrorAxis::Horizontal, 10, 6);
        object.mirror(core::MirrorAxis::Vertical, 10, 6);
        object.mirror(core::MirrorAxis::Vertical, 10, 6);
        object.mirror(core::MirrorAxis::Horizontal, 10, 6);
        EXPECT_EQ(object.objectRecord(), original);
    }
    // A mirrored box stays ordered.
    RecordObject box(boxRecord("R1", 1, 2, 7, 4));
    // A horizontal mirror on width 10 maps x to 9 - x. So 1 -> 8 and 7 -> 2, and re-sorting gives
    // left 2 and right 8.
    box.mirror(core::MirrorAxis::Horizontal, 10, 6);
    EXPECT_EQ(box.objectRecord(), boxRecord("R1", 2, 2, 8, 4));
}

TEST_F(IriDocumentTest, EveryImageFormatIsRegistered)
{
    // Exactly one reader per extension is expected. A second registration of the same format would
    // make this count fail.
    EXPECT_EQ(m_io.readers(QStringLiteral("IRI")).size(), 1u);
    EXPECT_EQ(m_io.readers(QStringLiteral("IMG")).size(), 1u);
    EXPECT_EQ(m_io.readers(QStringLiteral("JPG")).size(), 1u);
    EXPECT_NE(m_io.writer(QStringLiteral("IRI")), nullptr);
    EXPECT_NE(m_io.writer(QStringLiteral("JPG")), nullptr);

    // An ordinary photograph has no radiometric data: every layout refuses it.
    const auto jpeg = test::smallJpeg();
    QFile f(path("holiday.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(jpeg.data()), qint64(jpeg.size()));
    f.close();
    core::COrvexMfDoc doc(m_settings);
    doc.setIo(&m_io);
    EXPECT_FALSE(doc.OnOpenDocument(path("holiday.jpg")));
}

namespace {

// Makes a file immutable for as long as it lives, so that nothing, not even
// a rename over it, can replace it. Needs the right to set the flag.
class ImmutableFile {
public:
    // Opens read-only just to get a descriptor for the flag ioctls, then sets the immutable bit on
    // top of the current flags. m_active is true only if that last ioctl succeeds. Setting this
    // bit usually needs CAP_LINUX_IMMUTABLE, so it commonly fails for ordinary users.
    explicit ImmutableFile(const QString &path) : m_path(QFile::encodeName(path))
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_active = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    // Clears the bit again so that the temporary folder can delete the file. The ioctl result is
    // not checked.
    ~ImmutableFile()
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    // Copying is deleted so that only one object clears the flag.
    ImmutableFile(const ImmutableFile &) = delete;
    ImmutableFile &operator=(const ImmutableFile &) = delete;
    bool active() const { return m_active; }

private:
    QByteArray m_path;
    bool m_active = false;
};

// Returns an empty array when the file cannot be opened. A missing file then compares unequal to
// any non-empty contents.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(IriDocumentTest, AFailedSaveKeepsTheFileAndTheEdits)
{
    writeFile(path("kept.IRI"), image("QB202", 6, 4));
    const QByteArray before = fileBytes(path("kept.IRI"));
    auto doc = open(path("kept.IRI"));
    // AutoAnswers records the messages the document shows, so the test can check them without a
    // prompt.
    core::AutoAnswers answers;
    doc->setQuestions(&answers);
    doc->editHeader().humidity = 12;
    doc->headerChanged();
    // The guard is set up after the open and the edit, so only the save meets the immutable file.
    ImmutableFile guard(path("kept.IRI"));
    if (!guard.active())
        GTEST_SKIP() << "this user may not make files immutable";

    // The save must fail to replace the file and must keep the edit in memory. It must show
    // exactly one message naming the path. It must also leave no other file in the folder, hidden
    // ones included.
    EXPECT_FALSE(doc->SaveDocument(path("kept.IRI")));
    EXPECT_EQ(fileBytes(path("kept.IRI")), before);
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(doc->header().humidity, 12);
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_TRUE(answers.messages()[0].startsWith("Cannot replace " + path("kept.IRI")))
        << answers.messages()[0].toStdString();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.IRI"});
}

TEST_F(IriDocumentTest, FilesAreRecognisedByTheirContent)
{
    writeFile(path("frame.dat"), image("QB202", 6, 4));
    // The .dat extension names no format, so the IRI content itself must select the reader.
    auto byContent = open(path("frame.dat"));
    EXPECT_EQ(byContent->fileFormat(), "IRI");
    EXPECT_EQ(byContent->width(), 6);

    core::COrvexMfDoc doc(m_settings);
    doc.setIo(&m_io);
    core::AutoAnswers answers;
    doc.setQuestions(&answers);
    // A lowercase format hint is accepted, and the stored checksum verifies.
    ASSERT_TRUE(doc.OnOpenDocument(path("frame.dat"), "iri"));
    EXPECT_EQ(doc.checksumState(), core::ChecksumState::Ok);

    struct Case {
        const char *name;
        bool jpeg;
        const char *message;
    };
    const Case refused[] = {
        {"photo.IRI", true, "The file holds a JPEG picture, not an IRI image."},
        {"frame.JPG", false, "The file holds an IRI image, not a JPEG picture."},
        {"frame.IMG", false, "The file holds an IRI image, not an IMG image."},
    };
    // The same document object is reused, and it held a frame from the open above. So hasFrame()
    // being false shows that a refused open drops the earlier frame.
    for (const Case &c : refused) {
        if (c.jpeg) {
            const test::Bytes jpeg = test::smallJpeg();
            QFile file(path(c.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The QFile is closed when this block ends, before the document opens the file.
            file.write(reinterpret_cast<const char *>(jpeg.data()), qsizetype(jpeg.size()));
        } else {
            writeFile(path(c.name), image("QB202", 6, 4));
        }
        EXPECT_FALSE(doc.OnOpenDocument(path(c.name))) << c.name;
        EXPECT_FALSE(doc.hasFrame());
        ASSERT_FALSE(answers.messages().isEmpty());
        EXPECT_EQ(answers.messages().last(), c.message);
    }
    // Content without a signature keeps the unknown-format answer.
    QFile text(path("notes.dat"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no thermal image here");
    text.close();
    // A file with no recognisable signature gets the generic message. The text is compared
    // exactly.
    EXPECT_FALSE(doc.OnOpenDocument(path("notes.dat")));
    EXPECT_EQ(answers.messages().last(), "Cannot to open unkown format file!");
}

/*
 * Opens and saves camera files through a document that hands them to readers chosen by extension.
 * The fixture registers an IMG reader and a JPG reader and writer in a DocumentIo, writes test
 * bytes into a temporary folder, and builds each document on in-memory settings with that
 * DocumentIo attached. The tests cover an IMG file whose model type, row count, curve and voice
 * come through, a camera JPEG saved in place with one changed field, and a plain JPEG that no
 * reader accepts.
 */
#include "thermavist/core/atomicfile.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/formats/cameradocuments.h"
#include "thermavist/formats/camerajpeg.h"
#include "thermavist/formats/imgreader.h"

#include "camera_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tv;
using namespace tv::formats;

namespace {

class CameraDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        using Bytes = std::span<const std::uint8_t>;
        // ReadImg also receives the source tree's data folder as its last argument, which the IMG
        // test relies on when it expects a named curve to be loaded.
        m_io.addReader(QStringLiteral("IMG"), [](const QString &path, Bytes bytes, core::COrvexMfDoc &doc) {
            return ReadImg(path, bytes, doc, QStringLiteral(TV_SOURCE_DIR "/data/"));
        });
        m_io.addReader(QStringLiteral("JPG"), [](const QString &path, Bytes bytes, core::COrvexMfDoc &doc) {
            return ReadCameraJpeg(path, bytes, doc);
        });
        m_io.setWriter(QStringLiteral("JPG"), WriteCameraJpeg);
    }

    QString write(const char *name, const test::Bytes &bytes)
    {
        const QString path = m_dir.path() + u'/' + QLatin1String(name);
        // A failed write is recorded as a test failure, but the path is still returned so the test
        // carries on and fails at the open.
        EXPECT_TRUE(core::writeFileAtomically(path, bytes).ok());
        return path;
    }

    std::unique_ptr<core::COrvexMfDoc> document()
    {
        auto doc = std::make_unique<core::COrvexMfDoc>(m_settings);
        // The document keeps a pointer to the fixture's DocumentIo, so the fixture must outlive
        // every document it hands out.
        doc->setIo(&m_io);
        return doc;
    }

    QTemporaryDir m_dir;
    core::MemorySettings m_settings;
    core::DocumentIo m_io;
};

} // namespace

TEST_F(CameraDocumentTest, ImgDocumentKeepsItsModelTypeAndUsesDeleteRow)
{
    test::ImgFileParts parts;
    parts.id = {'2', '0', '2', '+', ' ', ' ', ' ', ' '};
    parts.littleEndian = true;
    // The file stores six rows, and the DeleteRow setting written below drops one of them, which
    // is why the document's height is 5.
    parts.storedRows = 6;
    parts.voiceFlag = 1;
    parts.padTo = kImgVoiceOffset;
    // The tail holds the voice bytes 128, 129 and 130, and the document returns them as the
    // samples 0, 1 and 2.
    parts.tail = {128, 129, 130};
    m_settings.writeInt(core::Store::File, QStringLiteral("Setting"), QStringLiteral("DeleteRow"), 1);
    const QString path = write("plus.img", test::imgFile(parts));
    auto doc = document();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(doc->modelType(), core::ModelType::QB202Plus);
    EXPECT_EQ(doc->height(), 5);
    EXPECT_EQ(doc->curveName(), QStringLiteral("202_D1(-20 to 125).dat"));
    ASSERT_TRUE(doc->hasVoice());
    EXPECT_EQ(doc->voice().samples, (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_NE(doc->header().CalibrationCurve[2000], 0);
}

TEST_F(CameraDocumentTest, CameraJpegSavesBackInPlace)
{
    test::R8FileParts parts;
    parts.variant = 4;
    parts.visible = true;
    const test::Bytes original = test::r8FamilyFile(parts);
    const QString path = write("S3IRCAP-1.JPG", original);
    {
        auto doc = document();
        ASSERT_TRUE(doc->OnOpenDocument(path));
        EXPECT_EQ(doc->modelType(), core::ModelType::S3);
        EXPECT_EQ(doc->cameraBlockLayout(), int(CameraLayout::S3));
        EXPECT_TRUE(doc->hasPicture());
        // Only humidity is edited, so the rewritten file must keep its size and differ from the
        // original in exactly one byte.
        doc->editHeader().humidity = 40;
        ASSERT_TRUE(WriteCameraJpeg(path, *doc).ok());
    }
    const auto written = core::readWholeFile(path).value();
    ASSERT_EQ(written.size(), original.size());
    auto again = parseCameraJpeg(written);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->header.humidity, 40);
    EXPECT_EQ(again->visibleRaw.size(), 76800u);
    // Only the humidity word changed.
    std::size_t differences = 0;
    for (std::size_t i = 0; i < written.size(); ++i)
        differences += written[i] != original[i];
    EXPECT_EQ(differences, 1u);
}

TEST_F(CameraDocumentTest, PlainJpegIsNotOpened)
{
    // A small ordinary JPEG carries no camera block, so opening it fails rather than producing an
    // empty document.
    const QString path = write("photo.jpg", test::smallJpeg());
    auto doc = document();
    EXPECT_FALSE(doc->OnOpenDocument(path));
}

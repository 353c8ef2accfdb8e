/*
 * Checks how a rendered thermal picture becomes an exported image. It covers how the file name
 * gets its extension and how the save-dialog filter index picks BMP or JPEG and a colour bar. It
 * also covers how composePicture scales the rendering and frames a bar beside it, and that
 * savePicture writes nothing when it cannot succeed. The fixture gives each test a document
 * holding a synthetic rendering and palette 0, with object overlays off and the program folder set
 * to TV_APP_DIR.
 */
#include "thermavist/analysis/pictureexport.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/document.h"
#include "thermavist/core/picturecodec.h"
#include "thermavist/core/settings.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::analysis;

namespace {

class PictureExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 40 × 30 picture of distinct colours stands in for a rendering.
        core::Picture picture(40, 30);
        // Blue 6x and green 8y stay below 256 (at most 234 and 232), so every pixel has its own
        // colour and a misplaced one is caught.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                picture.setPixel(x, y, core::Bgr{std::uint8_t(6 * x), std::uint8_t(8 * y), 90});
        doc.setRenderedPicture(picture);
        doc.setPaletteNumber(0);
        options.objects = false;
        options.programFolder = QStringLiteral(TV_APP_DIR);
    }

    core::MemorySettings settings;
    core::COrvexMfDoc doc{settings};
    PictureOptions options;
    QTemporaryDir dir;
};

} // namespace

TEST(PicturePath, ExtensionIsAppendedUnlessTheLastFourCharactersHaveIt)
{
    const struct {
        const char *path;
        PictureEncoding encoding;
        const char *expected;
    } cases[] = {
        {"a", PictureEncoding::Jpeg, "a.jpg"},
        {"shot.JPG", PictureEncoding::Jpeg, "shot.JPG"},
        {"shot.jpeg", PictureEncoding::Jpeg, "shot.jpeg.jpg"},
        {".jpg", PictureEncoding::Jpeg, ".jpg.jpg"},
        {"x.bmp", PictureEncoding::Bmp, "x.bmp"},
        {"x.jpg", PictureEncoding::Bmp, "x.jpg.bmp"},
        {"dir.bmp/p", PictureEncoding::Bmp, "dir.bmp/p.bmp"},
    };
    // The last four characters are compared without regard to case, so shot.JPG keeps its name and
    // shot.jpeg gets .jpg added. A path that is only ".jpg", or one whose folder is named x.bmp,
    // still gets the extension.
    for (const auto &c : cases)
        EXPECT_EQ(picturePathFor(QString::fromUtf8(c.path), c.encoding), QString::fromUtf8(c.expected))
            << c.path;
}

TEST(PicturePath, FilterEntriesChooseEncodingAndColourBar)
{
    // Only filter indices 1 to 4 are valid: 1 and 2 choose BMP, 3 and 4 choose JPEG, and the even
    // ones add the colour bar.
    EXPECT_FALSE(saveImageChoice(0));
    EXPECT_FALSE(saveImageChoice(5));
    const bool bars[] = {false, true, false, true};
    for (int index = 1; index <= 4; ++index) {
        const auto choice = saveImageChoice(index);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->encoding, index <= 2 ? PictureEncoding::Bmp : PictureEncoding::Jpeg);
        EXPECT_EQ(choice->colourBar, bars[index - 1]);
    }
}

TEST_F(PictureExportTest, WithoutBarThePictureIsTheRenderingScaledByTheZoom)
{
    const QImage plain = composePicture(doc, options);
    EXPECT_EQ(plain, doc.renderedPicture().toQImage().convertToFormat(plain.format()));
    options.zoom = 2.0f;
    const QImage zoomed = composePicture(doc, options);
    // Zoom 2 doubles 40 × 30 to 80 × 60, and the far corner pixel comes from the rendering's far
    // corner.
    EXPECT_EQ(zoomed.size(), QSize(80, 60));
    EXPECT_EQ(zoomed.pixel(79, 59), plain.pixel(39, 29));
}

TEST_F(PictureExportTest, ColourBarCanvasIsFramedAndWhiteBesideTheStrip)
{
    options.colourBar = true;
    options.zoom = 3.0f;
    const QImage canvas = composePicture(doc, options);
    const int w = 120, h = 90;
    // Zoom 3 gives a 120 × 90 picture; the bar adds 88 columns and no rows.
    ASSERT_EQ(canvas.size(), QSize(w + 88, h));
    for (const QPoint corner : {QPoint(0, 0), QPoint(w + 87, 0), QPoint(0, h - 1), QPoint(w + 87, h - 1),
                                QPoint(w + 87, h / 2), QPoint(w / 2, 0)})
        EXPECT_EQ(canvas.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
    // The outer edges and the top carry a black frame, and the column just inside the bar's left
    // edge is white.
    EXPECT_EQ(canvas.pixel(w + 3, h / 2), qRgb(255, 255, 255));
    // The palette strip starts 7 pixels into the bar and 25 from the top.
    EXPECT_NE(canvas.pixel(w + 17, h / 2), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(w + 17, 10), qRgb(255, 255, 255));
    // Canvas pixel (30, 40) comes from rendering pixel (10, 13): each coordinate is divided by the
    // zoom of 3 and truncated.
    EXPECT_EQ(canvas.pixel(30, 40), doc.renderedPicture().toQImage().pixel(10, 13));
}

TEST_F(PictureExportTest, SavedBmpDecodesToTheComposedPicture)
{
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    options.colourBar = true;
    // The file is read back and decoded by the project's own BMP codec, so the round trip does not
    // depend on Qt's reader.
    ASSERT_TRUE(savePicture(doc, path, PictureEncoding::Bmp, options).ok());
    const auto bytes = core::readWholeFile(path);
    ASSERT_TRUE(bytes.ok());
    const auto decoded = core::decodeBmp(bytes.value());
    ASSERT_TRUE(decoded.ok());
    // The same pixels (the composed picture is RGB32, the decoded one RGB888).
    EXPECT_EQ(decoded.value().toQImage(),
              composePicture(doc, options).convertToFormat(QImage::Format_RGB888));
}

TEST_F(PictureExportTest, NothingIsWrittenWithoutAPictureOrAFolder)
{
    EXPECT_FALSE(
        savePicture(doc, dir.filePath(QStringLiteral("missing/p.jpg")), PictureEncoding::Jpeg, options).ok());
    core::COrvexMfDoc empty{settings};
    EXPECT_FALSE(
        savePicture(empty, dir.filePath(QStringLiteral("p.jpg")), PictureEncoding::Jpeg, options).ok());
    // Hidden entries are listed too, so a leftover temporary file from an aborted write would also
    // fail the check.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

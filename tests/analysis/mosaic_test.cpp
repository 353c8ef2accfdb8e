#include "thermavist/analysis/mosaic.h"

#include "objects_fixture.h"

#include "thermavist/formats/documentformats.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::analysis;

namespace {

// A 40 × 20 scene: a warm diagonal gradient with a hot spot at (30, 8).
int scene(int x, int y)
{
    return (x - 30) * (x - 30) + (y - 8) * (y - 8) < 9 ? 2500 : 100 + 12 * x + 5 * y;
}

} // namespace

TEST(MosaicTest, TwoHalvesOfOneSceneGiveTheSceneBack)
{
    test::ObjectDoc whole(40, 20, scene);
    // Master: columns 0…23; second: columns 16…39, placed at offset 16.
    test::ObjectDoc left(24, 20, [](int x, int y) { return scene(x, y); });
    test::ObjectDoc right(24, 20, [](int x, int y) { return scene(x + 16, y); });
    const auto joined = buildMosaic(*left.doc, *right.doc, {16, 0});
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->width(), 40);
    ASSERT_EQ(joined->height(), 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_DOUBLE_EQ(joined->converter()->TempAt(x, y, 98), whole.conv().TempAt(x, y, 98))
                << x << "," << y;
    EXPECT_EQ(joined->statistics().maxAD, 2500);
}

TEST(MosaicTest, AnotherCalibrationKeepsTheSecondImagesTemperaturesAndGapsReadCold)
{
    // The second image's reference is 5 °C higher: its ADs are carried over
    // into the master's calibration. A vertical offset leaves two gaps.
    test::ObjectDoc master(10, 6, [](int x, int) { return 100 + 10 * x; });
    test::ObjectDoc second(
        10, 6, [](int x, int) { return 100 + 10 * x; }, "QB202", false,
        [](core::FrameHeader &h) { h.ReferenceTemp = 250; });
    const auto joined = buildMosaic(*master.doc, *second.doc, {8, 3});
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->width(), 18);
    ASSERT_EQ(joined->height(), 9);
    core::TempConverter &out = *joined->converter();
    for (int x = 2; x < 10; ++x) // right of the master: only the second image covers these
        EXPECT_NEAR(out.TempAt(x + 8, 7, 98), second.conv().TempAt(x, 4, 98), 0.15) << x;
    EXPECT_DOUBLE_EQ(out.TempAt(3, 3, 98), master.conv().TempAt(3, 3, 98));  // the master wins the overlap
    EXPECT_LE(out.TempAt(15, 0, 98), master.conv().TempAt(0, 0, 98) + 1e-9); // a gap reads as the coldest
}

TEST(MosaicTest, SavedNamesCarryTheTimeAndNeverOverwrite)
{
    test::ObjectDoc left(12, 8, [](int x, int) { return 100 + x; });
    test::ObjectDoc right(12, 8, [](int x, int) { return 112 + x; });
    auto io = std::make_unique<core::DocumentIo>();
    formats::registerDocumentFormats(*io);
    QTemporaryDir folder;
    const QDateTime at(QDate(2026, 12, 9), QTime(14, 5, 7));
    const auto first = saveMosaic(*left.doc, *right.doc, {12, 0}, MosaicStyle::Iri, folder.path(), at);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(QFileInfo(first.value()).fileName(), "2026-12-09 14.05.07-1.IRI");
    const auto again = saveMosaic(*left.doc, *right.doc, {12, 0}, MosaicStyle::Iri, folder.path(), at);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(QFileInfo(again.value()).fileName(), "2026-12-09 14.05.07-2.IRI");

    // The IRI result is a thermal image the reader accepts, 24 columns wide.
    core::MemorySettings settings;
    core::COrvexMfDoc reread(settings);
    reread.setIo(io.get());
    ASSERT_TRUE(reread.OnOpenDocument(first.value()));
    EXPECT_EQ(reread.width(), 24);
    EXPECT_DOUBLE_EQ(reread.converter()->TempAt(20, 4, 98), right.conv().TempAt(8, 4, 98));

    const auto jpg = saveMosaic(*left.doc, *right.doc, {12, 0}, MosaicStyle::Jpg, folder.path(), at);
    ASSERT_TRUE(jpg.ok());
    EXPECT_EQ(QFileInfo(jpg.value()).fileName(), "2026-12-09 14.05.07.JPG");
    EXPECT_FALSE(
        saveMosaic(*left.doc, *right.doc, {0, 0}, MosaicStyle::Iri, folder.path() + "/missing", at).ok());
}

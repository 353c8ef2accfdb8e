/*
 * Exercises the setup sheet model against a real AppCore that the shared fixture starts in a
 * temporary folder. Each test builds a fresh fixture, opens a SetupSheetModel over its app, edits
 * the image and video pages, and then either calls accept() or drops the model. Results are
 * checked in two places: the Profile store, read back through the fixture's profile() helper,
 * where "<absent>" means the key was never written; and the application's live state. restart()
 * rebuilds the app on the same folders, which shows what carries over to the next start.
 */
#include "thermavist/app/appcore.h"
#include "thermavist/app/setupmodel.h"

#include <QDir>
#include <QTemporaryDir>

#include "qt_printers.h"

#include "setup_fixture.h"

#include <gtest/gtest.h>

using namespace tv::app;
using tv::core::Store;

using Fixture = tv::test::SetupFixture;

// The sheet copies its values from the app when it is constructed, so FrameRate must be written
// before the model exists for the page to show 30. The other fields come from the app's defaults,
// with the paths built from the application folder.
TEST(SetupSheet, PagesShowTheCurrentValues)
{
    Fixture f;
    f.app->settings().writeString(Store::Profile, "Setting", "FrameRate", "30");
    SetupSheetModel sheet(*f.app);
    EXPECT_EQ(sheet.imagePage().imagePath, f.app->state().imagePath);
    EXPECT_EQ(sheet.imagePage().templatePath, f.folders.application + "Templates");
    EXPECT_EQ(sheet.imagePage().dateFormat, 0);
    EXPECT_EQ(sheet.videoPage().filmPath, f.folders.application + "IRVideo");
    EXPECT_EQ(sheet.videoPage().capturePath, f.folders.application + "Capture");
    EXPECT_EQ(sheet.videoPage().paletteIndex, 1); // VideoPalette 2
    EXPECT_EQ(sheet.videoPage().updateTrackRate, 120);
    EXPECT_EQ(sheet.videoPage().frameRate, 30);
    EXPECT_EQ(sheet.videoPage().kinescopeRate, 1);
    EXPECT_EQ(sheet.videoPage().afterCapture, 1); // this page's own default
}

// Each case gets its own fixture, so a refused accept() in one case cannot leave profile entries
// that a later case reads. Bounds are inclusive: 20 and 90000 pass for the track rate, and 10 and
// 50 pass for frames per second. One step past either end is refused.
TEST(SetupSheet, RangesRefuseNineteenMillisecondsAndFiftyOneFrames)
{
    const struct {
        int track, fps;
        bool ok;
    } cases[] = {{19, 25, false}, {20, 25, true},  {90000, 25, true}, {90001, 25, false},
                 {120, 9, false}, {120, 10, true}, {120, 50, true},   {120, 51, false}};
    for (const auto &c : cases) {
        Fixture f;
        SetupSheetModel sheet(*f.app);
        sheet.videoPage().updateTrackRate = c.track;
        sheet.videoPage().frameRate = c.fps;
        // reportPath is changed in every case so that a refused accept() can be shown to write
        // nothing from either page, not just to skip the field that failed.
        sheet.imagePage().reportPath = "/changed";
        const auto refused = sheet.accept();
        // accept() returns an empty optional on success and the message text when it refuses.
        EXPECT_EQ(!refused.has_value(), c.ok) << c.track << " " << c.fps;
        if (!c.ok) {
            // Nothing is written while the sheet stays open.
            EXPECT_NE(f.profile("ReportPath"), "/changed");
            EXPECT_EQ(f.profile("FrameRate"), "<absent>");
        }
    }
    // Each message carries the bounds of the field that failed. The track rate is reset to a valid
    // 100 before frameRate is set to 51, so only the frame rate is out of range.
    Fixture f;
    SetupSheetModel sheet(*f.app);
    sheet.videoPage().updateTrackRate = 19;
    EXPECT_EQ(sheet.accept(), "Please enter an integer between 20 and 90000.");
    sheet.videoPage().updateTrackRate = 100;
    sheet.videoPage().frameRate = 51;
    EXPECT_EQ(sheet.accept(), "Please enter an integer between 10 and 50.");
}

// A successful accept() writes every page field to the Profile store and updates the live AppState
// in the same call, with no restart needed.
TEST(SetupSheet, OkWritesTheProfileAndTheApplicationAtOnce)
{
    Fixture f;
    SetupSheetModel sheet(*f.app);
    // Aggregate assignment fills the image page in member order: image path, template path, report
    // path, then date format 1.
    sheet.imagePage() = {"/img", "/tpl", "/rep", 1};
    sheet.videoPage().filmPath = "/film";
    sheet.videoPage().capturePath = "/cap";
    sheet.videoPage().paletteIndex = 4;
    sheet.videoPage().updateTrackRate = 500;
    sheet.videoPage().frameRate = 12;
    sheet.videoPage().kinescopeRate = 3;
    sheet.videoPage().afterCapture = 0;
    ASSERT_FALSE(sheet.accept().has_value());

    EXPECT_EQ(f.profile("ImagePath"), "/img");
    EXPECT_EQ(f.profile("TemplatePath"), "/tpl");
    EXPECT_EQ(f.profile("ReportPath"), "/rep");
    EXPECT_EQ(f.profile("DateFormat"), "1");
    EXPECT_EQ(f.profile("FilmPath"), "/film");
    EXPECT_EQ(f.profile("CapturePath"), "/cap");
    // The page holds a zero-based index, while the profile stores the palette number one higher,
    // so index 4 is written as "5".
    EXPECT_EQ(f.profile("VideoPalette"), "5");
    EXPECT_EQ(f.profile("UpdateTrackRate"), "500");
    EXPECT_EQ(f.profile("FrameRate"), "12");
    EXPECT_EQ(f.profile("KinescopeFrameRate"), "3");
    EXPECT_EQ(f.profile("AfterCapture"), "0");

    const AppState &s = f.app->state();
    EXPECT_EQ(s.imagePath, "/img");
    EXPECT_EQ(s.templatePath, "/tpl");
    EXPECT_EQ(s.reportPath, "/rep");
    EXPECT_EQ(s.filmPath, "/film");
    EXPECT_EQ(s.capturePath, "/cap");
    EXPECT_EQ(s.afterCapture, 0);
    // "dd/mm/yy": day, month, four-digit year, at once ...
    EXPECT_EQ(f.app->formatDate(2013, 3, 7), "07/03/2013");
    // ... and after the next start.
    f.restart();
    // After the restart the date format is read back from the profile as index 1, not recomputed
    // from the sheet.
    EXPECT_EQ(f.app->state().dateFormat, 1);
    EXPECT_EQ(f.app->formatDate(2013, 3, 7), "07/03/2013");
    EXPECT_EQ(f.app->state().imagePath, "/img");
}

// Cancelling is modelled only by destroying the model. Edits stay in the pages until accept(), so
// the app state and the profile keep their earlier values.
TEST(SetupSheet, CancelLeavesEverythingUnchanged)
{
    Fixture f;
    const AppState before = f.app->state();
    {
        SetupSheetModel sheet(*f.app);
        sheet.imagePage().imagePath = "/elsewhere";
        sheet.videoPage().frameRate = 40;
        // Cancel: the model is dropped without accept().
    }
    EXPECT_EQ(f.app->state().imagePath, before.imagePath);
    // The fixture never writes FrameRate, so it must still be absent rather than 40.
    EXPECT_EQ(f.profile("FrameRate"), "<absent>");
}

TEST(SetupSheet, StoredAfterCaptureOfOneShowsNoButtonAndIsKept)
{
    // The stored value 0 maps to button 1100 and 2 maps to 1102. Both 1 and an unknown value such
    // as 7 map to 0, meaning no button is checked.
    EXPECT_EQ(checkedAfterCaptureButton(0), 1100);
    EXPECT_EQ(checkedAfterCaptureButton(1), 0);
    EXPECT_EQ(checkedAfterCaptureButton(2), 1102);
    EXPECT_EQ(checkedAfterCaptureButton(7), 0);

    Fixture f;
    f.app->settings().writeString(Store::Profile, "Setting", "AfterCapture", "1");
    SetupSheetModel sheet(*f.app);
    EXPECT_EQ(checkedAfterCaptureButton(sheet.videoPage().afterCapture), 0);
    // Accepting without touching the page writes the stored 1 back unchanged, even though no
    // button displays it.
    ASSERT_FALSE(sheet.accept().has_value());
    EXPECT_EQ(f.profile("AfterCapture"), "1");
}

TEST(SetupSheet, UnknownPaletteNumberIsLeftAlone)
{
    Fixture f;
    f.app->settings().writeString(Store::Profile, "Setting", "VideoPalette", "42");
    SetupSheetModel sheet(*f.app);
    // A palette number the page cannot map gives index -1, and accept() leaves the stored 42 as it
    // is instead of overwriting it.
    EXPECT_EQ(sheet.videoPage().paletteIndex, -1);
    ASSERT_FALSE(sheet.accept().has_value());
    EXPECT_EQ(f.profile("VideoPalette"), "42");
}

// The folder part of the opened path, without a trailing slash, goes into the live state only. The
// profile keeps its stored value, so a restart brings it back.
TEST(AppCore, OpeningImagesMovesTheImageFolderForThisRunOnly)
{
    Fixture f;
    const QString stored = f.profile("ImagePath");
    f.app->setImageFolderFromOpenedFile("/survey/2024/roof.IRI");
    EXPECT_EQ(f.app->state().imagePath, "/survey/2024");
    EXPECT_EQ(f.profile("ImagePath"), stored);
    f.restart();
    EXPECT_EQ(f.app->state().imagePath, stored);
}

/*
 * Starts AppCore against throwaway folders and checks the state it reads, the startup outcome, and
 * the exact bytes it writes to the application ini and the user profile. Each test builds an
 * Installation, may seed files with put, calls startUp with quiet options, then inspects state(),
 * settings() or the files read back with contents. Files are compared byte for byte, so key order,
 * kept comments and which keys get written back all matter. Several tests start a second AppCore
 * on the same folders to see what the first one left behind.
 */
#include "thermavist/app/appcore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tv::app;
using tv::core::Store;

namespace {

// A fresh installation: application, config, data and documents folders in a
// temporary folder.
struct Installation {
    // Removed with its contents when the Installation goes out of scope, so nothing leaks between
    // tests.
    QTemporaryDir root;
    Folders folders;

    Installation()
    {
        const QString base = root.path();
        folders.application = base + "/app/";
        folders.config = base + "/config/";
        folders.data = base + "/data/";
        folders.documents = base + "/home/Documents";
        folders.executable = base + "/app/thermavist";
        // Only the application folder exists up front; the Thermal Images folder checked after the
        // first start is created by startUp.
        QDir().mkpath(folders.application);
    }
    QString ini() const { return folders.application + "Thermavist.ini"; }
    // The profile lives in a Thermavist subfolder of the config folder.
    QString profile() const { return folders.config + "Thermavist/profile.ini"; }
};

// No file-type registration, and the C locale, whose decimal point is a dot, so results do not
// depend on the machine running the tests.
StartupOptions quiet()
{
    StartupOptions options;
    options.registerFileTypes = false;
    options.locale = QLocale::c();
    return options;
}

// Creates parent folders and truncates, so a second put replaces the file; a failed ASSERT returns
// only from this helper.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AppCore, FirstStartUsesDefaultsAndWritesTheFourKeysBack)
{
    Installation inst;
    // true lets the settings file live in the application folder, as the settingsFilePath check
    // shows; the read-only test passes false.
    AppCore app(inst.folders, true);
    const StartupOutcome outcome = app.startUp(quiet());
    const AppState &s = app.state();

    EXPECT_EQ(app.settingsFilePath(), inst.ini());
    EXPECT_EQ(s.language.code, 1033);
    EXPECT_EQ(s.language.folder, inst.folders.application);
    EXPECT_TRUE(outcome.openFile.isEmpty());
    EXPECT_FALSE(outcome.openVideo);
    EXPECT_TRUE(outcome.showTips);
    EXPECT_EQ(outcome.tipsFile, inst.folders.application + "Tips.txt");

    EXPECT_EQ(s.filmPath, inst.folders.application + "IRVideo");
    EXPECT_EQ(s.capturePath, inst.folders.application + "Capture");
    EXPECT_EQ(s.imagePath, inst.folders.documents + "/Thermal Images");
    // The image folder is created, not just named.
    EXPECT_TRUE(QFileInfo(s.imagePath).isDir());
    EXPECT_EQ(s.templatePath, inst.folders.application + "Templates");
    EXPECT_EQ(s.reportPath, inst.folders.documents);
    EXPECT_EQ(s.afterCapture, 2);
    EXPECT_EQ(s.alarmSoundPath, inst.folders.application + "Alarm.wav");
    EXPECT_FLOAT_EQ(s.discardTop, 0.05f);
    EXPECT_FLOAT_EQ(s.discardBottom, 0.05f);
    EXPECT_EQ(s.runMode, 0);
    EXPECT_EQ(s.kValue, 48);
    EXPECT_EQ(s.autoCapture.type, 0);
    EXPECT_EQ(s.autoCapture.time, 10);
    EXPECT_EQ(s.autoCapture.frame, 30);
    EXPECT_TRUE(s.autoCalibrate);
    EXPECT_EQ(s.dateFormat, 0);
    EXPECT_TRUE(s.decimalPoint);
    EXPECT_EQ(s.objectDefaults, tv::analysis::ObjectDefaults{});
    EXPECT_TRUE(s.languageList.isEmpty());

    // Of all the defaults, only these four keys go into the ini, in this order.
    EXPECT_EQ(contents(inst.ini()),
              QByteArray("[Setting]\ncDicardADPerCentTop=0.05\ncDicardADPerCentBottom=0.05\n"
                         "RunMode=0\nKValue=48\n"));
    // Only the repaired folders go into the profile; defaults stay defaults.
    EXPECT_EQ(contents(inst.profile()),
              ("[Setting]\nImagePath=" + s.imagePath + "\nReportPath=" + s.reportPath + "\n").toUtf8());
}

TEST(AppCore, SecondStartWritesNothingNew)
{
    Installation inst;
    // The temporary AppCore runs one full start; the second start must leave both files
    // byte-identical.
    AppCore(inst.folders, true).startUp(quiet());
    const QByteArray ini = contents(inst.ini()), profile = contents(inst.profile());
    AppCore again(inst.folders, true);
    again.startUp(quiet());
    EXPECT_EQ(contents(inst.ini()), ini);
    EXPECT_EQ(contents(inst.profile()), profile);
}

TEST(AppCore, EmptyCapturePathIsRepairedFilmPathUntouched)
{
    Installation inst;
    // The empty CapturePath is replaced in place by the application's Capture folder, and FilmPath
    // stays first.
    put(inst.profile(), "[Setting]\nFilmPath=/video/here\nCapturePath=\n");
    AppCore app(inst.folders, true);
    app.startUp(quiet());
    EXPECT_EQ(app.state().capturePath, inst.folders.application + "Capture");
    EXPECT_EQ(app.state().filmPath, "/video/here");
    const QString profile = QString::fromUtf8(contents(inst.profile()));
    EXPECT_TRUE(profile.startsWith(
        "[Setting]\nFilmPath=/video/here\nCapturePath=" + inst.folders.application + "Capture\n"))
        << profile.toStdString();
}

TEST(AppCore, EmptyFilmAndTemplatePathsAreRepaired)
{
    Installation inst;
    put(inst.profile(), "[Setting]\nFilmPath=\nTemplatePath=\n");
    AppCore app(inst.folders, true);
    app.startUp(quiet());
    // Repairs are written to the profile, not only held in state.
    EXPECT_EQ(app.settings().readString(Store::Profile, "Setting", "FilmPath", {}),
              inst.folders.application + "IRVideo");
    EXPECT_EQ(app.settings().readString(Store::Profile, "Setting", "TemplatePath", {}),
              inst.folders.application + "Templates");
}

TEST(AppCore, WithoutDocumentsFolderImageAndReportPathsStayEmpty)
{
    Installation inst;
    // With no documents folder the image and report paths have no base; they stay empty but their
    // keys are still written.
    inst.folders.documents.clear();
    AppCore app(inst.folders, true);
    app.startUp(quiet());
    EXPECT_TRUE(app.state().imagePath.isEmpty());
    EXPECT_TRUE(app.state().reportPath.isEmpty());
    EXPECT_TRUE(app.settings().contains(Store::Profile, "Setting", "ImagePath"));
    EXPECT_TRUE(app.settings().contains(Store::Profile, "Setting", "ReportPath"));
}

TEST(AppCore, StoredValuesAreReadAndEchoedUnchanged)
{
    Installation inst;
    // The leading comment line and the key order must survive. The one missing default,
    // cDicardADPerCentBottom, is appended at the end of the Setting section, before AutoCapture.
    put(inst.ini(),
        "; site tuning\n[Setting]\nKValue=64\ncDicardADPerCentTop=0.1\nRunMode=1\nAutoCalibrate=0\n"
        "[AutoCapture]\nType=2\nTime=5\nFrame=12\n");
    put(inst.profile(), "[Setting]\nDateFormat=1\nAfterCapture=0\nImagePath=/img\nReportPath=/rep\n"
                        "[ObjectProperty\\Rect]\nName=Box\nColor=4294901760\nEmiss=0.9\nShowMaxPos=1\n");
    AppCore app(inst.folders, true);
    app.startUp(quiet());
    const AppState &s = app.state();
    EXPECT_EQ(s.kValue, 64);
    EXPECT_EQ(s.runMode, 1);
    EXPECT_FLOAT_EQ(s.discardTop, 0.1f);
    EXPECT_FALSE(s.autoCalibrate);
    EXPECT_EQ(s.autoCapture.type, 2);
    EXPECT_EQ(s.autoCapture.time, 5);
    EXPECT_EQ(s.autoCapture.frame, 12);
    EXPECT_EQ(s.dateFormat, 1);
    EXPECT_EQ(s.afterCapture, 0);
    // DateFormat=1 gives day/month/year, with the day and month padded to two digits.
    EXPECT_EQ(app.formatDate(2024, 3, 9), "09/03/2024");
    const tv::analysis::TypeDefaults &rect = s.objectDefaults.rectangle;
    EXPECT_EQ(rect.name, "Box");
    EXPECT_EQ(rect.colour, 0xFFFF0000u);
    EXPECT_DOUBLE_EQ(rect.emissivity, 0.9);
    EXPECT_TRUE(rect.showMaxPos);
    EXPECT_EQ(contents(inst.ini()),
              QByteArray("; site tuning\n[Setting]\nKValue=64\ncDicardADPerCentTop=0.1\n"
                         "RunMode=1\nAutoCalibrate=0\ncDicardADPerCentBottom=0.05\n"
                         "[AutoCapture]\nType=2\nTime=5\nFrame=12\n"));
}

TEST(AppCore, CommaLocaleClearsTheDecimalPointFlag)
{
    Installation inst;
    StartupOptions options = quiet();
    // A German locale uses a comma as its decimal separator, which clears decimalPoint.
    options.locale = QLocale(QLocale::German, QLocale::Germany);
    AppCore app(inst.folders, true);
    app.startUp(options);
    EXPECT_FALSE(app.state().decimalPoint);
    EXPECT_EQ(app.state().language.code, 1033); // German, but no translation installed
}

// A translation shipped without its own guide and tips uses the English ones.
TEST(AppCore, ATranslationWithoutGuideOrTipsUsesTheApplicationFolders)
{
    Installation inst;
    const QString german = inst.folders.application + "Language/German/";
    QDir().mkpath(german);
    // The translation is copied from the folder named by TV_APP_DIR so that the German folder
    // counts as installed.
    ASSERT_TRUE(QFile::copy(TV_APP_DIR "Language/German/Thermavist.qm", german + "Thermavist.qm"));
    put(inst.ini(), "[Setting]\nLanguage=1031\n");
    put(inst.folders.application + "Tips.txt", "A tip.\n");
    put(inst.folders.application + "Help/index.html", "<html></html>");
    AppCore app(inst.folders, true);
    const StartupOutcome outcome = app.startUp(quiet());
    EXPECT_EQ(app.state().language.code, 1031);
    EXPECT_EQ(app.state().language.folder, german);
    EXPECT_EQ(app.state().language.helpFile, inst.folders.application + "Help/index.html");
    // Tips and help fall back to the application folder while the German folder has neither.
    EXPECT_EQ(outcome.tipsFile, inst.folders.application + "Tips.txt");
    // Its own, once it has them.
    put(german + "Tips.txt", "Ein Tipp.\n");
    put(german + "Help/index.html", "<html></html>");
    AppCore again(inst.folders, true);
    // Once the German folder has its own files, a new start prefers them.
    EXPECT_EQ(again.startUp(quiet()).tipsFile, german + "Tips.txt");
    EXPECT_EQ(again.state().language.helpFile, german + "Help/index.html");
}

TEST(AppCore, StoredLanguageWinsOverTheLocale)
{
    Installation inst;
    // No translation is installed for 3076, so the language ends up as 1033.
    put(inst.ini(), "[Setting]\nLanguage=3076\n");
    AppCore app(inst.folders, true);
    app.startUp(quiet());
    EXPECT_EQ(app.state().language.code, 1033);
}

TEST(AppCore, SaveStateDiscardsTheWindowLayoutOnce)
{
    Installation inst;
    put(inst.ini(), "[Setting]\nSaveState=1\n");
    // The Settings section and its Toolbar subsection are dropped, while Setting and its TempUnit
    // stay.
    put(inst.profile(), "[Settings]\nDocks=abc\n[Settings\\Toolbar]\nx=1\n[Setting]\nTempUnit=1\n");
    AppCore app(inst.folders, true);
    EXPECT_TRUE(app.startUp(quiet()).discardWindowLayout);
    EXPECT_EQ(app.settings().sections(Store::Profile), QStringList({"Setting"}));
    EXPECT_EQ(app.settings().readInt(Store::Profile, "Setting", "TempUnit", 0), 1);
    // SaveState is written back as 0, so the layout is discarded once; the second start confirms
    // this.
    EXPECT_EQ(app.settings().readString(Store::File, "Setting", "SaveState", {}), "0");
    AppCore again(inst.folders, true);
    EXPECT_FALSE(again.startUp(quiet()).discardWindowLayout);
}

TEST(AppCore, StartUpDocumentFollowsOpenOption)
{
    Installation inst;
    const QString image = inst.root.filePath("last.IRI");
    put(image, "IRI");
    // File1 exists and is the one opened; File2 points nowhere.
    put(inst.profile(), ("[Recent File List]\nFile1=" + image + "\nFile2=/gone.IRI\n").toUtf8());

    EXPECT_EQ(AppCore(inst.folders, true).startUp(quiet()).openFile, image);

    // OpenOption=nothing opens no file; video sets openVideo instead of naming a file.
    put(inst.ini(), "[Setting]\nOpenOption=nothing\n");
    EXPECT_TRUE(AppCore(inst.folders, true).startUp(quiet()).openFile.isEmpty());

    put(inst.ini(), "[Setting]\nOpenOption=video\n");
    const StartupOutcome video = AppCore(inst.folders, true).startUp(quiet());
    EXPECT_TRUE(video.openFile.isEmpty());
    EXPECT_TRUE(video.openVideo);

    // A file on the command line is opened whatever the option says.
    StartupOptions withFile = quiet();
    // The command-line path is returned as given.
    withFile.commandLineFile = "/data/x.IMG";
    EXPECT_EQ(AppCore(inst.folders, true).startUp(withFile).openFile, "/data/x.IMG");
}

TEST(AppCore, MissingOrUnreadableRecentFileOpensNothing)
{
    Installation inst;
    put(inst.profile(), "[Recent File List]\nFile1=/no/such/file.IRI\n");
    EXPECT_TRUE(AppCore(inst.folders, true).startUp(quiet()).openFile.isEmpty());
    // A folder is not a readable image either.
    put(inst.profile(), ("[Recent File List]\nFile1=" + inst.root.path() + "\n").toUtf8());
    // The temporary root is a folder, which does not count as a readable image.
    EXPECT_TRUE(AppCore(inst.folders, true).startUp(quiet()).openFile.isEmpty());
}

TEST(AppCore, ReadOnlyApplicationFolderKeepsSettingsInTheConfigFolder)
{
    Installation inst;
    put(inst.ini(), "[Language]\nTotal=1\nName_1=Deutsch\nCode_1=1031\nLanguage_1=German\n");
    const QByteArray shipped = contents(inst.ini());
    // With false, settings move to the config folder. That file starts with the shipped ini's
    // content and then gains the defaults, such as KValue=48.
    AppCore app(inst.folders, false);
    app.startUp(quiet());
    const QString own = inst.folders.config + "Thermavist/Thermavist.ini";
    EXPECT_EQ(app.settingsFilePath(), own);
    EXPECT_EQ(contents(inst.ini()), shipped); // the installation's file is not touched
    ASSERT_EQ(app.state().languageList.size(), 1);
    EXPECT_EQ(app.state().languageList[0].code, 1031);
    EXPECT_EQ(app.settings().readString(Store::File, "Setting", "KValue", {}), "48");
    EXPECT_TRUE(contents(own).startsWith(shipped));
}

TEST(AppCore, ObjectPropertyRecordIsWrittenWithItsFormats)
{
    Installation inst;
    AppCore app(inst.folders, true);
    app.startUp(quiet());
    tv::analysis::TypeDefaults p;
    p.name = "Hot spot";
    p.colour = 0xFFFF0000u;
    p.transparency = 40;
    p.showTemp = true;
    p.labelMode = 2;
    p.customEmissivity = true;
    p.emissivity = 0.956;
    p.showMinPos = true;
    ASSERT_TRUE(app.writeObjectProperty(4, p)); // 4 = line
    // 8 is refused.
    EXPECT_FALSE(app.writeObjectProperty(8, p));
    const auto &s = app.settings();
    const QString section = "ObjectProperty\\Line";
    EXPECT_EQ(s.readString(Store::Profile, section, "Name", {}), "Hot spot");
    EXPECT_EQ(s.readString(Store::Profile, section, "Color", {}), "4294901760");
    EXPECT_EQ(s.readString(Store::Profile, section, "Trans", {}), "40");
    EXPECT_EQ(s.readString(Store::Profile, section, "ShowTemp", {}), "1");
    EXPECT_EQ(s.readString(Store::Profile, section, "ShowTempID", {}), "2");
    EXPECT_EQ(s.readString(Store::Profile, section, "CustomEmiss", {}), "1");
    // Emissivity is written with two decimals, so 0.956 becomes 0.96, and the held default is
    // rounded the same way.
    EXPECT_EQ(s.readString(Store::Profile, section, "Emiss", {}), "0.96");
    // showMaxPos was left at its default and is written as 0.
    EXPECT_EQ(s.readString(Store::Profile, section, "ShowMaxPos", {}), "0");
    EXPECT_EQ(s.readString(Store::Profile, section, "ShowMinPos", {}), "1");
    const tv::analysis::TypeDefaults &held = app.state().objectDefaults.line;
    EXPECT_DOUBLE_EQ(held.emissivity, 0.96);
    EXPECT_EQ(held.colour, 0xFFFF0000u);
}

TEST(AppCore, LanguageMenuChoiceAndRestartBeforeExit)
{
    Installation inst;
    put(inst.ini(), "[Language]\nTotal=2\nName_1=English\nCode_1=1033\nName_2=Deutsch\nCode_2=1031\n");
    AppCore app(inst.folders, true);
    app.startUp(quiet());
    // Entries count from 0: index 1 is the second ini entry, Deutsch with 1031, and index 2 is
    // past the end.
    EXPECT_FALSE(app.selectLanguageEntry(2));
    ASSERT_TRUE(app.selectLanguageEntry(1));
    EXPECT_EQ(app.settings().readInt(Store::File, "Setting", "Language", 0), 1031);
    // Choosing a language also sets SaveState=1, which makes the next start discard the window
    // layout.
    EXPECT_EQ(app.settings().readInt(Store::File, "Setting", "SaveState", 0), 1);

    EXPECT_FALSE(app.exitSequence(100).contains(ExitStep::Restart));
    // A restart requested at time 100 is part of the exit at 600 but has lapsed by 1100.
    app.restart().request(100);
    // Exit steps come in this order, with Restart after the language is unloaded.
    EXPECT_EQ(app.exitSequence(600),
              (QList<ExitStep>{ExitStep::ReleaseUi, ExitStep::UnloadLanguage, ExitStep::Restart,
                               ExitStep::EmptyClipboard, ExitStep::CloseReportDesigner}));
    EXPECT_FALSE(app.exitSequence(1100).contains(ExitStep::Restart));
}

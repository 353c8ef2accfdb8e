/*
 * Drives the application's dialogs through QtTest with real widgets, finding controls by object
 * name and clicking or typing as a user would. Setup-sheet tests use a fixture that provides an
 * application core and reads back stored profile values. Subclasses swap the message and
 * URL-opening hooks for recorders so nothing blocks. Modal dialogs opened by confirmExit are
 * answered by a WhenModal callback that receives the modal widget. The checks cover range
 * validation and focus on bad input, what OK and Cancel write, the tip dialog's file position, the
 * bug report's system info file and mail link, the help window and the about box.
 */
#include "thermavist/app/appcore.h"
#include "thermavist/app/setupmodel.h"
#include "thermavist/app/ui/aboutdialog.h"
#include "thermavist/app/ui/bugreportdialog.h"
#include "thermavist/app/ui/exitdialog.h"
#include "thermavist/app/ui/helpwindow.h"
#include "thermavist/app/ui/setupsheet.h"
#include "thermavist/app/ui/tipdialog.h"

#include "setup_fixture.h"
#include "when_modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

using namespace tv::app;
using namespace tv::app::ui;
using tv::core::Store;

namespace {

using AppFixture = tv::test::SetupFixture;

// Overrides the range-message hook so refused input is collected instead of shown in a box that
// would block the test.
class RecordingSheet : public CSetupSheet {
public:
    using CSetupSheet::CSetupSheet;
    // Each message the sheet produced, in the order of the OK clicks.
    QStringList messages;

protected:
    void showRangeMessage(const QString &message) override { messages << message; }
};

// Records the bug report's messages and URLs; openUrl returns mailProgram, so a test can simulate
// a machine without a mail program.
class RecordingBugReport : public CBugReportDlg {
public:
    using CBugReportDlg::CBugReportDlg;
    QStringList messages;
    QList<QUrl> urls;
    bool mailProgram = true;

protected:
    void showMessage(const QString &message) override { messages << message; }
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return mailProgram;
    }
};

// Finds a descendant by object name and aborts the whole run with qFatal when it is absent, since
// every caller dereferences the result.
template <typename T> T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

void typeNumber(QSpinBox *field, const QString &digits)
{
    // Selecting first makes the typed digits replace the current value instead of being inserted
    // into it.
    field->selectAll();
    QTest::keyClicks(field, digits);
}

void clickButton(QWidget &dialog, QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox *box = dialog.findChild<QDialogButtonBox *>();
    // QVERIFY returns from this void helper on failure, so the click is skipped when the box or
    // button is missing.
    QVERIFY(box && box->button(which));
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

using tv::test::WhenModal;

} // namespace

// Each private slot is one QtTest case.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void setupSheetRefusesNumbersOutOfRange()
    {
        AppFixture f;
        // Value stored before the sheet opens, used at the end to show that nothing was written.
        const QString storedImagePath = f.profile("ImagePath");
        RecordingSheet sheet(*f.app);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCOMPARE(sheet.windowTitle(), QStringLiteral("System setup"));
        auto *tabs = child<QTabWidget>(sheet, "pages");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Thermal Image"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Video"));
        child<QLineEdit>(sheet, "imagePath")->setText("/changed");
        auto *track = child<QSpinBox>(sheet, "trackRate");
        auto *frames = child<QSpinBox>(sheet, "frameRate");

        // 19 is outside the track rate range: OK yields one message naming the range and the typed
        // value, keeps the sheet open, switches to the tab holding the field (index 1) and focuses
        // the field.
        typeNumber(track, "19");
        clickButton(sheet, QDialogButtonBox::Ok);
        QCOMPARE(sheet.messages.size(), 1);
        QVERIFY2(sheet.messages[0].contains(rangeMessage(kMinTrackRate, kMaxTrackRate)),
                 qPrintable(sheet.messages[0]));
        QVERIFY(sheet.messages[0].contains("19"));
        QVERIFY(sheet.isVisible());
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(sheet.focusWidget(), track);

        // With frame rate set to 51, the next OK gives exactly one new message, for the frame
        // rate, and focus moves there, so each failing OK reports one field.
        typeNumber(track, "90000");
        typeNumber(frames, "51");
        clickButton(sheet, QDialogButtonBox::Ok);
        QCOMPARE(sheet.messages.size(), 2);
        QVERIFY(sheet.messages[1].contains(rangeMessage(kMinFrameRate, kMaxFrameRate)));
        QVERIFY(sheet.isVisible());
        QCOMPARE(sheet.focusWidget(), frames);

        // Nothing was written while the sheet stayed open.
        QCOMPARE(f.profile("ImagePath"), storedImagePath);
        QCOMPARE(f.profile("UpdateTrackRate"), QStringLiteral("<absent>"));
        QCOMPARE(f.profile("FrameRate"), QStringLiteral("<absent>"));
        // The application state keeps the old image path as well.
        QCOMPARE(f.app->state().imagePath, storedImagePath);
    }

    void setupSheetOkWritesEveryValue()
    {
        AppFixture f;
        RecordingSheet sheet(*f.app);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        child<QLineEdit>(sheet, "imagePath")->setText("/img");
        child<QLineEdit>(sheet, "templatePath")->setText("/tpl");
        child<QLineEdit>(sheet, "reportPath")->setText("/rep");
        // Index 2 is stored as "2", while palette index 8 below is stored as "9", so the palette
        // is saved one above its combo index.
        child<QComboBox>(sheet, "dateFormat")->setCurrentIndex(2);
        child<QLineEdit>(sheet, "filmPath")->setText("/film");
        child<QLineEdit>(sheet, "capturePath")->setText("/cap");
        child<QComboBox>(sheet, "palette")->setCurrentIndex(8);
        typeNumber(child<QSpinBox>(sheet, "trackRate"), "20");
        typeNumber(child<QSpinBox>(sheet, "frameRate"), "50");
        typeNumber(child<QSpinBox>(sheet, "kinescopeRate"), "3");
        // Clicking afterCapture0 makes the sheet store AfterCapture "0".
        QTest::mouseClick(child<QRadioButton>(sheet, "afterCapture0"), Qt::LeftButton);
        clickButton(sheet, QDialogButtonBox::Ok);

        QVERIFY(sheet.messages.isEmpty());
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QVERIFY(!sheet.isVisible());
        QCOMPARE(f.profile("ImagePath"), QStringLiteral("/img"));
        QCOMPARE(f.profile("TemplatePath"), QStringLiteral("/tpl"));
        QCOMPARE(f.profile("ReportPath"), QStringLiteral("/rep"));
        QCOMPARE(f.profile("DateFormat"), QStringLiteral("2"));
        QCOMPARE(f.profile("FilmPath"), QStringLiteral("/film"));
        QCOMPARE(f.profile("CapturePath"), QStringLiteral("/cap"));
        QCOMPARE(f.profile("VideoPalette"), QStringLiteral("9"));
        QCOMPARE(f.profile("UpdateTrackRate"), QStringLiteral("20"));
        QCOMPARE(f.profile("FrameRate"), QStringLiteral("50"));
        QCOMPARE(f.profile("KinescopeFrameRate"), QStringLiteral("3"));
        QCOMPARE(f.profile("AfterCapture"), QStringLiteral("0"));
        // OK also updates the application state, not only the stored profile.
        const AppState &state = f.app->state();
        QCOMPARE(state.imagePath, QStringLiteral("/img"));
        QCOMPARE(state.reportPath, QStringLiteral("/rep"));
        QCOMPARE(state.filmPath, QStringLiteral("/film"));
        QCOMPARE(state.capturePath, QStringLiteral("/cap"));
        QCOMPARE(state.dateFormat, 2);
        QCOMPARE(state.afterCapture, 0);
    }

    void setupSheetCancelWritesNothing()
    {
        AppFixture f;
        const QString storedFilm = f.profile("FilmPath");
        // The sheet starts from the state's film path, as the check below confirms.
        const QString filmFolder = f.app->state().filmPath;
        RecordingSheet sheet(*f.app);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCOMPARE(child<QLineEdit>(sheet, "filmPath")->text(), filmFolder);
        child<QLineEdit>(sheet, "filmPath")->setText("/elsewhere");
        typeNumber(child<QSpinBox>(sheet, "frameRate"), "40");
        // Cancel discards both the edited path and the typed frame rate, and the state keeps the
        // old folder.
        clickButton(sheet, QDialogButtonBox::Cancel);
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QVERIFY(!sheet.isVisible());
        QCOMPARE(f.profile("FilmPath"), storedFilm);
        QCOMPARE(f.profile("FrameRate"), QStringLiteral("<absent>"));
        QCOMPARE(f.app->state().filmPath, filmFolder);
    }

    void setupSheetShowsNoButtonForAStoredOne()
    {
        AppFixture f;
        // With AfterCapture stored as 1, no radio button is checked and afterCapture1 is hidden
        // while afterCapture2 shows.
        f.app->settings().writeString(Store::Profile, "Setting", "AfterCapture", "1");
        {
            RecordingSheet sheet(*f.app);
            sheet.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            child<QTabWidget>(sheet, "pages")->setCurrentIndex(1);
            for (const char *name : {"afterCapture0", "afterCapture1", "afterCapture2"})
                QVERIFY2(!child<QRadioButton>(sheet, name)->isChecked(), name);
            QVERIFY(child<QRadioButton>(sheet, "afterCapture1")->isHidden());
            QVERIFY(child<QRadioButton>(sheet, "afterCapture2")->isVisible());
            clickButton(sheet, QDialogButtonBox::Ok);
            QCOMPARE(f.profile("AfterCapture"), QStringLiteral("1")); // kept, not turned into "none"
        }
        f.app->settings().writeString(Store::Profile, "Setting", "AfterCapture", "2");
        RecordingSheet sheet(*f.app);
        // A stored value with a visible button comes up checked when the sheet is built, before it
        // is even shown.
        QVERIFY(child<QRadioButton>(sheet, "afterCapture2")->isChecked());
    }

    void exitDoesNotAskWhenToldNotTo()
    {
        tv::core::MemorySettings settings;
        // ExitOption "1" makes confirmExit return true without showing a dialog; the WhenModal
        // callback would set asked if one appeared.
        settings.writeString(Store::File, "Setting", "ExitOption", "1");
        bool asked = false;
        WhenModal answer([&asked](QWidget *modal) {
            asked = true;
            modal->close();
        });
        QVERIFY(confirmExit(nullptr, settings));
        QTest::qWait(50); // a dialog would have been answered by now
        QVERIFY(!asked);
        // Skipping the dialog also leaves OpenOption unset.
        QCOMPARE(settings.readString(Store::File, "Setting", "OpenOption", "<absent>"),
                 QStringLiteral("<absent>"));
    }

    void exitCancelWritesNothing()
    {
        tv::core::MemorySettings settings;
        bool asked = false;
        WhenModal answer([&asked](QWidget *modal) {
            // asked is true only if the modal that appeared is the exit dialog; choosing openVideo
            // and then Cancel must store neither option.
            asked = qobject_cast<CExitDlg *>(modal) != nullptr;
            QTest::mouseClick(child<QRadioButton>(*modal, "openVideo"), Qt::LeftButton);
            clickButton(*modal, QDialogButtonBox::Cancel);
        });
        // Cancel makes confirmExit return false.
        QVERIFY(!confirmExit(nullptr, settings));
        QVERIFY(asked);
        QCOMPARE(settings.readString(Store::File, "Setting", "OpenOption", "<absent>"),
                 QStringLiteral("<absent>"));
        QCOMPARE(settings.readString(Store::File, "Setting", "ExitOption", "<absent>"),
                 QStringLiteral("<absent>"));
    }

    void exitOkWritesTheChoice()
    {
        tv::core::MemorySettings settings;
        settings.writeString(Store::File, "Setting", "OpenOption", "nothing");
        bool preset = false;
        WhenModal answer([&preset](QWidget *modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Exit"));
            // The stored "nothing" preselects openNothing before anything is clicked.
            preset = child<QRadioButton>(*modal, "openNothing")->isChecked();
            QTest::mouseClick(child<QRadioButton>(*modal, "openVideo"), Qt::LeftButton);
            QTest::mouseClick(child<QCheckBox>(*modal, "doNotAsk"), Qt::LeftButton);
            clickButton(*modal, QDialogButtonBox::Ok);
        });
        QVERIFY(confirmExit(nullptr, settings));
        QVERIFY(preset);
        // OK stores the open choice as the word "video" and the ticked doNotAsk box as ExitOption
        // "1".
        QCOMPARE(settings.readString(Store::File, "Setting", "OpenOption", {}), QStringLiteral("video"));
        QCOMPARE(settings.readString(Store::File, "Setting", "ExitOption", {}), QStringLiteral("1"));
    }

    void tipDialogNextAndClose()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tips.txt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Each line is four bytes with its newline: "One\n" ends at 4 and "Two\n" at 8, the
            // positions checked below.
            file.write("One\nTwo\nThree\n");
        }
        tv::core::MemorySettings settings;
        TipDialog tips(settings, path);
        tips.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tips));
        auto *text = child<QLabel>(tips, "tipText");
        QCOMPARE(text->text(), QStringLiteral("One"));
        QTest::mouseClick(child<QPushButton>(tips, "nextTip"), Qt::LeftButton);
        QCOMPARE(text->text(), QStringLiteral("Two"));
        auto *showTips = child<QCheckBox>(tips, "showTips");
        // The show-tips box starts checked; unchecking it and pressing Close stores StartUp "1"
        // and FilePos 8, just past "Two\n".
        QVERIFY(showTips->isChecked());
        QTest::mouseClick(showTips, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(tips, "close"), Qt::LeftButton);
        QVERIFY(!tips.isVisible());
        QCOMPARE(settings.readString(Store::Profile, "Tip", "StartUp", {}), QStringLiteral("1"));
        QCOMPARE(settings.readString(Store::Profile, "Tip", "FilePos", {}), QStringLiteral("8"));

        // Esc remembers the place but leaves the start-up choice alone.
        tv::core::MemorySettings other;
        TipDialog again(other, path);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTest::mouseClick(child<QCheckBox>(again, "showTips"), Qt::LeftButton);
        // The stored FilePos is 4, the offset just past the one tip shown, "One\n".
        QTest::keyClick(&again, Qt::Key_Escape);
        QVERIFY(!again.isVisible());
        QCOMPARE(other.readString(Store::Profile, "Tip", "StartUp", "<absent>"), QStringLiteral("<absent>"));
        QCOMPARE(other.readString(Store::Profile, "Tip", "FilePos", {}), QStringLiteral("4"));
    }

    void tipDialogWithoutFile()
    {
        QTemporaryDir dir;
        tv::core::MemorySettings settings;
        TipDialog tips(settings, dir.filePath("Tips.txt"));
        QCOMPARE(tips.windowTitle(), QStringLiteral("Tip of the Day"));
        // With no tips file, the constructor already disables Next and puts the missing-file text
        // in the label; the dialog is never shown here.
        QVERIFY(!child<QPushButton>(tips, "nextTip")->isEnabled());
        QCOMPARE(child<QLabel>(tips, "tipText")->text(),
                 QStringLiteral("Tips file does not exist in the prescribed directory"));
    }

    void bugReportCreatesAndRemovesTheSystemInfo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("config/Thermavist/Back.nfo"); // folder not there yet
        RecordingBugReport report(path);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        auto *open = child<QPushButton>(report, "openSystemInfo");
        // Open stays disabled until a system info file has been created.
        QVERIFY(!open->isEnabled());

        // Creating makes the missing parent folders and the file, fills the path field and enables
        // Open, with no message.
        QTest::mouseClick(child<QPushButton>(report, "createSystemInfo"), Qt::LeftButton);
        QVERIFY2(report.messages.isEmpty(), qPrintable(report.messages.join('\n')));
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(child<QLineEdit>(report, "systemInfoFile")->text(), path);
        QVERIFY(open->isEnabled());

        child<QLineEdit>(report, "pictureFile")->setText("/survey/roof.IRI");
        // Simulates a failed mailto open: the URL is still built and passed to openUrl, and a "No
        // mail program" message follows.
        report.mailProgram = false;
        QTest::mouseClick(child<QPushButton>(report, "sendMail"), Qt::LeftButton);
        QCOMPARE(report.urls.size(), 1);
        QCOMPARE(report.urls[0].scheme(), QStringLiteral("mailto"));
        // Decoded so the two file names can be searched for in the mail link.
        const QString mail = QUrl::fromPercentEncoding(report.urls[0].toEncoded());
        QVERIFY2(mail.contains("Back.nfo") && mail.contains("roof.IRI"), qPrintable(mail));
        QCOMPARE(report.messages.size(), 1);
        QVERIFY(report.messages[0].contains("No mail program"));

        // Closing the dialog deletes the system info file it created.
        QTest::mouseClick(child<QPushButton>(report, "close"), Qt::LeftButton);
        QVERIFY(!report.isVisible());
        QVERIFY(!QFileInfo::exists(path));
    }

    void bugReportNamesAFileItCannotWrite()
    {
        QTemporaryDir dir;
        // A regular file named notafolder makes notafolder/Back.nfo impossible to create.
        QFile blocker(dir.filePath("notafolder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = dir.filePath("notafolder/Back.nfo");
        RecordingBugReport report(path);
        QTest::mouseClick(child<QPushButton>(report, "createSystemInfo"), Qt::LeftButton);
        QCOMPARE(report.messages.size(), 1);
        // The error message names the path, and Open and the path field stay as they were before
        // the attempt.
        QVERIFY2(report.messages[0].contains(path), qPrintable(report.messages[0]));
        QVERIFY(!child<QPushButton>(report, "openSystemInfo")->isEnabled());
        QVERIFY(child<QLineEdit>(report, "systemInfoFile")->text().isEmpty());
    }

    void helpWindowLoadsAPage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("index.html");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<html><head><title>User guide</title></head>"
                       "<body><h1>Thermavist</h1><p id=\"setup\">Setup</p></body></html>");
        }
        HelpWindow help;
        QCOMPARE(help.windowTitle(), QStringLiteral("Thermavist Help"));
        // open takes the file and an anchor id; documentTitle comes from the page's title element.
        QVERIFY(help.open(path, "setup"));
        QCOMPARE(help.documentTitle(), QStringLiteral("User guide"));
        // Opening a missing file returns false and keeps the page already shown.
        QVERIFY(!help.open(dir.filePath("missing.html")));
        QCOMPARE(help.documentTitle(), QStringLiteral("User guide")); // the page shown stays
    }

    void aboutNamesTheVersions()
    {
        AboutDialog about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About Thermavist"));
        // The libraries label includes the running Qt version reported by qVersion().
        QVERIFY(child<QLabel>(about, "libraries")->text().contains(QString::fromLatin1(qVersion())));
        QVERIFY(!child<QLabel>(about, "version")->text().isEmpty());
    }
};

// QTEST_MAIN supplies main and the application object the widgets need; the .moc include supplies
// the Q_OBJECT code for a class defined in this .cpp file.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"

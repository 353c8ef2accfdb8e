// The still-image commands of the desktop program do what the command-line
// tool and the headless functions do with the same image.

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/dewpoint.h"
#include "thermavist/analysis/histogramplot.h"
#include "thermavist/analysis/imageparameters.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/analysis/scalelimits.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/ui/colourbutton.h"
#include "thermavist/analysis/ui/graphsettingsdialog.h"
#include "thermavist/analysis/ui/histogramwindow.h"
#include "thermavist/analysis/ui/orvexmfview.h"
#include "thermavist/analysis/ui/profilewindow.h"
#include "thermavist/analysis/ui/scalelimitsdlg.h"
#include "thermavist/analysis/ui/visiblepicturewindow.h"
#include "thermavist/analysis/viewinteraction.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/ui/bars.h"
#include "thermavist/app/ui/imagemosaicdialog.h"
#include "thermavist/app/ui/imagepropertydialog.h"
#include "thermavist/app/ui/imagewindow.h"
#include "thermavist/app/ui/mainwindow.h"
#include "thermavist/app/ui/voiceplayer.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "window_fixture.h"

using namespace tv::app;
using namespace tv::app::ui;
using tv::test::dragOver;
using tv::test::Installation;
using tv::test::kSamples;
using tv::test::onNextDialog;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // An unopenable file reads as empty, so two missing files compare equal. This is why some
    // tests also check that a file is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs thermavist-cli; true when it exits with 0. The folder after "-o" is made first.
bool cli(const QStringList &arguments)
{
    // Only the first "-o" is looked at, and the bounds check skips a trailing "-o" that has no
    // folder after it.
    if (const qsizetype output = arguments.indexOf("-o"); output >= 0 && output + 1 < arguments.size())
        QDir().mkpath(arguments[output + 1]);
    QProcess process;
    // TV_APP_DIR must be a string literal ending in a path separator, because it is joined to the
    // program name by literal concatenation.
    process.start(QStringLiteral(TV_APP_DIR "thermavist-cli"), arguments);
    // A timeout after 60 s, a crash or a non-zero exit code all count as failure.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A copy of a sample in the installation's folder, so that saving may change it.
QString copyOf(const Installation &install, const QString &sample)
{
    // Only the file name of sample is kept, so samples in subfolders land directly in the
    // installation's folder.
    return install.file(QFileInfo(sample).fileName(), bytesOf(kSamples + sample));
}

// Closes the next message box, keeping its text.
void answerNextMessage(QString &text, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    // The handler keeps a reference to text, so the caller's string must outlive the dialog. A
    // failing QVERIFY here leaves only the lambda, but the failure is still recorded.
    onNextDialog([&text, button](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        text = box->text();
        box->button(button)->click();
    });
}

// A window on one image, with its save and export dialog answered by `choose`.
struct OpenImage {
    MainWindow window;
    // This stays null when the document fails to open, so each test checks it before use.
    ImageWindow *image = nullptr;
    QStringList titles;
    QStringList filters;
    // When choose is empty, the export dialog is answered as cancelled.
    std::function<std::optional<ImageWindow::ExportTarget>()> choose;

    OpenImage(Installation &install, const QString &path) : window(*install.app)
    {
        window.show();
        if (!window.openDocument(path))
            return;
        image = qobject_cast<ImageWindow *>(window.activeDocument());
        image->setZoom(1.0f);
        // This hook takes the place of the file dialog. It records every title, keeps only the
        // latest filter list, ignores the second argument and answers with choose.
        image->askExportTarget = [this](const QString &title, const QString &, const QStringList &offered) {
            titles.append(title);
            filters = offered;
            return choose ? choose() : std::nullopt;
        };
    }
    void target(const QString &path, int filter)
    {
        // Path and filter are captured by value, so the answer does not depend on the caller's
        // variables.
        choose = [path, filter] { return std::optional(ImageWindow::ExportTarget{path, filter}); };
    }
    // This dereferences without a check, so it is only valid once image is non-null.
    tv::core::COrvexMfDoc &doc() { return *image->image(); }
};

// The temperature of a named spot.
double spotTemperature(const tv::core::COrvexMfDoc &doc, const char *name)
{
    const tv::analysis::SpotObject *spot = tv::analysis::findSpot(doc, name);
    // A missing spot reads as -999.0.
    return spot ? spot->temperature() : -999.0;
}

} // namespace

class ImageCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void turnsMirrorsAndUnitsDoWhatTheDocumentDoes()
    {
        Installation install;
        struct Case {
            int command;
            bool (tv::core::COrvexMfDoc::*headless)();
        };
        // Each window command is paired with the document method that should have the same effect
        // when run headless.
        const Case cases[] = {
            {cmd::RotateCW, &tv::core::COrvexMfDoc::RotateCW},
            {cmd::RotateCCW, &tv::core::COrvexMfDoc::RotateCCW},
            {cmd::MirrorHorizontal, &tv::core::COrvexMfDoc::MirrorHorizontal},
            {cmd::MirrorVertical, &tv::core::COrvexMfDoc::MirrorVertical},
        };
        // Each analysis object is summarised as its name and view bounds, so objects that were
        // moved or resized by a turn or mirror compare as text.
        const auto objects = [](const tv::core::COrvexMfDoc &doc) {
            QStringList lines;
            for (const auto *object : tv::analysis::analysisObjects(doc))
                lines.append(QStringLiteral("%1 %2,%3 %4x%5")
                                 .arg(QString::fromStdString(object->name()))
                                 .arg(object->viewBounds().x())
                                 .arg(object->viewBounds().y())
                                 .arg(object->viewBounds().width())
                                 .arg(object->viewBounds().height()));
            return lines;
        };
        for (const Case &c : cases) {
            // Every case gets a fresh window and document, so the turns do not add up.
            OpenImage open(install, kSamples + "cabinet.IRI");
            QVERIFY(open.image);
            tv::core::MemorySettings settings;
            tv::core::COrvexMfDoc headless(settings);
            // The headless document shares the window's document IO and gets the same analysis
            // installed. Only the path taken through the window differs.
            headless.setIo(open.window.documentIo().get());
            tv::analysis::installAnalysis(headless);
            QVERIFY(headless.OnOpenDocument(kSamples + "cabinet.IRI"));
            QVERIFY(open.window.runCommand(c.command));
            QVERIFY((headless.*c.headless)());
            // The headless side recomputes its objects explicitly, while the window command is
            // expected to do this itself.
            tv::analysis::recomputeAll(headless);
            QCOMPARE(open.doc().width(), headless.width());
            QCOMPARE(std::vector(open.doc().pixels().begin(), open.doc().pixels().end()),
                     std::vector(headless.pixels().begin(), headless.pixels().end()));
            QCOMPARE(objects(open.doc()), objects(headless));
            // Every one of these commands must mark the document as modified.
            QVERIFY(open.window.activeDocument()->isModified());
        }
        OpenImage open(install, kSamples + "cabinet.IRI");
        QVERIFY(open.window.runCommand(cmd::Fahrenheit));
        QCOMPARE(open.doc().unit(), tv::core::TempUnit::Fahrenheit);
        // 70.7 °C × 9/5 + 32 = 159.26, which is shown as 159.3°F.
        QCOMPARE(open.window.information()->valueText(2), QStringLiteral("159.3°F")); // 70.7 °C
        // The unit choice is stored in the profile store, with 1 meaning Fahrenheit.
        QCOMPARE(install.app->settings().readInt(tv::core::Store::Profile, "Setting", "TempUnit", 0), 1);
    }

    void saveAsOffersIriAndThePicturesAndWritesWhatTheCommandLineWrites()
    {
        Installation install;
        // An IMG's capture time is its file's, so the command line reads the same copy.
        const QString img = copyOf(install, "cabinet-img-qb202.IMG");
        OpenImage open(install, img);
        QVERIFY(open.image);
        const QString out = install.root.path() + "/gui";
        QDir().mkpath(out);

        // An IMG image is saved as IRI; no camera JPEG to write back into.
        open.target(out + "/cabinet", 0);
        QVERIFY(open.window.runCommand(cmd::SaveImageAs));
        QCOMPARE(open.titles, QStringList{"Save Image as"});
        // The filter index chosen by target follows this list: 0 is IRI and 1 to 4 are the
        // pictures, which is why the loop below passes i + 1.
        QCOMPARE(open.filters,
                 (QStringList{"IRI Files (*.IRI)", "Bmp Files_Without Palette (*.bmp)",
                              "Bmp Files_With Palette (*.bmp)", "Jpeg Files_Without Palette (*.jpg)",
                              "Jpeg Files_With Palette (*.jpg)"}));
        // After the save, the document takes the new path, with ".IRI" appended to the name that
        // was asked for.
        QCOMPARE(open.doc().path(), out + "/cabinet.IRI");
        // The double space is part of the exact status text that is expected.
        QCOMPARE(open.window.statusText(), QStringLiteral("Save file  to [%1].").arg(out + "/cabinet.IRI"));
        QVERIFY(cli({"convert", "-o", install.root.path() + "/cli", img}));
        // The window's IRI must match the command-line conversion byte for byte.
        QCOMPARE(bytesOf(out + "/cabinet.IRI"), bytesOf(install.root.path() + "/cli/cabinet-img-qb202.IRI"));

        // The four pictures, each named by the encoder's extension.
        const QString cliOut = install.root.path() + "/cli-pictures";
        // The command-line pictures are made from the IRI saved above, so both sides start from
        // the same file.
        QVERIFY(cli({"export", "--format", "bmp,bmp-bar,jpg,jpg-bar", "-o", cliOut, out + "/cabinet.IRI"}));
        const char *const expected[] = {"-picture.bmp", "-picture-bar.bmp", "-picture.jpg",
                                        "-picture-bar.jpg"};
        const char *const written[] = {"/one.bmp", "/two.BMP", "/three.jpg", "/four.jpg"};
        // Names asked without an extension get the encoder's one added. "/two.BMP" keeps its own
        // upper-case extension instead of gaining ".bmp", and "/four.jpg" gets nothing added.
        const char *const asked[] = {"/one", "/two.BMP", "/three", "/four.jpg"};
        for (int i = 0; i < 4; ++i) {
            open.target(out + asked[i], i + 1);
            QVERIFY(open.window.runCommand(cmd::SaveImageAs));
            // This non-empty check is needed because two missing files would still compare equal.
            QVERIFY2(!bytesOf(out + written[i]).isEmpty(), written[i]);
            QCOMPARE(bytesOf(out + written[i]), bytesOf(cliOut + "/cabinet" + expected[i]));
        }
        QCOMPARE(open.doc().path(), out + "/cabinet.IRI"); // a picture does not rename the image
    }

    void aCameraJpegIsWrittenBackUnderANewName()
    {
        Installation install;
        const QString synth = install.root.path() + "/synth";
        // The synth command writes a camera JPEG named after the sample and the format, which is
        // opened next.
        QVERIFY(cli({"synth", "cabinet", "--format", "jpg-r8-1", "-o", synth}));
        OpenImage open(install, synth + "/cabinet-jpg-r8-1.JPG");
        QVERIFY(open.image);
        QVERIFY(open.window.runCommand(cmd::RotateCW));
        // Filter 1 is the camera JPEG filter, as the check after the save confirms.
        open.target(install.root.path() + "/turned", 1);
        QVERIFY(open.window.runCommand(cmd::SaveImageAs));
        QCOMPARE(open.filters.value(1), QStringLiteral("Camera JPEG Files (*.JPG)"));
        // ".JPG" is appended to the name that was asked for.
        QCOMPARE(open.doc().path(), install.root.path() + "/turned.JPG");
        // A successful save clears the modified flag.
        QVERIFY(!open.window.activeDocument()->isModified());

        tv::core::MemorySettings settings;
        tv::core::COrvexMfDoc reread(settings);
        reread.setIo(open.window.documentIo().get());
        // A separate document reading the new file must see the turned pixels, which shows the
        // turn was written back into the JPEG.
        QVERIFY(reread.OnOpenDocument(install.root.path() + "/turned.JPG"));
        QCOMPARE(reread.width(), open.doc().width());
        QCOMPARE(std::vector(reread.pixels().begin(), reread.pixels().end()),
                 std::vector(open.doc().pixels().begin(), open.doc().pixels().end()));
    }

    void aFailedSaveSaysWhyAndKeepsTheOriginalAndTheDocument()
    {
        Installation install;
        const QString folder = install.root.path() + "/locked";
        QDir().mkpath(folder);
        // The test works on a copy, so the sample itself is never locked.
        const QString path = folder + "/pipe.IRI";
        QVERIFY(QFile::copy(kSamples + "pipe.IRI", path));
        const QByteArray original = bytesOf(path);
        OpenImage open(install, path);
        QVERIFY(open.image);
        QVERIFY(open.window.runCommand(cmd::RotateCW));

        // Permissions do not stop root, so the folder is made immutable as well.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        // chattr exits non-zero where it is missing or not allowed. In that case only the
        // permissions guard the folder.
        const bool immutable = QProcess::execute(QStringLiteral("chattr"), {"+i", folder}) == 0;
        // The guard undoes both locks on every way out, so the temporary folder can be removed
        // afterwards.
        const auto unlock = qScopeGuard([&] {
            if (immutable)
                QProcess::execute(QStringLiteral("chattr"), {"-i", folder});
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        QFile probe(folder + "/probe");
        // If the probe can still be written, the save would not fail here, so the test is skipped.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this machine lets the test write into a read-only folder");
        }
        QString message;
        // The answer is set up before the command, because the message box opens inside Save.
        answerNextMessage(message);
        QVERIFY(open.window.runCommand(cmd::Save));
        QVERIFY2(message.startsWith(QStringLiteral("Cannot save %1:\n").arg(path)), qPrintable(message));
        QVERIFY2(message.contains(folder), qPrintable(message)); // the reason names the folder
        // A failed save must leave the file's bytes, the folder listing and the modified flag as
        // they were.
        QCOMPARE(bytesOf(path), original);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"pipe.IRI"}); // no temporary left
        QVERIFY(open.window.activeDocument()->isModified());
        // pipe is 320×240, so after RotateCW its width is 240.
        QCOMPARE(open.doc().width(), 240); // still turned
    }

    void savingAnImgAsksOnceAndARawGoesToSaveAs()
    {
        Installation install;
        {
            const QString path = copyOf(install, "wall-img-qb202n.IMG");
            OpenImage open(install, path);
            QVERIFY(open.image);
            QVERIFY(open.window.runCommand(cmd::MirrorHorizontal));
            QString question;
            // Answering Yes accepts saving the IMG as an IRI instead.
            answerNextMessage(question, QMessageBox::Yes);
            QVERIFY(open.window.runCommand(cmd::Save));
            QVERIFY(question.startsWith("The IMG file cannot be saved"));
            // The IRI is written beside the copy, with the same base name and ".IRI".
            QCOMPARE(open.doc().path(), install.root.path() + "/wall-img-qb202n.IRI");
            QVERIFY(QFileInfo::exists(open.doc().path()));
            QCOMPARE(bytesOf(path), bytesOf(kSamples + "wall-img-qb202n.IMG")); // the IMG stays
        }
        OpenImage raw(install, copyOf(install, "cabinet-raw.RAW"));
        QVERIFY(raw.image);
        QVERIFY(raw.window.runCommand(cmd::RotateCCW));
        raw.target(install.root.path() + "/fromraw", 0);
        // Plain Save on a RAW opens the Save As dialog, as the recorded title shows.
        QVERIFY(raw.window.runCommand(cmd::Save));
        QCOMPARE(raw.titles, QStringList{"Save Image as"});
        QVERIFY(!raw.filters.contains("Camera JPEG Files (*.JPG)"));
        QVERIFY(QFileInfo::exists(install.root.path() + "/fromraw.IRI"));
        QVERIFY(!raw.window.activeDocument()->isModified());
    }

    void analyserExportsWriteTheChosenObjectsPixels()
    {
        Installation install;
        OpenImage open(install, kSamples + "cabinet.IRI");
        QVERIFY(open.image);
        const QString out = install.root.path() + "/gui";
        QDir().mkpath(out);
        // pick sets up an answer to the next object-choice dialog, picking the named object after
        // checking that it is offered.
        const auto pick = [](const char *name) {
            onNextDialog([name](QDialog *dialog) {
                auto *input = qobject_cast<QInputDialog *>(dialog);
                QVERIFY(input);
                QVERIFY(input->comboBoxItems().contains(name));
                QVERIFY(!input->comboBoxItems().contains("S1")); // spots have no pixels to export
                input->setTextValue(name);
                input->accept();
            });
        };
        pick("R2");
        // Filter 1 is the text filter, so the name "r2-ad", which has no extension, becomes
        // "r2-ad.txt".
        open.target(out + "/r2-ad", 1);
        QVERIFY(open.window.runCommand(cmd::ExportObjectAd));
        pick("R1");
        // A name that already ends in ".TXT" keeps that upper-case extension.
        open.target(out + "/r1-temp.TXT", 1);
        QVERIFY(open.window.runCommand(cmd::ExportObjectTemperature));
        QCOMPARE(open.window.statusText(), QStringLiteral("Save file  to [%1].").arg(out + "/r1-temp.TXT"));
        pick("R1");
        // Filter 0 is the worksheet filter, so ".xlsx" is added.
        open.target(out + "/r1", 0);
        QVERIFY(open.window.runCommand(cmd::ExportObjectTemperature));
        QCOMPARE(open.titles,
                 (QStringList{"Export AD Values(R2)", "Export Temperature (R1)", "Export Temperature (R1)"}));
        // The filters are recorded from the last dialog only.
        QCOMPARE(open.filters, (QStringList{"Worksheet Files (*.xlsx)", "Text Files(*.txt)"}));

        const QString cliOut = install.root.path() + "/cli";
        QVERIFY(cli(
            {"export", "--format", "object-ad", "--object", "R2", "-o", cliOut, kSamples + "cabinet.IRI"}));
        QVERIFY(cli({"export", "--format", "object-temp,object-temp-xlsx", "--object", "R1", "-o", cliOut,
                     kSamples + "cabinet.IRI"}));
        QVERIFY(!bytesOf(out + "/r2-ad.txt").isEmpty());
        QCOMPARE(bytesOf(out + "/r2-ad.txt"), bytesOf(cliOut + "/cabinet-R2-ad.txt"));
        QCOMPARE(bytesOf(out + "/r1-temp.TXT"), bytesOf(cliOut + "/cabinet-R1-temp.txt"));
        // An xlsx file is a ZIP archive, so only its "PK" signature is checked.
        QVERIFY(bytesOf(out + "/r1.xlsx").startsWith("PK"));
    }

    void copyPutsThePictureWithItsColourBarOnTheClipboard()
    {
        Installation install;
        OpenImage open(install, kSamples + "pipe.IRI");
        QVERIFY(open.image);
        // The zoom is set before copying, because the copied picture follows it.
        open.image->setZoom(1.5f);
        QGuiApplication::clipboard()->clear();
        QVERIFY(open.window.runCommand(cmd::Copy));
        const QImage copied = QGuiApplication::clipboard()->image();
        // At a zoom of 1.5, pipe's 320×240 becomes 480×360, and the colour bar adds 88 pixels to
        // the width.
        QCOMPARE(copied.size(), QSize(320 * 3 / 2 + 88, 240 * 3 / 2));
        tv::analysis::PictureOptions options;
        options.zoom = 1.5f;
        options.colourBar = true;
        options.programFolder = install.folders.application;
        // Both pictures are converted to RGB32, so only the pixels are compared, not the image
        // formats.
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 tv::analysis::composePicture(open.doc(), options).convertToFormat(QImage::Format_RGB32));
    }

    void playSoundPlaysTheNoteFromATemporaryFileAndOnlyWhenThereIsOne()
    {
        Installation install;
        {
            OpenImage silent(install, kSamples + "pipe.IRI");
            QVERIFY(silent.image);
            // pipe carries no note, so the command is disabled.
            QVERIFY(!silent.window.commandState(cmd::PlaySound).enabled);
        }
        OpenImage open(install, kSamples + "cabinet.IRI");
        QVERIFY(open.image);
        QVERIFY(open.window.commandState(cmd::PlaySound).enabled);
        QVERIFY(open.window.runCommand(cmd::PlaySound));
        VoicePlayer *player = open.image->voicePlayer();
        const QString file = player->playingFile();
        if (file.isEmpty())
            QSKIP("no sound output on this machine: the player gave up at once");
        QVERIFY(QFileInfo::exists(file));
        const QString cliOut = install.root.path() + "/cli";
        QVERIFY(cli({"extract", "-o", cliOut, kSamples + "cabinet.IRI"}));
        // The temporary file must hold the same WAV as the command line's extract.
        QCOMPARE(bytesOf(file), bytesOf(cliOut + "/cabinet-voice.wav"));
        QSignalSpy finished(player, &VoicePlayer::finished);
        QVERIFY(open.window.runCommand(cmd::PlaySound)); // playing again starts afresh
        // Playing again ends the first playback, which emits finished exactly once.
        QCOMPARE(finished.count(), 1);
        // The first file is gone, unless the new playback reuses the same name.
        QVERIFY(!QFileInfo::exists(file) || file == player->playingFile());
        player->stop();
        QVERIFY(player->playingFile().isEmpty());
        // After stop, no file of that name is left in the temporary folder.
        QVERIFY(QDir::temp().entryList({"OX*.wav"}).filter(QFileInfo(file).fileName()).isEmpty());
    }

    void theProfileFollowsItsLinesAndItsPictureSavesAndCopies()
    {
        Installation install;
        OpenImage open(install, kSamples + "pipe.IRI");
        QVERIFY(open.image);
        QVERIFY(open.window.runCommand(cmd::ShowProfile));
        tv::analysis::ui::ProfileWindow *profile = open.image->profileWindow();
        QVERIFY(profile && profile->isVisible());
        // pipe starts with one line, so there is one curve.
        QCOMPARE(profile->data().curves.size(), 1u);
        QCOMPARE(profile->data().range, tv::analysis::profileRange(open.doc()));

        // A new line joins the profile; deleting it leaves it again.
        QVERIFY(open.window.runCommand(cmd::AddLine));
        // The drag runs from (20,200) to (300,210) in image coordinates and draws the new line.
        dragOver(open.image, {20, 200}, {300, 210});
        QCOMPARE(profile->data().curves.size(), 2u);
        QVERIFY(open.window.runCommand(cmd::DeleteSelected));
        QCOMPARE(profile->data().curves.size(), 1u);

        // "Profile setting" stores the colours; the picture follows them.
        onNextDialog([](QDialog *dialog) {
            auto *settings = qobject_cast<tv::analysis::ui::GraphSettingsDialog *>(dialog);
            QVERIFY(settings);
            QCOMPARE(settings->lineList()->currentText(), QStringLiteral("L1"));
            settings->backgroundButton()->setColour(0x102030);
            settings->accept();
        });
        profile->editSettings();
        // The colour is stored with an opaque alpha of FF.
        QCOMPARE(profile->style().background, 0xFF102030u);
        profile->resize(400, 250);
        // After resizing to 400 wide, (395,5) lies in the top-right background and takes the
        // chosen colour.
        QCOMPARE(profile->picture().pixel(395, 5), qRgb(0x10, 0x20, 0x30));

        const QString out = install.root.path() + "/profile";
        profile->askSavePath = [&](const QStringList &filters) {
            // The answer picks the bmp filter by its index in the offered list. The path has no
            // extension, and ".bmp" is added, as the file read back below shows.
            return std::optional(std::pair{out, static_cast<int>(filters.indexOf("Bmp Files (*.bmp)"))});
        };
        QVERIFY(profile->savePicture());
        QCOMPARE(QImage(out + ".bmp").convertToFormat(QImage::Format_RGB32), profile->picture());
        QGuiApplication::clipboard()->clear();
        profile->copyPicture();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 profile->picture());
    }

    void histogramWindowsLiveWithTheirObjectAndShowTheBarUnderThePointer()
    {
        Installation install;
        OpenImage open(install, kSamples + "cabinet.IRI");
        QVERIFY(open.image);
        // With nothing selected, ShowHistogram is disabled.
        QVERIFY(!open.window.commandState(cmd::ShowHistogram).enabled); // nothing selected

        // The image histogram counts every pixel, once, and toggles.
        QVERIFY(open.window.runCommand(cmd::ImageHistogram));
        tv::analysis::ui::HistogramWindow *image = open.image->imageHistogramWindow();
        QVERIFY(image && image->isVisible());
        QCOMPARE(image->windowTitle(), QStringLiteral("Histogram - cabinet.IRI"));
        QCOMPARE(image->size(), QSize(300, 300));
        QVERIFY(open.window.commandState(cmd::ImageHistogram).checked);
        // The second run hides the window, and the third shows the same window again instead of
        // making a new one.
        QVERIFY(open.window.runCommand(cmd::ImageHistogram));
        QVERIFY(!image->isVisible());
        QVERIFY(open.window.runCommand(cmd::ImageHistogram));
        QCOMPARE(open.image->imageHistogramWindow(), image);

        // Resizing gives one bar per 8 units; the pointer names its bar.
        image->resize(478, 300);
        // 51 bars of 8 pixels take up 408 of the 478 pixels.
        QCOMPARE(image->layout().barCount, 51);
        const tv::analysis::HistogramLayout bars = image->layout();
        // x is 25 + 160 + 3 = 188, three pixels into the 21st bar when counted from 25. The
        // expected tooltip is computed at that same x.
        QTest::mouseMove(image, QPoint(25 + 8 * 20 + 3, 120));
        tv::analysis::ObjectHistogram counted;
        QVERIFY(tv::analysis::buildImageHistogram(open.doc(), counted));
        QCOMPARE(image->tooltipText(),
                 *tv::analysis::histogramTooltip(counted, bars, 25 + 8 * 20 + 3, false));
        QVERIFY(image->tooltipText().startsWith(u'['));

        // "Show Histogram" on a selected rectangle; deleting it closes the window.
        auto *r1 = dynamic_cast<tv::analysis::AreaObject *>(open.doc().findObject("R1"));
        QVERIFY(r1);
        open.image->interaction().select(r1);
        QVERIFY(open.window.commandState(cmd::ShowHistogram).enabled);
        QVERIFY(open.window.runCommand(cmd::ShowHistogram));
        QPointer<tv::analysis::ui::HistogramWindow> object = open.image->histogramWindowOf(r1);
        QVERIFY(object && object->isVisible());
        QCOMPARE(object->windowTitle(), QStringLiteral("Histogram - R1"));
        // The object's range of now; members the averaged extremes leave outside are not counted.
        QCOMPARE(r1->histogram().upper(), static_cast<int>(std::trunc(r1->stats()->maxTemp * 10.0)));
        QCOMPARE(r1->histogram().lower(), static_cast<int>(std::trunc(r1->stats()->minTemp * 10.0)));
        QVERIFY(r1->histogram().count() > 0);
        // The count can be lower than the pixel count, because pixels outside the truncated range
        // are left out.
        QVERIFY(r1->histogram().count() <= static_cast<std::int64_t>(r1->stats()->count));
        QVERIFY(open.window.runCommand(cmd::ShowHistogram)); // the same window again
        QCOMPARE(open.image->histogramWindowOf(r1), object.data());
        QVERIFY(open.window.runCommand(cmd::DeleteSelected));
        // QPointer turns null when the window is destroyed, so this proves that deleting the
        // object closed its window.
        QVERIFY(object.isNull());
    }

    void isothermWindowsEditTheImagesBandsAndTheMultiIsothermSwitch()
    {
        Installation install;
        OpenImage open(install, kSamples + "pipe.IRI");
        QVERIFY(open.image);
        QVERIFY(open.window.runCommand(cmd::Isotherm));
        auto *isotherms = open.image->isothermWindow();
        QVERIFY(isotherms && isotherms->isVisible());
        const QImage before = open.doc().renderedPicture().toQImage();
        auto *add = isotherms->findChild<QPushButton *>("add");
        QVERIFY(add);
        add->click();
        QCOMPARE(open.doc().isotherms().size(), 1u);
        // Adding a band marks the document as modified and changes the rendered picture.
        QVERIFY(open.window.activeDocument()->isModified()); // the bands are saved with the image
        QVERIFY(open.doc().renderedPicture().toQImage() != before);
        QVERIFY(open.window.runCommand(cmd::Isotherm)); // the same window again
        QCOMPARE(open.image->isothermWindow(), isotherms);
        // A new display range: the sliders follow it.
        const int span = open.doc().displayRange().upperTemp10 - open.doc().displayRange().lowerTemp10;
        QCOMPARE(isotherms->sliderMaximum(), span);
        tv::core::DisplayRange &range = open.doc().editDisplayRange();
        range.upperTemp10 += 100;
        // render is what makes the sliders pick up the new range.
        open.doc().render();
        QCOMPARE(isotherms->sliderMaximum(), span + 100);

        QVERIFY(!open.window.commandState(cmd::MultiIsothermApply).checked);
        QVERIFY(open.window.runCommand(cmd::MultiIsothermApply));
        QVERIFY(open.doc().multiIsothermOn());

        // Denoise shows the filtered frame; the readings keep the frame's own values.
        const QImage noisy = open.doc().renderedPicture().toQImage();
        const int hottest = open.doc().statistics().maxAD;
        QVERIFY(open.window.runCommand(cmd::Denoise));
        QVERIFY(open.window.commandState(cmd::Denoise).checked);
        QVERIFY(open.doc().renderedPicture().toQImage() != noisy);
        // The filter changes only the picture, so the statistics keep the raw maximum.
        QCOMPARE(open.doc().statistics().maxAD, hottest);
        QVERIFY(open.window.runCommand(cmd::Denoise));
        // Turning denoise off again restores the unfiltered picture exactly.
        QCOMPARE(open.doc().renderedPicture().toQImage(), noisy);
        QVERIFY(open.window.commandState(cmd::MultiIsothermApply).checked);
        QVERIFY(open.window.runCommand(cmd::MultiIsothermSetting));
        QPointer<QDialog> first = open.image->multiIsothermWindow();
        QVERIFY(first && first->isVisible());
        // A second run replaces the first window, and QPointer shows that the old one was
        // destroyed.
        QVERIFY(open.window.runCommand(cmd::MultiIsothermSetting)); // one at a time
        QVERIFY(first.isNull());
        QVERIFY(open.image->multiIsothermWindow()->isVisible());
    }

    void theScaleStripAndTheManualRangeDriveTheDisplayRange()
    {
        Installation install;
        OpenImage pipe(install, kSamples + "pipe.IRI");
        QVERIFY(pipe.image);
        // cabinet is opened second, so it becomes the active document.
        QVERIFY(pipe.window.openDocument(kSamples + "cabinet.IRI"));
        auto *cabinet = qobject_cast<ImageWindow *>(pipe.window.activeDocument());
        // The test waits until the window is exposed before sending mouse events to its canvas.
        QVERIFY(QTest::qWaitForWindowExposed(&pipe.window));

        // A double-click on empty image space shows the strip under the view.
        QVERIFY(!cabinet->scaleLimits());
        // (5,230) is a point in image space, mapped to the viewport. The event goes straight to
        // the canvas.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, cabinet->view()->toViewport(QPoint(5, 230)),
                                cabinet->canvas()->mapToGlobal(cabinet->view()->toViewport(QPoint(5, 230))),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cabinet->canvas(), &doubleClick);
        auto *strip = cabinet->scaleLimits();
        QVERIFY(strip && strip->isVisible());
        QTRY_VERIFY(strip->width() > 200); // laid out under the view
        QCOMPARE(strip->height(), 40);
        QVERIFY(pipe.window.commandState(cmd::GaugeSetting).checked);

        // Dragging the upper marker down narrows the window and re-renders.
        tv::core::COrvexMfDoc &doc = *cabinet->image();
        const int upperBefore = doc.displayRange().upperAD;
        const QImage before = doc.renderedPicture().toQImage();
        // The drag starts at the upper marker's current x position.
        const int x = strip->markerX(tv::analysis::ScaleLimitsModel::kUpperMarker);
        // Sent to the strip itself: the sub-window may lie partly outside the test's screen.
        const auto send = [strip](QEvent::Type type, int at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at, 20), strip->mapToGlobal(QPointF(at, 20)), Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(strip, &event);
        };
        // Moving 40 pixels left lowers the upper marker's value, and the display range takes that
        // value on release.
        send(QEvent::MouseButtonPress, x, Qt::LeftButton);
        send(QEvent::MouseMove, x - 40, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, x - 40, Qt::NoButton);
        QVERIFY(doc.displayRange().upperAD < upperBefore);
        QCOMPARE(doc.displayRange().upperAD,
                 strip->model().markerAD(tv::analysis::ScaleLimitsModel::kUpperMarker));
        QVERIFY(doc.renderedPicture().toQImage() != before);
        const int dragged = doc.displayRange().upperAD;
        // An edit of the parameters runs the statistics, which choose the window again.
        QVERIFY(tv::analysis::applyImageParameters(doc, tv::analysis::imageParametersOf(doc)));
        QCOMPARE(doc.displayRange().upperAD, dragged);
        QCOMPARE(strip->model().markerAD(tv::analysis::ScaleLimitsModel::kUpperMarker), dragged);
        QVERIFY(pipe.window.runCommand(cmd::GaugeSetting));
        QVERIFY(!strip->isVisible());

        // "Gauge Advance Setting..." applied to every open image.
        onNextDialog([](QDialog *dialog) {
            // Each line edit is found inside the named field widget.
            dialog->findChild<QWidget *>("max")->findChild<QLineEdit *>()->setText("40.0");
            dialog->findChild<QWidget *>("min")->findChild<QLineEdit *>()->setText("25.0");
            dialog->findChild<QCheckBox *>("applyToAll")->setChecked(true);
            dialog->findChild<QPushButton *>("apply")->click();
            dialog->findChild<QPushButton *>("close")->click();
        });
        QVERIFY(pipe.window.runCommand(cmd::GaugeAdvanceSetting));
        // With applyToAll checked, both open images get 40.0 and 25.0, stored as 400 and 250
        // tenths.
        for (tv::core::COrvexMfDoc *image : {&doc, pipe.image->image()}) {
            QCOMPARE(image->displayRange().upperTemp10, 400);
            QCOMPARE(image->displayRange().lowerTemp10, 250);
        }

        // "Custom" zoom.
        onNextDialog([](QDialog *dialog) {
            // 250 % gives a zoom of 2.5.
            dialog->findChild<QLineEdit *>("percent")->setText("250");
            dialog->accept();
        });
        QVERIFY(pipe.window.runCommand(cmd::ZoomCustom));
        QCOMPARE(cabinet->zoom(), 2.5f);
        QVERIFY(pipe.window.commandState(cmd::ZoomCustom).checked);
    }

    void theMosaicJoinsTwoOpenImagesIntoOneTheReaderOpens()
    {
        Installation install;
        OpenImage open(install, kSamples + "pipe.IRI");
        QVERIFY(open.image);
        QVERIFY(open.window.openDocument(kSamples + "wall.IRI")); // the active one: the master
        const QString folder = install.root.path() + "/mosaics";
        QDir().mkpath(folder);
        QString saved;
        onNextDialog([&](QDialog *dialog) {
            auto *mosaic = qobject_cast<CImageMosaicDlg *>(dialog);
            QVERIFY(mosaic);
            QCOMPARE(mosaic->master()->currentText(), QStringLiteral("wall.IRI"));
            QCOMPARE(mosaic->second()->currentText(), QStringLiteral("pipe.IRI"));
            // The second image starts at the master's width of 320, side by side with it.
            QCOMPARE(mosaic->offsetX()->value(), 320); // "Reset": side by side
            // With a vertical offset of 10, the joined image is 320 + 320 = 640 wide and 240 + 10
            // = 250 high.
            mosaic->offsetY()->setValue(10);
            mosaic->setStyle(tv::analysis::MosaicStyle::Iri);
            mosaic->setFolder(folder);
            QVERIFY(mosaic->apply());
            saved = mosaic->lastSaved();
            dialog->reject();
        });
        QVERIFY(open.window.runCommand(cmd::ImageMosaic));
        // The saved name ends in a "-1" suffix and ".IRI".
        QVERIFY(saved.endsWith("-1.IRI"));
        QCOMPARE(open.window.statusText(), QStringLiteral("Save file  to [%1].").arg(saved));
        QVERIFY(open.window.openDocument(saved));
        tv::core::COrvexMfDoc &joined = *open.window.activeDocument()->image();
        QCOMPARE(joined.width(), 640);
        QCOMPARE(joined.height(), 250);
        // The pipe's pixels read as in the pipe image where only it covers them.
        QCOMPARE(joined.converter()->TempAt(480, 130, 95), open.doc().converter()->TempAt(160, 120, 95));
    }

    void theVisiblePictureOpensBesideTheImageAndTogglesItsSetting()
    {
        Installation install;
        {
            OpenImage none(install, kSamples + "pipe.IRI");
            // pipe has no visible picture, so both commands are disabled.
            QVERIFY(!none.window.commandState(cmd::ShowVisualImage).enabled);
            QVERIFY(!none.window.commandState(cmd::ImageFusion).enabled);
        }
        OpenImage open(install, kSamples + "cabinet-iri-1.1.IRI");
        QVERIFY(open.image);
        // The picture window appears after the image window, so the test polls for it.
        QTRY_VERIFY(open.image->visiblePicture()); // opened once the image window stands
        auto *visible = open.image->visiblePicture();
        QVERIFY(visible->isVisible());
        QVERIFY(visible->windowTitle().startsWith("VisPicture - "));
        QVERIFY(open.window.commandState(cmd::ShowVisualImage).checked);
        QVERIFY(open.window.runCommand(cmd::ShowVisualImage));
        QVERIFY(!visible->isVisible());
        // The default of 1 means that reading 0 proves the hide was written to the settings file.
        QCOMPARE(install.app->settings().readInt(tv::core::Store::File, "Setting", "ShowVLImage", 1), 0);
        QVERIFY(!open.window.commandState(cmd::ShowVisualImage).checked);
        QVERIFY(open.window.runCommand(cmd::ShowVisualImage));
        QVERIFY(visible->isVisible());
        // This time the default is 0, so reading 1 proves the show was written.
        QCOMPARE(install.app->settings().readInt(tv::core::Store::File, "Setting", "ShowVLImage", 0), 1);
        QVERIFY(open.window.commandState(cmd::ImageFusion).enabled);
    }

    void dewRiskPixelsArePaintedInTheAlarmColour()
    {
        Installation install;
        OpenImage open(install, kSamples + "cabinet.IRI");
        QVERIFY(open.image);
        // 90 % at 30 °C: the dew point is near 28.2 °C, warmer than the panel's coldest parts.
        onNextDialog([](QDialog *dialog) {
            dialog->findChild<QCheckBox *>("enabled")->setChecked(true);
            dialog->findChild<QSpinBox *>("humidity")->setValue(90);
            dialog->findChild<QLineEdit *>("airTemp")->setText("30.0");
            dialog->findChild<QCheckBox *>("alarmColour")->setChecked(true);
            dialog->findChild<tv::analysis::ui::ColourButton *>("colour")->setColour(0x00FF00);
            dialog->accept();
        });
        QVERIFY(open.window.runCommand(cmd::DewPoint));
        QVERIFY(open.window.commandState(cmd::DewPoint).checked);
        // Humidity is stored as a percentage and the air temperature in tenths, so 30.0 °C becomes
        // 300.
        QCOMPARE(open.doc().header().humidity, 90); // the image's own parameters
        QCOMPARE(open.doc().header().ambient, 300);
        const auto threshold = open.image->dewPointThreshold();
        QVERIFY(threshold);
        const std::size_t atRisk = tv::analysis::countDewRisk(open.doc().pixels(), *threshold);
        // Some pixels, but not all 76800 of the 320×240, must be at risk.
        QVERIFY(atRisk > 0 && atRisk < 320u * 240u);
        const QImage picture = open.doc().renderedPicture().toQImage();
        std::size_t green = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                green += picture.pixel(x, y) == qRgb(0, 255, 0);
        // Counting exact green pixels must give the risk count, so every risk pixel is painted and
        // no other pixel is pure green.
        QCOMPARE(green, atRisk);
        // The dialog's humidity is also stored in the application settings.
        QCOMPARE(tv::analysis::readDewPointSettings(install.app->settings()).humidity, 90);
    }

    void imagePropertiesChangeTheTemperaturesAsPrepareSays()
    {
        Installation install;
        OpenImage open(install, kSamples + "pipe.IRI");
        QVERIFY(open.image);
        auto *information = open.window.information();
        QCOMPARE(information->shotText(0), QStringLiteral("pipe.IRI"));
        QCOMPARE(information->shotText(1), QStringLiteral("QB202"));
        QCOMPARE(information->shotText(2), QStringLiteral("320 × 240"));
        // The hottest reading is kept so the effect of the new emissivity can be checked.
        const int before = open.doc().statistics().maxTemp10;

        // An invalid emissivity is refused and the dialog stays; then a valid edit.
        QString refusal;
        onNextDialog([&](QDialog *dialog) {
            auto *properties = qobject_cast<ImagePropertyDialog *>(dialog);
            QVERIFY(properties);
            QCOMPARE(properties->field("emissivity")->text(), QStringLiteral("0.95"));
            properties->field("emissivity")->setText("1.5");
            // The refusal's answer is set up inside the property dialog's handler, before accept,
            // because the message box opens during that accept.
            answerNextMessage(refusal);
            properties->accept();
            // A refused value keeps the property dialog open.
            QVERIFY(properties->isVisible());
            // A comma decimal is accepted, and the emissivity is stored in hundredths as 80.
            properties->field("emissivity")->setText("0,80");
            properties->field("remark")->setText("flow pipe, insulated section");
            properties->accept();
        });
        QVERIFY(open.window.runCommand(cmd::ImageProperty));
        QVERIFY2(refusal.startsWith("The emissivity \"1.5\" is not valid"), qPrintable(refusal));
        QVERIFY(open.window.activeDocument()->isModified());
        QCOMPARE(open.doc().header().emissivity, 80);

        // The same edit made headless gives the same temperatures.
        tv::core::MemorySettings settings;
        tv::core::COrvexMfDoc headless(settings);
        headless.setIo(open.window.documentIo().get());
        tv::analysis::installAnalysis(headless);
        QVERIFY(headless.OnOpenDocument(kSamples + "pipe.IRI"));
        // The headless edit sets both emissivity fields, reports the header change, runs the
        // statistics and recomputes the objects, in that order, to match the window's result.
        headless.editHeader().emissivity = 80;
        headless.editHeader().emissivityStored = 80;
        headless.headerChanged();
        headless.Statistics();
        tv::analysis::recomputeAll(headless);
        QCOMPARE(spotTemperature(open.doc(), "S1"), spotTemperature(headless, "S1"));
        QCOMPARE(open.doc().statistics().maxTemp10, headless.statistics().maxTemp10);
        QVERIFY(open.doc().statistics().maxTemp10 > before); // a lower emissivity reads warmer
        // The information bar shows the new emissivity and remark.
        QCOMPARE(information->valueText(6), QStringLiteral("0.80"));
        QCOMPARE(information->valueText(9), QStringLiteral("flow pipe, insulated section"));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(ImageCommandsTest)
#include "imagecommands_test.moc"

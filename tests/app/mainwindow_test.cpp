/*
 * Runs whole-window tests on MainWindow, each built on a fresh Installation fixture. Prompts
 * replaces the window's message boxes, so questions are recorded and answered without blocking.
 * menuBarLines flattens the menu bar into text lines that can be compared. Most tests drive the
 * window through runCommand and read commandState, then check the menus, toolbars, documents,
 * settings and files that follow. Mouse input goes through QTest or hand-built events, and dialogs
 * are answered through onNextDialog or WhenModal. Some tests call install.start() to begin again
 * from the same installation, so settings and recent files are read back as at a new start.
 */
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/ui/orvexmfview.h"
#include "thermavist/app/appcore.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/languages.h"
#include "thermavist/app/ui/bars.h"
#include "thermavist/app/ui/commandactions.h"
#include "thermavist/app/ui/documentwindow.h"
#include "thermavist/app/ui/exitdialog.h"
#include "thermavist/app/ui/imagewindow.h"
#include "thermavist/app/ui/mainwindow.h"
#include "thermavist/app/ui/openimagedialog.h"
#include "thermavist/app/ui/rawsizedialog.h"
#include "thermavist/app/ui/statusprogress.h"
#include "thermavist/core/document.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "when_modal.h"
#include "window_fixture.h"

using namespace tv::app;
using namespace tv::app::ui;
using tv::core::Store;
using tv::test::dragOver;
using tv::test::Installation;
using tv::test::kSamples;
using tv::test::onNextDialog;

namespace {

// Records what the window would have asked and answers with `answer`.
struct Prompts {
    // The text of every prompt in the order it was asked; tests compare it to prove which
    // questions appeared.
    QStringList texts;
    // The button every prompt returns; set it before the step that asks.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    void attach(MainWindow &window)
    {
        // The lambda keeps `this`, so a Prompts object must stay alive while the window can still
        // prompt.
        window.prompt = [this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
            texts.append(text);
            return answer;
        };
    }
};

// The menu bar as "Title/Item\tShortcut" lines, sub-menus as "Title/Sub/Item".
void describe(const QMenu *menu, const QString &path, QStringList &lines)
{
    // Separators carry no text and are skipped, so the lines show only real items and sub-menu
    // paths.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu()) {
            // A sub-menu adds its own title and a slash to the path, then recurses, giving lines
            // such as "&File/&Word Report/New".
            describe(action->menu(), path + action->text() + u'/', lines);
            continue;
        }
        QString line = path + action->text();
        if (!action->shortcut().isEmpty())
            line += u'\t' + action->shortcut().toString(QKeySequence::PortableText);
        lines.append(line);
    }
}

QStringList menuBarLines(MainWindow &window)
{
    QStringList lines;
    // Each top-level action is expected to own a menu; its title starts every path below it.
    for (QAction *top : window.menuBar()->actions())
        describe(top->menu(), top->text() + u'/', lines);
    return lines;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheNoDocumentMenu()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // With no document open, the title is the bare program name.
        QCOMPARE(window.windowTitle(), QStringLiteral("Thermavist"));
        const QStringList lines = menuBarLines(window);
        // Menu 128 in order, with the texts and accelerators of the table.
        const QStringList file = lines.filter(QRegularExpression(QStringLiteral("^&File/")));
        QCOMPARE(file, (QStringList{
                           "&File/&Open Image...\tCtrl+O",
                           "&File/Device Video...",
                           "&File/Open Film...",
                           "&File/&Word Report/New",
                           "&File/&Word Report/Open...",
                           "&File/E&xcel Report/New",
                           "&File/E&xcel Report/Open...",
                           "&File/KL Radiometex R-series Device ...",
                           "&File/KL Radiometex 5100 Device...",
                           "&File/R8 Device...",
                           "&File/Radiometex V9 Device...",
                           "&File/Setup...",
                           "&File/Recent File",
                           "&File/E&xit",
                       }));
        QVERIFY(lines.contains("&Tools/IRV->AVI..."));
        // The Image and Window menus exist only while a document is open.
        QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^&Image/"))).isEmpty());
        QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^&Window/"))).isEmpty());
        // Everything the no-document menu offers either works or is disabled.
        QVERIFY(window.commandState(cmd::OpenImage).enabled);
        QVERIFY(window.commandState(cmd::Setup).enabled);
        QVERIFY(window.commandState(cmd::DeviceVideo).enabled);
        QVERIFY(!window.commandState(cmd::Close).enabled);
        // The view's tools wait for an image, on the toolbars too.
        for (int id : {cmd::AddSpot, cmd::ZoomIn, cmd::ZoomInTool, cmd::Select, cmd::RotateCW}) {
            QVERIFY2(!window.commandState(id).enabled, qPrintable(QString::number(id)));
            for (QAction *action : window.commands().actions(id))
                QVERIFY2(!action->isEnabled(), qPrintable(QString::number(id)));
        }
    }

    void anImageBringsItsMenuAndRoutesToItsDocument()
    {
        Installation install;
        MainWindow window(*install.app);
        Prompts prompts;
        prompts.attach(window);
        window.show();
        // No prompt may appear while a valid sample opens.
        QVERIFY(window.openDocument(kSamples + "cabinet.IRI"));
        QVERIFY(prompts.texts.isEmpty());
        QCOMPARE(window.documents().size(), 1);
        QCOMPARE(window.windowTitle(), QStringLiteral("cabinet.IRI - Thermavist"));
        const QStringList lines = menuBarLines(window);
        QVERIFY(lines.contains("&File/&Save Image\tCtrl+S"));
        QVERIFY(lines.contains("&File/Save Image as..."));
        QVERIFY(lines.contains("&Image/&Zoom/Zoom In\tCtrl++"));
        QVERIFY(lines.contains("&Image/Rulers\tCtrl+R"));
        QVERIFY(lines.contains("&Help/Feedback..."));
        QVERIFY(lines.contains("&Tools/Image Mosaic"));
        QVERIFY(lines.contains("&Tools/Denoise(Ctrl+Shift+D)"));
        // The document menu replaces the no-document one, so Device Video is gone.
        QVERIFY(!lines.contains("&File/Device Video..."));

        // The palette commands reach the document and show the palette in use.
        tv::core::COrvexMfDoc *image = window.activeDocument()->image();
        // Palette commands are contiguous: Palette1 + 4 selects palette number 4, and only that
        // item is checked.
        QVERIFY(window.runCommand(cmd::Palette1 + 4));
        QCOMPARE(image->paletteNumber(), 4);
        QVERIFY(window.commandState(cmd::Palette1 + 4).checked);
        QVERIFY(!window.commandState(cmd::Palette1).checked);
        QVERIFY(window.runCommand(cmd::Fahrenheit));
        QCOMPARE(image->unit(), tv::core::TempUnit::Fahrenheit);
        QVERIFY(window.commandState(cmd::Fahrenheit).checked);
        // The information bar's value text follows the unit change and ends in °F.
        QVERIFY(window.information()->valueText(2).endsWith(QStringLiteral("°F")));
        // Show MaxTemp Pos: the "Max" spot and the stored switch follow.
        QVERIFY(window.commandState(cmd::ShowMaxPos).checked);
        // Toggling writes "0" to the Profile store under the key spelled "ShowMaxPostion";
        // toggling again turns the check back on.
        QVERIFY(window.runCommand(cmd::ShowMaxPos));
        QVERIFY(!window.commandState(cmd::ShowMaxPos).checked);
        QCOMPARE(install.app->settings().readString(Store::Profile, "Setting", "ShowMaxPostion", {}),
                 QStringLiteral("0"));
        QVERIFY(window.runCommand(cmd::ShowMaxPos));
        QVERIFY(window.commandState(cmd::ShowMaxPos).checked);
        // The view owns the zoom steps.
        QVERIFY(window.runCommand(cmd::Zoom50 + 3));
        QVERIFY(window.commandState(cmd::Zoom50 + 3).checked);
        // Commands whose windows come later are shown, disabled.
        QVERIFY(!window.commandState(cmd::ImageFusion).enabled);
        QVERIFY(!window.runCommand(cmd::ImageFusion));
        for (QAction *action : window.commands().actions(cmd::ImageFusion))
            QVERIFY(!action->isEnabled());
        // "History Picture Bar" leaves the menu when it is updated.
        window.commands().updateStates();
        for (QAction *action : window.commands().actions(cmd::HistoryPictureBar))
            QVERIFY(!action->isVisible());

        // Closing the last document brings back the no-document menu, shown by Open Film.
        window.runCommand(cmd::Close);
        QCOMPARE(window.documents().size(), 0);
        QVERIFY(menuBarLines(window).contains("&File/Open Film..."));
    }

    void objectsAreDrawnWithTheMouseAndTheDataViewFollows()
    {
        Installation install;
        MainWindow window(*install.app);
        Prompts prompts;
        // "No" answers the save question asked at close, so nothing is written to the sample.
        prompts.answer = QMessageBox::No;
        prompts.attach(window);
        window.show();
        QVERIFY(window.openDocument(kSamples + "pipe.IRI"));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *image = qobject_cast<ImageWindow *>(window.activeDocument());
        QVERIFY(image);
        QWidget *canvas = image->canvas();
        // The data view may already hold rows from the image, so the new rows are counted from
        // this baseline.
        const int rowsBefore = window.dataView()->rowCount();

        QVERIFY(window.runCommand(cmd::AddRectangle));
        QVERIFY(window.commandState(cmd::AddRectangle).checked);
        const auto at = [image](int x, int y) { return image->view()->toViewport(QPoint(x, y)); };
        dragOver(image, {40, 40}, {120, 100});
        // After one drag the drawing tool hands back to Select, and the new rectangle becomes the
        // selection.
        QVERIFY(window.commandState(cmd::Select).checked); // the tool hands back
        auto *box = dynamic_cast<tv::analysis::RectangleObject *>(image->interaction().selected());
        QVERIFY(box);
        // At zoom 1.0 the drawn box equals the dragged image points exactly.
        QCOMPARE(image->zoom(), 1.0f);
        QVERIFY(box->box() == (tv::analysis::ImageBox{40, 40, 120, 100}));
        QVERIFY(window.runCommand(cmd::AddSpot));
        QTest::mouseMove(canvas, at(200, 60));
        // The readout reaches the status bar and the information bar.
        QVERIFY2(window.statusText().startsWith(QStringLiteral("X: 200  Y: 60  ")),
                 qPrintable(window.statusText()));
        QVERIFY(window.information()->readoutText().startsWith(QStringLiteral("[200,60] ")));
        // Clicking with AddSpot places a spot at the readout point.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at(200, 60));
        // Max, avg and min of the rectangle and the spot's value.
        QCOMPARE(window.dataView()->rowCount(), rowsBefore + 4);
        QVERIFY(window.activeDocument()->isModified());
        QVERIFY(window.commandState(cmd::DeleteSelected).enabled);
        QVERIFY(window.runCommand(cmd::DeleteSelected));
        // Deleting removes the selected object and its one row, leaving the rectangle's three.
        QCOMPARE(window.dataView()->rowCount(), rowsBefore + 3);

        // Closing offers to save the changed image; "No" closes without saving.
        install.app->settings().writeString(Store::File, "Setting", "ExitOption", "1");
        QVERIFY(window.close());
        QCOMPARE(prompts.texts, QStringList{"Save changes to pipe.IRI?"});
    }

    void aWholeSessionWithTheMouseSurvivesSavingAndReopening()
    {
        Installation install;
        install.app->settings().writeString(Store::File, "Setting", "ExitOption", "1");
        QFile sample(kSamples + "pipe.IRI");
        QVERIFY(sample.open(QIODevice::ReadOnly));
        // Working on a copy keeps the shared sample unchanged when the session is saved.
        const QString path = install.file("session.IRI", sample.readAll());
        MainWindow window(*install.app);
        Prompts prompts;
        prompts.attach(window);
        window.show();
        QVERIFY(window.openDocument(path));
        auto *image = qobject_cast<ImageWindow *>(window.activeDocument());
        QWidget *canvas = image->canvas();
        const auto at = [image](int x, int y) { return image->view()->toViewport(QPoint(x, y)); };
        // Each drag first runs a drawing command, then drags from one image point to another.
        const auto drag = [&](int command, QPoint from, QPoint to) {
            QVERIFY(window.runCommand(command));
            dragOver(image, from, to);
        };
        const auto doubleClick = [&](QPoint p) {
            // A hand-built double-click ends the polygon being drawn at that point.
            QMouseEvent event(QEvent::MouseButtonDblClick, at(p.x(), p.y()),
                              canvas->mapToGlobal(at(p.x(), p.y())), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        };
        const int before = static_cast<int>(image->image()->objects().size());

        QVERIFY(window.runCommand(cmd::AddSpot));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at(250, 30));
        drag(cmd::AddRectangle, {30, 150}, {90, 200});
        drag(cmd::AddLine, {20, 20}, {120, 60});
        drag(cmd::AddCircle, {150, 150}, {200, 190});
        drag(cmd::AddDeltaTwo, {210, 120}, {280, 160});
        QVERIFY(window.runCommand(cmd::AddPolygon));
        for (QPoint p : {QPoint(100, 100), QPoint(140, 100), QPoint(130, 140)})
            QTest::mouseClick(canvas, Qt::LeftButton, {}, at(p.x(), p.y()));
        doubleClick({130, 140});
        QVERIFY(window.runCommand(cmd::AddPolygonLine));
        for (QPoint p : {QPoint(20, 220), QPoint(80, 230), QPoint(140, 220)})
            QTest::mouseClick(canvas, Qt::LeftButton, {}, at(p.x(), p.y()));
        doubleClick({140, 220});
        // A spot, rectangle, line, circle, delta-two, polygon and polygon line: seven new objects.
        QCOMPARE(static_cast<int>(image->image()->objects().size()), before + 7);

        // Move the spot, delete the circle.
        QTest::mousePress(canvas, Qt::LeftButton, {}, at(250, 30));
        QTest::mouseMove(canvas, at(260, 40));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(260, 40));
        // 175,170 is the centre of the circle dragged from 150,150 to 200,190, so the click
        // selects the circle.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at(175, 170));
        QCOMPARE(image->interaction().selected()->typeCode(), tv::analysis::kCircle);
        QVERIFY(window.runCommand(cmd::DeleteSelected));
        QCOMPARE(static_cast<int>(image->image()->objects().size()), before + 6);

        // Sums up each analysis object as name, type, view bounds and visibility, so the saved and
        // reopened objects can be compared as text. This lambda hides the namespace describe.
        const auto describe = [](const tv::core::COrvexMfDoc &doc) {
            QStringList lines;
            for (const auto *object : tv::analysis::analysisObjects(doc))
                lines.append(QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                                 .arg(QString::fromStdString(object->name()))
                                 .arg(object->typeCode())
                                 .arg(object->viewBounds().x())
                                 .arg(object->viewBounds().y())
                                 .arg(object->viewBounds().width())
                                 .arg(object->viewBounds().height())
                                 .arg(object->visible()));
            return lines;
        };
        const QStringList drawn = describe(*image->image());
        QVERIFY(window.activeDocument()->isModified());
        // Saving clears the modified flag, so Close then asks nothing.
        QVERIFY(window.runCommand(cmd::Save));
        QVERIFY(!window.activeDocument()->isModified());
        QVERIFY(prompts.texts.isEmpty());
        QVERIFY(window.runCommand(cmd::Close));
        // Lets the close finish before the document count is checked.
        QApplication::processEvents();
        QCOMPARE(window.documents().size(), 0);

        QVERIFY(window.openDocument(path));
        // The reopened file must give the same objects, positions and visibility as the ones
        // drawn.
        QCOMPARE(describe(*window.activeDocument()->image()), drawn);
    }

    void theZoomToolsFlashThenStepAndTheWheelZooms()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(window.openDocument(kSamples + "pipe.IRI"));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *image = qobject_cast<ImageWindow *>(window.activeDocument());
        QVERIFY(window.runCommand(cmd::ZoomInTool));
        QVERIFY(window.commandState(cmd::ZoomInTool).checked);
        // A click with the zoom tool first starts a flash; QTRY_COMPARE waits until the zoom
        // settles at 1.5.
        QTest::mouseClick(image->canvas(), Qt::LeftButton, {}, image->view()->toViewport(QPoint(100, 80)));
        QVERIFY(image->view()->zoomFlashing());
        QTRY_COMPARE(image->zoom(), 1.5f);
        QVERIFY(!image->view()->zoomFlashing());
        QVERIFY(window.runCommand(cmd::ZoomOutTool));
        QTest::mouseClick(image->canvas(), Qt::LeftButton, {}, image->view()->toViewport(QPoint(100, 80)));
        // The zoom-out tool steps from 1.5 back to 1.0.
        QTRY_COMPARE(image->zoom(), 1.0f);
        // The wheel: 0.05 a notch.
        QWheelEvent wheel(QPointF(50, 50), image->canvas()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(image->canvas(), &wheel);
        QCOMPARE(image->zoom(), 1.05f);
    }

    void exportsWriteWhatTheCommandLineWrites()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(window.openDocument(kSamples + "pipe.IRI"));
        auto *image = qobject_cast<ImageWindow *>(window.activeDocument());
        const QString out = install.root.path() + "/gui";
        QDir().mkpath(out);
        QStringList titles;
        int filter = 0;
        // Replaces the file dialog. `filter` is captured by reference, so the value set before
        // each run picks the format written.
        image->askExportTarget = [&](const QString &title, const QString &, const QStringList &) {
            titles.append(title);
            return std::optional(ImageWindow::ExportTarget{out + "/pipe", filter});
        };
        filter = 1; // the temperature text table
        QVERIFY(window.runCommand(cmd::ExportImageTemperature));
        QCOMPARE(window.statusText(), QStringLiteral("Export to file successed!"));
        filter = 0; // the raw AD values
        QVERIFY(window.runCommand(cmd::ExportImageAd));
        // The second title reports the raw frame's size and pixel range.
        QCOMPARE(titles, (QStringList{"Export Temperature", "width=320 height=240 pixel=-8192~8192"}));

        const QString cliOut = install.root.path() + "/cli";
        QDir().mkpath(cliOut);
        QProcess cli;
        // The command-line tool exports the same sample as a table and raw data; TV_APP_DIR gives
        // the build folder. The wait allows up to 60 s.
        cli.start(QStringLiteral(TV_APP_DIR "thermavist-cli"),
                  {"export", "--format", "table,raw", "-o", cliOut, kSamples + "pipe.IRI"});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const auto bytes = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QVERIFY(!bytes(out + "/pipe.txt").isEmpty());
        // Both exports must match the command-line output byte for byte. The first check keeps two
        // missing files from comparing equal.
        QCOMPARE(bytes(out + "/pipe.txt"), bytes(cliOut + "/pipe.txt"));
        QCOMPARE(bytes(out + "/pipe.raw"), bytes(cliOut + "/pipe.raw"));
    }

    void filtersActOnThePictureAndSwitchOff()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(window.openDocument(kSamples + "pipe.IRI"));
        tv::core::COrvexMfDoc *image = window.activeDocument()->image();
        const QImage plain = image->renderedPicture().toQImage();
        // Filters are contiguous from FilterBlur, so FilterBlur + 12 is Jitter.
        QVERIFY(window.runCommand(cmd::FilterBlur + 12)); // "Jitter"
        QCOMPARE(image->filter(), tv::core::PictureFilter::Jitter);
        QVERIFY(window.commandState(cmd::FilterBlur + 12).checked);
        QVERIFY(image->renderedPicture().toQImage() != plain);
        // Choosing another filter replaces the active one, and choosing the active one again turns
        // filtering off, restoring the plain picture.
        QVERIFY(window.runCommand(cmd::FilterBlur)); // another replaces it
        QCOMPARE(image->filter(), tv::core::PictureFilter::Blur);
        QVERIFY(window.runCommand(cmd::FilterBlur)); // the active one switches off
        QCOMPARE(image->filter(), tv::core::PictureFilter::None);
        QCOMPARE(image->renderedPicture().toQImage(), plain);
    }

    void aRawFileOfAnUnknownSizeAsksForItsFrame()
    {
        // 38400 bytes fit 160 × 120 at two bytes a pixel but not 100 × 100 (20000 bytes), and the
        // Ok button follows acceptable().
        RawSizeDialog known(38400);
        known.setSize({160, 120});
        QVERIFY(known.acceptable());
        QVERIFY(known.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
        known.setSize({100, 100});
        QVERIFY(!known.acceptable());
        QVERIFY(!known.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());

        Installation install;
        MainWindow window(*install.app);
        Prompts prompts;
        prompts.attach(window);
        window.show();
        // 2 × 50 × 40 = 4000 bytes; WhenModal answers the size dialog with 50 × 40, so the file
        // opens with that frame and no prompt.
        const QString path = install.file("odd.RAW", QByteArray(2 * 50 * 40, '\x01'));
        tv::test::WhenModal answer([](QWidget *modal) {
            auto *dialog = qobject_cast<RawSizeDialog *>(modal);
            QVERIFY(dialog);
            dialog->setSize({50, 40});
            dialog->accept();
        });
        QVERIFY(window.openDocument(path));
        QCOMPARE(window.activeDocument()->image()->width(), 50);
        QCOMPARE(window.activeDocument()->image()->height(), 40);
        QVERIFY(prompts.texts.isEmpty());
    }

    void aPropertyDialogStoresItsTypesDefaults()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(window.openDocument(kSamples + "pipe.IRI"));
        auto *image = qobject_cast<ImageWindow *>(window.activeDocument());
        const auto drawRectangle = [&](QPoint from, QPoint to) {
            QVERIFY(window.runCommand(cmd::AddRectangle));
            dragOver(image, from, to);
        };
        drawRectangle({30, 30}, {90, 80});
        tv::analysis::AnalysisObject *first = image->interaction().selected();
        QVERIFY(first);
        // Sets transparency to 50 in the next dialog and accepts it.
        onNextDialog([](QDialog *dialog) {
            dialog->findChild<QSlider *>(QStringLiteral("transparency"))->setValue(50);
            dialog->accept();
        });
        image->editProperties(first);
        // A transparency of 50 gives alpha 127. It is also stored under "ObjectProperty\\Rect" in
        // the Profile store.
        QCOMPARE(qAlpha(first->colour()), 127);
        QCOMPARE(install.app->settings().readString(Store::Profile, "ObjectProperty\\Rect", "Trans", {}),
                 QStringLiteral("50"));
        // The next rectangle starts with it.
        drawRectangle({120, 30}, {180, 80});
        // The stored default applies to the next rectangle of that type.
        QCOMPARE(qAlpha(image->interaction().selected()->colour()), 127);
    }

    void shortcutsWrittenInTheTextAreBoundOnce()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(window.openDocument(kSamples + "cabinet.IRI"));
        // The label shows the shortcut itself, so the menu item carries none
        // and a window action holds it instead.
        int bound = 0;
        for (QAction *action : window.commands().actions(cmd::Denoise))
            bound += action->shortcut() == QKeySequence(QStringLiteral("Ctrl+Shift+D"));
        QCOMPARE(bound, 1);
    }

    void gaugeBarToggledTwiceIsAsBefore()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The check state of the bar command tracks the dock's visibility both ways.
        QDockWidget *gauge = window.bar(cmd::GaugeBar);
        const bool before = gauge->isVisible();
        QCOMPARE(window.commandState(cmd::GaugeBar).checked, before);
        window.runCommand(cmd::GaugeBar);
        QCOMPARE(gauge->isVisible(), !before);
        QCOMPARE(window.commandState(cmd::GaugeBar).checked, !before);
        window.runCommand(cmd::GaugeBar);
        QCOMPARE(gauge->isVisible(), before);
        QCOMPARE(window.commandState(cmd::GaugeBar).checked, before);
    }

    void exitOptionOneClosesWithoutTheDialog()
    {
        Installation install;
        install.app->settings().writeString(Store::File, "Setting", "ExitOption", "1");
        MainWindow window(*install.app);
        window.show();
        bool dialogShown = false;
        // Would record and dismiss any dialog; with ExitOption "1" none may appear.
        onNextDialog([&](QDialog *dialog) {
            dialogShown = true;
            dialog->reject();
        });
        QVERIFY(window.close());
        QApplication::processEvents();
        QVERIFY(!dialogShown);
    }

    void cancelInTheExitDialogKeepsEverythingOpen()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(window.openDocument(kSamples + "cabinet.IRI"));
        bool dialogShown = false;
        onNextDialog([&](QDialog *dialog) {
            // Only the exit dialog counts. Rejecting it must cancel the close, keep the document
            // and leave ExitOption unwritten.
            dialogShown = qobject_cast<CExitDlg *>(dialog) != nullptr;
            dialog->reject();
        });
        QVERIFY(!window.close());
        QVERIFY(dialogShown);
        QVERIFY(window.isVisible());
        QCOMPARE(window.documents().size(), 1);
        QCOMPARE(install.app->settings().readString(Store::File, "Setting", "ExitOption", "absent"),
                 QStringLiteral("absent"));
    }

    void recentFilesKeepFour()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        const QStringList samples = {"cabinet.IRI", "pipe.IRI", "cabinet-iri-1.1.IRI",
                                     "cabinet-img-qb202.IMG", "cabinet-img-qb202plus.IMG"};
        for (const QString &sample : samples)
            QVERIFY(window.openDocument(kSamples + sample));
        const QStringList recent = install.app->state().recentFiles.entries();
        QCOMPARE(recent.size(), 4);
        QCOMPARE(QFileInfo(recent.first()).fileName(), samples.last());
        // The leading slash matches only cabinet.IRI itself, not the other names that begin with
        // "cabinet".
        QVERIFY(!recent.join(u'|').contains(QStringLiteral("/cabinet.IRI")));
        // The menu lists them newest first.
        QVERIFY(menuBarLines(window).contains("&File/&1 cabinet-img-qb202plus.IMG"));
        // And the next start reads the same four.
        install.start();
        QCOMPARE(install.app->state().recentFiles.entries(), recent);
    }

    void aDroppedFileOpens()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(kSamples + "pipe.IRI")});
        const QPoint at = window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        // The window must accept the drag enter; otherwise the drop would not be delivered.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        QCOMPARE(window.documents().size(), 1);
        QCOMPARE(window.activeDocument()->documentTitle(), QStringLiteral("pipe.IRI"));
    }

    void aCorruptFileSaysWhyAndOpensNothing()
    {
        Installation install;
        MainWindow window(*install.app);
        Prompts prompts;
        prompts.attach(window);
        window.show();
        QVERIFY(window.openDocument(kSamples + "pipe.IRI"));
        QFile sample(kSamples + "cabinet.IRI");
        QVERIFY(sample.open(QIODevice::ReadOnly));
        // The first 300 bytes of a valid sample form the broken file.
        const QString broken = install.file("broken.IRI", sample.read(300));
        QVERIFY(!window.openDocument(broken));
        QCOMPARE(prompts.texts.size(), 1);
        QVERIFY2(prompts.texts.first().contains(QStringLiteral("broken.IRI")),
                 qPrintable(prompts.texts.first()));
        // The lines after the first must hold a reason. The open document stays active, and the
        // failed file is not added to the recent files.
        QVERIFY(prompts.texts.first().section(u'\n', 1).size() > 5); // and the reason
        QCOMPARE(window.documents().size(), 1);
        QCOMPARE(window.activeDocument()->documentTitle(), QStringLiteral("pipe.IRI"));
        QCOMPARE(install.app->state().recentFiles.entries().size(), 1);
    }

    void theLayoutSurvivesARestart()
    {
        Installation install;
        install.app->settings().writeString(Store::File, "Setting", "ExitOption", "1");
        {
            MainWindow window(*install.app);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Showing the information bar is part of the layout saved on close.
            window.runCommand(cmd::InformationBar); // hidden behind the data view at first: now shown
            window.bar(cmd::PaletteBar)->hide();
            window.regionToolBar()->hide();
            QVERIFY(window.close());
        }
        install.start();
        MainWindow again(*install.app);
        QVERIFY(again.restoreLayout());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QVERIFY(!again.bar(cmd::PaletteBar)->isVisible());
        QVERIFY(!again.regionToolBar()->isVisible());
        // After the restart, the hidden bars stay hidden, the data view is shown, and the palette
        // bar's command is unchecked.
        QVERIFY(again.bar(cmd::DataViewBar)->isVisible());
        QVERIFY(!again.commandState(cmd::PaletteBar).checked);

        // SaveState = 1 discards it at the next start.
        install.app->settings().writeString(Store::File, "Setting", "SaveState", "1");
        install.start();
        MainWindow fresh(*install.app);
        QVERIFY(!fresh.restoreLayout());
    }

    void aLanguageSwitchWritesTheSettingAndAsksForTheRestart()
    {
        Installation install;
        install.file("unused", {});
        {
            // Appends a two-entry language section to the ini; install.start() then reads it as
            // the language list.
            QFile ini(install.folders.application + "Thermavist.ini");
            QVERIFY(ini.open(QIODevice::Append));
            ini.write("[Language]\nTotal=2\nName_1=English\nCode_1=1033\nLanguage_1=English\n"
                      "Name_2=Deutsch\nCode_2=1031\nLanguage_2=German\n");
        }
        install.start();
        MainWindow window(*install.app);
        Prompts prompts;
        prompts.answer = QMessageBox::No;
        prompts.attach(window);
        window.show();
        const CommandState english = window.commandState(cmd::Language1);
        // English is checked as the current language. A third language command is marked removed,
        // because the list has two entries.
        QVERIFY(english.checked);
        QCOMPARE(english.text, QStringLiteral("English"));
        QCOMPARE(window.commandState(cmd::Language1 + 1).text, QStringLiteral("Deutsch"));
        QVERIFY(window.commandState(cmd::Language1 + 2).removed);

        // Even when the restart is declined, the language and SaveState are both written.
        QVERIFY(window.runCommand(cmd::Language1 + 1));
        QCOMPARE(prompts.texts,
                 QStringList{"The default language is changed.Do you want to restart application?"});
        QCOMPARE(install.app->settings().readString(Store::File, "Setting", "Language", {}),
                 QStringLiteral("1031"));
        QCOMPARE(install.app->settings().readString(Store::File, "Setting", "SaveState", {}),
                 QStringLiteral("1"));
        QVERIFY(window.isVisible()); // "No": the new language waits for the next start
        QVERIFY(!install.app->restart().requested());

        // With ExitOption "1" the window closes without the exit dialog. "Yes" then closes it and
        // opens the restart window at the current tick.
        install.app->settings().writeString(Store::File, "Setting", "ExitOption", "1");
        prompts.answer = QMessageBox::Yes;
        QVERIFY(window.runCommand(cmd::Language1 + 1));
        QVERIFY(!window.isVisible());
        QVERIFY(install.app->restart().restartNow(tickCountMs()));
    }

    void theGermanTranslationShowsGermanMenusWithTheSameShortcuts()
    {
        // The translation built beside the program is the one German chooses.
        const LanguageChoice german = chooseLanguage(1031, QStringLiteral(TV_APP_DIR));
        QVERIFY2(!german.english(), "the German translation did not load");
        QTranslator translator;
        QVERIFY(translator.load(german.translationFile));
        // The translator must be installed before the window builds its menus, and it is removed
        // after the lines are read.
        QApplication::installTranslator(&translator);
        Installation install;
        MainWindow window(*install.app);
        window.show();
        QVERIFY(window.openDocument(kSamples + "cabinet.IRI"));
        const QStringList lines = menuBarLines(window);
        QApplication::removeTranslator(&translator);
        // No line may start with "&File/", which shows the File menu title itself was translated.
        QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^&File/"))).isEmpty(),
                 qPrintable(lines.first()));
        // Every shortcut of the English menus is still there.
        QStringList shortcuts;
        for (const QString &line : lines)
            if (line.contains(u'\t'))
                shortcuts.append(line.section(u'\t', 1));
        // Shortcuts are compared in PortableText, so they must survive translation unchanged.
        for (const char *keys : {"Ctrl+O", "Ctrl+S", "Ctrl++", "Ctrl+-", "Ctrl+R", "Ctrl+H"})
            QVERIFY2(shortcuts.contains(QString::fromLatin1(keys)), keys);
        QCOMPARE(window.commands().actions(tv::app::cmd::Denoise).size(),
                 2); // menu item and its hidden shortcut
    }

    void progressRunsWithCancel()
    {
        Installation install;
        MainWindow window(*install.app);
        window.show();
        StatusProgress &progress = window.progress();
        {
            // A cancellable run of 10 steps shows the bar and its cancel button while it lasts.
            tv::core::ProgressRun run(progress, "Working", 10, true);
            QVERIFY(progress.isVisible());
            QVERIFY(progress.cancelButton()->isVisible());
            QVERIFY(run.advance(5));
            // Five of ten steps put the bar at half its maximum.
            QCOMPARE(progress.bar()->value(), progress.bar()->maximum() / 2);
            progress.cancelButton()->click();
            // After cancel, the next advance reports that the run should stop. Leaving the scope
            // hides the progress.
            QVERIFY(!run.advance(6));
        }
        QVERIFY(!progress.isVisible());
    }

    void theOpenDialogPreviewsTheSelectedImage()
    {
        Installation install;
        MainWindow window(*install.app);
        OpenImageDialog dialog(window.documentIo(), install.folders.application, kSamples);
        // The dialog allows several files at once, and its first filter covers both cases of the
        // IRI extension.
        QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFiles);
        QVERIFY(dialog.nameFilters().first().contains(QStringLiteral("*.IRI *.iri")));
        dialog.preview(kSamples + "cabinet.IRI");
        QVERIFY(dialog.previewHasPicture());
        QVERIFY2(dialog.previewText().contains(QStringLiteral("Maximum: ")),
                 qPrintable(dialog.previewText()));
        // A file that is not an image gives no preview picture.
        dialog.preview(kSamples + "README.md");
        QVERIFY(!dialog.previewHasPicture());
    }
};

// The moc output must be included, because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"

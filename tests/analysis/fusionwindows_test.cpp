/*
 * Drives the visible-picture window and the image fusion dialog against a sample document opened
 * from the data directory. Sample opens the document as the program does, gives access to its
 * model's settings section and computes a fused picture of its own, which the window's shown
 * picture is compared against. The window reads the fusion settings when it is built and on
 * refresh, and the dialog previews through the window but writes the settings only on OK. File
 * dialogs and messages are replaced by the window's hook functions, and WhenModal answers a modal
 * dialog while it runs.
 */
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/fusion.h"
#include "thermavist/analysis/ui/imagefusiondlg.h"
#include "thermavist/analysis/ui/visiblepicturewindow.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"
#include "thermavist/formats/documentformats.h"

#include "when_modal.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "widget_lookup.h"

#include <memory>
#include <optional>

using namespace tv;
using namespace tv::analysis;
using namespace tv::analysis::ui;

using tv::test::child;
using tv::test::saveShot;

namespace {

// Points at the source tree's data directory with a trailing slash; palettes are looked up there
// and samples under its samples folder.
const QString kData = QStringLiteral(TV_SOURCE_DIR "/data/");

// Forces the alpha byte to 0xFF so grabbed and drawn pixels compare by colour alone.
QRgb rgbAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// The sample with a visible picture, opened and rendered as the program does.
struct Sample {
    core::MemorySettings settings;
    core::DocumentIo io;
    // Shared with the document by InstallRenderer, so rendering the opened file uses palettes from
    // the data directory.
    std::shared_ptr<ImageRenderState> render = std::make_shared<ImageRenderState>(kData);
    std::unique_ptr<core::COrvexMfDoc> doc = std::make_unique<core::COrvexMfDoc>(settings);

    explicit Sample(const QString &file = QStringLiteral("cabinet-iri-1.1.IRI"))
    {
        formats::registerDocumentFormats(io, formats::keepAsRecord, kData);
        doc->setIo(&io);
        InstallRenderer(*doc, render);
        // A sample that does not open ends the whole test run through qFatal rather than failing
        // one test.
        if (!doc->OnOpenDocument(kData + QStringLiteral("samples/") + file))
            qFatal("the sample does not open");
    }

    // Settings live in a section named after the document's model, so each Sample reads and writes
    // its own model's keys.
    QString section() const { return fusionSection(*doc); }
    void write(const char *key, const QString &value)
    {
        settings.writeString(core::Store::File, section(), QString::fromLatin1(key), value);
    }
    QString read(const char *key) const
    {
        // An absent key reads as "-", which lets tests tell a never-written key from any stored
        // value.
        return settings.readString(core::Store::File, section(), QString::fromLatin1(key),
                                   QStringLiteral("-"));
    }
    QImage fused() const
    {
        // Builds the expected fusion from the stored settings, the visible and rendered pictures,
        // the AD pixels and the frame's extreme AD values, without any window.
        return fuse(visibleImage(*doc), doc->renderedPicture().toQImage(), doc->pixels(), doc->width(),
                    doc->height(), readFusionSettings(settings, section()), doc->statistics().maxAD,
                    doc->statistics().minAD);
    }
};

} // namespace

class FusionWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void windowShowsTheVisiblePictureStretched();
    void windowShowsTheFusedPictureWhenBlendIsOn();
    void refreshFollowsTheSettings();
    void eachModelKeepsItsOwnSettings();
    void saveAsWritesAJpegOfTheWindowSize();
    void saveAsTakesBmpByExtensionOrFilter();
    void copyPutsThePictureOnTheClipboard();
    void dialogOkWritesEveryKey();
    void dialogPreviewsInTheWindowAndCancelKeepsTheSettings();
    void dialogOkFromTheWindowShowsTheFusion();
    void dialogKeepsItsValuesInRange();
    void dialogPrintsTheDocumentsDecimalSign();
};

void FusionWindowsTest::windowShowsTheVisiblePictureStretched()
{
    Sample s;
    QVERIFY(s.doc->hasPicture());
    const QImage visible = visibleImage(*s.doc);
    QCOMPARE(visible.size(), QSize(320, 240));

    VisiblePictureWindow window(*s.doc, s.settings);
    QCOMPARE(window.windowTitle(), core::appString(191) + QStringLiteral(" - ") + s.doc->title());
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("VisPicture - ")));
    // The window opens at the visible picture's 320 × 240 size and stretches the picture when
    // resized: at 640 × 480, shot pixel (300, 200) shows visible pixel (150, 100).
    QCOMPARE(window.size(), QSize(320, 240));
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    QCOMPARE(shot.size(), QSize(640, 480));
    QCOMPARE(rgbAt(shot, 0, 0), rgbAt(visible, 0, 0));
    QCOMPARE(rgbAt(shot, 639, 479), rgbAt(visible, 319, 239));
    QCOMPARE(rgbAt(shot, 639, 0), rgbAt(visible, 319, 0));
    QCOMPARE(rgbAt(shot, 2 * 150, 2 * 100), rgbAt(visible, 150, 100));
    QCOMPARE(window.picture().size(), QSize(640, 480));
}

void FusionWindowsTest::windowShowsTheFusedPictureWhenBlendIsOn()
{
    Sample s;
    s.write("ImageBlend", QStringLiteral("1"));
    s.write("BlendValue", QStringLiteral("255"));
    const QImage fused = s.fused();
    const QImage visible = visibleImage(*s.doc);
    QVERIFY(rgbAt(fused, 0, 0) != rgbAt(visible, 0, 0));
    // At weight 255 a blended pixel is the rendered thermal colour, as (0, 0) shows.
    QCOMPARE(rgbAt(fused, 0, 0), rgbAt(s.doc->renderedPicture().toQImage(), 0, 0));

    VisiblePictureWindow window(*s.doc, s.settings);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The grab is converted to RGB888, the format fuse returns, before whole images are compared.
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(shot, fused);

    // Half the weight over the band's upper part only, as a screenshot shows it.
    s.write("BlendValue", QStringLiteral("160"));
    s.write("MinPer", QStringLiteral("0.05"));
    s.write("zoom", QStringLiteral("0.8"));
    s.write("left", QStringLiteral("40"));
    s.write("top", QStringLiteral("30"));
    s.write("Angle", QStringLiteral("10"));
    // Stored changes reach the window only through refresh; after the resize, shownPicture stays
    // at the fused picture's own size, unlike the stretched grab.
    window.refresh();
    window.resize(640, 480);
    QCOMPARE(window.shownPicture(), s.fused());
    saveShot(window, QStringLiteral("/tmp/visible-window.png"));
}

void FusionWindowsTest::refreshFollowsTheSettings()
{
    Sample s;
    VisiblePictureWindow window(*s.doc, s.settings);
    const QImage visible = visibleImage(*s.doc);
    QCOMPARE(window.shownPicture(), visible);
    s.write("ImageBlend", QStringLiteral("1"));
    // Writing the key alone leaves the shown picture as it was until refresh reads the settings
    // again.
    QCOMPARE(window.shownPicture(), visible);
    window.refresh();
    QCOMPARE(window.shownPicture(), s.fused());
}

void FusionWindowsTest::eachModelKeepsItsOwnSettings()
{
    Sample plus(QStringLiteral("cabinet-img-qb202plus.IMG"));
    QVERIFY(plus.doc->hasPicture());
    const QString other = fusionSection(*Sample().doc);
    QVERIFY(plus.section() != other);
    // Switching blending on in the other model's section leaves this window showing the plain
    // visible picture.
    plus.settings.writeString(core::Store::File, other, QStringLiteral("ImageBlend"), QStringLiteral("1"));
    VisiblePictureWindow window(*plus.doc, plus.settings);
    QCOMPARE(window.shownPicture(), visibleImage(*plus.doc));
    plus.write("ImageBlend", QStringLiteral("1"));
    window.refresh();
    QCOMPARE(window.shownPicture(), plus.fused());
    QVERIFY(window.shownPicture() != visibleImage(*plus.doc));
}

void FusionWindowsTest::saveAsWritesAJpegOfTheWindowSize()
{
    Sample s;
    VisiblePictureWindow window(*s.doc, s.settings);
    window.resize(400, 300);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("visible.jpg"));
    QStringList offered;
    // Stands in for the save dialog: it receives the offered filters and returns a path with the
    // chosen filter index, or nullopt for a cancelled save.
    window.askSavePath = [&](const QStringList &filters) -> std::optional<std::pair<QString, int>> {
        offered = filters;
        return std::pair{path, 0};
    };
    QString message;
    window.showMessage = [&](const QString &text) { message = text; };
    QVERIFY(window.savePicture());
    // An empty message means savePicture reported no error; the JPEG is written at the window's
    // 400 × 300 size.
    QVERIFY(message.isEmpty());
    QCOMPARE(offered,
             (QStringList{QStringLiteral("Jpeg Files (*.jpg)"), QStringLiteral("Bmp Files (*.bmp)")}));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage written = reader.read();
    QCOMPARE(written.size(), QSize(400, 300));

    window.askSavePath = [](const QStringList &) -> std::optional<std::pair<QString, int>> {
        return std::nullopt;
    };
    // A cancelled choice makes savePicture return false.
    QVERIFY(!window.savePicture());
}

void FusionWindowsTest::saveAsTakesBmpByExtensionOrFilter()
{
    Sample s;
    VisiblePictureWindow window(*s.doc, s.settings);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString target = dir.filePath(QStringLiteral("visible.bmp"));
    int filter = 0;
    window.askSavePath = [&](const QStringList &) -> std::optional<std::pair<QString, int>> {
        return std::pair{target, filter};
    };
    // With filter 0 a name ending in .bmp still gives a BMP, so the extension decides; a name
    // without extension under filter 1 gets .bmp added.
    QVERIFY(window.savePicture());
    QCOMPARE(QImageReader(target).format(), QByteArray("bmp"));

    target = dir.filePath(QStringLiteral("plain"));
    filter = 1;
    QVERIFY(window.savePicture());
    QCOMPARE(QImageReader(dir.filePath(QStringLiteral("plain.bmp"))).format(), QByteArray("bmp"));
    // The BMP also has the window's size.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("plain.bmp"))).size(), window.size());
}

void FusionWindowsTest::copyPutsThePictureOnTheClipboard()
{
    Sample s;
    VisiblePictureWindow window(*s.doc, s.settings);
    window.resize(330, 250);
    QString message;
    window.showMessage = [&](const QString &text) { message = text; };
    QClipboard *clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard);
    clipboard->clear();
    window.copyPicture();
    QVERIFY(message.isEmpty());
    const QImage copied = clipboard->image();
    QVERIFY(!copied.isNull());
    // The clipboard image has the window's 330 × 250 size and the window picture's colours.
    QCOMPARE(copied.size(), QSize(330, 250));
    QCOMPARE(rgbAt(copied, 0, 0), rgbAt(window.picture(), 0, 0));

    // Nothing to copy: the message instead.
    s.doc->clearVisiblePicture();
    // After the visible picture is cleared and the window refreshed, copying fails and the failure
    // is reported through showMessage.
    window.refresh();
    window.copyPicture();
    QCOMPARE(message, QStringLiteral("Unable to set Clipboard data"));
}

void FusionWindowsTest::dialogOkWritesEveryKey()
{
    Sample s;
    CImageFusionDlg dialog(*s.doc, s.settings);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Image Fusion"));
    QCOMPARE(child<QCheckBox>(&dialog, "imageBlend")->text(), QStringLiteral("Image Fusion"));
    // The dialog starts from the stored settings, here all defaults: weight 100 and zoom 1.0.
    QCOMPARE(child<QSlider>(&dialog, "blendValue")->value(), 100);
    QCOMPARE(child<QLabel>(&dialog, "zoom")->text(), QStringLiteral("1.0"));
    QCOMPARE(child<QPushButton>(&dialog, "zoomIn")->text(), QStringLiteral("Zoom +"));
    QCOMPARE(child<QPushButton>(&dialog, "zoomOut")->text(), QStringLiteral("Zoom -"));

    child<QCheckBox>(&dialog, "imageBlend")->setChecked(true);
    child<QSlider>(&dialog, "blendValue")->setValue(200);
    child<QSpinBox>(&dialog, "angle")->setValue(15);
    child<QDoubleSpinBox>(&dialog, "low")->setValue(0.2);
    child<QDoubleSpinBox>(&dialog, "high")->setValue(0.8);
    child<QPushButton>(&dialog, "zoomIn")->click();
    child<QPushButton>(&dialog, "zoomIn")->click();
    child<QSpinBox>(&dialog, "left")->setValue(10);
    child<QSpinBox>(&dialog, "top")->setValue(5);
    // Each Zoom + click adds 0.1, so two clicks give 1.2; the extent is offset plus scaled size,
    // 10 + 1.2 × 320 = 394 and 5 + 1.2 × 240 = 293.
    QCOMPARE(child<QLabel>(&dialog, "zoom")->text(), QStringLiteral("1.2"));
    QCOMPARE(child<QLabel>(&dialog, "extent")->text(), QStringLiteral("Right 394, Bottom 293"));
    dialog.show();
    saveShot(dialog, QStringLiteral("/tmp/fusion-dialog.png"));
    // Changes in the dialog write nothing before OK.
    QCOMPARE(s.read("ImageBlend"), QStringLiteral("-"));

    child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(s.read("ImageBlend"), QStringLiteral("1"));
    QCOMPARE(s.read("BlendValue"), QStringLiteral("200"));
    QCOMPARE(s.read("Angle"), QStringLiteral("15"));
    // The band ends are stored with two decimals and zoom with one.
    QCOMPARE(s.read("MinPer"), QStringLiteral("0.20"));
    QCOMPARE(s.read("MaxPer"), QStringLiteral("0.80"));
    QCOMPARE(s.read("zoom"), QStringLiteral("1.2"));
    QCOMPARE(s.read("left"), QStringLiteral("10"));
    QCOMPARE(s.read("top"), QStringLiteral("5"));
    QCOMPARE(s.read("right"), QStringLiteral("394"));
    QCOMPARE(s.read("bottom"), QStringLiteral("293"));
}

void FusionWindowsTest::dialogPreviewsInTheWindowAndCancelKeepsTheSettings()
{
    Sample s;
    VisiblePictureWindow window(*s.doc, s.settings);
    const QImage visible = visibleImage(*s.doc);
    FusionSettings expected;
    expected.imageBlend = true;
    expected.blendValue = 255;
    // The defaults with blending on at weight 255 and the layer placed for the document's size,
    // which the dialog should report after the same two changes.
    placeFusionLayer(expected, s.doc->width(), s.doc->height());
    std::optional<FusionSettings> shown;
    bool previewed = false;
    // Answers before anything is checked, so that a failure never leaves the dialog open.
    const test::WhenModal answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<CImageFusionDlg *>(modal);
        if (dialog) {
            child<QCheckBox>(dialog, "imageBlend")->setChecked(true);
            child<QSlider>(dialog, "blendValue")->setValue(255);
            // Checked while the dialog is still open, so the window's picture is the preview of
            // the dialog's current settings.
            shown = dialog->fusionSettings();
            previewed = window.shownPicture() ==
                        fuse(visible, s.doc->renderedPicture().toQImage(), s.doc->pixels(), s.doc->width(),
                             s.doc->height(), expected, s.doc->statistics().maxAD, s.doc->statistics().minAD);
        }
        // Cancel is clicked for any modal widget, not only the fusion dialog, so editFusion always
        // returns.
        child<QDialogButtonBox>(modal, "buttons")->button(QDialogButtonBox::Cancel)->click();
    });
    window.editFusion();
    QCOMPARE(shown, std::optional(expected));
    QVERIFY(previewed);
    // After Cancel the window shows the plain visible picture again, and the store still has no
    // ImageBlend key.
    QCOMPARE(window.shownPicture(), visible);
    QCOMPARE(s.read("ImageBlend"), QStringLiteral("-"));
}

void FusionWindowsTest::dialogOkFromTheWindowShowsTheFusion()
{
    Sample s;
    VisiblePictureWindow window(*s.doc, s.settings);
    const test::WhenModal answer([&](QWidget *modal) {
        child<QCheckBox>(modal, "imageBlend")->setChecked(true);
        child<QDialogButtonBox>(modal, "buttons")->button(QDialogButtonBox::Ok)->click();
    });
    window.editFusion();
    QCOMPARE(s.read("ImageBlend"), QStringLiteral("1"));
    // OK writes every key, so the untouched weight is stored at its default 100, and the window
    // shows the fusion at once.
    QCOMPARE(s.read("BlendValue"), QStringLiteral("100"));
    QCOMPARE(window.shownPicture(), s.fused());
    QVERIFY(window.shownPicture() != visibleImage(*s.doc));
}

void FusionWindowsTest::dialogKeepsItsValuesInRange()
{
    Sample s;
    s.write("zoom", QStringLiteral("0.3"));
    CImageFusionDlg dialog(*s.doc, s.settings);
    auto *zoomOut = child<QPushButton>(&dialog, "zoomOut");
    QVERIFY(zoomOut->isEnabled());
    zoomOut->click();
    zoomOut->click();
    // From 0.3, two Zoom − clicks reach the floor 0.1, where the button is disabled and a further
    // click changes nothing; right is then 0 + 0.1 × 320 = 32.
    QCOMPARE(child<QLabel>(&dialog, "zoom")->text(), QStringLiteral("0.1"));
    QVERIFY(!zoomOut->isEnabled());
    zoomOut->click();
    QCOMPARE(dialog.fusionSettings().zoom, 0.1);
    QCOMPARE(dialog.fusionSettings().right, 32);

    auto *angle = child<QSpinBox>(&dialog, "angle");
    QCOMPARE(angle->minimum(), -180);
    QCOMPARE(angle->maximum(), 180);

    // The band never turns over: the other end follows.
    auto *low = child<QDoubleSpinBox>(&dialog, "low");
    auto *high = child<QDoubleSpinBox>(&dialog, "high");
    high->setValue(0.4);
    low->setValue(0.6);
    // Raising low above high pulls high up to match, and lowering high below low pulls low down.
    QCOMPARE(high->value(), 0.6);
    high->setValue(0.3);
    QCOMPARE(low->value(), 0.3);
    QCOMPARE(high->maximum(), 1.0);

    int previews = 0;
    // The hook is called once per edit, with the dialog's current settings.
    dialog.previewChanged = [&](const FusionSettings &) { ++previews; };
    child<QSpinBox>(&dialog, "left")->setValue(-20);
    QCOMPARE(previews, 1);
    QCOMPARE(dialog.fusionSettings().left, -20);
}

void FusionWindowsTest::dialogPrintsTheDocumentsDecimalSign()
{
    Sample s;
    // With the document set to a decimal comma, the dialog shows and accepts commas.
    s.doc->setDecimalPoint(false);
    s.write("MaxPer", QStringLiteral("0.75"));
    s.write("zoom", QStringLiteral("1.5"));
    CImageFusionDlg dialog(*s.doc, s.settings);
    auto *high = child<QDoubleSpinBox>(&dialog, "high");
    auto *low = child<QDoubleSpinBox>(&dialog, "low");
    QCOMPARE(high->text(), QStringLiteral("0,75"));
    QCOMPARE(low->text(), QStringLiteral("0,00"));
    QCOMPARE(child<QLabel>(&dialog, "zoom")->text(), QStringLiteral("1,5"));

    low->selectAll();
    QTest::keyClicks(low, QStringLiteral("0,35"));
    low->interpretText();
    QCOMPARE(low->value(), 0.35);
    child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
    // The settings file always has the decimal point.
    QCOMPARE(s.read("MinPer"), QStringLiteral("0.35"));
    QCOMPARE(s.read("MaxPer"), QStringLiteral("0.75"));
    QCOMPARE(s.read("zoom"), QStringLiteral("1.5"));
}

QTEST_MAIN(FusionWindowsTest)
#include "fusionwindows_test.moc"

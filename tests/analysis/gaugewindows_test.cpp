/*
 * Drives the real analysis windows through Qt Test. The scale-limits strip is dragged with the
 * mouse, the gauge settings dialog is filled by typing and the zoom dialog is filled in directly
 * or answered while it runs modally. Expected values mostly come from the same headless code the
 * widgets use. ScaleLimitsModel repeats a drag, and CorrectManualRange with SetManualRange repeats
 * an Apply on an identical twin document. A widget mismatch therefore shows without hard-coded
 * numbers. Each fixture (GaugeDoc, Strip, GaugeDialog) owns a fresh document, so no state passes
 * between tests. A few tests also save screenshots of the shown widgets.
 */
#include "thermavist/analysis/manualrange.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/scalelimits.h"
#include "thermavist/analysis/tempscale.h"
#include "thermavist/analysis/temptext.h"
#include "thermavist/analysis/ui/gaugesetdlg.h"
#include "thermavist/analysis/ui/scalelimitsdlg.h"
#include "thermavist/analysis/ui/setzoomdlg.h"
#include "thermavist/core/numbers.h"

#include "objects_fixture.h"

#include "when_modal.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "widget_lookup.h"

using namespace tv;
using namespace tv::analysis;
using namespace tv::analysis::ui;

using tv::test::child;
using tv::test::saveShot;

namespace {

using tv::test::WhenModal;

// Folder holding the palette files and the Resource pictures the strip loads.
const QString kProgramFolder = QStringLiteral(TV_SOURCE_DIR "/data/");
constexpr int kPaletteNumber = 1; // green in the middle, unlike a mix of its ends

// A 16 × 10 gradient; two of them are identical documents. The low gain
// makes 0.1 °C span several AD levels, so that the narrowest window the
// dialog writes (Min + 0.1) still holds one.
struct GaugeDoc {
    test::ObjectDoc d{16,      10,    [](int x, int y) { return 100 + 40 * x + 10 * y; },
                      "QB202", false, [](core::FrameHeader &h) { h.GainConstant = 20; }};
    core::COrvexMfDoc &doc() { return *d.doc; }
    // Builds a new ConverterScale over the document's converter on each call. Tests keep a local
    // copy while they use it.
    ConverterScale scale() { return ConverterScale(*d.doc->converter()); }
    const DisplayRange &range() { return d.doc->displayRange(); }
};

// Packs window AD, window temperatures and travel bounds into one string. One QCOMPARE then checks
// the whole range and prints all six values when it fails.
QString describe(const DisplayRange &r)
{
    return QStringLiteral("window %1…%2 (%3…%4) travel %5…%6")
        .arg(r.lowerAD)
        .arg(r.upperAD)
        .arg(r.lowerTemp10)
        .arg(r.upperTemp10)
        .arg(r.boundLowerAD)
        .arg(r.boundUpperAD);
}

// What SetManualRange alone makes of the entries on an identical document.
QString headlessRange(double upper, double lower, core::TempUnit unit)
{
    // The twin is built by the same recipe, so its range starts where the dialog's document did.
    // The same correction against its own curve, then SetManualRange, gives what Apply should
    // produce.
    GaugeDoc twin;
    ConverterScale scale = twin.scale();
    const ManualRangeEntry entry = CorrectManualRange(upper, lower, unit, scale.curveMin(), scale.curveMax());
    const ManualRangeTarget target{&twin.doc().editDisplayRange(), &scale, twin.doc().statistics().maxAD,
                                   twin.doc().statistics().minAD};
    // A span over the single target; any count but 1 means the range was not set.
    if (SetManualRange(entry.upper, entry.lower, std::span(&target, 1)) != 1)
        return QStringLiteral("not applied");
    return describe(twin.range());
}

// Reads the program's palette file for the number and returns entry 0…255 as a packed colour.
std::uint32_t paletteColour(int number, int entry)
{
    ThermalPalette table;
    readPaletteFile(kProgramFolder + paletteFileName(number), table);
    return packedColour(table.entries[static_cast<std::size_t>(entry)]);
}

// Shown scale-limits strip over a fresh GaugeDoc, 360 pixels wide, with palette kPaletteNumber's
// first and last entries as its end colours.
struct Strip {
    GaugeDoc d;
    CScaleLimitsDlg widget;

    explicit Strip(const QString &folder = kProgramFolder,
                   ScaleLimitsModel::ViewKind viewKind = ScaleLimitsModel::ViewKind::Image)
        : widget(d.doc(), folder, paletteColour(kPaletteNumber, 0), paletteColour(kPaletteNumber, 255),
                 viewKind),
          kind(viewKind)
    {
        widget.setPalette(kPaletteNumber, paletteColour(kPaletteNumber, 0),
                          paletteColour(kPaletteNumber, 255));
        widget.resize(360, widget.sizeHint().height());
        widget.show();
    }
    // Maps a widget x to its share of the travel rectangle: the left edge gives 0 and the right
    // edge 1. Points outside give values beyond 0…1, which the model clamps.
    double fractionAt(int x) const
    {
        const QRect t = widget.travel();
        return static_cast<double>(x - t.left()) / (t.right() - t.left());
    }
    // The strip's model after the same drag, from the document's range.
    ScaleLimitsModel expectedAfter(int marker, int x)
    {
        ScaleLimitsModel model(d.range(), kPaletteNumber, 0, 0, d.doc().unit(), kind);
        model.dragMarker(marker, fractionAt(x));
        return model;
    }
    // Every mouse event goes to y = 30; only x varies between tests.
    void press(int x) { QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(x, 30)); }
    void move(int x) { QTest::mouseMove(&widget, QPoint(x, 30)); }
    void release(int x) { QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(x, 30)); }

    // Lets expectedAfter build its model in the same view kind as the widget.
    ScaleLimitsModel::ViewKind kind;
};

// Channel-by-channel comparison within a tolerance, for pixels that come from a scaled or blended
// picture.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString hex(QRgb colour)
{
    // Drops the alpha byte and zero-pads to six hex digits, so colour mismatches print readably.
    return QStringLiteral("#%1").arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// Gauge settings dialog over a fresh document. The empty provider means it knows no other
// documents.
struct GaugeDialog {
    GaugeDoc d;
    CGaugeSet dialog{d.doc(), {}};
    QStringList refusals;

    GaugeDialog()
    {
        // Refusal messages are collected instead of shown, so a test can count them without a
        // blocking box.
        dialog.refused = [this](QWidget *, const QString &text) { refusals << text; };
    }
    QAbstractSpinBox *field(const char *name) { return child<QAbstractSpinBox>(&dialog, name); }
    // Clears the spin box's line edit and types key by key, so the field's character filtering
    // applies as it would for a user.
    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = field(name)->findChild<QLineEdit *>();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void clickApply() { child<QPushButton>(&dialog, "apply")->click(); }
};

} // namespace

class GaugeWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // --- Scale-limits strip ----------------------------------------------

    void draggingTheUpperMarkerStoresTheModelsWindow_data()
    {
        QTest::addColumn<int>("grabOffset");
        QTest::addColumn<int>("distance");
        // Offset 6 presses beside the handle's centre and must still grab it. 1000 pixels past the
        // end checks clamping to the travel.
        QTest::newRow("on the handle, leftwards") << 0 << -60;
        QTest::newRow("beside the handle, rightwards") << 6 << 15;
        QTest::newRow("far past the upper end") << 0 << 1000;
    }
    void draggingTheUpperMarkerStoresTheModelsWindow()
    {
        QFETCH(int, grabOffset);
        QFETCH(int, distance);
        Strip s;
        QSignalSpy changed(&s.widget, &CScaleLimitsDlg::rangeChanged);
        const DisplayRange before = s.d.range();
        const int start = s.widget.markerX(ScaleLimitsModel::kUpperMarker);
        const ScaleLimitsModel expected = s.expectedAfter(ScaleLimitsModel::kUpperMarker, start + distance);
        // Guards against a drag that would change nothing, which would let the later comparisons
        // pass trivially.
        QVERIFY(expected.markerAD(ScaleLimitsModel::kUpperMarker) != before.upperAD);

        s.press(start + grabOffset);
        QCOMPARE(s.widget.draggedMarker(), ScaleLimitsModel::kUpperMarker);
        s.move(start + grabOffset + distance);
        QCOMPARE(s.d.range().upperAD, before.upperAD); // the document waits for the release
        QCOMPARE(changed.count(), 0);
        s.release(start + grabOffset + distance);

        QCOMPARE(changed.count(), 1);
        // Only the upper marker moves. Its temperature is recomputed through the document's
        // converter, while the lower AD and the travel stay.
        QCOMPARE(s.d.range().upperAD, expected.markerAD(ScaleLimitsModel::kUpperMarker));
        QCOMPARE(s.d.range().lowerAD, before.lowerAD);
        ConverterScale scale = s.d.scale();
        QCOMPARE(s.d.range().upperTemp10, scale.temp10(s.d.range().upperAD));
        QCOMPARE(s.d.range().boundUpperAD, before.boundUpperAD); // the travel stays
        QCOMPARE(s.widget.model().range().upperAD, s.d.range().upperAD);
    }

    void pressAwayFromTheMarkersDoesNothing()
    {
        Strip s;
        QSignalSpy changed(&s.widget, &CScaleLimitsDlg::rangeChanged);
        const DisplayRange before = s.d.range();
        // Twelve pixels right of the upper marker is off its handle but still inside the travel,
        // so the press must grab nothing.
        const int away = s.widget.markerX(ScaleLimitsModel::kUpperMarker) + 12;
        QVERIFY(away < s.widget.travel().right());
        s.press(away);
        s.move(away - 80);
        s.release(away - 80);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(describe(s.d.range()), describe(before));
    }

    void tooltipFollowsTheDrag_data()
    {
        QTest::addColumn<bool>("decimalPoint");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("form");
        // unit 0 and 1 are passed through unitFromInt. With decimalPoint false the texts use a
        // comma, and the video row shows a share of the travel.
        QTest::newRow("point, Celsius")
            << true << 0 << false << QStringLiteral("^-?\\d+\\.\\d°C \\[AD=-?\\d+\\]$");
        QTest::newRow("comma, Fahrenheit")
            << false << 1 << false << QStringLiteral("^-?\\d+,\\d°F \\[AD=-?\\d+\\]$");
        QTest::newRow("video: share of the travel") << false << 0 << true << QStringLiteral("^\\d+,\\d\\d%$");
    }
    void tooltipFollowsTheDrag()
    {
        QFETCH(bool, decimalPoint);
        QFETCH(int, unit);
        QFETCH(bool, video);
        QFETCH(QString, form);
        Strip s(kProgramFolder,
                video ? ScaleLimitsModel::ViewKind::Video : ScaleLimitsModel::ViewKind::Image);
        s.d.doc().setDecimalPoint(decimalPoint);
        s.d.doc().SetUnit(core::unitFromInt(unit));
        // The document's separator and unit changed after the widget was built, so it must reload
        // to use them.
        s.widget.reload();
        const int start = s.widget.markerX(ScaleLimitsModel::kUpperMarker);
        s.press(start);
        s.move(start - 40);
        // Built after the move but before the release, while the document still holds the original
        // range.
        ScaleLimitsModel expected = s.expectedAfter(ScaleLimitsModel::kUpperMarker, start - 40);
        ConverterScale scale = s.d.scale();
        QVERIFY(QToolTip::isVisible());
        const QString shown = QToolTip::text();
        // The model's flag asks for a comma, hence the negation of decimalPoint.
        QCOMPARE(shown, expected.tooltip(ScaleLimitsModel::kUpperMarker, scale, !decimalPoint));
        QVERIFY2(QRegularExpression(form).match(shown).hasMatch(), qPrintable(shown));
        s.release(start - 40);
        // The tooltip lasts only while a marker is dragged.
        QVERIFY(!QToolTip::isVisible());
    }

    void markersCannotCross()
    {
        Strip s;
        const int lower = s.d.range().lowerAD;
        s.press(s.widget.markerX(ScaleLimitsModel::kUpperMarker));
        // Dragging the upper marker to x = 0 stops one AD above the lower marker, not below it.
        s.move(0);
        s.release(0);
        QCOMPARE(s.d.range().lowerAD, lower);
        QCOMPARE(s.d.range().upperAD, lower + 1);

        // The handles now touch: their left side takes the lower marker.
        const int upper = s.d.range().upperAD;
        // Once the handles touch, pressing two pixels left of the lower marker must pick the lower
        // one.
        s.press(s.widget.markerX(ScaleLimitsModel::kLowerMarker) - 2);
        QCOMPARE(s.widget.draggedMarker(), ScaleLimitsModel::kLowerMarker);
        // Dragging to the widget's right edge stops the lower marker one AD below the upper.
        s.move(s.widget.width());
        s.release(s.widget.width());
        QCOMPARE(s.d.range().upperAD, upper);
        QCOMPARE(s.d.range().lowerAD, upper - 1);
    }

    void stripPictureFallsBack_data()
    {
        QTest::addColumn<QString>("keep"); // the picture left in the folder
        QTest::addColumn<bool>("paletteMiddle");
        // Only the named picture is copied into the temporary Resource folder. The first two rows
        // need the picture to be used, horizontal as it is or vertical turned. The last row leaves
        // the folder empty, so the strip falls back to a gradient between the palette's ends.
        QTest::newRow("horizontal picture") << QStringLiteral("Palette21.bmp") << true;
        QTest::newRow("vertical picture turned") << QStringLiteral("Palette2.bmp") << true;
        QTest::newRow("no picture: gradient") << QString() << false;
    }
    void stripPictureFallsBack()
    {
        QFETCH(QString, keep);
        QFETCH(bool, paletteMiddle);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Resource")));
        if (!keep.isEmpty())
            QVERIFY(QFile::copy(kProgramFolder + "Resource/" + keep, folder.path() + "/Resource/" + keep));
        Strip s(folder.path() + "/");
        const QImage shot = s.widget.grab().toImage();
        // Midway between the two markers, where the palette's middle or the mixed gradient shows.
        const int middle = (s.widget.markerX(1) + s.widget.markerX(2)) / 2;
        const QRgb seen = shot.pixel(middle, s.widget.travel().center().y());
        const std::uint32_t low = paletteColour(kPaletteNumber, 0), high = paletteColour(kPaletteNumber, 255);
        // With a picture, entry 128 is expected; without one, the plain average of entries 0 and
        // 255. The tolerance of 40 allows for blending.
        const QRgb expected = paletteMiddle
                                  ? QRgb(paletteColour(kPaletteNumber, 128))
                                  : qRgb((qRed(low) + qRed(high)) / 2, (qGreen(low) + qGreen(high)) / 2,
                                         (qBlue(low) + qBlue(high)) / 2);
        QVERIFY2(near(seen, expected, 40), qPrintable(hex(seen) + " vs " + hex(expected)));
        // Outside the window the picture shows palette entries 0 and 255.
        QCOMPARE(hex(shot.pixel(s.widget.travel().left() + 1, s.widget.travel().center().y())), hex(low));
        QCOMPARE(hex(shot.pixel(s.widget.travel().right() - 1, s.widget.travel().center().y())), hex(high));
        if (keep.endsWith(QStringLiteral("21.bmp")))
            saveShot(s.widget, "/tmp/scale-limits.png");
    }

    // --- Gauge Advance Setting -------------------------------------------

    void applyCorrectsTheFieldsAndSetsTheRange_data()
    {
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("maxShown");
        QTest::addColumn<QString>("minShown");
        // The inverted row expects Max rewritten to Min + 0.1. The third row expects both fields
        // clamped to the curve, shown with one decimal.
        QTest::newRow("plain") << "35.5"
                               << "21.0"
                               << "35.5"
                               << "21.0";
        QTest::newRow("inverted") << "10.0"
                                  << "20.0"
                                  << "20.1"
                                  << "20.0";
        QTest::newRow("beyond the curve") << "5000"
                                          << "-900"
                                          << "curve max"
                                          << "curve min";
    }
    void applyCorrectsTheFieldsAndSetsTheRange()
    {
        QFETCH(QString, max);
        QFETCH(QString, min);
        QFETCH(QString, maxShown);
        QFETCH(QString, minShown);
        GaugeDialog g;
        ConverterScale scale = g.d.scale();
        // Placeholders become the twin's curve ends formatted with one decimal, as the dialog
        // writes them.
        if (maxShown == QLatin1String("curve max"))
            maxShown = core::formatFixedText(scale.curveMax(), 1);
        if (minShown == QLatin1String("curve min"))
            minShown = core::formatFixedText(scale.curveMin(), 1);
        std::vector<core::COrvexMfDoc *> applied;
        QObject::connect(&g.dialog, &CGaugeSet::rangeApplied,
                         [&](core::COrvexMfDoc *doc) { applied.push_back(doc); });
        const QString before = describe(g.d.range());
        g.dialog.show();

        g.type("max", max);
        g.type("min", min);
        g.clickApply();

        QCOMPARE(g.field("max")->text(), maxShown);
        QCOMPARE(g.field("min")->text(), minShown);
        // Passes the raw entries, since headlessRange repeats the dialog's correction itself.
        const QString expected =
            headlessRange(*core::parseNumber(max), *core::parseNumber(min), core::TempUnit::Celsius);
        QCOMPARE(describe(g.d.range()), expected);
        // Guards against entries that would leave the range as it was.
        QVERIFY(describe(g.d.range()) != before);
        // rangeApplied is emitted once, for the dialog's own document only.
        QCOMPARE(applied, std::vector<core::COrvexMfDoc *>{&g.d.doc()});
        QVERIFY(g.dialog.isVisible()); // Apply keeps the dialog open

        // Cancel closes the dialog but does not undo the range Apply already set.
        child<QPushButton>(&g.dialog, "cancel")->click();
        QVERIFY(!g.dialog.isVisible());
        QCOMPARE(describe(g.d.range()), expected); // closing keeps what Apply did
    }

    void applyToAllImagesFollowsTheBox_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void applyToAllImagesFollowsTheBox()
    {
        QFETCH(bool, ticked);
        GaugeDoc current, other;
        const QString otherBefore = describe(other.range());
        // The provider lists every open document. The test expects the second one changed only
        // when applyToAll is ticked.
        CGaugeSet dialog(current.doc(), [&] {
            return std::vector<core::COrvexMfDoc *>{&current.doc(), &other.doc()};
        });
        std::vector<core::COrvexMfDoc *> applied;
        QObject::connect(&dialog, &CGaugeSet::rangeApplied,
                         [&](core::COrvexMfDoc *doc) { applied.push_back(doc); });
        // setText fills the fields at once, bypassing key-by-key typing.
        child<QAbstractSpinBox>(&dialog, "max")->findChild<QLineEdit *>()->setText(QStringLiteral("40.0"));
        child<QAbstractSpinBox>(&dialog, "min")->findChild<QLineEdit *>()->setText(QStringLiteral("25.0"));
        child<QCheckBox>(&dialog, "applyToAll")->setChecked(ticked);
        child<QPushButton>(&dialog, "apply")->click();

        const QString expected = headlessRange(40.0, 25.0, core::TempUnit::Celsius);
        QCOMPARE(describe(current.range()), expected);
        QCOMPARE(describe(other.range()), ticked ? expected : otherBefore);
        const std::vector<core::COrvexMfDoc *> both{&current.doc(), &other.doc()}, one{&current.doc()};
        // One rangeApplied per changed document, in the provider's order.
        QCOMPARE(applied, ticked ? both : one);
    }

    void fahrenheitEntriesAreConverted()
    {
        GaugeDoc d;
        // The unit is set before the dialog exists, so its labels and fields start in °F.
        d.doc().SetUnit(core::TempUnit::Fahrenheit);
        CGaugeSet dialog(d.doc(), {});
        QCOMPARE(child<QLabel>(&dialog, "maxUnit")->text(), QString::fromUtf8("°F"));
        QCOMPARE(child<QLabel>(&dialog, "minUnit")->text(), QString::fromUtf8("°F"));
        // The Max field starts at the document's upper temperature converted to °F, with a decimal
        // point.
        QCOMPARE(child<QAbstractSpinBox>(&dialog, "max")->text(),
                 TemperatureNumber(d.range().upperTemp10 * 0.1, core::TempUnit::Fahrenheit, false));
        child<QAbstractSpinBox>(&dialog, "max")->findChild<QLineEdit *>()->setText(QStringLiteral("104"));
        child<QAbstractSpinBox>(&dialog, "min")->findChild<QLineEdit *>()->setText(QStringLiteral("68"));
        child<QPushButton>(&dialog, "apply")->click();
        // 104 °F and 68 °F are 40 °C and 20 °C.
        QCOMPARE(describe(d.range()), headlessRange(40.0, 20.0, core::TempUnit::Celsius));
        QCOMPARE(d.range().upperTemp10, 400);
    }

    void fieldsTakeNumberCharactersOnly_data()
    {
        QTest::addColumn<bool>("decimalPoint");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // In point mode, letters are dropped and so is a comma, so "30,5" becomes "305". In comma
        // mode the comma is kept.
        QTest::newRow("letters dropped") << true << "3a0.x5"
                                         << "30.5";
        QTest::newRow("comma refused with the point") << true << "30,5"
                                                      << "305";
        QTest::newRow("comma taken with the comma") << false << "30,5"
                                                    << "30,5";
    }
    void fieldsTakeNumberCharactersOnly()
    {
        QFETCH(bool, decimalPoint);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        GaugeDoc d;
        d.doc().setDecimalPoint(decimalPoint);
        CGaugeSet dialog(d.doc(), {});
        auto *max = child<QAbstractSpinBox>(&dialog, "max");
        // The field's initial text already uses the document's separator.
        QVERIFY(max->text().contains(decimalPoint ? u'.' : u','));
        QLineEdit *edit = max->findChild<QLineEdit *>();
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(max->text(), kept);
    }

    void arrowsStepByATenthAndBadTextIsRefused()
    {
        GaugeDialog g;
        g.type("max", QStringLiteral("30.0"));
        // Each arrow step moves by 0.1: 30.0 + 0.1 = 30.1, then 30.1 − 0.3 = 29.8.
        g.field("max")->stepBy(1);
        QCOMPARE(g.field("max")->text(), QStringLiteral("30.1"));
        g.field("max")->stepBy(-3);
        QCOMPARE(g.field("max")->text(), QStringLiteral("29.8"));

        const QString before = describe(g.d.range());
        // A lone "-" parses to no number. Apply refuses once and leaves the range untouched.
        g.type("min", QStringLiteral("-"));
        g.clickApply();
        QCOMPARE(g.refusals.size(), 1);
        QCOMPARE(describe(g.d.range()), before);
    }

    void stripReloadsAfterApply()
    {
        GaugeDialog g;
        // A separate strip reloads on rangeApplied. It should then show the new 15.0…60.0 °C
        // window.
        CScaleLimitsDlg strip(g.d.doc(), kProgramFolder, 0, 0xFFFFFF);
        QObject::connect(&g.dialog, &CGaugeSet::rangeApplied, &strip, &CScaleLimitsDlg::reload);
        g.type("max", QStringLiteral("60.0"));
        g.type("min", QStringLiteral("15.0"));
        g.clickApply();
        QCOMPARE(describe(strip.model().range()), describe(g.d.range()));
        QCOMPARE(strip.model().range().upperTemp10, 600);

        g.dialog.show();
        saveShot(g.dialog, "/tmp/gauge-set.png");
    }

    // --- Custom zoom -----------------------------------------------------

    void zoomPercentMustBeFiftyToAThousand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<float>("factor"); // 0: refused
        // 49 and 1001 lie outside 50…1000 and empty text is refused. The dot and the sign are
        // dropped as typed, so "12.5" becomes 125 % and "-60" becomes 60 %.
        QTest::newRow("49") << "49"
                            << "49" << 0.0f;
        QTest::newRow("50") << "50"
                            << "50" << 0.5f;
        QTest::newRow("1000") << "1000"
                              << "1000" << 10.0f;
        QTest::newRow("1001") << "1001"
                              << "1001" << 0.0f;
        QTest::newRow("empty") << ""
                               << "" << 0.0f;
        QTest::newRow("fraction") << "12.5"
                                  << "125" << 1.25f;
        QTest::newRow("sign") << "-60"
                              << "60" << 0.6f;
    }
    void zoomPercentMustBeFiftyToAThousand()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(float, factor);
        CSetZoomDlg dialog(1.0f);
        auto *percent = child<QLineEdit>(&dialog, "percent");
        percent->clear();
        QTest::keyClicks(percent, typed);
        QCOMPARE(percent->text(), kept);
        // OK is enabled exactly when the percentage gives a factor.
        const bool allowed = factor != 0.0f;
        QCOMPARE(child<QDialogButtonBox>(&dialog, "buttons")->button(QDialogButtonBox::Ok)->isEnabled(),
                 allowed);
        // factor() is empty when refused, matching the rows' 0.
        QCOMPARE(dialog.factor().value_or(0.0f), factor);
    }

    void zoomDialogStartsAtTheCurrentZoomAndCancelKeepsIt()
    {
        // A zoom of 1.506 is shown as the whole percentage 151.
        CSetZoomDlg shown(1.506f);
        QCOMPARE(child<QLineEdit>(&shown, "percent")->text(), QStringLiteral("151"));

        // WhenModal runs its callback once the next modal dialog is open, so the blocking ask()
        // can be answered from inside.
        WhenModal typeAndAccept([](QWidget *dialog) {
            auto *percent = child<QLineEdit>(dialog, "percent");
            percent->selectAll();
            QTest::keyClicks(percent, QStringLiteral("250"));
            saveShot(*dialog, "/tmp/set-zoom.png");
            child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
        });
        // 250 % typed and accepted gives a factor of 2.5.
        QCOMPARE(CSetZoomDlg::ask(2.0f).value_or(0.0f), 2.5f);

        WhenModal cancel([](QWidget *dialog) {
            child<QLineEdit>(dialog, "percent")->setText(QStringLiteral("300"));
            child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Cancel)->click();
        });
        // Cancel gives no value even though 300 was typed.
        QVERIFY(!CSetZoomDlg::ask(2.0f).has_value());
    }
};

QTEST_MAIN(GaugeWindowsTest)
#include "gaugewindows_test.moc"

/*
 * Qt Test cases driving IsothermWindow and MultiIsothermWindow through their named child widgets
 * against a rendered document, then checking the document's band lists, the settings store, a
 * change counter and the rendered pixels. RenderedDoc builds a gradient document drawn through a
 * grey palette over a display range that covers all of its AD values, so any coloured pixel must
 * come from a band. checkBands compares each pixel's temperature with the expected spans. Each
 * window is given the document and a callback, and the counter records how many edits reached the
 * document. Some tests save a screenshot of the window.
 */
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/ui/isothermwindow.h"
#include "thermavist/analysis/ui/multiisothermwindow.h"
#include "thermavist/core/numbers.h"

#include "objects_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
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

// The data folder comes from the TV_SOURCE_DIR build define and holds the palettes used by the
// render state.
const QString kData = QStringLiteral(TV_SOURCE_DIR "/data/");

// Finds the push button by object name and clicks it, which runs its signal handlers at once.
void click(QWidget *window, const char *name)
{
    child<QPushButton>(window, name)->click();
}

QStringList lineTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Reorders a QColor into blue, green and red so that it compares directly with picture pixels.
core::Bgr bgrOf(const QColor &c)
{
    return {static_cast<std::uint8_t>(c.blue()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.red())};
}

// A 64 × 12 gradient from about -20 °C to +25 °C, rendered through a grey
// palette so that every band colour stands out from the picture.
struct RenderedDoc {
    // AD values run from −330 at (0, 0) to −330 + 6 · 63 + 11 = 59 at (63, 11), rising by 6 per
    // column and 1 per row.
    test::ObjectDoc d{64, 12, [](int x, int y) { return -330 + 6 * x + y; }};
    std::shared_ptr<ImageRenderState> state = std::make_shared<ImageRenderState>(kData);
    // Counts the calls of the callback returned by counter().
    int changes = 0;

    RenderedDoc()
    {
        // The renderer is installed and palette 0 loaded first; the table is then replaced with a
        // grey ramp whose entry i is (i, i, i).
        InstallRenderer(doc(), state);
        LoadPalette(doc(), *state, 0);
        ThermalPalette grey;
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<std::uint8_t>(i);
            grey.entries[static_cast<std::size_t>(i)] = {v, v, v, 0};
        }
        state->palette().setTable(grey);
        // The display range is set from the frame's highest to lowest AD, so the whole picture
        // maps into the palette before the first render.
        doc().setDisplayRange(doc().statistics().maxAD, doc().statistics().minAD);
        doc().render();
    }
    core::COrvexMfDoc &doc() { return *d.doc; }
    // The callback captures this, so the RenderedDoc must stay in place while any window holds it.
    std::function<void()> counter()
    {
        return [this] { ++changes; };
    }
};

// Colour expected on the pixels whose temperature (°C) lies within a range.
struct ExpectedSpan {
    double lower;
    double upper;
    QColor colour;
};

// Checks every pixel of the rendered picture that lies clearly inside one
// span (its colour) or outside all of them (grey); pixels within 0.15 °C of
// an edge are left out. Returns the first mismatch, empty when all agree.
QString checkBands(RenderedDoc &r, const std::vector<ExpectedSpan> &spans)
{
    // Pixels within this distance of a span edge may fall on either side after rounding, so they
    // are skipped.
    constexpr double kMargin = 0.15;
    const core::Picture &picture = r.doc().renderedPicture();
    // A picture of the wrong size means nothing was rendered.
    if (picture.width() != r.doc().width() || picture.height() != r.doc().height())
        return QStringLiteral("no picture");
    std::vector<int> inside(spans.size(), 0);
    int outside = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const double t = r.d.temp(x, y);
            const core::Bgr shown = picture.pixel(x, y);
            bool nearEdge = false;
            std::optional<std::size_t> within;
            // When spans overlap, the last one containing the temperature is expected, so later
            // bands win, and a pixel near any edge is skipped entirely.
            for (std::size_t i = 0; i < spans.size(); ++i) {
                if (std::abs(t - spans[i].lower) < kMargin || std::abs(t - spans[i].upper) < kMargin)
                    nearEdge = true;
                else if (t > spans[i].lower && t < spans[i].upper)
                    within = i;
            }
            if (nearEdge)
                continue;
            const QString where = QStringLiteral("(%1, %2) at %3 °C").arg(x).arg(y).arg(t);
            if (within) {
                ++inside[*within];
                if (shown != bgrOf(spans[*within].colour))
                    return QStringLiteral("band colour missing at ") + where;
            } else {
                ++outside;
                // Pixels outside every span must keep the grey palette colour, that is equal red,
                // green and blue.
                if (shown.r != shown.g || shown.g != shown.b)
                    return QStringLiteral("colour outside every band at ") + where;
            }
        }
    }
    // Each span must have covered at least one pixel and some pixel must lie outside them all,
    // otherwise the check would prove nothing.
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (inside[i] == 0)
            return QStringLiteral("no pixel inside span %1").arg(i);
    return outside == 0 ? QStringLiteral("no pixel outside the bands") : QString();
}

// Selects a band and drags its sliders to the given temperatures (× 10).
void setBand(QWidget *window, int hi10, int row, int upper10, int lower10)
{
    // The row is selected before the sliders move, and each position is the display top minus the
    // wanted temperature.
    child<QListWidget>(window, "bands")->setCurrentRow(row);
    child<QSlider>(window, "upper")->setValue(hi10 - upper10);
    child<QSlider>(window, "lower")->setValue(hi10 - lower10);
}

// Formats a range in the default °C with a decimal point, lower first, as the window's range label
// shows it.
QString rangeText(int lower10, int upper10)
{
    return core::formatFixedText(lower10 * 0.1, 1) + QString::fromUtf8("°C-") +
           core::formatFixedText(upper10 * 0.1, 1) + QString::fromUtf8("°C");
}

} // namespace

class IsothermWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void addThenDraggingPushesTheOtherSlider()
    {
        RenderedDoc r;
        // The display range comes from the RenderedDoc constructor, which covers all AD values.
        const int hi10 = r.doc().displayRange().upperTemp10;
        const int lo10 = r.doc().displayRange().lowerTemp10;
        const int span = hi10 - lo10;
        // A wide span leaves room for the slider moves made further down.
        QVERIFY(span > 100);
        // No palettes exist under this folder, so the strip gets no palette picture.
        IsothermWindow window(r.doc(), QStringLiteral("/nowhere/"), r.counter());
        QCOMPARE(window.windowTitle(), QStringLiteral("Isotherm Setting"));
        QVERIFY(child<IsothermStrip>(&window, "strip")->palettePicture().isNull());
        auto *upper = child<QSlider>(&window, "upper");
        auto *lower = child<QSlider>(&window, "lower");
        // The slider range equals the display span in tenths, and one page step moves 0.5 °C.
        QCOMPARE(upper->maximum(), span);
        QCOMPARE(upper->pageStep(), 5);
        // The sliders stay disabled until a band is selected.
        QVERIFY(!upper->isEnabled() && !lower->isEnabled());

        click(&window, "add");
        // Adding reports one change to the callback.
        QCOMPARE(r.changes, 1);
        QCOMPARE(lineTexts(child<QListWidget>(&window, "bands")), QStringList{"Isotherm-0"});
        QCOMPARE(r.doc().isotherms().size(), std::size_t(1));
        const IsothermBand &band = r.doc().isotherms()[0];
        // The new band is placed like the model's: lower at the middle of the span, upper 5 % of
        // the span above it, truncated.
        const int addedLower = lo10 + span / 2;
        const int addedUpper = static_cast<int>(span * 0.05 + addedLower);
        QCOMPARE(band.lowerTemp10, addedLower);
        QCOMPARE(band.upperTemp10, addedUpper);
        // Adding does not select the new band.
        QVERIFY(!upper->isEnabled());

        child<QListWidget>(&window, "bands")->setCurrentRow(0);
        QVERIFY(upper->isEnabled() && lower->isEnabled());
        // The slider values count down from the display top.
        QCOMPARE(upper->value(), hi10 - addedUpper);
        QCOMPARE(lower->value(), hi10 - addedLower);
        QCOMPARE(child<QLabel>(&window, "range")->text(), rangeText(addedLower, addedUpper));
        QCOMPARE(r.changes, 1); // selecting changes nothing

        // The upper one dragged below the lower one takes it along.
        const int below = lower->value() + 30;
        upper->setValue(below);
        QCOMPARE(lower->value(), below);
        // Both edges end at the temperature of the dragged position.
        QCOMPARE(band.upperTemp10, hi10 - below);
        QCOMPARE(band.lowerTemp10, hi10 - below);
        QCOMPARE(child<QLabel>(&window, "range")->text(), rangeText(hi10 - below, hi10 - below));
        // One drag counts as one change, although both sliders moved.
        QCOMPARE(r.changes, 2);

        // And the lower one dragged above the upper one.
        lower->setValue(10);
        // Lower position 10 carries the upper slider up to the same position.
        QCOMPARE(upper->value(), 10);
        QCOMPARE(band.upperTemp10, hi10 - 10);
        QCOMPARE(band.lowerTemp10, hi10 - 10);
        // A page step moves the lower slider from 10 to 15, lowering its edge by 0.5 °C while the
        // upper edge stays.
        lower->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(band.lowerTemp10, hi10 - 15);
        QCOMPARE(band.upperTemp10, hi10 - 10);
        QCOMPARE(child<QLabel>(&window, "range")->text(), rangeText(hi10 - 15, hi10 - 10));
        // The drag and the page step add one change each.
        QCOMPARE(r.changes, 4);

        // Deleting the selected band empties the list, disables the sliders, clears the label and
        // counts a change.
        click(&window, "delete");
        QVERIFY(r.doc().isotherms().empty());
        QCOMPARE(child<QListWidget>(&window, "bands")->count(), 0);
        QVERIFY(!upper->isEnabled());
        QVERIFY(child<QLabel>(&window, "range")->text().isEmpty());
        QCOMPARE(r.changes, 5);
    }

    void rangeTextFollowsUnitAndDecimalSetting()
    {
        RenderedDoc r;
        r.doc().SetUnit(core::TempUnit::Fahrenheit);
        r.doc().setDecimalPoint(false);
        // Upper 20.0 °C and lower 15.0 °C read as 68,0 °F and 59,0 °F in the label.
        r.doc().isotherms().push_back({0, 200, 150, 0, 0, false});
        const int hi10 = r.doc().displayRange().upperTemp10;
        // An empty callback is accepted.
        IsothermWindow window(r.doc(), kData, {});
        child<QListWidget>(&window, "bands")->setCurrentRow(0);
        QCOMPARE(child<QSlider>(&window, "upper")->value(), hi10 - 200);
        QCOMPARE(child<QLabel>(&window, "range")->text(), QString::fromUtf8("59,0°F-68,0°F"));
    }

    void laterBandShowsInTheOverlap()
    {
        RenderedDoc r;
        const int hi10 = r.doc().displayRange().upperTemp10;
        IsothermWindow window(r.doc(), kData, r.counter());
        // With the real data folder the strip does get a palette picture.
        QVERIFY(!child<IsothermStrip>(&window, "strip")->palettePicture().isNull());
        QColor offered;
        QColor answer;
        // This hook stands in for the colour dialog: it records the colour it is offered and
        // returns whatever answer holds.
        window.pickColour = [&](QColor initial) -> std::optional<QColor> {
            offered = initial;
            return answer;
        };
        click(&window, "add");
        click(&window, "add");

        // Band 0 spans −8.0 to 2.0 °C and band 1 spans −3.0 to 6.0 °C, so they overlap between
        // −3.0 and 2.0.
        setBand(&window, hi10, 0, 20, -80);
        answer = QColor(0, 200, 0);
        click(&window, "colourPicker");
        QCOMPARE(offered, QColor(0, 0, 0)); // a new band is black
        QCOMPARE(r.doc().isotherms()[0].colour, colorRef(0, 200, 0));

        setBand(&window, hi10, 1, 60, -30);
        answer = QColor(0, 0, 230);
        click(&window, "colourPicker");
        QCOMPARE(r.doc().isotherms()[1].colour, colorRef(0, 0, 230));
        const int changesBefore = r.changes;
        window.pickColour = [](QColor) { return std::nullopt; }; // a cancelled choice keeps the colour
        click(&window, "colourPicker");
        QCOMPARE(r.doc().isotherms()[1].colour, colorRef(0, 0, 230));
        // A cancelled choice reports no change.
        QCOMPARE(r.changes, changesBefore);

        const QString mismatch =
            checkBands(r, {{-8.0, -3.0, QColor(0, 200, 0)}, {-3.0, 6.0, QColor(0, 0, 230)}});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        saveShot(window, QStringLiteral("/tmp/isotherm-window.png"));
    }

    void buildFillsTheList_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QStringList>("lines");
        // Refused builds leave the window showing the document's existing line, so these rows
        // expect it.
        const QStringList kept{"10.0-15.0"};
        QTest::newRow("whole steps") << "20"
                                     << "30"
                                     << "5" << QStringList{"20.0-25.0", "25.1-30.0"};
        QTest::newRow("last step cut") << "20"
                                       << "27"
                                       << "5" << QStringList{"20.0-25.0", "25.1-27.0"};
        QTest::newRow("negative") << "-10"
                                  << "-6"
                                  << "2" << QStringList{"-10.0--8.0", "-7.9--6.0"};
        QTest::newRow("start at end") << "30"
                                      << "30"
                                      << "5" << kept;
        QTest::newRow("start above end") << "30"
                                         << "20"
                                         << "5" << kept;
        QTest::newRow("zero spacing") << "20"
                                      << "30"
                                      << "0" << kept;
        QTest::newRow("negative spacing") << "20"
                                          << "30"
                                          << "-1" << kept;
    }

    void buildFillsTheList()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(QString, spacing);
        QFETCH(QStringList, lines);
        RenderedDoc r;
        // An existing band from 10.0 to 15.0 °C in blue.
        r.doc().multiIsotherms().push_back({colorRef(0, 0, 255), 150, 100, 0, 0, false});
        MultiIsothermWindow window(r.doc(), r.counter());
        QCOMPARE(window.windowTitle(), QStringLiteral("Temperature Range Setting"));
        QTest::keyClicks(child<QLineEdit>(&window, "minTemp"), minimum);
        QTest::keyClicks(child<QLineEdit>(&window, "maxTemp"), maximum);
        QTest::keyClicks(child<QLineEdit>(&window, "spacing"), spacing);
        click(&window, "build");
        auto *list = child<QListWidget>(&window, "lines");
        QCOMPARE(lineTexts(list), lines);
        // Built lines are drawn in the builder's colour, red, while a refused build leaves the
        // stored blue line.
        const QColor colour = lines == QStringList{"10.0-15.0"} ? QColor(0, 0, 255) : QColor(255, 0, 0);
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->item(i)->foreground().color(), colour);
        QCOMPARE(r.changes, 0); // nothing reaches the document before "Save"
        QCOMPARE(r.doc().multiIsotherms().size(), std::size_t(1));
    }

    void fieldsTakeOnlyNumberCharacters_data()
    {
        QTest::addColumn<bool>("decimalPoint");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // In point mode letters, spaces and commas are dropped; in comma mode the comma is kept
        // and the letter e is still dropped.
        QTest::newRow("point") << true << "-2a0.5 x"
                               << "-20.5";
        QTest::newRow("comma refused") << true << "2,5"
                                       << "25";
        QTest::newRow("comma allowed") << false << "2,5e"
                                       << "2,5";
    }

    void fieldsTakeOnlyNumberCharacters()
    {
        QFETCH(bool, decimalPoint);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        RenderedDoc r;
        r.doc().setDecimalPoint(decimalPoint);
        MultiIsothermWindow window(r.doc(), {});
        // All three fields apply the same filter.
        for (const char *name : {"minTemp", "maxTemp", "spacing"}) {
            auto *field = child<QLineEdit>(&window, name);
            QTest::keyClicks(field, typed);
            QCOMPARE(field->text(), kept);
        }
    }

    void commaBuildWritesCommas()
    {
        RenderedDoc r;
        r.doc().setDecimalPoint(false);
        MultiIsothermWindow window(r.doc(), {});
        QTest::keyClicks(child<QLineEdit>(&window, "minTemp"), "1,5");
        QTest::keyClicks(child<QLineEdit>(&window, "maxTemp"), "3");
        QTest::keyClicks(child<QLineEdit>(&window, "spacing"), "0,5");
        click(&window, "build");
        // 1,5 to 3 in steps of 0,5 gives three lines written with commas.
        QCOMPARE(lineTexts(child<QListWidget>(&window, "lines")),
                 (QStringList{"1,5-2,0", "2,1-2,5", "2,6-3,0"}));
    }

    void saveAppliesTheBandsAndSwitchesThemOn()
    {
        RenderedDoc r;
        // The multi-isotherm list starts switched off.
        QVERIFY(!r.doc().multiIsothermOn());
        MultiIsothermWindow window(r.doc(), r.counter());
        QTest::keyClicks(child<QLineEdit>(&window, "minTemp"), "-5");
        QTest::keyClicks(child<QLineEdit>(&window, "maxTemp"), "0");
        QTest::keyClicks(child<QLineEdit>(&window, "spacing"), "5");
        click(&window, "build");
        QCOMPARE(lineTexts(child<QListWidget>(&window, "lines")), QStringList{"-5.0-0.0"});
        QVERIFY(checkBands(r, {}).isEmpty()); // nothing shown before saving

        // Saving applies the line to the document, switches the list on, writes the settings and
        // reports one change.
        click(&window, "save");
        QVERIFY(r.doc().multiIsothermOn());
        QCOMPARE(r.changes, 1);
        QCOMPARE(r.doc().multiIsotherms().size(), std::size_t(1));
        QCOMPARE(r.doc().multiIsotherms()[0].lowerTemp10, -50);
        QCOMPARE(r.doc().multiIsotherms()[0].upperTemp10, 0);
        const core::Settings &s = r.d.settings;
        QCOMPARE(s.readInt(core::Store::File, "Isotherm", "Count", -1), 1);
        QCOMPARE(s.readInt(core::Store::File, "Isotherm", "Isotherm_Color_1", -1), 255);
        QCOMPARE(s.readInt(core::Store::File, "Isotherm", "Isotherm_Mintemp_1", -1), -50);
        QCOMPARE(s.readInt(core::Store::File, "Isotherm", "Isotherm_Maxtemp_1", -1), 0);
        // After saving, the pixels between −5.0 and 0.0 °C show the band's red.
        const QString mismatch = checkBands(r, {{-5.0, 0.0, QColor(255, 0, 0)}});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // A longer list for the picture.
        child<QLineEdit>(&window, "minTemp")->setText(QStringLiteral("-50"));
        click(&window, "build");
        saveShot(window, QStringLiteral("/tmp/multi-isotherm-window.png"));
    }

    void deleteRemovesTheLineAndSaves()
    {
        RenderedDoc r;
        // Two stored bands, 10.0–15.0 °C in blue and 20.0–25.0 °C in green.
        r.doc().multiIsotherms() = {{colorRef(0, 0, 255), 150, 100, 0, 0, false},
                                    {colorRef(0, 255, 0), 250, 200, 0, 0, false}};
        MultiIsothermWindow window(r.doc(), r.counter());
        auto *list = child<QListWidget>(&window, "lines");
        QCOMPARE(lineTexts(list), (QStringList{"10.0-15.0", "20.0-25.0"}));
        QCOMPARE(list->item(1)->foreground().color(), QColor(0, 255, 0));
        click(&window, "delete"); // nothing selected
        QCOMPARE(list->count(), 2);
        QCOMPARE(r.changes, 0);

        list->setCurrentRow(0);
        click(&window, "delete");
        // Deleting the selected row saves at once: the document list, the settings count and the
        // switched-on state all follow, with one reported change.
        QCOMPARE(lineTexts(list), QStringList{"20.0-25.0"});
        QCOMPARE(r.doc().multiIsotherms().size(), std::size_t(1));
        QCOMPARE(r.doc().multiIsotherms()[0].lowerTemp10, 200);
        QCOMPARE(r.d.settings.readInt(core::Store::File, "Isotherm", "Count", -1), 1);
        QVERIFY(r.doc().multiIsothermOn());
        QCOMPARE(r.changes, 1);
    }
};

// QTEST_MAIN supplies main for this test object, and the included moc file holds the code
// generated for Q_OBJECT.
QTEST_MAIN(IsothermWindowsTest)
#include "isothermwindows_test.moc"

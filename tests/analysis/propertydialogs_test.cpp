/*
 * Drives the object property and type-default dialogs through their named child widgets and checks
 * what reaches the object and the document. Each test builds a fresh DialogDoc and arms a
 * WhenModal callback that edits and closes the dialog while it is modal. It then calls
 * editObjectProperties or editObjectDefaults, which blocks until the dialog closes and returns
 * whether the edit was accepted. Checks made inside the callback are copied to locals and verified
 * after the call returns. PropertyEditHooks let a test capture refusal messages and repaint
 * requests.
 */
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/ui/colourbutton.h"
#include "thermavist/analysis/ui/objectpropertydialogs.h"

#include "objects_fixture.h"

#include "when_modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace tv;
using namespace tv::analysis;
using namespace tv::analysis::ui;

namespace {

using tv::test::WhenModal;

// Widgets are found by object name, so renaming one in the dialog breaks these lookups.
template <typename T> T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

// Clicks a standard button in the box named "buttons".
void press(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = child<QDialogButtonBox>(dialog, "buttons");
    if (box && box->button(which))
        box->button(which)->click();
    else
        dialog->close(); // never leave the test waiting
}

// A 16 × 10 gradient with a rectangle over its hot half, a circle and a spot.
struct DialogDoc {
    // AD rises by 40 per column and 10 per row, so the rectangle over columns 8 to 15 covers the
    // hottest values.
    test::ObjectDoc d{16, 10, [](int x, int y) { return 100 + 40 * x + 10 * y; }};
    RectangleObject *rect = nullptr;
    CircleObject *circle = nullptr;

    DialogDoc()
    {
        rect = add(std::make_unique<RectangleObject>("R1", ImageBox{8, 2, 15, 9}));
        rect->setColour(0xFFFF0000u);
        circle = add(std::make_unique<CircleObject>("C1", ImageBox{1, 1, 7, 7}));
        circle->setColour(0xFF00FF00u);
        add(std::make_unique<SpotObject>("S1", core::PixelPoint{3, 3}));
        // Statistics are computed once and the modified flag is cleared, so tests can tell changes
        // made by the dialog from set-up.
        recomputeAll(*d.doc);
        d.doc->setModified(false);
    }
    // The frame size is set before the document takes ownership; the returned raw pointer is used
    // only while the document holds the object.
    template <typename T> T *add(std::unique_ptr<T> object)
    {
        object->setFrameSize(16, 10);
        T *raw = object.get();
        d.doc->addObject(std::move(object));
        return raw;
    }
    core::COrvexMfDoc &doc() { return *d.doc; }
};

} // namespace

class PropertyDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void rectangleDialogStoresTheFieldsAndRecomputes()
    {
        DialogDoc p;
        const float maxBefore = p.rect->stats()->maxTemp;
        QString title;
        bool radiosFollowed = false;
        // The callback checks the enabling rules before and after clicking. Emissivity is editable
        // only with "custom" checked, the label radios only with "showTemperature" checked, and
        // the average label is chosen by default.
        WhenModal answer([&](QWidget *dialog) {
            title = dialog->windowTitle();
            child<QLineEdit>(dialog, "name")->setText(QStringLiteral("Hot"));
            child<QSlider>(dialog, "transparency")->setValue(30);
            auto *emissivity = child<QLineEdit>(dialog, "emissivity");
            const bool disabledWhileOff = !emissivity->isEnabled();
            child<QCheckBox>(dialog, "custom")->click();
            // The field takes a decimal comma; 0,90 is stored as the percent 90.
            emissivity->setText(QStringLiteral("0,90"));
            auto *showTemperature = child<QCheckBox>(dialog, "showTemperature");
            auto *maxRadio = child<QRadioButton>(dialog, "labelMax");
            const bool radiosOff = !maxRadio->isEnabled();
            showTemperature->click();
            radiosFollowed = disabledWhileOff && emissivity->isEnabled() && radiosOff &&
                             maxRadio->isEnabled() &&
                             child<QRadioButton>(dialog, "labelAverage")->isChecked();
            maxRadio->click();
            press(dialog, QDialogButtonBox::Ok);
        });
        QVERIFY(editObjectProperties(nullptr, *p.rect, p.doc()));
        QCOMPARE(title, QStringLiteral("Rectangle  Property"));
        QVERIFY(radiosFollowed);
        QCOMPARE(p.rect->name(), std::string("Hot"));
        QCOMPARE(p.rect->colour(), 0x4CFF0000u); // 30 × 255 / 100 = 76
        QCOMPARE(p.rect->emissivity(), 90);
        // 2 is the label mode the max radio gives.
        QCOMPARE(p.rect->labelMode(), 2);
        // The new emissivity changes the rectangle's temperatures, so accepting the dialog
        // recomputes its statistics.
        QVERIFY(p.rect->stats()->maxTemp != maxBefore);
        QVERIFY(p.doc().isModified());
    }

    void cancelChangesNothing()
    {
        DialogDoc p;
        const auto before = p.rect->record();
        WhenModal answer([&](QWidget *dialog) {
            child<QLineEdit>(dialog, "name")->setText(QStringLiteral("Other"));
            child<QSlider>(dialog, "transparency")->setValue(5);
            // showMaxPos is toggled too, so Cancel must undo a checkbox as well as text and slider
            // edits.
            child<QCheckBox>(dialog, "showMaxPos")->click();
            press(dialog, QDialogButtonBox::Cancel);
        });
        QVERIFY(!editObjectProperties(nullptr, *p.rect, p.doc()));
        QCOMPARE(p.rect->record(), before);
        QVERIFY(!p.rect->showMaxPos());
        QVERIFY(!p.doc().isModified());
    }

    void duplicateNameKeepsTheDialogOpenWithTheMessage()
    {
        DialogDoc p;
        QStringList messages;
        bool stayedOpen = false;
        QString keptEmissivity;
        PropertyEditHooks hooks;
        hooks.refused = [&](QWidget *, const QString &text) { messages << text; };
        WhenModal answer([&](QWidget *dialog) {
            child<QLineEdit>(dialog, "name")->setText(QStringLiteral("S1"));
            child<QCheckBox>(dialog, "custom")->click();
            child<QLineEdit>(dialog, "emissivity")->setText(QStringLiteral("0,75"));
            press(dialog, QDialogButtonBox::Ok);
            // After the refused OK the dialog must still be the active modal widget and must keep
            // the emissivity typed before.
            stayedOpen = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            keptEmissivity = child<QLineEdit>(dialog, "emissivity")->text();
            child<QLineEdit>(dialog, "name")->setText(QStringLiteral("R7"));
            press(dialog, QDialogButtonBox::Ok);
        });
        QVERIFY(editObjectProperties(nullptr, *p.rect, p.doc(), hooks));
        QVERIFY(stayedOpen);
        QCOMPARE(messages.size(), 1);
        // The refusal message names the clashing name in quotes and reaches the refused hook once.
        QVERIFY2(messages.first().contains(QStringLiteral("\"S1\"")), qPrintable(messages.first()));
        QCOMPARE(keptEmissivity, QStringLiteral("0,75"));
        QCOMPARE(p.rect->name(), std::string("R7"));
        // The second OK, with the free name R7, stores the emissivity entered before the refusal.
        QCOMPARE(p.rect->emissivity(), 75);
    }

    void circlePreviewAppliesLiveAndCancelRestores()
    {
        DialogDoc p;
        int repaints = 0;
        PropertyEditHooks hooks;
        hooks.repaint = [&] { ++repaints; };
        std::vector<std::uint32_t> seen;
        WhenModal answer([&](QWidget *dialog) {
            auto *preview = child<QCheckBox>(dialog, "preview");
            child<QSlider>(dialog, "transparency")->setValue(20);
            // With preview off, the slider change stays in the dialog.
            seen.push_back(p.circle->colour()); // Preview off: untouched
            preview->click();
            // Turning preview on applies the pending transparency at once; later edits such as the
            // colour keep that alpha.
            seen.push_back(p.circle->colour());
            child<ColourButton>(dialog, "colour")->setColour(0x0000FFu);
            seen.push_back(p.circle->colour());
            press(dialog, QDialogButtonBox::Cancel);
        });
        QVERIFY(!editObjectProperties(nullptr, *p.circle, p.doc(), hooks));
        QCOMPARE(seen.size(), std::size_t(3));
        QCOMPARE(seen[0], 0xFF00FF00u);
        QCOMPARE(seen[1], 0x3300FF00u); // 20 × 255 / 100 = 51
        QCOMPARE(seen[2], 0x330000FFu);
        // Cancel restores the colour the circle had before the preview, and the document stays
        // unmodified.
        QCOMPARE(p.circle->colour(), 0xFF00FF00u);
        // Each live change asks for a repaint through the hook.
        QVERIFY(repaints >= 3);
        QVERIFY(!p.doc().isModified());
    }

    void defaultsDialogRefusesBadEmissivityThenStoresIt()
    {
        TypeDefaults defaults;
        QStringList messages;
        PropertyEditHooks hooks;
        hooks.refused = [&](QWidget *, const QString &text) { messages << text; };
        bool noPreview = false;
        WhenModal answer([&](QWidget *dialog) {
            // The defaults dialog hides its preview checkbox.
            noPreview = !child<QCheckBox>(dialog, "preview")->isVisible();
            child<QCheckBox>(dialog, "custom")->click();
            child<QLineEdit>(dialog, "emissivity")->setText(QStringLiteral("1,5"));
            // 1,5 is above 1 and is refused with one message, leaving the dialog open for a second
            // try.
            press(dialog, QDialogButtonBox::Ok);
            child<QLineEdit>(dialog, "emissivity")->setText(QStringLiteral("0,955"));
            press(dialog, QDialogButtonBox::Ok);
        });
        QVERIFY(editObjectDefaults(nullptr, kCircle, defaults, hooks));
        QVERIFY(noPreview);
        QCOMPARE(messages.size(), 1);
        QVERIFY(defaults.customEmissivity);
        // 0,955 is stored rounded to the whole percent 96.
        QCOMPARE(defaultEmissivityPercent(defaults), 96);
    }
};

// QTEST_MAIN creates the application object the dialogs need. The .moc include is required because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PropertyDialogsTest)
#include "propertydialogs_test.moc"

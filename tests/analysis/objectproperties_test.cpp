/*
 * Checks the round trip between an analysis object and the values of its properties dialog.
 * propertiesOf fills an ObjectProperties from an object, or from type defaults, and
 * applyProperties checks those values and writes them back, returning a message only when it
 * refuses them. Each test builds a fresh PropertiesDoc, edits the returned struct, then inspects
 * the object and the document's modified flag. A refusal, whether for a bad emissivity or a bad
 * name, leaves the object's record and the flag untouched. An accepted emissivity change also
 * recomputes the statistics, and the last test covers the defaults path through checkEmissivity
 * and defaultsFrom.
 */
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/objectproperties.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/core/numbers.h"

#include "objects_fixture.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::analysis;

namespace {

// A 12 × 8 gradient with a rectangle "R1" over its hot corner and a spot "S1".
struct PropertiesDoc {
    // The value rises by 40 per column and 10 per row, so the rectangle's corner at (11,7) holds
    // the largest value, 100 + 440 + 70 = 610.
    test::ObjectDoc d{12, 8, [](int x, int y) { return 100 + 40 * x + 10 * y; }};
    // These are non-owning pointers kept after ownership moves into the document, so the tests can
    // reach both objects directly.
    RectangleObject *rect = nullptr;
    SpotObject *spot = nullptr;

    PropertiesDoc()
    {
        auto r = std::make_unique<RectangleObject>("R1", ImageBox{6, 3, 11, 7});
        // The frame size is set before each object is added, so the object knows its bounds when
        // recomputeAll runs.
        r->setFrameSize(12, 8);
        // Alpha 0x80 = 128 sits in the top byte, and the first test reads it back as transparency
        // 50.
        r->setColour(0x80FF0000u);
        rect = r.get();
        d.doc->addObject(std::move(r));
        auto s = std::make_unique<SpotObject>("S1", core::PixelPoint{2, 2});
        s->setFrameSize(12, 8);
        spot = s.get();
        d.doc->addObject(std::move(s));
        // recomputeAll fills the statistics up front, and clearing the modified flag afterwards
        // means any later modified state comes from the call under test.
        recomputeAll(*d.doc);
        d.doc->setModified(false);
    }
    core::COrvexMfDoc &doc() { return *d.doc; }
};

} // namespace

TEST(ObjectPropertiesTest, TransparencyRoundTripsThroughTheSlider)
{
    PropertiesDoc p;
    ObjectProperties shown = propertiesOf(*p.rect, p.doc());
    EXPECT_EQ(shown.transparency, 50); // 128 × 100 / 255
    EXPECT_EQ(shown.rgb, 0xFF0000u);
    // No message means success. Writing the unchanged slider back turns 50 into alpha 127, not the
    // original 128, because both conversions truncate.
    EXPECT_FALSE(applyProperties(*p.rect, shown, p.doc()));
    EXPECT_EQ(p.rect->colour(), 0x7FFF0000u); // 50 × 255 / 100 = 127
    shown.rgb = 0x0000FFu;
    // Transparency 100 maps to alpha 255, so the colour becomes fully opaque blue.
    shown.transparency = 100;
    EXPECT_FALSE(applyProperties(*p.rect, shown, p.doc()));
    EXPECT_EQ(p.rect->colour(), 0xFF0000FFu);
}

TEST(ObjectPropertiesTest, CustomEmissivityIsReadWithCommaAndRounded)
{
    PropertiesDoc p;
    ObjectProperties props = propertiesOf(*p.rect, p.doc());
    props.customEmissivity = true;
    // Sets the text, applies it and returns the stored whole-percent emissivity, so each case
    // reads as one line.
    const auto stored = [&](const char *text) {
        props.emissivityText = QString::fromLatin1(text);
        EXPECT_FALSE(applyProperties(*p.rect, props, p.doc())) << text;
        return p.rect->emissivity();
    };
    // A decimal comma is accepted as well as a point.
    EXPECT_EQ(stored("0,95"), 95);
    EXPECT_EQ(stored("0.954"), 95); // trunc((0.954 + 0.005) × 100)
    // 0.955 + 0.005 = 0.960, which truncates to 96, so halves round up at the second decimal.
    EXPECT_EQ(stored("0.955"), 96);
    // Surrounding spaces are trimmed, and 1.00 is accepted as the top of the range.
    EXPECT_EQ(stored(" 1.00 "), 100);
    // With custom emissivity off, the text is ignored and 0 is stored, which propertiesOf reads
    // back as not custom.
    props.customEmissivity = false;
    props.emissivityText = QStringLiteral("not looked at");
    EXPECT_FALSE(applyProperties(*p.rect, props, p.doc()));
    EXPECT_EQ(p.rect->emissivity(), 0);
}

TEST(ObjectPropertiesTest, FieldShowsTheImageEmissivityWhenNotCustom)
{
    PropertiesDoc p;
    // currentEmissivity is in percent, so the field shows it divided by 100 with two decimals.
    const double image = p.doc().converter()->currentEmissivity();
    ObjectProperties props = propertiesOf(*p.rect, p.doc());
    EXPECT_FALSE(props.customEmissivity);
    EXPECT_EQ(props.emissivityText, core::formatFixedText(image / 100.0, 2));
    // A document switched to the decimal comma formats the field with it: 87 becomes "0,87".
    p.doc().setDecimalPoint(false);
    p.rect->setEmissivity(87);
    props = propertiesOf(*p.rect, p.doc());
    EXPECT_TRUE(props.customEmissivity);
    EXPECT_EQ(props.emissivityText, QStringLiteral("0,87"));
}

TEST(ObjectPropertiesTest, EmissivityOutsideItsRangeIsRefusedAndNothingChanges)
{
    PropertiesDoc p;
    ObjectProperties props = propertiesOf(*p.rect, p.doc());
    props.name = QStringLiteral("Hot");
    props.customEmissivity = true;
    // Values above the range, zero, negative values, non-numbers and empty text are all refused,
    // and each message names the lower bound 0.01.
    for (const char *bad : {"1.5", "0", "-0.5", "abc", ""}) {
        props.emissivityText = QString::fromLatin1(bad);
        const auto message = applyProperties(*p.rect, props, p.doc());
        ASSERT_TRUE(message) << bad;
        EXPECT_TRUE(message->contains(QStringLiteral("0.01"))) << message->toStdString();
    }
    // A refused apply writes nothing, not even the otherwise valid new name "Hot", and leaves the
    // document unmodified.
    EXPECT_EQ(p.rect->name(), "R1");
    EXPECT_EQ(p.rect->emissivity(), 0);
    EXPECT_FALSE(p.doc().isModified());
    // The message speaks the document's decimal comma.
    p.doc().setDecimalPoint(false);
    EXPECT_TRUE(applyProperties(*p.rect, props, p.doc())->contains(QStringLiteral("1,00")));
}

TEST(ObjectPropertiesTest, EmptyOrDuplicateNameIsRefusedAndNothingChanges)
{
    PropertiesDoc p;
    // record() is the object's stored byte form, compared at the end to show that none of the
    // refusals changed anything.
    const auto before = p.rect->record();
    ObjectProperties props = propertiesOf(*p.rect, p.doc());
    props.transparency = 10;
    props.showMaxPos = true;
    // Empty and whitespace-only names return a message.
    for (const char *bad : {"", "   "}) {
        props.name = QString::fromLatin1(bad);
        EXPECT_TRUE(applyProperties(*p.rect, props, p.doc())) << bad;
    }
    // Names must be unique across object types, so the spot's name is refused, and the message
    // names the clash.
    props.name = QStringLiteral("S1"); // the spot's
    const auto message = applyProperties(*p.rect, props, p.doc());
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains(QStringLiteral("S1")));
    // A name longer than the record can hold is refused as well.
    props.name = QStringLiteral("A name far too long for the record");
    EXPECT_TRUE(applyProperties(*p.rect, props, p.doc()));
    EXPECT_EQ(p.rect->record(), before);
    EXPECT_FALSE(p.rect->showMaxPos());
    EXPECT_FALSE(p.doc().isModified());
    // Its own name is no clash.
    props.name = QStringLiteral("R1");
    EXPECT_FALSE(applyProperties(*p.rect, props, p.doc()));
    EXPECT_TRUE(p.rect->showMaxPos());
}

TEST(ObjectPropertiesTest, ShowTemperatureAndRadiosSetTheLabelMode)
{
    PropertiesDoc p;
    ObjectProperties props = propertiesOf(*p.rect, p.doc());
    EXPECT_FALSE(props.showTemperature);
    props.showTemperature = true;
    props.labelMode = 0; // switched on, no radio chosen yet: average
    applyProperties(*p.rect, props, p.doc());
    // With the temperature shown but no radio chosen, label mode 1 (the average) is stored.
    EXPECT_EQ(p.rect->labelMode(), 1);
    // Each radio value from 1 to 3 is stored as chosen.
    for (int radio : {2, 3, 1}) {
        props.labelMode = radio;
        applyProperties(*p.rect, props, p.doc());
        EXPECT_EQ(p.rect->labelMode(), radio);
    }
    props.labelMode = 3;
    // Turning the temperature off stores 0, whatever radio is still selected.
    props.showTemperature = false;
    applyProperties(*p.rect, props, p.doc());
    EXPECT_EQ(p.rect->labelMode(), 0);
    p.rect->setLabelMode(2);
    // On the way back, any non-zero label mode reads as temperature shown, with that radio
    // selected.
    props = propertiesOf(*p.rect, p.doc());
    EXPECT_TRUE(props.showTemperature);
    EXPECT_EQ(props.labelMode, 2);
}

TEST(ObjectPropertiesTest, SpotShowTempAndLockedAreStored)
{
    PropertiesDoc p;
    ObjectProperties props = propertiesOf(*p.spot, p.doc());
    EXPECT_FALSE(props.showTemp);
    props.showTemp = true;
    props.locked = true;
    // The spot-only fields are stored, and the apply marks the document modified.
    EXPECT_FALSE(applyProperties(*p.spot, props, p.doc()));
    EXPECT_TRUE(p.spot->showTemp());
    EXPECT_TRUE(p.spot->locked());
    EXPECT_TRUE(p.doc().isModified());
}

TEST(ObjectPropertiesTest, ChangedEmissivityRecomputesStatisticsAndMarksModified)
{
    PropertiesDoc p;
    // The fixture's recomputeAll has already produced statistics.
    ASSERT_TRUE(p.rect->stats());
    const float before = p.rect->stats()->maxTemp;
    ObjectProperties props = propertiesOf(*p.rect, p.doc());
    props.customEmissivity = true;
    props.emissivityText = QStringLiteral("0,50");
    // propertiesChange reports a pending change without applying it, and a new emissivity of 0,50
    // counts as one.
    EXPECT_TRUE(propertiesChange(*p.rect, props));
    EXPECT_FALSE(applyProperties(*p.rect, props, p.doc()));
    ASSERT_TRUE(p.rect->stats());
    // The temperatures depend on emissivity, so a different maximum shows the statistics were
    // recomputed.
    EXPECT_NE(p.rect->stats()->maxTemp, before);
    EXPECT_TRUE(p.doc().isModified());
}

TEST(ObjectPropertiesTest, UntouchedDialogLeavesTheDocumentClean)
{
    PropertiesDoc p;
    // A semi-transparent colour would come back one alpha step lower, as 128 became 127 above, so
    // an opaque colour is used to get a dialog with no change at all.
    p.rect->setColour(0xFF00FF00u); // opaque round-trips exactly
    const ObjectProperties props = propertiesOf(*p.rect, p.doc());
    EXPECT_FALSE(propertiesChange(*p.rect, props));
    EXPECT_FALSE(applyProperties(*p.rect, props, p.doc()));
    EXPECT_FALSE(p.doc().isModified());
}

TEST(ObjectPropertiesTest, DefaultsRoundTripAndKeepEmissivityAsStored)
{
    TypeDefaults base;
    base.name = QStringLiteral("Area");
    base.colour = 0xFF123456u;
    base.transparency = 40;
    base.labelMode = 3;
    // propertiesOf on a TypeDefaults builds dialog values from the per-type template, and its
    // second argument selects the decimal comma.
    ObjectProperties props = propertiesOf(base);
    EXPECT_EQ(props.rgb, 0x123456u);
    EXPECT_EQ(props.transparency, 40);
    // Label mode 3 is non-zero, so the temperature box shows as ticked.
    EXPECT_TRUE(props.showTemperature);
    EXPECT_EQ(props.emissivityText, QStringLiteral("0.98"));
    EXPECT_EQ(propertiesOf(base, true).emissivityText, QStringLiteral("0,98"));

    props.customEmissivity = true;
    props.emissivityText = QStringLiteral("0,955");
    props.showTemperature = false;
    // 0,955 passes the check, and defaultsFrom rounds it to 0.96, as trunc((0.955 + 0.005) × 100)
    // / 100.
    EXPECT_FALSE(checkEmissivity(props));
    const TypeDefaults made = defaultsFrom(props, base);
    EXPECT_TRUE(made.customEmissivity);
    EXPECT_DOUBLE_EQ(made.emissivity, 0.96);
    EXPECT_EQ(defaultEmissivityPercent(made), 96);
    // With the temperature box cleared, the label mode becomes 0 even though base had 3.
    EXPECT_EQ(made.labelMode, 0);
    EXPECT_EQ(made.transparency, 40);
    // The colour is rebuilt from rgb and transparency, while the name is carried over from base.
    EXPECT_EQ(made.colour, colourWithTransparency(0x123456u, 40));
    EXPECT_EQ(made.name, QStringLiteral("Area"));

    // "2" is out of range, so checkEmissivity returns a message and defaultsFrom keeps base's
    // emissivity of 0.98.
    props.emissivityText = QStringLiteral("2");
    EXPECT_TRUE(checkEmissivity(props));
    EXPECT_DOUBLE_EQ(defaultsFrom(props, base).emissivity, 0.98);
}

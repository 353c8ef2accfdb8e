/*
 * Tests the round trip between a document's frame header and the text fields of ImageParameters.
 * imageParametersOf formats header words for display in the document's unit and decimal separator,
 * and applyImageParameters parses edited text back into those words. Each test builds a fresh 4 ×
 * 3 document through parameterDoc, optionally tweaking its header, then reads, edits and applies.
 * The checks cover display formatting, conversion of typed °F and comma values into stored
 * integers, refusal of bad fields with nothing written, and that applying unchanged text leaves
 * every header word as it was.
 */
#include "thermavist/analysis/imageparameters.h"

#include "objects_fixture.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::analysis;

namespace {

// A 4 × 3 frame whose pixel (0, 0) has AD 0; the linear curve starts at
// −40.0 °C in steps of 0.1 °C. AD 0 lies at the first curve entry above the
// reference temperature, so it reads the reference + 0.1 °C.
test::ObjectDoc parameterDoc(const std::function<void(core::FrameHeader &)> &tweak = {})
{
    // The AD formula gives 0 at (0, 0), 20 at (1, 0) and 10 at (0, 1); the caller's tweak is
    // handed on to ObjectDoc with the header it changes.
    return test::ObjectDoc(
        4, 3, [](int x, int y) { return 20 * x + 10 * y; }, "QB202", false, tweak);
}

} // namespace

TEST(ImageParametersTest, ShownInTheDocumentsUnitAndSeparator)
{
    // Temperatures are stored in tenths, so reflected 150 is shown as "15.0"; the other fields
    // show the fixture's own header values.
    auto d = parameterDoc([](core::FrameHeader &h) { h.reflected = 150; });
    ImageParameters shown = imageParametersOf(*d.doc);
    // Emissivity is shown as a fraction with two decimals, while distance and humidity are shown
    // without a trailing zero.
    EXPECT_EQ(shown.emissivity, "0.98");
    EXPECT_EQ(shown.distance, "1.8");
    EXPECT_EQ(shown.humidity, "70");
    EXPECT_EQ(shown.ambient, "25.0");
    EXPECT_EQ(shown.reference, "20.0");
    EXPECT_EQ(shown.reflected, "15.0");

    // Only the display changes: 20.0 °C shows as 68,0 °F and 15.0 °C as 59,0 °F (°C × 9 / 5 + 32),
    // with a comma as separator.
    d.doc->SetUnit(core::TempUnit::Fahrenheit);
    d.doc->setDecimalPoint(false);
    shown = imageParametersOf(*d.doc);
    EXPECT_EQ(shown.reference, "68,0");
    EXPECT_EQ(shown.reflected, "59,0");
    EXPECT_EQ(shown.emissivity, "0,98");
}

TEST(ImageParametersTest, TheReferenceMovesWhatAdZeroReadsAfterPrepare)
{
    auto d = parameterDoc();
    d.doc->setModified(false);
    // Before the edit the reference is 20.0 °C, so AD 0 reads one curve step above it, 20.1.
    EXPECT_NEAR(d.conv().TempAt(0, 0, 100.0), 20.1, 1e-9);
    ImageParameters edit = imageParametersOf(*d.doc);
    edit.reference = "25.5";
    ASSERT_TRUE(applyImageParameters(*d.doc, edit));
    // "25.5" is stored in tenths as 255, and AD 0 now reads 25.6, because the curve is anchored on
    // the new reference.
    EXPECT_EQ(d.doc->header().ReferenceTemp, 255);
    EXPECT_NEAR(d.conv().TempAt(0, 0, 100.0), 25.6, 1e-9);
    // A successful apply marks the document modified, which is why the flag was cleared first.
    EXPECT_TRUE(d.doc->isModified());

    // Typed in °F with a comma: 86 °F is 30.0 °C.
    d.doc->SetUnit(core::TempUnit::Fahrenheit);
    edit = imageParametersOf(*d.doc);
    edit.reference = "86,0";
    edit.emissivity = "0,5";
    edit.distance = "12.3";
    edit.humidity = "40";
    edit.remark = QString::fromUtf8("Motor 3, bearing side");
    ASSERT_TRUE(applyImageParameters(*d.doc, edit));
    const core::FrameHeader &h = d.doc->header();
    // 86 °F converts to 30.0 °C and is stored as 300; "0,5" becomes 50 in both emissivity words,
    // and "12.3" becomes distance 123.
    EXPECT_EQ(h.ReferenceTemp, 300);
    EXPECT_EQ(h.emissivity, 50);
    EXPECT_EQ(h.emissivityStored, 50);
    EXPECT_EQ(h.distance, 123);
    EXPECT_EQ(h.humidity, 40);
    // The remark is kept as fixed-size text in the header, so it is read back through fixedText
    // and through imageParametersOf.
    EXPECT_EQ(std::string(core::fixedText(h.remark)), "Motor 3, bearing side");
    EXPECT_EQ(imageParametersOf(*d.doc).remark, edit.remark);
}

TEST(ImageParametersTest, AnUnchangedOkKeepsEveryHeaderWord)
{
    // A file that stored emissivity 0 converts at 98; an OK without edits
    // must not write the 98 back, nor round a temperature through °F.
    auto d = parameterDoc([](core::FrameHeader &h) {
        // A stored emissivity of 0 is shown as 0.98; an unchanged field must leave this 0 in place
        // rather than write the 98.
        h.emissivityStored = 0;
        h.ambient = 251;
    });
    d.doc->SetUnit(core::TempUnit::Fahrenheit);
    const core::FrameHeader before = d.doc->header();
    // The parameters are read in °F and applied unchanged, so every header word must come back as
    // it was before.
    ASSERT_TRUE(applyImageParameters(*d.doc, imageParametersOf(*d.doc)));
    EXPECT_EQ(d.doc->header().emissivityStored, 0);
    EXPECT_EQ(d.doc->header().ambient, before.ambient);
    EXPECT_EQ(d.doc->header().distance, before.distance);
}

TEST(ImageParametersTest, InvalidFieldsAreRefusedAndNothingChanges)
{
    struct Case {
        const char *field;
        const char *text;
        const char *named;
    };
    // Each case puts one bad text into one field: out of range (emissivity 0 or 1.5, distance −1,
    // humidity 101, reflected −300, reference 4000), unreadable ("high") or empty; named is the
    // phrase the error message must contain.
    const Case cases[] = {
        {"emissivity", "0", "emissivity"},      {"emissivity", "1.5", "emissivity"},
        {"emissivity", "high", "emissivity"},   {"distance", "-1", "distance"},
        {"humidity", "101", "humidity"},        {"reflected", "-300", "reflected temperature"},
        {"ambient", "", "ambient temperature"}, {"reference", "4000", "reference temperature"},
    };
    for (const Case &c : cases) {
        auto d = parameterDoc();
        d.doc->setModified(false);
        const core::FrameHeader before = d.doc->header();
        ImageParameters edit = imageParametersOf(*d.doc);
        edit.distance = "9.9"; // a valid edit beside the bad one is not written either
        // Picks the QString member that the case's field name refers to.
        QString *target = std::string_view(c.field) == "emissivity"  ? &edit.emissivity
                          : std::string_view(c.field) == "distance"  ? &edit.distance
                          : std::string_view(c.field) == "humidity"  ? &edit.humidity
                          : std::string_view(c.field) == "reflected" ? &edit.reflected
                          : std::string_view(c.field) == "ambient"   ? &edit.ambient
                                                                     : &edit.reference;
        *target = QString::fromLatin1(c.text);
        const core::Status status = applyImageParameters(*d.doc, edit);
        ASSERT_FALSE(status) << c.field << " " << c.text;
        // The message must begin the field's part with "The <name> \"", so it names the field and
        // quotes the refused text.
        EXPECT_NE(status.error().find(std::string("The ") + c.named + " \""), std::string::npos)
            << status.error();
        // The valid distance 9.9 set above must not have been written either, so a refusal leaves
        // no partial change.
        EXPECT_EQ(d.doc->header().distance, before.distance) << c.field;
        EXPECT_FALSE(d.doc->isModified()) << c.field;
    }
    auto d = parameterDoc();
    ImageParameters edit = imageParametersOf(*d.doc);
    // 119 characters is the longest remark accepted; one more is refused.
    edit.remark = QString(120, u'x');
    EXPECT_FALSE(applyImageParameters(*d.doc, edit));
    edit.remark = QString(119, u'x');
    EXPECT_TRUE(applyImageParameters(*d.doc, edit));
}

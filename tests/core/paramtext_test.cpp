/*
 * Checks paramText, which turns one field of a ParamValues record, chosen by index, into display
 * text. Stored tenths and hundredths are scaled, and temperatures get a unit suffix. The boolean
 * picks a point or a comma as decimal separator, while the QLocale only shapes date and time text.
 * Every test starts from the same sample record and changes one input.
 */
#include "thermavist/core/paramtext.h"

#include <gtest/gtest.h>

using namespace tv::core;

namespace {

// Fixture in stored units: distance, referenceTemp and ambient in tenths, humidity in whole
// percent, emissivity in hundredths, and a capture time that parses.
ParamValues sample()
{
    ParamValues v;
    v.rangeIndex = 2;
    v.distance = 25;
    v.maxTemp = 36.54;
    v.minTemp = -4.25;
    v.referenceTemp = 215;
    v.humidity = 65;
    v.emissivityStored = 95;
    v.emissivity = 95;
    v.captureTime = QStringLiteral("2024-03-07 14:05:09");
    v.remark = QStringLiteral("Roof v1.2");
    v.ambient = -31;
    return v;
}

} // namespace

TEST(ParamText, FormatsWithDecimalPoint)
{
    const ParamValues v = sample();
    const QLocale c = QLocale::c();
    // Index 0 shows rangeIndex plus one, so 2 gives "3".
    EXPECT_EQ(paramText(0, v, true, c), "3");
    EXPECT_EQ(paramText(1, v, true, c), "2.5");
    EXPECT_EQ(paramText(2, v, true, c), QString::fromUtf8("36.5°C"));
    EXPECT_EQ(paramText(3, v, true, c), QString::fromUtf8("-4.2°C")); // printf rounding of -4.25
    // referenceTemp 215 tenths gives 21.5, and ambient -31 below gives -3.1 the same way.
    EXPECT_EQ(paramText(4, v, true, c), QString::fromUtf8("21.5°C"));
    EXPECT_EQ(paramText(5, v, true, c), "65%");
    EXPECT_EQ(paramText(6, v, true, c), "0.95");
    EXPECT_EQ(paramText(9, v, true, c), "Roof v1.2");
    EXPECT_EQ(paramText(10, v, true, c), QString::fromUtf8("-3.1°C"));
    // Index 11 and a negative index both give empty text rather than failing.
    EXPECT_EQ(paramText(11, v, true, c), "");
    EXPECT_EQ(paramText(-1, v, true, c), "");
}

TEST(ParamText, CommaRuleForNumbersOnly)
{
    const ParamValues v = sample();
    const QLocale c = QLocale::c();
    // With false the point becomes a comma only in numeric fields; index 0 has no fraction, so it
    // is unchanged.
    EXPECT_EQ(paramText(1, v, false, c), "2,5");
    EXPECT_EQ(paramText(2, v, false, c), QString::fromUtf8("36,5°C"));
    EXPECT_EQ(paramText(6, v, false, c), "0,95");
    EXPECT_EQ(paramText(10, v, false, c), QString::fromUtf8("-3,1°C"));
    EXPECT_EQ(paramText(0, v, false, c), "3");
    // The user's remark is text, not a number: it keeps its points.
    EXPECT_EQ(paramText(9, v, false, c), "Roof v1.2");
}

TEST(ParamText, FahrenheitAndEmissivityOne)
{
    ParamValues v = sample();
    v.unit = TempUnit::Fahrenheit;
    v.emissivityStored = 100;
    v.emissivity = 100;
    EXPECT_EQ(paramText(2, v, true, QLocale::c()), QString::fromUtf8("97.8°F")); // 36.54 × 1.8 + 32 = 97.772
    // In Fahrenheit 21.5 × 1.8 + 32 = 70.7, and -3.1 × 1.8 + 32 = 26.42, which is shown as 26.4.
    EXPECT_EQ(paramText(4, v, true, QLocale::c()), QString::fromUtf8("70.7°F"));
    EXPECT_EQ(paramText(10, v, true, QLocale::c()), QString::fromUtf8("26.4°F"));
    // Emissivity 100 hundredths prints as a bare 1 with no decimals, so the separator choice has
    // nothing to change.
    EXPECT_EQ(paramText(6, v, false, QLocale::c()), "1");
    // The emissivity text uses the conversion emissivity, not the stored one.
    v.emissivityStored = 0;
    v.emissivity = 98;
    EXPECT_EQ(paramText(6, v, true, QLocale::c()), "0.98");
}

TEST(ParamText, DateAndTimeFollowTheLocale)
{
    const ParamValues v = sample();
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Index 7 is the date part of captureTime in the locale's short format and index 8 the time;
    // the US locale uses a 12-hour clock, so 14:05:09 shows as 2:05:09.
    EXPECT_EQ(paramText(7, v, true, us), us.toString(QDate(2024, 3, 7), QLocale::ShortFormat));
    const QString time = paramText(8, v, true, us);
    EXPECT_TRUE(time.contains("2:05:09")) << time.toStdString();
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(paramText(7, v, false, de), de.toString(QDate(2024, 3, 7), QLocale::ShortFormat));
    EXPECT_TRUE(paramText(8, v, false, de).startsWith("14:05:09"));
    ParamValues bad = v;
    bad.captureTime = QStringLiteral("garbage");
    // A captureTime that does not parse gives empty date and time text.
    EXPECT_EQ(paramText(7, bad, true, us), "");
    EXPECT_EQ(paramText(8, bad, true, us), "");
}

// Number texts are the same in every locale: printf's digits with a point.

#include "thermavist/core/numbers.h"
#include "thermavist/core/paramtext.h"

#include "c_printf.h"
#include "comma_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace tv::core;
using tv::test::cPrintf;

namespace {

// cPrintf is the reference formatter here; converting its result to std::string lets it compare
// directly with formatFixed.
std::string printfFixed(double value, int precision)
{
    return cPrintf("%.*f", precision, value).toStdString();
}

} // namespace

TEST(Numbers, FixedMatchesPrintfIncludingTies)
{
    // Exact binary ties round to even as printf does; 0.15 is below its tie.
    const double values[] = {0.0,  -0.0,  0.125, 0.375,  2.5,        -3.25, 0.15,   62.6,
                             1e20, -1e-9, 99.95, 1e-300, 123456.789, -0.04, 8191.0, 1.0 / 3.0};
    // Each value is checked at precisions 0 to 4, covering negative zero, tiny and huge magnitudes
    // and values near a rounding boundary.
    for (const double v : values)
        for (int precision = 0; precision <= 4; ++precision)
            EXPECT_EQ(formatFixed(v, precision), printfFixed(v, precision)) << v << " " << precision;
}

TEST(Numbers, FixedMatchesPrintfOnRandomValues)
{
    // The fixed seed gives the same 20000 values on every run, and ASSERT stops at the first
    // mismatch so one failure does not flood the log.
    std::mt19937_64 random(20261209);
    std::uniform_real_distribution<double> spread(-5000.0, 5000.0);
    for (int i = 0; i < 20000; ++i) {
        const double v = spread(random);
        ASSERT_EQ(formatFixed(v, 1), printfFixed(v, 1)) << v;
        ASSERT_EQ(formatFixed(v, 2), printfFixed(v, 2)) << v;
    }
}

TEST(Numbers, PaddedFields)
{
    std::string out;
    appendFixed(out, 36.55, 1, 6);
    appendInteger(out, 42, 6);
    appendInteger(out, 7, 4, true);
    appendInteger(out, -12);
    // A width of 6 right-aligns, the trailing true left-aligns within width 4, and no width prints
    // the bare number, matching this printf format.
    EXPECT_EQ(out, cPrintf("%6.1f%6d%-4d%d", 36.55, 42, 7, -12).toStdString());
}

TEST(Numbers, ParseAcceptsPointOrCommaAndNothingElse)
{
    struct Case {
        const char *text;
        std::optional<double> value;
    };
    // After trimming, only plain decimal text with a single point or a single comma is accepted.
    // Infinities, NaN, hex, an out-of-range exponent, doubled signs and repeated separators give
    // no value.
    const Case cases[] = {
        {"95.5", 95.5},          {"95,5", 95.5},
        {" 2.5 ", 2.5},          {"+3", 3.0},
        {"-0.25", -0.25},        {".5", 0.5},
        {"1e2", 100.0},          {"95.5x", std::nullopt},
        {"", std::nullopt},      {"  ", std::nullopt},
        {"inf", std::nullopt},   {"nan", std::nullopt},
        {"1e400", std::nullopt}, {"0x10", std::nullopt},
        {"+-1", std::nullopt},   {"1,5,5", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(parseNumber(QStringLiteral("36,6")), 36.6);
}

TEST(Numbers, LeadingNumberReadsLikeAtofInTheCLocale)
{
    // leadingNumber must agree with atof on partial numbers, bare signs and empty text, and on
    // "12,5", which stops at the comma.
    const char *texts[] = {"0.98abc", "  -1.5e2x", "abc", "", "+3", ".5", "0.05", "12,5", "7e", "-"};
    for (const char *t : texts)
        EXPECT_EQ(leadingNumber(t), std::atof(t)) << '"' << t << '"';
}

TEST(Numbers, CommaLocaleChangesNothing)
{
    // Reference texts are taken before CommaLocale takes effect and must be identical after it.
    const std::string fixed = formatFixed(2.5, 1);
    const QString parameter = paramText(1, ParamValues{.distance = 25}, true);
    const QString commaParameter = paramText(1, ParamValues{.distance = 25}, false);
    tv::test::CommaLocale comma;
    TV_REQUIRE_COMMA_LOCALE(comma);
    ASSERT_EQ(cPrintf("%.1f", 2.5), "2.5"); // the oracle stays in the C locale
    char native[16];
    std::snprintf(native, sizeof native, "%.1f", 2.5);
    ASSERT_STREQ(native, "2,5"); // the locale really writes commas here
    EXPECT_EQ(formatFixed(2.5, 1), fixed);
    EXPECT_EQ(parseNumber("95.5"), 95.5);
    EXPECT_EQ(leadingNumber("0.98"), 0.98);
    EXPECT_EQ(paramText(1, ParamValues{.distance = 25}, true), parameter);
    // The comma comes from the decimal-point flag alone.
    EXPECT_EQ(paramText(1, ParamValues{.distance = 25}, false), commaParameter);
    // With the flag false, a distance of 25 prints as "2,5".
    EXPECT_EQ(commaParameter, "2,5");
}

/*
 * Checks that parseProfileInt reads a number the lenient way and that MemorySettings applies a
 * fallback only for absent keys, matches sections and keys without regard to case, and keeps its
 * stores apart.
 */
#include "thermavist/core/settings.h"

#include <gtest/gtest.h>

using namespace tv::core;

TEST(ParseProfileInt, ReadsLeadingDigitsLikeThePlatform)
{
    const struct {
        const char *text;
        int expected;
    } cases[] = {
        {"42", 42},    {"  -12abc", -12},
        {"+7", 7},     {"abc", 0},
        {"", 0},       {"3.9", 3},
        {"-", 0},      {"4278255360", static_cast<int>(4278255360u)}, // ARGB colours round-trip as 32 bits
        {"\t\r 5", 5}, {"42949672961", 1}, // wraps at every digit: 42949672961 mod 2^32
        {"0x10", 0},   {"- 3", 0},
    };
    // The cases show the rules. Leading blanks, tabs and returns are skipped. One sign is taken.
    // Digits are read up to the first non-digit, so "3.9" gives 3. Text with no digits right after
    // the sign gives 0. The value wraps modulo 2^32 instead of clamping.
    for (const auto &c : cases)
        EXPECT_EQ(parseProfileInt(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(MemorySettings, FallbackOnlyWhenAbsentAndLookupIgnoresCase)
{
    MemorySettings settings;
    EXPECT_EQ(settings.readInt(Store::File, "Setting", "EnableAverage", 1), 1);
    settings.writeString(Store::File, "Setting", "EnableAverage", "junk");
    // The key is present but holds no number, so it reads as 0 and not as the fallback 1, even
    // though it is looked up in lower case.
    EXPECT_EQ(settings.readInt(Store::File, "setting", "enableaverage", 1), 0);
    settings.writeInt(Store::Profile, "Setting", "TempUnit", 1);
    EXPECT_EQ(settings.readInt(Store::Profile, "SETTING", "TempUnit", 0), 1);
    EXPECT_EQ(settings.readInt(Store::File, "Setting", "TempUnit", 0), 0); // stores stay apart
}

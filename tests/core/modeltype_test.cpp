/*
 * Checks the mapping functions behind model handling through tables of inputs. These cover model
 * names to ModelType, the converter kind chosen from name, file version, average flag, range and
 * lens, the two settings readers, and FrameHeader's fixed model text and emissivity clamp. Adding
 * a model or a version rule means adding a row to the matching table. The settings test relies on
 * MemorySettings keeping the File and Profile stores apart.
 */
#include "thermavist/core/frameheader.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/core/settings.h"

#include <gtest/gtest.h>

using namespace tv::core;

// Names match exactly and case-sensitively, apart from R2 to R5, which map to R2R5 whatever
// follows the digit. R1, R6, a lone R and any unlisted name, including one with a trailing space
// or a lower-case "plus", fall back to QB202.
TEST(ModelType, NamesTable)
{
    const struct {
        const char *name;
        ModelType type;
    } cases[] = {
        {"R2", ModelType::R2R5},
        {"R3xyz", ModelType::R2R5},
        {"R4_80", ModelType::R2R5},
        {"R5", ModelType::R2R5},
        {"R1", ModelType::QB202},
        {"R6", ModelType::QB202},
        {"QB202", ModelType::QB202},
        {"QB201", ModelType::QB201},
        {"QB202 Plus", ModelType::QB202Plus},
        {"QB202 plus", ModelType::QB202},
        {"RV8", ModelType::RV8},
        {"R8", ModelType::R8},
        {"S3", ModelType::S3},
        {"D9", ModelType::D9},
        {"QA102", ModelType::QA102},
        {"QA101", ModelType::QA101},
        {"QA104", ModelType::QA104},
        {"QA104 ", ModelType::QB202},
        {"", ModelType::QB202},
        {"R", ModelType::QB202},
        {"RV9", ModelType::QB202},
        {"QB202-N", ModelType::QB202},
        {"S3x", ModelType::QB202},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modelTypeFromName(c.name), c.type) << c.name;
}

// For these names, including the empty one, the standard converter is chosen by the average flag
// alone.
TEST(ModelType, StandardKindFollowsEnableAverage)
{
    for (const char *model : {"QB202", "QB201", "QA101", "anything", "RV9", ""}) {
        EXPECT_EQ(chooseConverterKind(model, {1, 3}, true), ConverterKind::StandardAveraging) << model;
        EXPECT_EQ(chooseConverterKind(model, {1, 3}, false), ConverterKind::StandardSingle) << model;
    }
}

// QB202 Plus picks its lens-2 kind only when the last argument is 2, whatever the range; for every
// camera model here the average flag makes no difference.
TEST(ModelType, CameraModelsHaveTheirOwnKinds)
{
    for (bool avg : {true, false}) {
        EXPECT_EQ(chooseConverterKind("QB202 Plus", {}, avg), ConverterKind::QB202Plus);
        EXPECT_EQ(chooseConverterKind("QB202 Plus", {}, avg, 3, 1), ConverterKind::QB202Plus);
        EXPECT_EQ(chooseConverterKind("QB202 Plus", {}, avg, 0, 2), ConverterKind::QB202PlusLens2);
        EXPECT_EQ(chooseConverterKind("RV8", {}, avg), ConverterKind::RV8);
        EXPECT_EQ(chooseConverterKind("R8", {}, avg), ConverterKind::R8);
        EXPECT_EQ(chooseConverterKind("S3", {}, avg), ConverterKind::S3);
        EXPECT_EQ(chooseConverterKind("D9", {}, avg), ConverterKind::D9);
        EXPECT_EQ(chooseConverterKind("QA102", {}, avg), ConverterKind::QA102);
        EXPECT_EQ(chooseConverterKind("QA104", {}, avg), ConverterKind::QA104);
    }
}

// In these rows, minor 3 or 4 gives RSeries34 only with range 1, 5 gives RSeries5, 6 and 7 give
// RSeries67, and 8 gives RSeries8. Minors 2 and 9 and major 0 stay StandardSingle. Under major 9,
// minors 5 and 6 switch to the coefficient kind and 8 to its neighbour variant. R5 at 2.7 shows
// major 2 still mapping 7 to RSeries67.
TEST(ModelType, RSeriesByFileVersion)
{
    const struct {
        const char *model;
        int major, minor, range;
        ConverterKind kind;
    } cases[] = {
        {"R3", 0, 5, 1, ConverterKind::StandardSingle},
        {"R3", 0, 8, 0, ConverterKind::StandardSingle},
        {"R3", 1, 3, 1, ConverterKind::RSeries34},
        {"R3", 1, 4, 1, ConverterKind::RSeries34},
        {"R3", 1, 3, 0, ConverterKind::StandardSingle},
        {"R3", 1, 4, 2, ConverterKind::StandardSingle},
        {"R2", 1, 5, 0, ConverterKind::RSeries5},
        {"R4", 1, 6, 3, ConverterKind::RSeries67},
        {"R5", 2, 7, 0, ConverterKind::RSeries67},
        {"R4_80", 1, 8, 1, ConverterKind::RSeries8},
        {"R3", 1, 2, 1, ConverterKind::StandardSingle},
        {"R3", 1, 9, 1, ConverterKind::StandardSingle},
        {"R3", 9, 5, 0, ConverterKind::RSeriesCoefficient},
        {"R4", 9, 6, 0, ConverterKind::RSeriesCoefficient},
        {"R4", 9, 8, 0, ConverterKind::RSeriesCoefficientNeighbour},
        {"R4", 9, 7, 0, ConverterKind::RSeries67},
        {"R4", 9, 3, 1, ConverterKind::RSeries34},
        // R2 and R5 of major version 9 are treated like R3 and R4.
        {"R2", 9, 5, 0, ConverterKind::RSeriesCoefficient},
        {"R5", 9, 8, 0, ConverterKind::RSeriesCoefficientNeighbour},
    };
    for (const auto &c : cases) {
        // Each row must hold for both average flags, so the R-series choice never depends on
        // averaging.
        for (bool avg : {true, false})
            EXPECT_EQ(chooseConverterKind(c.model, {c.major, c.minor}, avg, c.range), c.kind)
                << c.model << " " << c.major << "." << c.minor << " range " << c.range;
    }
}

// EnableAverage is read from the File store, defaults to on and treats any nonzero value as on.
// TempUnit is read from the Profile store, where 1 is Fahrenheit and an out-of-range 4 falls back
// to Celsius.
TEST(ModelType, SettingsAreReadAtEveryCall)
{
    MemorySettings settings;
    EXPECT_TRUE(readEnableAverage(settings));
    settings.writeInt(Store::File, "Setting", "EnableAverage", 0);
    EXPECT_FALSE(readEnableAverage(settings));
    settings.writeInt(Store::File, "Setting", "EnableAverage", 5);
    EXPECT_TRUE(readEnableAverage(settings));
    // The profile store is another place.
    settings.writeInt(Store::Profile, "Setting", "EnableAverage", 0);
    EXPECT_TRUE(readEnableAverage(settings));

    EXPECT_EQ(readTempUnit(settings), TempUnit::Celsius);
    settings.writeInt(Store::Profile, "Setting", "TempUnit", 1);
    EXPECT_EQ(readTempUnit(settings), TempUnit::Fahrenheit);
    settings.writeInt(Store::Profile, "Setting", "TempUnit", 4);
    EXPECT_EQ(readTempUnit(settings), TempUnit::Celsius);
}

// setModel keeps at most 11 characters and terminates with a NUL, even after a longer name was
// stored. Emissivity outside 1 to 100 becomes 98.
TEST(FrameHeader, FixedTextAndEmissivity)
{
    FrameHeader h;
    h.setModel("QB202 Plus and more");
    EXPECT_EQ(h.model(), "QB202 Plus "); // 11 characters and the NUL
    h.setModel("RV8");
    EXPECT_EQ(h.model(), "RV8");
    EXPECT_EQ(h.modelName[3], '\0');
    EXPECT_EQ(usableEmissivity(0), 98);
    EXPECT_EQ(usableEmissivity(101), 98);
    EXPECT_EQ(usableEmissivity(-4), 98);
    EXPECT_EQ(usableEmissivity(100), 100);
    EXPECT_EQ(usableEmissivity(1), 1);
}

/*
 * Checks the fusion of an infrared layer onto a visible picture: the per-channel blend, the AD
 * band that decides which pixels blend, the layer's zoom, offset and rotation, and how fusion
 * settings are read from and written to a per-model settings section. Frame holds a layer picture
 * with one AD value per pixel and passes both, with the frame's extreme AD values, to fuse.
 * fullWeight switches blending on at weight 255, so a blended pixel takes the infrared colour
 * unchanged. The last test prints timings and checks only sizes.
 */
#include "thermavist/analysis/fusion.h"
#include "thermavist/core/settings.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace tv;
using namespace tv::analysis;

namespace {

constexpr QRgb kVisible = 0xFF'C8'64'32;  // (200, 100, 50)
constexpr QRgb kInfrared = 0xFF'0A'DC'82; // (10, 220, 130)
// Differs from both other colours, so a single marked pixel can be followed through a turn.
constexpr QRgb kMark = 0xFF'FF'00'FF;

// A picture of one colour in the RGB888 format that fuse returns, so results can be compared to it
// whole.
QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor::fromRgb(colour));
    return image;
}

// A frame whose every pixel has its own colour: red x × 20, green y × 20.
QImage numbered(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 20, y * 20, 77));
    return image;
}

// A layer the size of the frame, every AD value well inside the band.
struct Frame {
    int width;
    int height;
    QImage infrared;
    std::vector<std::int16_t> ad;

    // Every AD value starts at 500, with w × h entries in row-major order; tests overwrite single
    // values to push pixels out of the band.
    Frame(int w, int h, QImage picture)
        : width(w), height(h), infrared(std::move(picture)), ad(static_cast<std::size_t>(w * h), 500)
    {}

    // With the default extremes 1000 and 0 and the whole band, the limits are 1010 and −10, so the
    // preset 500 always blends.
    QImage fuseOnto(const QImage &visible, const FusionSettings &fusion, int maxAD = 1000,
                    int minAD = 0) const
    {
        return fuse(visible, infrared, ad, width, height, fusion, maxAD, minAD);
    }
};

// Weight 255 makes blendChannel return the infrared channel, so a blended pixel equals the layer
// colour exactly.
FusionSettings fullWeight()
{
    FusionSettings fusion;
    fusion.imageBlend = true;
    fusion.blendValue = 255;
    return fusion;
}

// Forces the alpha byte to 0xFF so pixels compare equal to the opaque constants above.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

} // namespace

TEST(FusionBlend, ChannelsDivideEachProductOnItsOwn)
{
    // Each channel is visible × (255 − w) / 255 plus infrared × w / 255, each quotient truncated;
    // weight 0 leaves the visible channel and 255 the infrared one.
    EXPECT_EQ(blendChannel(200, 10, 0), 200);
    EXPECT_EQ(blendChannel(200, 10, 255), 10);
    EXPECT_EQ(blendChannel(200, 10, 128), 200 * 127 / 255 + 10 * 128 / 255);
    EXPECT_EQ(blendChannel(254, 254, 77), 253); // 177 + 76: both terms truncate
}

TEST(FusionBlend, WeightZeroKeepsTheVisibleColourAndFullWeightGivesTheInfrared)
{
    const Frame frame(2, 2, filled(2, 2, kInfrared));
    FusionSettings fusion = fullWeight();
    fusion.blendValue = 0;
    EXPECT_EQ(at(frame.fuseOnto(filled(2, 2, kVisible), fusion), 1, 1), kVisible);
    fusion.blendValue = 255;
    EXPECT_EQ(at(frame.fuseOnto(filled(2, 2, kVisible), fusion), 1, 1), kInfrared);
}

TEST(FusionBlend, HalfWeightTruncatesBothTerms)
{
    const Frame frame(2, 2, filled(2, 2, kInfrared));
    FusionSettings fusion = fullWeight();
    fusion.blendValue = 128;
    const QImage fused = frame.fuseOnto(filled(2, 2, kVisible), fusion);
    // 200·127/255 + 10·128/255 = 99 + 5; 100·127/255 + 220·128/255 = 49 + 110;
    // 50·127/255 + 130·128/255 = 24 + 65 (one rounded division would give 160 and 90).
    EXPECT_EQ(at(fused, 0, 0), qRgb(104, 159, 89));
    // The result keeps the visible picture's size and the RGB888 format.
    EXPECT_EQ(fused.size(), QSize(2, 2));
    EXPECT_EQ(fused.format(), QImage::Format_RGB888);
}

TEST(FusionLimits, WidenTheFrameRangeByTenAndTruncate)
{
    // The frame range widens by ten on both sides, U = max + 10 and L = min − 10, and each limit
    // is L + (U − L) × per: here U is 1010 and L is 90, so the whole band gives 1010 and 90, and
    // 0.5 gives 90 + 460 = 550.
    const FusionLimits whole = fusionLimits(1000, 100, 1.0, 0.0);
    EXPECT_EQ(whole.upper, 1010);
    EXPECT_EQ(whole.lower, 90);
    const FusionLimits part = fusionLimits(1000, 100, 0.5, 0.25);
    EXPECT_EQ(part.upper, 550);
    EXPECT_EQ(part.lower, 320);
    // Towards zero: 120 × 0.33 − 110 = −70.4.
    const FusionLimits negative = fusionLimits(0, -100, 0.5, 0.33);
    EXPECT_EQ(negative.upper, -50);
    EXPECT_EQ(negative.lower, -70);
}

TEST(FusionLimits, OnlyValuesStrictlyInsideBlend)
{
    Frame frame(4, 1, filled(4, 1, kInfrared));
    // Max 110, min 10: U 120, L 0, so the band is (30, 60).
    frame.ad = {30, 31, 59, 60};
    FusionSettings fusion = fullWeight();
    fusion.maxPer = 0.5;
    fusion.minPer = 0.25;
    const QImage fused = frame.fuseOnto(filled(4, 1, kVisible), fusion, 110, 10);
    // AD 30 equals the lower limit and 60 the upper, so both stay visible while 31 and 59 blend.
    EXPECT_EQ(at(fused, 0, 0), kVisible);
    EXPECT_EQ(at(fused, 1, 0), kInfrared);
    EXPECT_EQ(at(fused, 2, 0), kInfrared);
    EXPECT_EQ(at(fused, 3, 0), kVisible);
}

TEST(FusionLayer, ZoomSamplesTheNearestFramePixelForColourAndValue)
{
    Frame frame(4, 4, numbered(4, 4));
    FusionSettings fusion = fullWeight();
    fusion.zoom = 2.0;
    // Zoom 2 doubles the 4 × 4 layer to 8 × 8 at the origin.
    EXPECT_EQ(fusionLayerRect(fusion, 4, 4), QRect(0, 0, 8, 8));
    const QImage fused = frame.fuseOnto(filled(8, 8, kVisible), fusion);
    // Each output pixel samples frame pixel (x / 2, y / 2): (3, 5) takes (1, 2) and (7, 7) takes
    // (3, 3).
    EXPECT_EQ(at(fused, 3, 5), at(frame.infrared, 1, 2));
    EXPECT_EQ(at(fused, 7, 7), at(frame.infrared, 3, 3));

    // The value comes from the same frame pixel: (1, 2) out of the band alone.
    frame.ad[2 * 4 + 1] = 2000;
    const QImage gap = frame.fuseOnto(filled(8, 8, kVisible), fusion);
    // The four output pixels at x 2–3 and y 4–5 that sample frame pixel (1, 2) fall back to the
    // visible colour, while (4, 5) samples (2, 2) and still blends.
    EXPECT_EQ(at(gap, 3, 5), kVisible);
    EXPECT_EQ(at(gap, 2, 4), kVisible);
    EXPECT_EQ(at(gap, 4, 5), at(frame.infrared, 2, 2));
}

TEST(FusionLayer, ScaledSizeIsTruncated)
{
    FusionSettings fusion;
    fusion.zoom = 1.5;
    // Sizes truncate: 5 × 1.5 = 7.5 gives 7 and 3 × 1.5 = 4.5 gives 4.
    EXPECT_EQ(fusionLayerRect(fusion, 5, 3).size(), QSize(7, 4));
    fusion.zoom = 0.3;
    EXPECT_EQ(fusionLayerRect(fusion, 320, 240).size(), QSize(96, 72));
    fusion.zoom = 0.7;
    EXPECT_EQ(fusionLayerRect(fusion, 320, 240).size(), QSize(224, 168));
    fusion.left = 5;
    fusion.top = -2;
    // placeFusionLayer sets right and bottom to the offset plus the scaled size: 5 + 224 = 229 and
    // −2 + 168 = 166.
    placeFusionLayer(fusion, 320, 240);
    EXPECT_EQ(fusion.right, 229);
    EXPECT_EQ(fusion.bottom, 166);
}

TEST(FusionLayer, TopLeftCornerSitsAtLeftTop)
{
    const Frame frame(2, 2, numbered(2, 2));
    FusionSettings fusion = fullWeight();
    fusion.left = 3;
    fusion.top = 2;
    const QImage fused = frame.fuseOnto(filled(6, 5, kVisible), fusion);
    // The layer's pixel (0, 0) lands at (left, top) = (3, 2); the 2 × 2 layer covers columns 3–4
    // and rows 2–3, so (2, 2), (5, 2) and (3, 4) keep the visible colour.
    EXPECT_EQ(at(fused, 3, 2), at(frame.infrared, 0, 0));
    EXPECT_EQ(at(fused, 4, 3), at(frame.infrared, 1, 1));
    EXPECT_EQ(at(fused, 2, 2), kVisible);
    EXPECT_EQ(at(fused, 5, 2), kVisible);
    EXPECT_EQ(at(fused, 3, 4), kVisible);

    // Partly off the picture: only the part over it shows.
    fusion.left = -1;
    fusion.top = 4;
    const QImage clipped = frame.fuseOnto(filled(6, 5, kVisible), fusion);
    // At left −1 the layer's column 0 falls off the picture, so its column 1 shows at x 0, and
    // only its row 0 lands on the 5-row picture, at y 4.
    EXPECT_EQ(at(clipped, 0, 4), at(frame.infrared, 1, 0));
    EXPECT_EQ(at(clipped, 1, 4), kVisible);
    EXPECT_EQ(at(clipped, 0, 3), kVisible);

    fusion.left = 6;
    // A layer starting at the picture's right edge covers nothing, leaving the visible picture as
    // it was.
    EXPECT_EQ(frame.fuseOnto(filled(6, 5, kVisible), fusion), filled(6, 5, kVisible));
}

TEST(FusionLayer, QuarterTurnsMoveAMarkedPixelClockwiseForPositiveAngles)
{
    // A 6 × 4 layer turned about (3, 2): the turned content is 4 wide, so the
    // outer columns are left uncovered.
    Frame frame(6, 4, filled(6, 4, kInfrared));
    frame.infrared.setPixel(1, 0, kMark);
    FusionSettings fusion = fullWeight();

    fusion.angle = 90;
    QImage fused = frame.fuseOnto(filled(6, 4, kVisible), fusion);
    // The mark's centre (1.5, 0.5) lies (−1.5, −1.5) from the centre (3, 2); a clockwise quarter
    // turn with y pointing down moves it to (+1.5, −1.5), the centre of pixel (4, 0).
    EXPECT_EQ(at(fused, 4, 0), kMark);
    // Every pixel in columns 1–4 is covered, since the turned layer is 6 tall against the
    // picture's 4 rows.
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(at(fused, 0, y), kVisible) << y;
        EXPECT_EQ(at(fused, 5, y), kVisible) << y;
        for (int x = 1; x < 5; ++x)
            EXPECT_NE(at(fused, x, y), kVisible) << x << ", " << y;
    }

    fusion.angle = -90;
    fused = frame.fuseOnto(filled(6, 4, kVisible), fusion);
    // A counter-clockwise quarter turn sends the same offset to (−1.5, +1.5), the centre of pixel
    // (1, 3).
    EXPECT_EQ(at(fused, 1, 3), kMark);
    EXPECT_EQ(at(fused, 0, 0), kVisible);

    fusion.angle = 180;
    fused = frame.fuseOnto(filled(6, 4, kVisible), fusion);
    // A half turn sends it to (+1.5, +1.5), the centre of pixel (4, 3).
    EXPECT_EQ(at(fused, 4, 3), kMark);
    EXPECT_EQ(at(fused, 0, 0), kInfrared); // a half turn covers the whole layer
}

TEST(FusionLayer, ObliqueTurnLeavesTheCornersEmpty)
{
    const Frame frame(8, 8, filled(8, 8, kInfrared));
    FusionSettings fusion = fullWeight();
    fusion.angle = 45;
    const QImage fused = frame.fuseOnto(filled(8, 8, kVisible), fusion);
    // Turned 45° about its centre, the square's corners swing inward, so the picture's corners are
    // uncovered while the middle of each edge stays covered.
    EXPECT_EQ(at(fused, 0, 0), kVisible);
    EXPECT_EQ(at(fused, 7, 0), kVisible);
    EXPECT_EQ(at(fused, 0, 7), kVisible);
    EXPECT_EQ(at(fused, 7, 7), kVisible);
    EXPECT_EQ(at(fused, 4, 4), kInfrared);
    EXPECT_EQ(at(fused, 4, 0), kInfrared);
}

TEST(FusionLayer, MismatchedLayerLeavesTheVisiblePicture)
{
    const Frame frame(4, 4, filled(3, 4, kInfrared));
    // An infrared picture 3 wide against a frame 4 wide leaves the visible picture unchanged, and
    // a null visible picture gives a null result.
    EXPECT_EQ(frame.fuseOnto(filled(4, 4, kVisible), fullWeight()), filled(4, 4, kVisible));
    EXPECT_TRUE(fuse(QImage(), filled(4, 4, kInfrared), frame.ad, 4, 4, fullWeight(), 1000, 0).isNull());
}

TEST(FusionSettingsFile, DefaultsOfAnEmptySection)
{
    const core::MemorySettings settings;
    const FusionSettings read = readFusionSettings(settings, QStringLiteral("QB202"));
    // With nothing stored, every field takes its default; the checks below pin blending off,
    // weight 100, zoom 1 and the whole band.
    EXPECT_EQ(read, FusionSettings{});
    EXPECT_FALSE(read.imageBlend);
    EXPECT_EQ(read.blendValue, 100);
    EXPECT_EQ(read.angle, 0);
    EXPECT_DOUBLE_EQ(read.zoom, 1.0);
    EXPECT_DOUBLE_EQ(read.maxPer, 1.0);
    EXPECT_DOUBLE_EQ(read.minPer, 0.0);
}

TEST(FusionSettingsFile, RoundTripWritesEveryKeyInItsFormat)
{
    core::MemorySettings settings;
    FusionSettings fusion;
    fusion.imageBlend = true;
    fusion.left = -12;
    fusion.top = 7;
    fusion.right = 628;
    fusion.bottom = 487;
    fusion.blendValue = 201;
    fusion.angle = -35;
    fusion.zoom = 2.5;
    fusion.maxPer = 0.75;
    fusion.minPer = 0.25;
    const QString section = QStringLiteral("QB202 Plus");
    writeFusionSettings(settings, section, fusion);
    // The texts below fit integers in plain decimal, ImageBlend as 1, zoom with one decimal and
    // the band ends with two, as the dialog test's 1.2 and 0.20 also show.
    EXPECT_EQ(readFusionSettings(settings, section), fusion);

    const auto text = [&](const char *key) {
        return settings.readString(core::Store::File, section, QString::fromLatin1(key), QStringLiteral("-"));
    };
    EXPECT_EQ(text("ImageBlend"), u"1");
    EXPECT_EQ(text("left"), u"-12");
    EXPECT_EQ(text("top"), u"7");
    EXPECT_EQ(text("right"), u"628");
    EXPECT_EQ(text("bottom"), u"487");
    EXPECT_EQ(text("BlendValue"), u"201");
    EXPECT_EQ(text("Angle"), u"-35");
    EXPECT_EQ(text("zoom"), u"2.5");
    EXPECT_EQ(text("MaxPer"), u"0.75");
    EXPECT_EQ(text("MinPer"), u"0.25");
    // Another model keeps its own section.
    EXPECT_EQ(readFusionSettings(settings, QStringLiteral("QB202")), FusionSettings{});
}

TEST(FusionSettingsFile, ReversedBandReadsAsTheWholeRange)
{
    core::MemorySettings settings;
    const QString section = QStringLiteral("QB202");
    settings.writeString(core::Store::File, section, QStringLiteral("MaxPer"), QStringLiteral("0.30"));
    settings.writeString(core::Store::File, section, QStringLiteral("MinPer"), QStringLiteral("0.80"));
    FusionSettings read = readFusionSettings(settings, section);
    // A band whose upper end lies below its lower end reads back as the whole range, 1 and 0;
    // equal ends are kept as stored.
    EXPECT_DOUBLE_EQ(read.maxPer, 1.0);
    EXPECT_DOUBLE_EQ(read.minPer, 0.0);

    settings.writeString(core::Store::File, section, QStringLiteral("MinPer"), QStringLiteral("0.30"));
    read = readFusionSettings(settings, section);
    EXPECT_DOUBLE_EQ(read.maxPer, 0.30);
    EXPECT_DOUBLE_EQ(read.minPer, 0.30);
}

TEST(FusionSettingsFile, OutOfRangeValuesAreBroughtIntoRange)
{
    core::MemorySettings settings;
    const QString section = QStringLiteral("QB202");
    settings.writeString(core::Store::File, section, QStringLiteral("zoom"), QStringLiteral("0"));
    settings.writeString(core::Store::File, section, QStringLiteral("BlendValue"), QStringLiteral("300"));
    FusionSettings read = readFusionSettings(settings, section);
    // Zoom is held between 0.1 and 10, and the weight is held to at most 255.
    EXPECT_DOUBLE_EQ(read.zoom, 0.1);
    EXPECT_EQ(read.blendValue, 255);
    settings.writeString(core::Store::File, section, QStringLiteral("zoom"), QStringLiteral("1.26x"));
    // From "1.26x" the reader keeps the leading number and rounds it to 1.3.
    EXPECT_DOUBLE_EQ(readFusionSettings(settings, section).zoom, 1.3);
    settings.writeString(core::Store::File, section, QStringLiteral("zoom"), QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(readFusionSettings(settings, section).zoom, 10.0);
}

TEST(FusionSettingsFile, SectionIsTheModelName)
{
    // The section is the model name with surrounding spaces trimmed, or ImageFusion when there is
    // no name.
    EXPECT_EQ(fusionSection(QStringLiteral(" QB202 ")), u"QB202");
    EXPECT_EQ(fusionSection(QString()), u"ImageFusion");
}

// Not a limit under the sanitizers; the figure is for comparison.
TEST(FusionTiming, LayerOf640By480OntoA768By576Picture)
{
    Frame frame(640, 480, numbered(640, 480));
    for (std::size_t i = 0; i < frame.ad.size(); ++i)
        frame.ad[i] = static_cast<std::int16_t>(i % 1000);
    const QImage visible = filled(768, 576, kVisible);
    FusionSettings fusion = fullWeight();
    fusion.blendValue = 100;
    fusion.left = 64;
    fusion.top = 48;
    const auto timed = [&](const FusionSettings &f) {
        double best = 1e9;
        // The best of ten runs is kept, so a single slow run does not set the figure.
        for (int run = 0; run < 10; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const QImage fused = frame.fuseOnto(visible, f, 999, 0);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            EXPECT_EQ(fused.size(), visible.size());
            best = std::min(best, took.count());
        }
        return best;
    };
    const double straight = timed(fusion);
    fusion.angle = 30;
    // The same fusion turned by 30°, timed the same way for comparison.
    const double turned = timed(fusion);
    std::printf("fuse 640x480 onto 768x576: %.2f ms, turned by 30 degrees: %.2f ms\n", straight, turned);
}

/*
 * Builds byte images of thermal-camera files in memory for the readers' tests. Little- and
 * big-endian writers grow a byte vector as values are placed at fixed offsets. imgFile writes a
 * 512-byte big-endian IMG header followed by the stored values. r8FamilyFile, rv9File and rv8File
 * start from a real small JPEG, pad with zeros up to each layout's offsets, then append a
 * little-endian parameter block, gain or curve tables, AD data and optional voice bytes. Each
 * builder takes a parts struct whose defaults give a complete file, so a test changes only the
 * fields it checks.
 */
#pragma once

// Builders of complete IMG files and camera JPEGs of every layout, so that the
// readers are tested on whole files: a real JPEG picture, padding, blocks at
// their fixed offsets. Every field value is chosen here and checked by tests.

#include "thermavist/core/picture.h"
#include "thermavist/core/picturecodec.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tv::test {

using Bytes = std::vector<std::uint8_t>;

// Grows the vector with zeros when the value lies past its end, so writing at b.size() appends.
// The lowest byte is written first.
inline void putLe32(Bytes &b, std::size_t at, std::int32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Stores the float's IEEE bit pattern as a little-endian 32-bit word.
inline void putLeF32(Bytes &b, std::size_t at, float v)
{
    putLe32(b, at, std::bit_cast<std::int32_t>(v));
}

inline void putLe16(Bytes &b, std::size_t at, std::int16_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2, 0);
    b[at] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
}

// Unlike the little-endian writers this one never grows the vector, so the caller must have at
// least at + 2 bytes. imgFile meets this with its 512-byte header.
inline void putBe16(Bytes &b, std::size_t at, std::int16_t v)
{
    b[at] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
    b[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFF);
}

// Builds the value from the highest byte down, the inverse of putLe32.
inline std::int32_t getLe32(const Bytes &b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | b[at + std::size_t(i)];
    return static_cast<std::int32_t>(v);
}

// A small real JPEG picture (a grey ramp) from the picture helper.
inline Bytes smallJpeg(int width = 16, int height = 8)
{
    // Red rises from 0 to 255 across the width and blue falls from 255 to 0. Green is 20 per row,
    // taken modulo 256 by the cast. A width of 1 divides by 1 to avoid dividing by zero.
    core::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto v = static_cast<std::uint8_t>((x * 255) / (width > 1 ? width - 1 : 1));
            picture.setPixel(x, y, {v, std::uint8_t(y * 20), std::uint8_t(255 - v)});
        }
    }
    return core::encodeJpeg(picture, 90).value();
}

// AD values numbered from `first` in row order.
inline std::vector<std::int16_t> rampPixels(int width, int height, int first = 100)
{
    // Value i is first + i. A 6 × 5 ramp from 100 runs from 100 to 129, narrowed to int16.
    std::vector<std::int16_t> p(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::int16_t>(first + int(i));
    return p;
}

// ----- IMG -----------------------------------------------------------------

struct ImgFileParts {
    std::array<std::uint8_t, 8> id{'2', '0', '2', 0, ' ', ' ', ' ', ' '};
    int revision = 1;
    int width = 6;
    int storedRows = 5;
    int voiceFlag = 0;
    int range = 0;
    int subRange = 0;
    // Offset and value pairs written after all standard words, so they can override any of them.
    std::vector<std::pair<std::size_t, std::int16_t>> words; // more big-endian words
    std::int32_t correction1 = 0;
    std::int32_t correction2 = 0;
    std::vector<std::int16_t> stored; // stored values, in file order; ramp when empty
    bool littleEndian = false;        // QB202 Plus data
    Bytes tail;                       // visible picture, voice, ... after the data
    std::size_t padTo = 0;            // zero bytes up to this size before the tail
};

// The standard parameter words every IMG test file carries.
inline constexpr std::int16_t kImgEmissivity = 95, kImgHumidity = 60, kImgDistance = 25, kImgReference = 230,
                              kImgGain = 77, kImgAmbient = 215;

// Writes a 512-byte header of big-endian words at fixed offsets, then the stored values starting
// at offset 512, then zero padding up to padTo, then the tail.
inline Bytes imgFile(const ImgFileParts &s)
{
    Bytes b(512, 0);
    for (std::size_t i = 0; i < 8; ++i)
        b[i] = s.id[i];
    putBe16(b, 8, std::int16_t(s.revision));
    putBe16(b, 10, std::int16_t(s.width));
    putBe16(b, 12, std::int16_t(s.storedRows));
    putBe16(b, 14, std::int16_t(s.voiceFlag));
    putBe16(b, 24, 11);
    putBe16(b, 26, 22);
    putBe16(b, 44, 3);
    putBe16(b, 60, std::int16_t(s.range));
    putBe16(b, 106, kImgEmissivity);
    putBe16(b, 108, kImgHumidity);
    putBe16(b, 110, kImgDistance);
    putBe16(b, 112, kImgReference);
    // The four gain words are 77, 78, 79 and 80 at offsets 192 to 198.
    for (int r = 0; r < 4; ++r)
        putBe16(b, 192 + 2 * std::size_t(r), std::int16_t(kImgGain + r));
    // Each 32-bit correction is split into two words, high half first. For example 0x00012345
    // becomes 0x0001 at 240 and 0x2345 at 242.
    putBe16(b, 240, std::int16_t(s.correction1 >> 16));
    putBe16(b, 242, std::int16_t(s.correction1 & 0xFFFF));
    putBe16(b, 244, std::int16_t(s.correction2 >> 16));
    putBe16(b, 246, std::int16_t(s.correction2 & 0xFFFF));
    putBe16(b, 248, 1200);
    putBe16(b, 250, -100);
    putBe16(b, 256, std::int16_t(s.subRange));
    putBe16(b, 258, kImgAmbient);
    putBe16(b, 266, 4);
    for (const auto &[at, v] : s.words)
        putBe16(b, at, v);
    // An empty stored list gives a width × storedRows ramp starting at 100.
    const auto stored = s.stored.empty() ? rampPixels(s.width, s.storedRows) : s.stored;
    for (const std::int16_t v : stored) {
        const auto u = static_cast<std::uint16_t>(v);
        if (s.littleEndian) {
            b.push_back(std::uint8_t(u & 0xFF));
            b.push_back(std::uint8_t(u >> 8));
        } else {
            b.push_back(std::uint8_t(u >> 8));
            b.push_back(std::uint8_t(u & 0xFF));
        }
    }
    if (b.size() < s.padTo)
        b.resize(s.padTo, 0);
    b.insert(b.end(), s.tail.begin(), s.tail.end());
    return b;
}

// ----- Camera JPEGs ---------------------------------------------------------

// Values every camera block carries (0.1 °C, percent, 0.1 m).
struct CameraValues {
    int palette = 4, upper = 1500, lower = -200, range = 1, emissivity = 96, emissivityStored = 97;
    int humidity = 55, distance = 20, ambient = 245, reference = 260, agcGain = 12, agcLevel = 34;
    int gain = 101;
    float corr1 = 1.5f, corr2 = -2.25f;
    std::array<int, 6> date{2021, 3, 4, 5, 6, 7};
};

struct R8Layout {
    // Byte offsets and sizes of one layout. blockOffset and adOffset are positions in the file,
    // while remarkOffset and curveOffset are positions inside the block.
    std::size_t blockOffset, blockSize, curveEntries, remarkOffset, curveOffset, adOffset;
};

// variant: 1–3 R8, 4 S3, 5–6 D9 (the layout numbers of camerajpeg.h).
inline R8Layout r8Layout(int variant)
{
    // For variants 1 to 4 the AD data follows the block directly. Variants 5 and 6 put it at fixed
    // offsets beyond the block's end. Any other variant gets variant 6's layout here.
    switch (variant) {
    case 1: return {40320, 14736, 4096, 5520, 6544, 40320 + 14736};
    case 2: return {40320, 31268, 12288, 5668, 6692, 40320 + 31268};
    case 3: return {40320, 31748, 12288, 6148, 7172, 40320 + 31748};
    case 4: return {71040, 35796, 12288, 10196, 11220, 71040 + 35796};
    case 5: return {215348, 35956, 12288, 10356, 11380, 1332648};
    default: return {215348, 37328, 12288, 11728, 12752, 1334020};
    }
}

struct R8FileParts {
    int variant = 2;
    int width = 8;
    int height = 6;
    // Selects the gain slot at block offset 732 + 4g that receives values.gain. The default of 2
    // gives offset 740.
    int tableIndex = 2; // gain-table index g
    CameraValues values;
    std::string remark = "Roof, north side";
    bool visible = false;
    std::size_t padTo = 0; // zero bytes to this total size
};

// An R8, S3 or D9 camera JPEG: picture, zeros to the block, the block, AD data.
inline Bytes r8FamilyFile(const R8FileParts &s)
{
    // The JPEG is zero-padded up to blockOffset, so it must be shorter than that offset.
    const R8Layout l = r8Layout(s.variant);
    const CameraValues &v = s.values;
    Bytes file = smallJpeg();
    file.resize(l.blockOffset, 0);
    Bytes block(l.blockSize, 0);
    putLe32(block, 64, v.palette);
    putLe32(block, 68, v.upper);
    putLe32(block, 72, v.lower);
    putLe32(block, 76, v.range);
    putLe32(block, 80, s.tableIndex);
    putLe32(block, 84, v.emissivity);
    putLe32(block, 152, v.emissivityStored);
    putLe32(block, 156, v.humidity);
    putLe32(block, 160, v.distance);
    putLe32(block, 164, v.ambient);
    putLe32(block, 168, 4321); // alternative ambient, kept
    for (std::size_t i = 0; i < 6; ++i)
        putLe32(block, 380 + 4 * i, v.date[i]);
    // Indexed by variant − 1, so the variant must be from 1 to 6 here even though r8Layout accepts
    // any value.
    const char letters[6][2] = {{'R', '8'}, {'R', '8'}, {'R', '8'}, {'S', '3'}, {'D', '9'}, {'D', '9'}};
    block[484] = std::uint8_t(letters[s.variant - 1][0]);
    block[485] = std::uint8_t(letters[s.variant - 1][1]);
    block[486] = s.variant == 3 ? '3' : ' ';
    putLe32(block, 488, s.variant == 5 ? 9 : (s.variant == 6 ? 10 : 257));
    putLe32(block, 492, s.width);
    putLe32(block, 496, s.height);
    putLe32(block, 504, v.reference);
    if (s.variant == 1)
        putLe32(block, 608, 33);
    putLeF32(block, 708, v.corr1);
    putLeF32(block, 712, v.corr2);
    putLe32(block, 720, v.agcGain);
    putLe32(block, 724, v.agcLevel);
    putLe32(block, 732 + 4 * std::size_t(s.tableIndex), v.gain);
    for (std::size_t i = 0; i < s.remark.size(); ++i)
        block[l.remarkOffset + i] = std::uint8_t(s.remark[i]);
    // Each curve value holds for 8 entries: entries 0 to 7 are −200, entries 8 to 15 are −199, and
    // so on.
    for (std::size_t i = 0; i < l.curveEntries; ++i)
        putLe16(block, l.curveOffset + 2 * i, std::int16_t(-200 + int(i / 8)));
    // Camera bytes the reader does not know, to prove they survive a save.
    for (std::size_t at = 1000; at < 1040; ++at)
        block[at] = std::uint8_t(at * 7);
    file.insert(file.end(), block.begin(), block.end());
    // Zeros fill any gap between the block's end and adOffset, which exists only for variants 5
    // and 6.
    file.resize(l.adOffset, 0);
    for (const std::int16_t p : rampPixels(s.width, s.height))
        putLe16(file, file.size(), p);
    if (s.visible) {
        // 153600 bytes running 1, 2, …, 251 and repeating, so no byte is zero.
        for (std::size_t i = 0; i < 153600; ++i)
            file.push_back(std::uint8_t(i % 251 + 1));
    }
    // Variant-1 cameras write files of 492816 bytes; shorter ones are not read.
    const std::size_t size = s.padTo != 0 ? s.padTo : (s.variant == 1 ? 492816 : 0);
    if (file.size() < size)
        file.resize(size, 0);
    return file;
}

struct Rv9FileParts {
    int width = 8;
    int height = 6;
    // Selects the gain slot at block offset 1280 + 4 × table; tables is how many 32768-entry
    // tables follow the block.
    int table = 0;
    int tables = 1;
    int voiceSeconds = 0;
    CameraValues values;
    Bytes voice; // stored at base + 681684
};

// Offsets are relative to the JPEG's end (base). The AD data comes first, padded to base + 614400,
// then the 1748-byte block and the tables. With one table of 65536 bytes the file ends at base +
// 681684, exactly where the voice bytes go.
inline Bytes rv9File(const Rv9FileParts &s)
{
    const CameraValues &v = s.values;
    Bytes file = smallJpeg();
    const std::size_t base = file.size();
    for (const std::int16_t p : rampPixels(s.width, s.height))
        putLe16(file, file.size(), p);
    file.resize(base + 614400, 0);
    Bytes block(1748, 0);
    putLe32(block, 132, v.palette);
    putLe32(block, 136, v.upper);
    putLe32(block, 140, v.lower);
    putLe32(block, 144, v.range);
    putLe32(block, 148, s.table);
    putLe32(block, 152, v.emissivity);
    for (std::size_t i = 0; i < 6; ++i)
        putLe32(block, 284 + 4 * i, v.date[i]);
    putLe32(block, 320, v.reference);
    putLe32(block, 432, v.emissivityStored);
    putLe32(block, 436, v.humidity);
    putLe32(block, 440, v.distance);
    putLe32(block, 444, v.ambient);
    block[704] = 'R';
    block[705] = 'V';
    block[706] = '9';
    putLe32(block, 708, 13);
    putLe32(block, 712, s.width);
    putLe32(block, 716, s.height);
    putLe32(block, 720, s.voiceSeconds);
    putLeF32(block, 1160, v.corr1);
    putLeF32(block, 1164, v.corr2);
    putLe32(block, 1172, v.agcGain);
    putLe32(block, 1176, v.agcLevel);
    putLe32(block, 1280 + 4 * std::size_t(s.table), v.gain);
    for (std::size_t at = 1500; at < 1540; ++at)
        block[at] = std::uint8_t(at * 3);
    file.insert(file.end(), block.begin(), block.end());
    for (int t = 0; t < s.tables; ++t) {
        for (std::size_t i = 0; i < 32768; ++i)
            putLe16(file, file.size(), std::int16_t(t * 1000 + int(i / 16)));
    }
    if (!s.voice.empty()) {
        file.resize(base + 681684, 0);
        file.insert(file.end(), s.voice.begin(), s.voice.end());
    }
    return file;
}

struct Rv8FileParts {
    // Layout B makes the block 792 bytes instead of 764 and moves two words, as rv8File shows.
    bool layoutB = false;
    std::string letters = "RV8";
    int width = 8;
    int height = 6;
    bool fahrenheit = false; // layout B: word 248 = 1
    int voiceSeconds = 0;
    CameraValues values;
    std::string remark = "Panel 3";
    Bytes voice;
};

// Uses absolute offsets: the JPEG padded to 172672, the block, the remark header at 175740, 8192
// words from 176768, the AD data from 209536, and voice bytes from 1045196.
inline Bytes rv8File(const Rv8FileParts &s)
{
    const CameraValues &v = s.values;
    Bytes file = smallJpeg();
    file.resize(172672, 0);
    Bytes block(s.layoutB ? 792 : 764, 0);
    putLe32(block, 88, v.palette);
    putLe32(block, 92, v.upper);
    putLe32(block, 96, v.lower);
    putLe32(block, 100, v.range);
    putLe32(block, 168, v.emissivityStored);
    putLe32(block, 172, v.humidity);
    putLe32(block, 176, v.distance);
    // The reference is stored as a float with a fractional part of 0.75.
    putLeF32(block, 180, float(v.reference) + 0.75f);
    putLe32(block, 184, 5555);
    putLe32(block, 244, v.emissivity);
    if (s.fahrenheit)
        putLe32(block, 248, 1);
    for (std::size_t i = 0; i < 6; ++i)
        putLe32(block, 276 + 4 * i, i == 0 ? v.date[0] - 2000 : v.date[i]);
    for (std::size_t i = 0; i < s.letters.size() && i < 3; ++i)
        putLe32(block, 464 + 4 * i, s.letters[i]);
    putLe32(block, 480, 7);
    putLe32(block, 484, s.width);
    putLe32(block, 488, s.height);
    putLe32(block, 492, s.voiceSeconds);
    putLe32(block, 496, v.ambient);
    putLeF32(block, 596, v.corr1);
    putLeF32(block, 600, v.corr2);
    putLe32(block, 604, 5);
    putLe32(block, 608, v.agcGain);
    putLe32(block, 612, v.agcLevel);
    putLeF32(block, 616, 0.5f);
    putLe32(block, s.layoutB ? 760 : 732, 250);
    putLe32(block, s.layoutB ? 768 : 740, 400);
    // Per-range table at 620: gain constant and six camera words.
    putLe32(block, 620 + 28 * std::size_t(v.range), v.gain);
    for (std::size_t i = 0; i < 6; ++i)
        putLe32(block, 620 + 28 * std::size_t(v.range) + 4 * (i + 1), 70000 + int(i));
    file.insert(file.end(), block.begin(), block.end());
    file.resize(175740, 0);
    putLe32(file, 175740, s.layoutB ? 5 : 0);
    // The remark's length comes first, then each character as a 32-bit word.
    putLe32(file, 175744, std::int32_t(s.remark.size()));
    for (std::size_t i = 0; i < s.remark.size(); ++i)
        putLe32(file, 175748 + 4 * i, s.remark[i]);
    file.resize(176768, 0);
    for (std::size_t i = 0; i < 8192; ++i)
        putLe32(file, file.size(), std::int32_t(0x12340000) | std::int32_t(i / 4));
    for (const std::int16_t p : rampPixels(s.width, s.height))
        putLe16(file, file.size(), p);
    if (!s.voice.empty()) {
        file.resize(1045196, 0);
        file.insert(file.end(), s.voice.begin(), s.voice.end());
    }
    return file;
}

} // namespace tv::test

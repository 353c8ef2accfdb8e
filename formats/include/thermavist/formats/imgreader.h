#pragma once

#include "thermavist/core/frameheader.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/core/result.h"
#include "thermavist/formats/wav.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include <string>
#include <string_view>
#include <vector>

namespace tv::formats {

// IMG files of the QB201/QB202 cameras: a 512-byte header (eight
// identification bytes, then big-endian words), the AD data, and optionally a
// visible picture and an 8-bit voice recording.
inline constexpr std::size_t kImgHeaderSize = 512;
// The voice recording runs from here to the end of the file.
inline constexpr std::size_t kImgVoiceOffset = 154112;
// Visible pictures of QB202 Plus '+' files: 320 × 240 little-endian 16-bit
// camera pixels right after the AD data.
inline constexpr int kImgVisibleWidth = 320;
inline constexpr int kImgVisibleHeight = 240;
// Rows a QB202-N frame stores beyond its picture, and the rows a QB202 Plus
// file with a telephoto curve stores before it.
inline constexpr int kImgExtraRows = 10;

// What the eight identification bytes say about the camera.
struct ImgModel {
    std::string name = "UNKNOW DEVICE";
    core::ModelType type = core::ModelType::QB202;
    bool sVariant = false;         // byte 4 is 'S'
    bool hasVisible = false;       // QB202 Plus '+' files
    bool plusDistanceRule = false; // QB202 Plus '+' files with byte 7 'D'
    bool tenRowsLess = false;      // QB202-N frames (and QB202 Plus with byte 5 'N')
    bool unshifted = false;        // bytes 5 and 6 are 'P', '-': values stored without the 2 extra bits
    std::int16_t lensCode = 0;     // byte 7: 'd' 100 mm (1), 0x96 150 mm (2)
};

// The seven identification rules, in order.
ImgModel identifyImgModel(std::span<const std::uint8_t, 8> id);

// The curve file an IMG frame loads, relative to the program folder.
struct ImgCurveChoice {
    enum class Kind { None, File, Default };
    Kind kind = Kind::Default;
    std::string relativePath; // with '/' separators; empty for None and Default
    bool telephoto = false;   // a 100 mm / 150 mm curve: QB202 Plus files then carry 10 extra rows
};

// The curve file for the model, header revision, range t, sub-range selector u
// and lens code l. Combinations the camera family has no file for give None
// (the curve stays zero).
ImgCurveChoice chooseImgCurve(const ImgModel &model, int revision, int range, int subRange, int lens);

// The full path of a choice: programFolder ends with '/'. Empty for None.
QString imgCurvePath(const ImgCurveChoice &choice, const QString &programFolder, int range);

// Settings and file facts the reader needs besides the bytes.
struct ImgReadOptions {
    int deleteRow = 0;         // DeleteRow setting: rows dropped from the bottom
    bool enableAverage = true; // EnableAverage setting
    std::string captureTime;   // the file's modification time, "%Y-%m-%d %H:%M:%S"
};

struct ImgImage {
    ImgModel model;
    core::FrameHeader header; // everything but the curve, which readImgFile loads
    core::ConverterKind converterKind = core::ConverterKind::StandardAveraging;
    ImgCurveChoice curve;
    std::vector<std::int16_t> pixels; // width × height, top row first
    // QB202 Plus '+' files: 320 × 240 raw camera pixels, as IRI files keep them.
    std::vector<std::uint16_t> visible;
    // The 8-bit recording as stored (unsigned bytes from kImgVoiceOffset on).
    std::vector<std::uint8_t> voice;
};

// Parses an IMG file. A short header or AD data, or a size that leaves no
// rows, fails; a missing visible picture or voice only leaves that part out.
core::Result<ImgImage> parseImg(std::span<const std::uint8_t> file, const ImgReadOptions &options);

// Reads an IMG file from disk: the capture time from the file's modification
// time, the curve from the chosen curve file below programFolder (ending '/').
// Returns the image; curveName receives the curve file's name (empty for none).
core::Result<ImgImage> readImgFile(const QString &path, const QString &programFolder, int deleteRow,
                                   bool enableAverage, QString *curveName = nullptr);
// The same for the file's bytes, already read from path.
core::Result<ImgImage> parseImgFile(std::span<const std::uint8_t> bytes, const QString &path,
                                    const QString &programFolder, int deleteRow, bool enableAverage,
                                    QString *curveName = nullptr);

// The playback form of an IMG voice recording: 8-bit PCM at 8000 samples per
// second; the samples are the stored bytes minus 128 (modulo 256).
WaveFormat imgVoiceFormat();
std::vector<std::uint8_t> imgVoiceSamples(std::span<const std::uint8_t> recording);

} // namespace tv::formats

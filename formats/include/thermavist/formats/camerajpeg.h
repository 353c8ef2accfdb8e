#pragma once

#include "thermavist/core/frameheader.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/core/picture.h"
#include "thermavist/core/result.h"
#include "thermavist/formats/objectrecord.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv::formats {

// Camera JPEG files: an ordinary JPEG picture with radiometric blocks at fixed
// offsets (little-endian). The number of a layout is what documents keep with
// their byte-exact block copy.
enum class CameraLayout : int {
    None = 0,
    R8v1 = 1,
    R8v2 = 2,
    R8v3 = 3,
    S3 = 4,
    D9v1 = 5,
    D9v2 = 6,
    RV9 = 7,
    RV8A = 8,
    RV8B = 9,
};

// Where the analysis objects of every layout lie: "obj\0", i32 count, records.
inline constexpr std::size_t kCameraObjectsOffset = 2028236;
// Visible pictures stored behind the AD data: 320 × 240 16-bit camera pixels.
inline constexpr std::size_t kCameraVisibleBytes = 153600;
inline constexpr int kCameraVisibleWidth = 320;
inline constexpr int kCameraVisibleHeight = 240;

// RV9 files, from the byte after the picture's first end-of-image marker: the
// AD data, then the header block at kRv9HeaderOffset, then the curve tables.
inline constexpr std::size_t kRv9HeaderOffset = 614400;
inline constexpr std::size_t kRv9BlockBytes = 1748;
inline constexpr std::size_t kRv9TableBytes = 65536;

// Everything a camera JPEG holds, as read or to be written back.
struct CameraJpegImage {
    CameraLayout layout = CameraLayout::None;
    core::ModelType modelType = core::ModelType::QB202;
    core::FrameHeader header;
    // Set where the layout fixes the converter; otherwise it follows the model string.
    std::optional<core::ConverterKind> converterKind;
    std::vector<std::int16_t> pixels; // width × height, top row first
    // Byte-exact copy of the header block as read; saving replaces only the
    // fields it knows. Empty for images that did not come from such a file.
    std::vector<std::uint8_t> block;
    // R8, S3, D9: the 320 × 240 raw visible picture behind the AD data.
    std::vector<std::uint16_t> visibleRaw;
    // RV9: the companion picture file, decoded.
    core::Picture visiblePicture;
    // The IMA ADPCM voice recording as stored (RV8, RV9).
    std::vector<std::uint8_t> voice;
    std::vector<ObjectRecord> objects;
    // RV9: offset just after the first end-of-image marker, and the curve table in use.
    std::size_t rv9Base = 0;
    std::int32_t rv9Table = 0;
};

// The individual layout readers; each fails (nullopt-like failure) when the
// file is not of its layout, is too short or a read comes back short.
core::Result<CameraJpegImage> parseR8FamilyJpeg(std::span<const std::uint8_t> file); // R8, S3, D9
core::Result<CameraJpegImage> parseRv9Jpeg(std::span<const std::uint8_t> file);
core::Result<CameraJpegImage> parseRv8Jpeg(std::span<const std::uint8_t> file);

// Tries the R8, S3, D9, RV9 and RV8 layouts in this order; the first that
// accepts the file wins. The RV9 companion picture is not read here.
core::Result<CameraJpegImage> parseCameraJpeg(std::span<const std::uint8_t> file);

// Options of the RV8-layout writer.
struct Rv8WriteOptions {
    bool pcLetters = true;       // write 'P', 'C', '8' into the words at 576, 580 and 584
    bool newCaptureTime = false; // stamp the current local time
};

// The layout an image is written in: the one it was read from, else by model
// type (R8, S3, D9, RV9, everything else the RV8 layout).
CameraLayout writeLayoutFor(const CameraJpegImage &image);

// Writes the image's blocks into a copy of the file's bytes (which may be
// empty or shorter than the layout needs: it is padded with zeros). Only the
// known fields, the AD data, the visible picture and the objects are replaced;
// with no objects an existing object block is left as it is.
core::Result<std::vector<std::uint8_t>> encodeCameraJpeg(std::span<const std::uint8_t> file,
                                                         const CameraJpegImage &image,
                                                         const Rv8WriteOptions &rv8 = {});

// The RV9 companion picture's path: in the file name every "IRI" becomes
// "VIS" and every 'j' becomes 'J'.
QString rv9VisiblePath(const QString &path);

// Reads and parses a camera JPEG; for RV9 files also the companion picture
// (a missing or undecodable one leaves the image without it).
core::Result<CameraJpegImage> readCameraJpegFile(const QString &path);
// The same for the file's bytes, already read from path.
core::Result<CameraJpegImage> parseCameraJpegFile(std::span<const std::uint8_t> bytes, const QString &path);

// True when the bytes begin as every JPEG file does (start of image, then a marker).
bool looksLikeJpeg(std::span<const std::uint8_t> bytes);

// Writes the image back into the camera JPEG at path atomically: the changed
// copy goes to a temporary file in the same folder, is flushed and renamed
// over the original, so a failed save leaves the original as it was.
// When path does not exist yet the image is written into a copy of source.
core::Status writeCameraJpegFile(const QString &path, const CameraJpegImage &image,
                                 const Rv8WriteOptions &rv8 = {}, const QString &source = {});

} // namespace tv::formats

#pragma once

#include "thermavist/core/picture.h"
#include "thermavist/core/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tv::core {

using Bytes = std::vector<std::uint8_t>;

// Largest JPEG the compact-JPEG operation may produce.
inline constexpr std::size_t kCompactJpegLimit = 102396;
inline constexpr int kCompactJpegQuality = 85;
inline constexpr int kCompactJpegFallbackQuality = 80;

// Progressive JPEGs with more scans than this are refused (a cheap file could
// otherwise keep the decoder busy for minutes).
inline constexpr int kMaxJpegScans = 500;

// Baseline JPEG at `quality` (clamped to 1…100); grey pictures become
// one-component JPEGs, 24-bit pictures YCbCr JPEGs.
Result<Bytes> encodeJpeg(const Picture &picture, int quality);

// Decodes a JPEG: one-component files become grey pictures, YCbCr and RGB
// files 24-bit pictures. CMYK files, corrupt or truncated data and pictures
// larger than `maxPixels` fail. Other recoverable data warnings (e.g. stray
// bytes before a marker) are tolerated. Use toBgr24() where a 24-bit bitmap
// is required.
Result<Picture> decodeJpeg(std::span<const std::uint8_t> data, std::size_t maxPixels = kMaxPicturePixels);

// A BMP file (file header + 40-byte info header): 24-bit, or 8-bit with a
// grey palette for grey pictures. Bottom-up rows, no compression.
Result<Bytes> encodeBmp(const Picture &picture);

// Decodes uncompressed BMP files of 1, 4, 8, 24 or 32 bits, bottom-up or
// top-down. Palette files whose colours are all grey become grey pictures,
// all others 24-bit. Every size and offset is checked against `data`.
Result<Picture> decodeBmp(std::span<const std::uint8_t> data, std::size_t maxPixels = kMaxPicturePixels);

// The compact JPEG used for visible-light pictures: grey pictures stay grey,
// others are made 24-bit; quality 85, then 80 when the result exceeds
// kCompactJpegLimit; fails when that is still too large.
Result<Bytes> compactJpeg(const Picture &picture);
// The same from the bytes of a BMP file.
Result<Bytes> compactJpegFromBmp(std::span<const std::uint8_t> bmp);

} // namespace tv::core

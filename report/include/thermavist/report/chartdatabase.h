#pragma once

// The image-chart database (".IRD"), little-endian:
//   0    u16 version, 1
//   2    the collection's text, zero-terminated (258 bytes)
//   260  u32 IriChecksum of the bytes from the image records to the end of the file
//   264  u16 number of image records
//   266  u16 number of mark records
//   268  u32 number of object records
//   272  u32 file offset of the image records
//   276  u32 file offset of the mark records
//   280  u32 file offset of the object records
//   284  8 bytes, zero
//   292  image records (556 bytes each), then mark records (15), then object records (52)
// The checksum is the only check the format has of its own; a reader also
// keeps every count and offset inside the file.

#include "thermavist/core/result.h"
#include "thermavist/report/imagechart.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace tv::report {

inline constexpr std::size_t kDatabaseHeaderSize = 292;
inline constexpr std::uint16_t kDatabaseVersion = 1;

// The name with ".IRD" appended unless it ends in it (compared in upper case).
QString chartDatabasePath(const QString &name);

// The file's bytes; fails when a count does not fit its field.
core::Result<std::vector<std::uint8_t>> serializeChartDatabase(const ImageChartCollection &collection);

// Reads a database; the failure says why (without the file name). Refused:
// a short file, another version, a count or offset that leaves the file,
// overlapping blocks, a wrong checksum, two images of one identity, an object
// of an image the file does not list.
core::Result<ImageChartCollection> parseChartDatabase(std::span<const std::uint8_t> bytes);

// Writes the database so that a failure leaves an existing file as it was.
core::Status saveChartDatabase(const QString &path, const ImageChartCollection &collection);

// Reads a database file; the failure names the file and the reason.
core::Result<ImageChartCollection> loadChartDatabase(const QString &path);

// Open File: loads the file and merges it by the answer to question 61241
// (asked only when the collection is not empty). A file that is refused
// changes nothing in the collection.
core::Status openChartDatabase(const QString &path, ImageChartCollection &collection, ClearAnswer answer);

} // namespace tv::report

#pragma once

#include "thermavist/core/result.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tv::formats {

// Called with the bytes as read back from the temporary file; returns the
// bytes to append before the file is completed (for example a checksum).
using TrailerFromWritten = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;

// Writes a file so that the target is either left as it was or replaced whole:
// the bytes go to a temporary file in the target's folder, which is flushed to
// disk and renamed over the target. An existing target keeps its permissions.
// With a trailer function the written bytes are read back from disk first and
// what it returns is appended.
core::Status writeFileAtomically(const std::string &path, std::span<const std::uint8_t> bytes,
                                 const TrailerFromWritten &trailer = {});

// Writes a file that a library produces by name (a spreadsheet, a TIFF) with the
// same guarantee: `produce` writes the temporary path it is given, which then
// replaces the target whole. A failure of `produce` leaves the target untouched.
core::Status writeFileThrough(const std::string &path,
                              const std::function<core::Status(const std::string &temporaryPath)> &produce);

// Reads a whole file; fails with a message naming the file.
core::Result<std::vector<std::uint8_t>> readWholeFile(const std::string &path);

} // namespace tv::formats

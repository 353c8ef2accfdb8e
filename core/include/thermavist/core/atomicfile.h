#pragma once

// The one way files are written: every save and export goes through here, so
// that a target is either left as it was or replaced whole, and nothing half
// written is ever left behind. Paths are QStrings at every interface; the
// local 8-bit form is made only where the system is called.

#include "thermavist/core/result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tv::core {

// Called with the bytes as read back from the temporary file; returns the
// bytes to append before the file is completed (for example a checksum).
using TrailerFromWritten = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;

// Writes a file so that the target is either left as it was or replaced whole:
// the bytes go to a temporary file in the target's folder, which is flushed to
// disk and renamed over the target. An existing target keeps its permissions.
// With a trailer function the written bytes are read back from disk first and
// what it returns is appended.
Status writeFileAtomically(const QString &path, std::span<const std::uint8_t> bytes,
                           const TrailerFromWritten &trailer = {});
Status writeFileAtomically(const QString &path, const QByteArray &bytes);

// Writes a file that a library produces by name (a spreadsheet, a TIFF) with the
// same guarantee: `produce` writes the temporary path it is given, which then
// replaces the target whole. A failure of `produce` leaves the target untouched.
Status writeFileThrough(const QString &path,
                        const std::function<Status(const QString &temporaryPath)> &produce);

// Reads a whole regular file; fails with a message naming the file.
Result<std::vector<std::uint8_t>> readWholeFile(const QString &path);

} // namespace tv::core

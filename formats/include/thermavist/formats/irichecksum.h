#pragma once

#include "thermavist/core/documenttypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tv::formats {

// The 32-bit checksum that IRI, IRV, image-chart databases and camera files end
// with: a CRC-32 table shift register fed MSB-first, starting at 0, without the
// final inversion, so it differs from the usual CRC-32 ("abc" gives 0x00616263).
class IriChecksum {
public:
    // Continues the checksum over more bytes.
    void update(std::span<const std::uint8_t> bytes);
    std::uint32_t value() const { return m_register; }

    // The checksum of a whole byte range.
    static std::uint32_t of(std::span<const std::uint8_t> bytes);

private:
    std::uint32_t m_register = 0;
};

// True when the last four bytes are 0 or the checksum of every byte before them;
// files shorter than four bytes fail.
bool verifyChecksum(std::span<const std::uint8_t> file);

// What a file's last four bytes say, when its own content ends at contentEnd:
// absent when there is no room for them after it or they are 0 (as cameras
// write), ok when they are the checksum of every byte before them.
core::ChecksumState checksumState(std::span<const std::uint8_t> file, std::size_t contentEnd);

} // namespace tv::formats

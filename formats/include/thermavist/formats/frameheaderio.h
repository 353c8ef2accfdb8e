#pragma once

#include "thermavist/core/frameheader.h"
#include "thermavist/formats/bytereader.h"
#include "thermavist/formats/bytewriter.h"

namespace tv::formats {

// Bytes of the variable frame header for a curve of n entries, counting its
// own length word.
constexpr std::size_t variableHeaderLength(std::size_t curveCount)
{
    return 484 + 2 * curveCount;
}

// Writes the variable frame header (length word first) as IRI and IRV files
// hold it. Fails when the curve is too long for the 16-bit length word.
bool WriteFrameHeader(ByteWriter &out, const core::FrameHeader &header);

// Reads a variable frame header written by WriteFrameHeader, field by field,
// from the reader's position. Returns the stored length word L (the header
// spans L bytes from where it started), or 0 when a read ran short. Fields the
// layout lacks are left as they are.
std::size_t ReadFrameHeader(ByteReader &in, core::FrameHeader &header);

// Bytes of a legacy header after its length word.
inline constexpr std::size_t kLegacyHeaderSize = 8674;

// Converts a legacy header body (kLegacyHeaderSize bytes after the length
// word). False when fewer bytes are given.
bool ReadLegacyFrameHeader(std::span<const std::uint8_t> body, core::FrameHeader &header);

// The identifier as shown: upper-case hexadecimal digits of raw bytes 1…5.
std::string identifierAsHex(const std::array<char, 15> &raw);

} // namespace tv::formats

#pragma once

#include "thermavist/core/documenttypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv::formats {

using core::IsothermBand;

// The isotherm list of an image as an IRI block (docs/formats/isotherm-record.md):
// "ISOT", u16 version 1, u16 count, then per band u32 colour (COLORREF),
// i32 upper temperature × 10, i32 lower temperature × 10; little-endian.
// The block's offset and length live in the IRI directory's reserved area.
inline constexpr std::size_t kIsothermDirOffsetField = 40; // u32 block offset
inline constexpr std::size_t kIsothermDirLengthField = 44; // u32 block length
inline constexpr std::size_t kIsothermBlockHeader = 8;
inline constexpr std::size_t kIsothermRecordSize = 12;
inline constexpr std::size_t kMaxIsothermRecords = 1024;

// The block for a list (only colour and temperatures are kept). Lists longer
// than kMaxIsothermRecords are cut to that many.
std::vector<std::uint8_t> EncodeIsothermBlock(std::span<const IsothermBand> bands);

// The list from a block; none when the bytes are not such a block (wrong tag
// or version, count above the limit, fewer bytes than the count needs).
std::optional<std::vector<IsothermBand>> DecodeIsothermBlock(std::span<const std::uint8_t> bytes);

} // namespace tv::formats

#pragma once

#include "thermavist/core/documenttypes.h"
#include "thermavist/core/frameheader.h"
#include "thermavist/core/picture.h"
#include "thermavist/core/result.h"
#include "thermavist/formats/bytewriter.h"
#include "thermavist/formats/objectrecord.h"
#include "thermavist/formats/wav.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv::formats {

// The 64-byte block directory after the IRI prefix length.
struct IriDirectory {
    std::uint16_t versionMajor = 0;
    std::uint16_t versionMinor = 0;
    std::array<std::uint8_t, 4> reserved1{};
    std::uint32_t headerOffset = 0;
    std::uint32_t sizeWord = 0; // header length + AD bytes + 2; written, never read
    std::uint32_t visibleOffset = 0;
    std::uint32_t visibleLength = 0;
    std::uint32_t voiceOffset = 0;
    std::uint32_t voiceLength = 0;
    std::uint32_t objectsOffset = 0;
    std::uint32_t objectsLength = 0;
    std::array<std::uint8_t, 24> reserved2{};

    static constexpr std::size_t kSize = 64;
    // Decodes up to 64 bytes; missing bytes read as zero.
    static IriDirectory decode(std::span<const std::uint8_t> bytes);
    void encode(ByteWriter &out) const;
    // The directory a QB202-family document gets before it is written: all zero, version 1.3.
    static IriDirectory fresh13();
    friend bool operator==(const IriDirectory &, const IriDirectory &) = default;
};

// The visible-light picture of an IRI file: raw 16-bit camera pixels, or for
// QA104 frames a compact JPEG decoded to 24 bits.
struct IriVisible {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t thirdWord = 0;
    std::vector<std::uint8_t> raw; // 2 × width × height bytes, camera pixels
    std::uint8_t kind = 2;         // QA104 only: the byte before the JPEG
    core::Picture picture;         // QA104 only
    bool compressed() const { return !picture.isNull(); }
};

struct IriVoice {
    WaveFormat format;
    std::vector<std::uint8_t> samples;
};

// The directory a file is written with. The header is always written in the
// variable layout, which readers expect from version 1.3 or major version 2 on;
// an older version keeps its minor number and gets major version 2, so that
// reading it back takes the same conversion, AD-scaling and emissivity paths
// as the file it came from.
IriDirectory directoryForWriting(IriDirectory directory);

// Everything an IRI file holds, as read or to be written.
struct IriImage {
    IriDirectory directory;
    core::FrameHeader header;
    std::vector<std::int16_t> pixels; // width × height, top row first
    std::optional<IriVisible> visible;
    std::optional<IriVoice> voice;
    std::vector<ObjectRecord> objects;
    // The image's isotherm bands (colour and temperatures); their block is
    // found through the directory's reserved words at 40 and 44, which
    // readers of the original layout ignore.
    std::vector<core::IsothermBand> isotherms;
    // The trailing checksum as read (writing always adds a correct one).
    core::ChecksumState checksum = core::ChecksumState::Absent;
};

// True when the bytes begin with an IRI directory: its length word, a version
// and a header offset inside the file.
bool looksLikeIri(std::span<const std::uint8_t> bytes);

// Parses a whole IRI file. Header and AD data problems fail the load; a bad
// visible, voice or object block only drops (or cuts short) that block. The
// stored checksum is not required to match, as cameras write files without one.
core::Result<IriImage> parseIri(std::span<const std::uint8_t> file);

// Encodes an image as an IRI file, checksum included. The header is written in
// the variable layout exactly as given; the directory keeps its version and
// reserved bytes, its offsets and lengths are filled in. Fails when the pixel
// count disagrees with the header or the header cannot be stored.
core::Result<std::vector<std::uint8_t>> encodeIri(const IriImage &image);

// Reads and parses an IRI file from disk.
core::Result<IriImage> readIriFile(const QString &path);

// Encodes and writes an IRI file atomically: a temporary file in the target's
// folder is written, read back to compute the checksum, completed, flushed to
// disk and renamed over the target. Any failure leaves an existing target untouched.
core::Status writeIriFile(const QString &path, const IriImage &image);

} // namespace tv::formats

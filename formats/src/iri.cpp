/*
 * Reads and writes IRI thermal image files. A file starts with a 32-bit prefix length and a
 * 64-byte directory giving the version and the offsets and lengths of the frame header, visible
 * picture, voice and object blocks; the isotherm block's offset and length live in the directory's
 * reserved bytes. parseIri decodes the directory, picks the header layout from the version, reads
 * the 16-bit AD frame after the header, then reads each optional block the directory names and
 * records the checksum state. encodeIri always writes the variable header layout right after the
 * prefix, appends the blocks, patches the finished directory in at byte 4 and ends with a 4-byte
 * checksum.
 */
#include "thermavist/formats/iri.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/core/modeltype.h"
#include "thermavist/core/picturecodec.h"
#include "thermavist/formats/frameheaderio.h"
#include "thermavist/formats/irichecksum.h"
#include "thermavist/formats/isothermrecord.h"

#include <cstdio>
#include <cstring>

namespace tv::formats {
namespace {

using core::Result;

// The 4-byte length word plus the 64 directory bytes; it is also where encodeIri places the
// header.
constexpr std::int32_t kPrefixLength = 68;
// The three 16-bit words before the visible pixels: width, height and a third word.
constexpr std::size_t kVisibleHead = 6;

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// For example, 1.3 and 2.0 use the variable layout, while 1.0, 1.1 and 1.2 use a legacy one.
bool isVariableLayout(const IriDirectory &d)
{
    return d.versionMajor >= 2 || d.versionMinor >= 3;
}

bool isVersion10(const IriDirectory &d)
{
    return d.versionMajor == 1 && d.versionMinor == 0;
}

// Only an empty remark is filled; e.g. version 1.3 with coefficient 5 gives "Orvex IRI Image File
// Version:1.3 Coefficient:5".
void setDefaultRemark(core::FrameHeader &h, const IriDirectory &d)
{
    if (!core::fixedText(h.remark).empty())
        return;
    char text[120];
    std::snprintf(text, sizeof text, "Orvex IRI Image File Version:%d.%d Coefficient:%d", d.versionMajor,
                  d.versionMinor, h.Coefficient);
    core::setFixedText(h.remark, text);
}

// Reads the header at the directory's offset; returns where the AD data starts
// (0 on failure).
std::size_t readHeader(std::span<const std::uint8_t> file, const IriDirectory &d, core::FrameHeader &h)
{
    ByteReader in(file);
    if (!in.seek(d.headerOffset))
        return 0;
    if (isVariableLayout(d)) {
        const std::size_t length = ReadFrameHeader(in, h);
        if (length == 0)
            return 0;
        setDefaultRemark(h, d);
        return d.headerOffset + length;
    }
    const std::uint16_t length = in.u16le();
    if (!in.ok())
        return 0;
    if (isVersion10(d)) {
        // The header spans L bytes counting its length word; two filler bytes
        // sit after the first 30 bytes of the legacy layout.
        if (length < 2 + kLegacyHeaderSize + 2)
            return 0;
        const auto body = in.bytes(length - 2u);
        if (body.empty())
            return 0;
        // A length L leaves L - 2 body bytes; dropping bytes 30 and 31 keeps at least
        // kLegacyHeaderSize, which the check above ensures.
        std::vector<std::uint8_t> legacy(body.begin(), body.begin() + 30);
        legacy.insert(legacy.end(), body.begin() + 32, body.end());
        // AD data follows the whole L-byte header, filler bytes included.
        return ReadLegacyFrameHeader(legacy, h) ? d.headerOffset + std::size_t(length) : 0;
    }
    const auto body = in.bytes(kLegacyHeaderSize);
    if (body.empty() || !ReadLegacyFrameHeader(body, h))
        return 0;
    // Other legacy versions have no filler, so AD data starts at headerOffset + 2 +
    // kLegacyHeaderSize.
    return in.position();
}

std::optional<IriVisible> readVisible(std::span<const std::uint8_t> file, const IriDirectory &d,
                                      const core::FrameHeader &h)
{
    if (d.visibleOffset == 0 || d.visibleLength == 0)
        return std::nullopt;
    // The length is compared with the bytes left after the offset, so offset plus length is never
    // computed and cannot overflow.
    if (d.visibleOffset > file.size() || d.visibleLength > file.size() - d.visibleOffset ||
        d.visibleLength < kVisibleHead)
        return std::nullopt;
    const auto block = file.subspan(d.visibleOffset, d.visibleLength);
    ByteReader in(block);
    IriVisible v;
    v.width = in.u16le();
    v.height = in.u16le();
    v.thirdWord = in.u16le();
    const std::string_view model = h.model();
    // A QA104 block holds the 6-byte head, one kind byte and a JPEG; a picture that fails to
    // decode drops the whole visible block.
    if (core::modelTypeFromName(model) == core::ModelType::QA104) {
        v.kind = in.u8();
        const auto jpeg = in.bytes(in.remaining());
        auto picture = core::decodeJpeg(jpeg);
        if (!picture.ok())
            return std::nullopt;
        v.picture = picture.value().toBgr24();
        return v;
    }
    // For example, 320 by 240 needs 153600 pixel bytes, so a block of 153606 or 153608 bytes is
    // accepted as it stands.
    const std::size_t pixelBytes = 2 * std::size_t(v.width) * v.height;
    if (block.size() != pixelBytes + 6 && block.size() != pixelBytes + 8) {
        // When the stored size does not match the block, R3, R4 and R5 files are taken as 240 by
        // 320 and QB202 Plus files as 320 by 240.
        if (startsWith(model, "R3") || startsWith(model, "R4") || startsWith(model, "R5")) {
            v.width = 240;
            v.height = 320;
        } else if (startsWith(model, "QB202 Plus")) {
            v.width = 320;
            v.height = 240;
        } else {
            return std::nullopt;
        }
    }
    const std::size_t need = 2 * std::size_t(v.width) * v.height;
    // The pixels are the last need bytes of the block, so any bytes between the 6-byte head and
    // the pixels are skipped.
    if (need == 0 || need > block.size() - kVisibleHead)
        return std::nullopt;
    const auto last = block.last(need);
    v.raw.assign(last.begin(), last.end());
    return v;
}

// reserved2 begins at directory byte 40, so subtracting 40 turns a directory offset into an index;
// the four bytes are read little-endian.
std::uint32_t reservedWord(const IriDirectory &d, std::size_t directoryOffset)
{
    const std::size_t at = directoryOffset - 40;
    return std::uint32_t{d.reserved2[at]} | std::uint32_t{d.reserved2[at + 1]} << 8 |
           std::uint32_t{d.reserved2[at + 2]} << 16 | std::uint32_t{d.reserved2[at + 3]} << 24;
}

void setReservedWord(IriDirectory &d, std::size_t directoryOffset, std::uint32_t value)
{
    const std::size_t at = directoryOffset - 40;
    for (std::size_t i = 0; i < 4; ++i)
        d.reserved2[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A bad offset or length, or a block that does not decode, gives an empty list rather than a
// failure.
std::vector<core::IsothermBand> readIsotherms(std::span<const std::uint8_t> file, const IriDirectory &d)
{
    const std::uint32_t offset = reservedWord(d, kIsothermDirOffsetField);
    const std::uint32_t length = reservedWord(d, kIsothermDirLengthField);
    if (offset == 0 || offset > file.size() || length > file.size() - offset)
        return {};
    return DecodeIsothermBlock(file.subspan(offset, length)).value_or(std::vector<core::IsothermBand>{});
}

// Where the file's last block ends: the AD data or the furthest block the
// directory names inside the file (a length running past the end is damage,
// not content).
std::size_t contentEnd(std::span<const std::uint8_t> file, const IriDirectory &d, std::size_t adEnd)
{
    std::size_t end = adEnd;
    // The sum is formed in 64 bits so that offset plus length cannot wrap.
    const auto extend = [&](std::uint64_t offset, std::uint64_t length) {
        if (offset != 0 && offset + length <= file.size())
            end = std::max(end, static_cast<std::size_t>(offset + length));
    };
    extend(d.visibleOffset, d.visibleLength);
    extend(d.voiceOffset, d.voiceLength);
    extend(d.objectsOffset, d.objectsLength);
    extend(reservedWord(d, kIsothermDirOffsetField), reservedWord(d, kIsothermDirLengthField));
    return end;
}

std::optional<IriVoice> readVoice(std::span<const std::uint8_t> file, const IriDirectory &d)
{
    // The block must at least hold the format record that comes before the samples.
    if (d.voiceOffset == 0 || d.voiceLength < WaveFormat::kSize)
        return std::nullopt;
    if (d.voiceOffset > file.size() || d.voiceLength > file.size() - d.voiceOffset)
        return std::nullopt;
    const auto block = file.subspan(d.voiceOffset, d.voiceLength);
    auto format = WaveFormat::decode(block.first(WaveFormat::kSize));
    if (!format)
        return std::nullopt;
    const auto samples = block.subspan(WaveFormat::kSize);
    return IriVoice{*format, {samples.begin(), samples.end()}};
}

} // namespace

// Short input is zero-padded; e.g. a prefix length of 16 supplies 12 bytes, covering only the
// versions, reserved1 and headerOffset, so every later field reads as 0.
IriDirectory IriDirectory::decode(std::span<const std::uint8_t> bytes)
{
    std::array<std::uint8_t, kSize> full{};
    if (!bytes.empty())
        std::memcpy(full.data(), bytes.data(), std::min(bytes.size(), kSize));
    ByteReader in(full);
    IriDirectory d;
    d.versionMajor = in.u16le();
    d.versionMinor = in.u16le();
    std::memcpy(d.reserved1.data(), in.bytes(4).data(), 4);
    d.headerOffset = in.u32le();
    d.sizeWord = in.u32le();
    d.visibleOffset = in.u32le();
    d.visibleLength = in.u32le();
    d.voiceOffset = in.u32le();
    d.voiceLength = in.u32le();
    d.objectsOffset = in.u32le();
    d.objectsLength = in.u32le();
    std::memcpy(d.reserved2.data(), in.bytes(24).data(), 24);
    return d;
}

void IriDirectory::encode(ByteWriter &out) const
{
    out.u16le(versionMajor);
    out.u16le(versionMinor);
    out.bytes(reserved1);
    for (const std::uint32_t v : {headerOffset, sizeWord, visibleOffset, visibleLength, voiceOffset,
                                  voiceLength, objectsOffset, objectsLength})
        out.u32le(v);
    out.bytes(reserved2);
}

// The writer always emits the variable header, so pre-1.3 versions get major 2 so that readers
// take that layout; e.g. 1.2 becomes 2.2 and 1.0 becomes 2.0.
IriDirectory directoryForWriting(IriDirectory d)
{
    if (!isVariableLayout(d))
        d.versionMajor = 2;
    return d;
}

// Every other field keeps its default value.
IriDirectory IriDirectory::fresh13()
{
    IriDirectory d;
    d.versionMajor = 1;
    d.versionMinor = 3;
    return d;
}

core::Result<IriImage> parseIri(std::span<const std::uint8_t> file)
{
    using R = Result<IriImage>;
    ByteReader in(file);
    const std::int32_t prefixLength = in.i32le();
    if (!in.ok())
        return R::failure("The file is too short to be an IRI image.");
    // Accepts 4 to 68, so at most 64 directory bytes are read, and a prefix of exactly 4 decodes
    // an all-zero directory, which the check below rejects.
    if (prefixLength >= 69 || prefixLength < 4)
        return R::failure("The IRI directory length is invalid.");
    const auto prefix = in.bytes(std::size_t(prefixLength) - 4);
    if (!in.ok())
        return R::failure("The IRI directory is incomplete.");

    IriImage image;
    image.directory = IriDirectory::decode(prefix);
    const IriDirectory &d = image.directory;
    // Version 0.0 or a zero header offset leaves nothing to read.
    if (d.headerOffset == 0 || (d.versionMajor == 0 && d.versionMinor == 0))
        return R::failure("The IRI directory names no header or version.");

    core::FrameHeader &h = image.header;
    const std::size_t adStart = readHeader(file, d, h);
    if (adStart == 0)
        return R::failure("The IRI header is incomplete or damaged.");

    const std::size_t count = std::size_t(h.width) * h.height;
    if (count == 0)
        return R::failure("The IRI header gives an empty frame.");
    // Comparing against the bytes after adStart avoids computing adStart + 2 * count.
    if (adStart > file.size() || 2 * count > file.size() - adStart)
        return R::failure("The IRI image data is incomplete.");
    ByteReader ad(file.subspan(adStart, 2 * count));
    image.pixels.resize(count);
    ad.i16leArray(image.pixels);

    // Old files stored 16-bit detector values; the frame works in 14 bits.
    const bool plus = startsWith(h.model(), "QB202 Plus");
    // For example, versions 0.x, 1.0 and 1.1 are shifted; 1.2 and later, and any QB202 Plus file,
    // are not.
    if (!plus && d.versionMajor <= 1 && d.versionMinor < 2) {
        for (auto &v : image.pixels)
            v = static_cast<std::int16_t>(v >> 2);
    }
    // QB202 Plus files below 1.2 are re-marked 1.2, which is outside the shifted range above; a
    // later save still turns this into 2.2.
    if (plus && (d.versionMajor < 1 || (d.versionMajor == 1 && d.versionMinor < 2))) {
        image.directory.versionMajor = 1;
        image.directory.versionMinor = 2;
    }

    // R2 cameras store 160 rows of which the middle 120 are the picture.
    if (startsWith(h.model(), "R2") && h.height == 160) {
        // Drops the first 18 rows, keeps the next 120 and discards the final 22.
        const std::size_t first = 18 * std::size_t(h.width);
        image.pixels.erase(image.pixels.begin(), image.pixels.begin() + std::ptrdiff_t(first));
        image.pixels.resize(120 * std::size_t(h.width));
        h.height = 120;
    }

    h.emissivity = core::usableEmissivity(h.emissivityStored);
    // R-series files whose minor version is above 4 get emissivity 98, whatever value is stored.
    if (core::isRSeriesModel(h.model()) && d.versionMajor != 0 && d.versionMinor > 4)
        h.emissivity = 98;

    image.visible = readVisible(file, d, h);
    image.voice = readVoice(file, d);
    image.isotherms = readIsotherms(file, d);
    // The object reader gets everything from its offset to the end of the file; version 1.0 files
    // never have their object block read.
    if (d.objectsOffset != 0 && !isVersion10(d) && d.objectsOffset < file.size())
        image.objects = readObjectBlock(file.subspan(d.objectsOffset));
    // The checksummed region ends at contentEnd, so trailing bytes past the last block do not
    // count as content.
    image.checksum = checksumState(file, contentEnd(file, d, adStart + 2 * count));
    return image;
}

bool looksLikeIri(std::span<const std::uint8_t> bytes)
{
    ByteReader in(bytes);
    const std::int32_t prefixLength = in.i32le();
    // At least 16 bytes are required so that the directory reaches headerOffset, which must point
    // past the prefix and into the data.
    if (!in.ok() || prefixLength < 4 + 12 || prefixLength >= 69)
        return false;
    const auto prefix = in.bytes(std::size_t(prefixLength) - 4);
    if (!in.ok())
        return false;
    const IriDirectory d = IriDirectory::decode(prefix);
    return (d.versionMajor != 0 || d.versionMinor != 0) && d.headerOffset >= std::uint32_t(prefixLength) &&
           d.headerOffset < bytes.size();
}

core::Result<std::vector<std::uint8_t>> encodeIri(const IriImage &image)
{
    using R = Result<std::vector<std::uint8_t>>;
    const core::FrameHeader &h = image.header;
    const std::size_t count = std::size_t(h.width) * h.height;
    if (count == 0 || image.pixels.size() != count)
        return R::failure("The image has no frame to save.");

    IriDirectory d = directoryForWriting(image.directory);
    // The header always follows the 68-byte prefix, whatever offset the image was read with.
    d.headerOffset = kPrefixLength;
    ByteWriter out;
    // This is only a capacity estimate with slack for the JPEG and the object and isotherm blocks,
    // not a limit.
    out.reserve(kPrefixLength + variableHeaderLength(h.usableCurveCount()) + 2 * count + 4 +
                (image.visible ? image.visible->raw.size() + 64 * 1024 : 0) +
                (image.voice ? image.voice->samples.size() + 16 : 0) + 4096);
    out.i32le(kPrefixLength);
    // This copy only reserves the directory's 64 bytes; its offsets are not known yet and are
    // patched in once all blocks are written.
    d.encode(out);
    // A failure here returns before any pixels are written, and the partly built buffer is
    // discarded.
    if (!WriteFrameHeader(out, h))
        return R::failure("The calibration curve is too long to be saved.");
    out.i16leArray(image.pixels);
    // The header length, plus the pixel bytes, plus 2.
    d.sizeWord = static_cast<std::uint32_t>(variableHeaderLength(h.usableCurveCount()) + 2 * count + 2);

    d.visibleOffset = d.visibleLength = 0;
    if (image.visible) {
        const IriVisible &v = *image.visible;
        std::vector<std::uint8_t> payload;
        // A compressed picture is saved as the kind byte followed by a re-encoded JPEG; if
        // encoding fails the payload stays empty, so no visible block is written and its offset
        // and length stay 0.
        if (v.compressed()) {
            if (auto jpeg = core::compactJpeg(v.picture); jpeg.ok()) {
                payload.push_back(v.kind);
                payload.insert(payload.end(), jpeg.value().begin(), jpeg.value().end());
            }
        } else {
            payload = v.raw;
        }
        if (!payload.empty()) {
            d.visibleOffset = static_cast<std::uint32_t>(out.size());
            // Compressed pictures take their size from the decoded picture rather than from the
            // stored width and height.
            out.u16le(v.compressed() ? static_cast<std::uint16_t>(v.picture.width()) : v.width);
            out.u16le(v.compressed() ? static_cast<std::uint16_t>(v.picture.height()) : v.height);
            out.u16le(v.thirdWord);
            out.bytes(payload);
            d.visibleLength = static_cast<std::uint32_t>(out.size() - d.visibleOffset);
        }
    }

    d.voiceOffset = d.voiceLength = 0;
    if (image.voice) {
        d.voiceOffset = static_cast<std::uint32_t>(out.size());
        std::vector<std::uint8_t> record;
        image.voice->format.encode(record);
        out.bytes(record);
        out.bytes(image.voice->samples);
        d.voiceLength = static_cast<std::uint32_t>(out.size() - d.voiceOffset);
    }

    d.objectsOffset = d.objectsLength = 0;
    if (!image.objects.empty()) {
        d.objectsOffset = static_cast<std::uint32_t>(out.size());
        out.bytes(writeObjectBlock(image.objects));
        d.objectsLength = static_cast<std::uint32_t>(out.size() - d.objectsOffset);
    }

    // Both words are cleared first so that values carried over from a file that was read never
    // point at a block this save does not write.
    setReservedWord(d, kIsothermDirOffsetField, 0);
    setReservedWord(d, kIsothermDirLengthField, 0);
    if (!image.isotherms.empty()) {
        const auto block = EncodeIsothermBlock(image.isotherms);
        setReservedWord(d, kIsothermDirOffsetField, static_cast<std::uint32_t>(out.size()));
        setReservedWord(d, kIsothermDirLengthField, static_cast<std::uint32_t>(block.size()));
        out.bytes(block);
    }

    auto bytes = out.take();
    ByteWriter directory;
    d.encode(directory);
    // Overwrites the placeholder directory just after the 4-byte prefix length.
    std::memcpy(bytes.data() + 4, directory.data().data(), IriDirectory::kSize);
    // The checksum covers every byte before it and is appended little-endian.
    const std::uint32_t sum = IriChecksum::of(bytes);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    return bytes;
}

core::Result<IriImage> readIriFile(const QString &path)
{
    auto bytes = core::readWholeFile(path);
    if (!bytes.ok())
        return core::Result<IriImage>::failure(bytes.error());
    return parseIri(bytes.value());
}

core::Status writeIriFile(const QString &path, const IriImage &image)
{
    auto bytes = encodeIri(image);
    if (!bytes.ok())
        return core::Status::failure(bytes.error());
    // The checksum is computed again from what reached the disk.
    const auto body = std::span<const std::uint8_t>(bytes.value()).first(bytes.value().size() - 4);
    // The body leaves out the four checksum bytes; the callback builds them again, little-endian,
    // from the bytes that were written.
    return core::writeFileAtomically(path, body, [](std::span<const std::uint8_t> written) {
        const std::uint32_t sum = IriChecksum::of(written);
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(sum), static_cast<std::uint8_t>(sum >> 8),
                                         static_cast<std::uint8_t>(sum >> 16),
                                         static_cast<std::uint8_t>(sum >> 24)};
    });
}

} // namespace tv::formats

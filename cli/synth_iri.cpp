// IRI samples of every version the reader takes: the variable header of
// versions 1.3 and 2.0, and the legacy 8674-byte header of 1.0 to 1.2.

#include "synth_formats.h"
#include "synth_media.h"

#include "thermavist/formats/bytewriter.h"
#include "thermavist/formats/frameheaderio.h"
#include "thermavist/formats/iri.h"
#include "thermavist/formats/irichecksum.h"

#include <cstring>

namespace tv::cli {
namespace {

using formats::ByteWriter;
using formats::IriDirectory;

// The bytes in front of the variable header. toLegacy copies them as they are; the directory
// inside them, from byte 4, is overwritten afterwards.
constexpr std::size_t kPrefix = 68;
// A legacy header holds exactly this many curve entries, and legacyHeader refuses any other count.
constexpr std::size_t kLegacyCurve = 4096;

// The legacy header as versions 1.0 to 1.2 hold it, its length word first.
// Version 1.0 counts the length word and two filler bytes after byte 30.
core::Result<std::vector<std::uint8_t>> legacyHeader(const core::FrameHeader &h, bool v10)
{
    using R = core::Result<std::vector<std::uint8_t>>;
    if (h.usableCurveCount() != kLegacyCurve)
        return R::failure("legacy IRI headers hold a curve of 4096 entries");
    ByteWriter w;
    // The length word of version 1.0 adds its own two bytes and the two filler bytes to the header
    // size; versions 1.1 and 1.2 store only the header size.
    w.u16le(
        static_cast<std::uint16_t>(v10 ? 2 + formats::kLegacyHeaderSize + 2 : formats::kLegacyHeaderSize));
    // Fifteen 16-bit words in a fixed order; width, height, range and palette index are narrowed
    // to 16 bits.
    for (const std::int16_t v :
         {h.deviceCode, h.headerKind, std::int16_t(h.width), std::int16_t(h.height), h.agcGain, h.agcLevel,
          std::int16_t(h.rangeIndex), h.emissivityStored, h.humidity, h.distance, h.ReferenceTemp,
          std::int16_t(h.paletteIndex), h.maxAD, h.minAD, h.GainConstant})
        w.i16le(v);
    if (v10)
        w.u16le(0);
    w.i32le(h.correction1);
    w.i32le(h.correction2);
    // The text fields are copied whole at their array sizes, padding included, so every field
    // keeps a fixed length.
    w.bytes({reinterpret_cast<const std::uint8_t *>(h.captureTime.data()), h.captureTime.size()});
    w.bytes({reinterpret_cast<const std::uint8_t *>(h.deviceText.data()), h.deviceText.size()});
    w.bytes({reinterpret_cast<const std::uint8_t *>(h.modelName.data()), h.modelName.size()});
    w.bytes({reinterpret_cast<const std::uint8_t *>(h.identifierRaw.data()), h.identifierRaw.size()});
    w.bytes({reinterpret_cast<const std::uint8_t *>(h.remark.data()), h.remark.size()});
    w.i16le(h.ambient);
    w.zeros(254);
    // Only the first 4096 entries are written; the check at the top guarantees the curve uses
    // exactly that many.
    for (std::size_t i = 0; i < kLegacyCurve; ++i)
        w.i16le(h.CalibrationCurve[i]);
    w.i16le(h.scaleLimitUpper);
    w.i16le(h.scaleLimitLower);
    w.zeros(2);
    return w.take();
}

// An offset of zero marks a block the file lacks and must stay zero; any other offset moves by the
// difference in header length.
std::uint32_t moved(std::uint32_t offset, std::ptrdiff_t by)
{
    return offset == 0 ? 0 : static_cast<std::uint32_t>(std::ptrdiff_t(offset) + by);
}

// A legacy file from the current layout: the variable header is swapped for
// the legacy one, the directory's offsets follow, the checksum is made again.
core::Result<std::vector<std::uint8_t>> toLegacy(const std::vector<std::uint8_t> &current,
                                                 const core::FrameHeader &h, int major, int minor)
{
    using R = core::Result<std::vector<std::uint8_t>>;
    auto header = legacyHeader(h, major == 1 && minor == 0);
    if (!header.ok())
        return header;
    const std::size_t variableLength = formats::variableHeaderLength(h.usableCurveCount());
    const std::size_t count = std::size_t(h.width) * h.height;
    // The current file must hold the prefix, the variable header and the 4-byte checksum at its
    // end.
    if (current.size() < kPrefix + variableLength + 4)
        return R::failure("the IRI file is shorter than its header");
    std::vector<std::uint8_t> out(current.begin(), current.begin() + kPrefix);
    out.insert(out.end(), header.value().begin(), header.value().end());
    // Everything behind the variable header, up to but not including the old checksum, which is
    // computed again below.
    out.insert(out.end(), current.begin() + std::ptrdiff_t(kPrefix + variableLength), current.end() - 4);

    const std::ptrdiff_t by = std::ptrdiff_t(header.value().size()) - std::ptrdiff_t(variableLength);
    IriDirectory d = IriDirectory::decode(std::span(current).subspan(4, IriDirectory::kSize));
    d.versionMajor = static_cast<std::uint16_t>(major);
    d.versionMinor = static_cast<std::uint16_t>(minor);
    // The size word counts the legacy header, two bytes per pixel and two more bytes.
    d.sizeWord = static_cast<std::uint32_t>(header.value().size() + 2 * count + 2);
    d.visibleOffset = moved(d.visibleOffset, by);
    d.voiceOffset = moved(d.voiceOffset, by);
    d.objectsOffset = moved(d.objectsOffset, by);
    ByteWriter directory;
    d.encode(directory);
    // The new directory overwrites the copied one before the checksum is taken, so the sum covers
    // the changed versions and offsets.
    std::memcpy(out.data() + 4, directory.data().data(), IriDirectory::kSize);
    const std::uint32_t sum = formats::IriChecksum::of(out);
    // The checksum is appended low byte first.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    return out;
}

} // namespace

core::Result<std::vector<std::uint8_t>> synthIri(const Scene &scene, int major, int minor)
{
    formats::IriImage image;
    image.directory = IriDirectory::fresh13();
    image.header = scene.header;
    image.pixels = scene.pixels;
    image.objects = scene.objects;
    // The current version is 1.3; only the other versions also carry a visible picture.
    const bool current = major == 1 && minor == 3;
    if (carriesNotes(scene)) {
        image.voice = chimeIriVoice();
        // The program's own version keeps the sample it has always written.
        if (!current) {
            formats::IriVisible visible;
            visible.width = scene.header.width;
            visible.height = scene.header.height;
            for (const std::uint16_t p : visibleRaw(scene)) {
                visible.raw.push_back(static_cast<std::uint8_t>(p & 0xFF));
                visible.raw.push_back(static_cast<std::uint8_t>(p >> 8));
            }
            image.visible = std::move(visible);
        }
    }
    // Versions 1.3 and 2.x are written directly in the current layout. Versions 1.0 to 1.2 fall
    // through, for example 1.1, because both major < 2 and minor < 3.
    if (major >= 2 || minor >= 3) {
        image.directory.versionMajor = static_cast<std::uint16_t>(major);
        image.directory.versionMinor = static_cast<std::uint16_t>(minor);
        return formats::encodeIri(image);
    }
    // Files before 1.2 hold 16-bit detector values, which the reader shifts back.
    if (major <= 1 && minor < 2) {
        // Multiplying by 4 adds the two low bits that the reader shifts away again; only versions
        // 1.0 and 1.1 get this.
        for (auto &v : image.pixels)
            v = static_cast<std::int16_t>(v * 4);
    }
    // Version 1.0 files carry no objects the reader would take.
    if (major == 1 && minor == 0)
        image.objects.clear();
    // The image is first encoded in the current layout, with the fresh 1.3 directory; toLegacy
    // then swaps in the legacy header.
    auto bytes = formats::encodeIri(image);
    if (!bytes.ok())
        return bytes;
    return toLegacy(bytes.value(), image.header, major, minor);
}

} // namespace tv::cli

/*
 * Stores an ImageChartCollection as a binary chart database and reads one back.
 * serializeChartDatabase lays out a header followed by the image, mark and object records back to
 * back, then writes a checksum over the records. parseChartDatabase checks the version, the three
 * blocks' bounds, their overlap and the checksum before decoding anything. It then rejects
 * duplicate image identities and objects of unlisted images. The save and load functions wrap
 * these with whole-file reads and writes, and openChartDatabase merges a loaded file into an
 * existing collection.
 */
#include "thermavist/report/chartdatabase.h"

#include "thermavist/core/atomicfile.h"
#include "thermavist/formats/irichecksum.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>
#include <string>

namespace tv::report {

namespace {

// Multi-byte header fields are little-endian, low byte first.
void put16(std::vector<std::uint8_t> &out, std::size_t at, std::uint16_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t> &out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint16_t get16(std::span<const std::uint8_t> in, std::size_t at)
{
    // The bytes are promoted to int before the shift, so the high byte is not lost.
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}

std::uint32_t get32(std::span<const std::uint8_t> in, std::size_t at)
{
    return std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8 | std::uint32_t(in[at + 2]) << 16 |
           std::uint32_t(in[at + 3]) << 24;
}

// One of the three record blocks as the header describes it. end() is computed in 64 bits, so a
// 32-bit count times a record size cannot wrap: 2^32 × 556 is far below 2^64.
struct Block {
    const char *what;
    std::uint64_t offset;
    std::uint64_t count;
    std::uint64_t recordSize;
    std::uint64_t end() const { return offset + count * recordSize; }
};

// Returns an empty string when the block fits, else a message. An empty block may sit anywhere up
// to the end of the file, even inside the header; a non-empty one must start after the header and
// end within the file.
std::string checkBlock(const Block &block, std::uint64_t fileSize)
{
    if (block.offset > fileSize)
        return std::string("the ") + block.what + " start at " + std::to_string(block.offset) +
               ", outside the file's " + std::to_string(fileSize) + " bytes";
    if (block.count > 0 && block.offset < kDatabaseHeaderSize)
        return std::string("the ") + block.what + " start at " + std::to_string(block.offset) +
               ", inside the header";
    if (block.end() > fileSize)
        return "the file is too short for its " + std::to_string(block.count) + " " + block.what + " (" +
               std::to_string(block.end()) + " bytes needed, " + std::to_string(fileSize) + " present)";
    return {};
}

} // namespace

QString chartDatabasePath(const QString &name)
{
    // The suffix test ignores case, so "chart.ird" stays as it is while "chart" becomes
    // "chart.IRD".
    return name.toUpper().endsWith(QLatin1String(".IRD")) ? name : name + QStringLiteral(".IRD");
}

core::Result<std::vector<std::uint8_t>> serializeChartDatabase(const ImageChartCollection &collection)
{
    using R = core::Result<std::vector<std::uint8_t>>;
    const auto &images = collection.images();
    const auto &marks = collection.marks();
    const auto &objects = collection.objects();
    // The image and mark counts are 16-bit header fields, hence the limit of 65535.
    if (images.size() > std::numeric_limits<std::uint16_t>::max())
        return R::failure("a chart database holds at most 65535 images");
    if (marks.size() > std::numeric_limits<std::uint16_t>::max())
        return R::failure("a chart database holds at most 65535 mark records");
    const std::size_t imageOffset = kDatabaseHeaderSize;
    const std::size_t markOffset = imageOffset + images.size() * kImageRecordSize;
    const std::size_t objectOffset = markOffset + marks.size() * kMarkRecordSize;
    const std::size_t end = objectOffset + objects.size() * kObjectRecordSize;
    // The offsets and the object count are 32-bit fields, so the whole file must stay within their
    // range.
    if (end > std::numeric_limits<std::uint32_t>::max())
        return R::failure("the chart is too large for a chart database");

    // Zero-filled, so the text's terminator and every unused header byte are zero without further
    // writes.
    std::vector<std::uint8_t> out(end, 0);
    put16(out, 0, kDatabaseVersion);
    // At most 257 bytes from offset 2, so the text ends at byte 258, and byte 259 stays zero
    // before the checksum at 260.
    const std::string text = fittedUtf8(collection.text(), 257);
    std::memcpy(out.data() + 2, text.data(), text.size());
    // Header fields: the image count is at 264, the mark count at 266 and the object count at 268,
    // followed by the offsets of the three blocks at 272, 276 and 280.
    put16(out, 264, static_cast<std::uint16_t>(images.size()));
    put16(out, 266, static_cast<std::uint16_t>(marks.size()));
    put32(out, 268, static_cast<std::uint32_t>(objects.size()));
    put32(out, 272, static_cast<std::uint32_t>(imageOffset));
    put32(out, 276, static_cast<std::uint32_t>(markOffset));
    put32(out, 280, static_cast<std::uint32_t>(objectOffset));
    // Records follow in the order images, marks, objects, with no gaps, matching the offsets just
    // written.
    std::size_t at = imageOffset;
    for (const ChartImage &image : images) {
        const ImageRecordBytes record = encodeImageRecord(image);
        std::copy(record.begin(), record.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        at += kImageRecordSize;
    }
    for (const ChartMark &mark : marks) {
        std::copy(mark.begin(), mark.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        at += kMarkRecordSize;
    }
    for (const ChartObject &object : objects) {
        const ObjectRecordBytes record = encodeObjectRecord(object);
        std::copy(record.begin(), record.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        at += kObjectRecordSize;
    }
    // Written last, after every record, since it covers the bytes from the first image record to
    // the end of the file; the header itself is not covered.
    put32(out, 260, formats::IriChecksum::of(std::span(out).subspan(imageOffset)));
    return out;
}

core::Result<ImageChartCollection> parseChartDatabase(std::span<const std::uint8_t> bytes)
{
    using R = core::Result<ImageChartCollection>;
    if (bytes.size() < kDatabaseHeaderSize)
        return R::failure("the file is too short for a chart database (" + std::to_string(bytes.size()) +
                          " bytes, the header alone has " + std::to_string(kDatabaseHeaderSize) + ")");
    // A file of any other version is refused before any of its offsets are used.
    if (const std::uint16_t version = get16(bytes, 0); version != kDatabaseVersion)
        return R::failure("not a chart database of version 1 (version " + std::to_string(version) + ")");

    const Block blocks[] = {
        {"image records", get32(bytes, 272), get16(bytes, 264), kImageRecordSize},
        {"mark records", get32(bytes, 276), get16(bytes, 266), kMarkRecordSize},
        {"object records", get32(bytes, 280), get32(bytes, 268), kObjectRecordSize},
    };
    // Each block is checked against the file size before any record is sliced, so the subspans
    // below stay in bounds.
    for (const Block &block : blocks)
        if (const std::string problem = checkBlock(block, bytes.size()); !problem.empty())
            return R::failure(problem);
    // Each pair of non-empty blocks is tested for overlap as half-open ranges. For example, two
    // image records from offset 1000 end at 2112, so marks starting at 2100 overlap them, while
    // marks starting at 2112 do not.
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j) {
            const Block &a = blocks[i], &b = blocks[j];
            if (a.count > 0 && b.count > 0 && a.offset < b.end() && b.offset < a.end())
                return R::failure(std::string("the ") + a.what + " overlap the " + b.what);
        }

    const std::uint32_t stored = get32(bytes, 260);
    // As on writing, the checksum runs from the image block's offset to the end of the file, so
    // bytes after the last block count too.
    const std::uint32_t computed = formats::IriChecksum::of(bytes.subspan(blocks[0].offset));
    if (stored != computed)
        return R::failure("the checksum does not match (stored " + std::to_string(stored) + ", computed " +
                          std::to_string(computed) + ")");

    std::vector<ChartImage> images;
    // Identities are collected while the images are read, so each object below can be matched to a
    // listed image.
    std::set<std::uint32_t> ids;
    for (std::uint64_t i = 0; i < blocks[0].count; ++i) {
        const auto record = bytes.subspan(blocks[0].offset + i * kImageRecordSize).first<kImageRecordSize>();
        ChartImage image = decodeImageRecord(record);
        // fromRecords relies on unique identities, as its declaration states, so a repeated one
        // fails the whole file.
        if (!ids.insert(image.id).second)
            return R::failure("two image records have the identity " + std::to_string(image.id));
        images.push_back(std::move(image));
    }
    std::vector<ChartMark> marks;
    for (std::uint64_t i = 0; i < blocks[1].count; ++i) {
        ChartMark mark{};
        const auto record = bytes.subspan(blocks[1].offset + i * kMarkRecordSize, kMarkRecordSize);
        std::copy(record.begin(), record.end(), mark.begin());
        marks.push_back(mark);
    }
    std::vector<ChartObject> objects;
    for (std::uint64_t i = 0; i < blocks[2].count; ++i) {
        const auto record =
            bytes.subspan(blocks[2].offset + i * kObjectRecordSize).first<kObjectRecordSize>();
        ChartObject object = decodeObjectRecord(record);
        // An object whose image is not in the file is refused rather than dropped.
        if (!ids.contains(object.imageId))
            return R::failure("object record " + std::to_string(i + 1) + " belongs to image " +
                              std::to_string(object.imageId) + ", which the file does not list");
        objects.push_back(std::move(object));
    }
    // The 258 bytes from offset 2 reach up to the checksum at 260. The text ends at its first
    // zero, or after all 258 bytes when there is none.
    const auto text = bytes.subspan(2, 258);
    const auto textEnd = std::find(text.begin(), text.end(), std::uint8_t(0));
    return ImageChartCollection::fromRecords(std::move(images), std::move(objects), std::move(marks),
                                             std::string(text.begin(), textEnd));
}

core::Status saveChartDatabase(const QString &path, const ImageChartCollection &collection)
{
    // The bytes are built in full first, so a serialization failure writes nothing to the path.
    const auto bytes = serializeChartDatabase(collection);
    if (!bytes.ok())
        return core::Status::failure("Cannot save the chart database " + path.toStdString() + ": " +
                                     bytes.error() + ".");
    return core::writeFileAtomically(path, std::span<const std::uint8_t>(bytes.value()));
}

core::Result<ImageChartCollection> loadChartDatabase(const QString &path)
{
    using R = core::Result<ImageChartCollection>;
    const auto bytes = core::readWholeFile(path);
    if (!bytes.ok())
        return R::failure(bytes.error());
    auto parsed = parseChartDatabase(bytes.value());
    // Read errors pass on as they are; parse errors get the path prefixed.
    if (!parsed.ok())
        return R::failure("Cannot open the chart database " + path.toStdString() + ": " + parsed.error() +
                          ".");
    return parsed;
}

core::Status openChartDatabase(const QString &path, ImageChartCollection &collection, ClearAnswer answer)
{
    auto loaded = loadChartDatabase(path);
    if (!loaded.ok())
        return core::Status::failure(loaded.error());
    // merge runs only after a successful load, so a file that fails to open leaves the collection
    // as it was.
    collection.merge(std::move(loaded).value(), answer);
    return {};
}

} // namespace tv::report

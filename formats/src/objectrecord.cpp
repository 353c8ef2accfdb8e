/*
 * Decodes and encodes measurement-object records. Each record is a little-endian head of type,
 * body length and version, followed by a body whose layout depends on the type and always begins
 * with the same common fields. decode dispatches on type into the ObjectRecord variant. A Complex
 * record holds nested records and recurses through decode, with a depth limit. Encoding visits the
 * variant and writes the body into a separate writer first, so its length is known before the head
 * is written. The block functions wrap a list of records behind a 16-bit count.
 */
#include "thermavist/formats/objectrecord.h"

#include "thermavist/formats/bytereader.h"
#include "thermavist/formats/bytewriter.h"

#include <algorithm>
#include <cstring>

namespace tv::formats {
namespace {

constexpr std::size_t kCommonSize = 28;
// Each fixed size is the common part plus that body's own fields; for example, a box is 28 + 2 for
// the label mode + 4 × 4 for the corners = 46.
constexpr std::size_t kBoxBodySize = 46;
constexpr std::size_t kSpotBodySize = 38;
constexpr std::size_t kLineFixedSize = 30;
constexpr std::size_t kPolygonFixedSize = 32;
constexpr std::size_t kComplexFixedSize = 30;
// Combinations nest; a hostile file must not recurse without end.
constexpr int kMaxComplexDepth = 8;

// Name bytes are copied only when the reader returned them. On a short body the default name
// stays, and the failure shows up in the final r.ok() check in decode.
RecordCommon readCommon(ByteReader &r)
{
    RecordCommon c;
    const auto name = r.bytes(c.nameField.size());
    if (!name.empty())
        std::memcpy(c.nameField.data(), name.data(), c.nameField.size());
    c.emissivity = r.i16le();
    c.auxWord = r.i16le();
    c.colour = r.u32le();
    return c;
}

void writeCommon(ByteWriter &w, const RecordCommon &c)
{
    w.bytes({reinterpret_cast<const std::uint8_t *>(c.nameField.data()), c.nameField.size()});
    w.i16le(c.emissivity);
    w.i16le(c.auxWord);
    w.u32le(c.colour);
}

RecordPoint readPoint(ByteReader &r)
{
    RecordPoint p;
    p.x = r.i32le();
    p.y = r.i32le();
    return p;
}

void writePoint(ByteWriter &w, RecordPoint p)
{
    w.i32le(p.x);
    w.i32le(p.y);
}

std::optional<ObjectRecord> decode(std::uint16_t type, std::uint16_t version,
                                   std::span<const std::uint8_t> body, int depth);

// Depth starts at 0 at the top level, so nesting levels 0 through 7 decode and level 8 is refused.
// Each part carries an operation word before its own type, length and version. Any part that fails
// makes the whole combination fail.
std::optional<ComplexRecord> decodeComplex(std::span<const std::uint8_t> body, int depth)
{
    if (body.size() < kComplexFixedSize + 2 || depth >= kMaxComplexDepth)
        return std::nullopt;
    ByteReader r(body);
    ComplexRecord c;
    c.common = readCommon(r);
    c.labelMode = r.i16le();
    const std::uint16_t count = r.u16le();
    // The count comes from the file; the ok() check after each part head stops the loop at the
    // first truncated part.
    for (std::uint16_t i = 0; i < count; ++i) {
        ComplexPart part;
        part.operation = r.u16le();
        const std::uint16_t partType = r.u16le();
        const std::uint16_t partLength = r.u16le();
        const std::uint16_t partVersion = r.u16le();
        const auto partBody = r.bytes(partLength);
        if (!r.ok())
            return std::nullopt;
        auto record = decode(partType, partVersion, partBody, depth + 1);
        if (!record)
            return std::nullopt;
        part.record = std::move(*record);
        c.parts.push_back(std::move(part));
    }
    return c;
}

std::optional<ObjectRecord> decode(std::uint16_t type, std::uint16_t version,
                                   std::span<const std::uint8_t> body, int depth)
{
    // Each case checks a minimum body size before reading; extra bytes at the end are ignored. The
    // version is kept but does not change the layout.
    ObjectRecord out;
    out.version = version;
    ByteReader r(body);
    switch (type) {
    case std::uint16_t(ObjectType::Spot): {
        if (body.size() < kSpotBodySize)
            return std::nullopt;
        SpotRecord s;
        s.common = readCommon(r);
        s.showTemp = r.u8();
        s.pad = r.u8();
        s.position = readPoint(r);
        out.body = s;
        break;
    }
    case std::uint16_t(ObjectType::Rectangle):
    case std::uint16_t(ObjectType::Circle): {
        if (body.size() < kBoxBodySize)
            return std::nullopt;
        BoxRecord b;
        b.common = readCommon(r);
        b.labelMode = r.i16le();
        b.left = r.i32le();
        b.top = r.i32le();
        b.right = r.i32le();
        b.bottom = r.i32le();
        out.body = b;
        break;
    }
    case std::uint16_t(ObjectType::Line): {
        // Lines store no vertex count; it comes from the body length. A 54-byte body gives (54 -
        // 30) / 8 = 3 vertices, and leftover bytes that do not make a whole vertex are ignored.
        const std::size_t n = body.size() >= kLineFixedSize ? (body.size() - kLineFixedSize) / 8 : 0;
        if (n < 2)
            return std::nullopt;
        LineRecord l;
        l.common = readCommon(r);
        l.labelMode = r.i16le();
        for (std::size_t i = 0; i < n; ++i)
            l.vertices.push_back(readPoint(r));
        out.body = std::move(l);
        break;
    }
    case std::uint16_t(ObjectType::Polygon): {
        if (body.size() < kPolygonFixedSize)
            return std::nullopt;
        PolygonRecord p;
        p.common = readCommon(r);
        p.labelMode = r.i16le();
        const std::size_t n = r.u16le();
        // A polygon needs at least 3 vertices, and the body must be long enough for the count it
        // declares.
        if (n < 3 || body.size() < kPolygonFixedSize + 8 * n)
            return std::nullopt;
        for (std::size_t i = 0; i < n; ++i)
            p.vertices.push_back(readPoint(r));
        out.body = std::move(p);
        break;
    }
    // DeltaTwo shares the box size: 28 common + 2 label word + 8 + 8 for the two points = 46.
    case std::uint16_t(ObjectType::DeltaTwo): {
        if (body.size() < kBoxBodySize)
            return std::nullopt;
        DeltaTwoRecord d;
        d.common = readCommon(r);
        d.labelWord = r.u16le();
        d.a = readPoint(r);
        d.b = readPoint(r);
        out.body = d;
        break;
    }
    case std::uint16_t(ObjectType::Complex): {
        auto c = decodeComplex(body, depth);
        if (!c)
            return std::nullopt;
        out.body = std::move(*c);
        break;
    }
    default: return std::nullopt;
    }
    out.type = static_cast<ObjectType>(type);
    // The final ok() check catches any read that ran past the body, including reads inside
    // readCommon.
    return r.ok() ? std::optional(std::move(out)) : std::nullopt;
}

// Declared ahead because encodeRecord and encodeBody call each other for Complex parts.
bool encodeBody(ByteWriter &w, const ObjectRecord &record);

// A body longer than its 16-bit length field can hold is refused rather than
// written with a wrong length that would corrupt every record after it.
bool encodeRecord(ByteWriter &w, const ObjectRecord &record)
{
    ByteWriter body;
    // The body goes into its own writer first, because its size must be written before it.
    if (!encodeBody(body, record) || body.size() > 0xFFFF)
        return false;
    w.u16le(static_cast<std::uint16_t>(record.type));
    w.u16le(static_cast<std::uint16_t>(body.size()));
    w.u16le(record.version);
    w.bytes(body.data());
    return true;
}

// The last else branch handles ComplexRecord. Lines write no vertex count, matching decode, which
// takes it from the length. When ok becomes false, encodeRecord refuses the whole record.
bool encodeBody(ByteWriter &w, const ObjectRecord &record)
{
    bool ok = true;
    std::visit(
        [&w, &ok](const auto &body) {
            using T = std::decay_t<decltype(body)>;
            writeCommon(w, body.common);
            if constexpr (std::is_same_v<T, SpotRecord>) {
                w.u8(body.showTemp);
                w.u8(body.pad);
                writePoint(w, body.position);
            } else if constexpr (std::is_same_v<T, BoxRecord>) {
                w.i16le(body.labelMode);
                for (const auto v : {body.left, body.top, body.right, body.bottom})
                    w.i32le(v);
            } else if constexpr (std::is_same_v<T, LineRecord>) {
                w.i16le(body.labelMode);
                for (const auto &p : body.vertices)
                    writePoint(w, p);
            } else if constexpr (std::is_same_v<T, PolygonRecord>) {
                w.i16le(body.labelMode);
                ok = body.vertices.size() <= 0xFFFF;
                w.u16le(static_cast<std::uint16_t>(body.vertices.size()));
                for (const auto &p : body.vertices)
                    writePoint(w, p);
            } else if constexpr (std::is_same_v<T, DeltaTwoRecord>) {
                w.u16le(body.labelWord);
                writePoint(w, body.a);
                writePoint(w, body.b);
            } else {
                w.i16le(body.labelMode);
                w.u16le(static_cast<std::uint16_t>(body.parts.size()));
                for (const auto &part : body.parts) {
                    w.u16le(part.operation);
                    // Each part is written as its operation word followed by a full record head
                    // and body, the same layout decodeComplex reads.
                    ok = ok && encodeRecord(w, part.record);
                }
            }
        },
        record.body);
    return ok;
}

} // namespace

// Returns the text before the first NUL, or the whole field if there is none.
std::string RecordCommon::name() const
{
    const auto end = std::find(nameField.begin(), nameField.end(), '\0');
    return std::string(nameField.begin(), end);
}

void RecordCommon::setName(std::string_view name)
{
    nameField.fill('\0');
    // At most size - 1 characters are copied, so a NUL always remains after the fill; longer names
    // are cut short.
    std::copy_n(name.begin(), std::min(name.size(), nameField.size() - 1), nameField.begin());
}

bool operator==(const ComplexRecord &a, const ComplexRecord &b)
{
    // The parts comparison compares nested records, so equality checks the whole combination tree.
    return a.common == b.common && a.labelMode == b.labelMode && a.parts == b.parts;
}

std::optional<ObjectRecord> decodeObjectRecord(std::uint16_t type, std::uint16_t version,
                                               std::span<const std::uint8_t> body)
{
    return decode(type, version, body, 0);
}

std::vector<std::uint8_t> encodeObjectRecord(const ObjectRecord &record)
{
    ByteWriter w;
    if (!encodeRecord(w, record))
        return {};
    return w.take();
}

// The walk stops at the first head with a type outside 1..7 or at a truncated body. A record whose
// body does not decode is skipped while the walk goes on, since its length is known. A block too
// short for the count gives no records.
std::vector<ObjectRecord> readObjectBlock(std::span<const std::uint8_t> block)
{
    std::vector<ObjectRecord> records;
    ByteReader r(block);
    const std::uint16_t count = r.u16le();
    for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
        const std::uint16_t type = r.u16le();
        const std::uint16_t length = r.u16le();
        const std::uint16_t version = r.u16le();
        if (!r.ok() || type < 1 || type > 7)
            break;
        const auto body = r.bytes(length);
        if (!r.ok())
            break;
        if (auto record = decodeObjectRecord(type, version, body))
            records.push_back(std::move(*record));
    }
    return records;
}

std::vector<std::uint8_t> writeObjectBlock(std::span<const ObjectRecord> records)
{
    ByteWriter w;
    // A zero placeholder count is written first and patched once the records that actually encoded
    // have been counted. Records that fail to encode are left out, and at most 65535 are written.
    w.u16le(0);
    std::uint16_t count = 0;
    for (const auto &record : records) {
        if (count < 0xFFFF && encodeRecord(w, record))
            ++count;
    }
    auto out = w.take();
    out[0] = static_cast<std::uint8_t>(count);
    out[1] = static_cast<std::uint8_t>(count >> 8);
    return out;
}

} // namespace tv::formats

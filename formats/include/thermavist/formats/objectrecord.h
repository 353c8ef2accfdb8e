#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tv::formats {

// Type codes of analysis objects as stored in files.
enum class ObjectType : std::uint16_t {
    Spot = 1,
    Rectangle = 2,
    Circle = 3,
    Line = 4,
    Polygon = 5,
    DeltaTwo = 6,
    Complex = 7,
};

struct RecordPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const RecordPoint &, const RecordPoint &) = default;
};

// The fields every record starts with. The name is kept as its 20 stored bytes
// so that a record reads and writes back byte for byte.
struct RecordCommon {
    std::array<char, 20> nameField{};
    std::int16_t emissivity = 0;
    std::int16_t auxWord = 0;
    std::uint32_t colour = 0;

    std::string name() const;
    void setName(std::string_view name);
    friend bool operator==(const RecordCommon &, const RecordCommon &) = default;
};

struct SpotRecord {
    RecordCommon common;
    std::uint8_t showTemp = 0;
    std::uint8_t pad = 0;
    RecordPoint position;
    friend bool operator==(const SpotRecord &, const SpotRecord &) = default;
};

// Rectangles and circles share one body: the box in image pixels.
struct BoxRecord {
    RecordCommon common;
    std::int16_t labelMode = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const BoxRecord &, const BoxRecord &) = default;
};

struct LineRecord {
    RecordCommon common;
    std::int16_t labelMode = 0;
    std::vector<RecordPoint> vertices; // at least two
    friend bool operator==(const LineRecord &, const LineRecord &) = default;
};

struct PolygonRecord {
    RecordCommon common;
    std::int16_t labelMode = 0;
    std::vector<RecordPoint> vertices;
    friend bool operator==(const PolygonRecord &, const PolygonRecord &) = default;
};

struct DeltaTwoRecord {
    RecordCommon common;
    std::uint16_t labelWord = 0;
    RecordPoint a;
    RecordPoint b;
    friend bool operator==(const DeltaTwoRecord &, const DeltaTwoRecord &) = default;
};

struct ComplexPart;

struct ComplexRecord {
    RecordCommon common;
    std::int16_t labelMode = 0;
    std::vector<ComplexPart> parts;
    friend bool operator==(const ComplexRecord &, const ComplexRecord &);
};

// One persistent analysis-object record: the head's type code and third word,
// and the body.
struct ObjectRecord {
    ObjectType type = ObjectType::Spot;
    std::uint16_t version = 1;
    std::variant<SpotRecord, BoxRecord, LineRecord, PolygonRecord, DeltaTwoRecord, ComplexRecord> body;
    friend bool operator==(const ObjectRecord &, const ObjectRecord &) = default;
};

struct ComplexPart {
    std::uint16_t operation = 0;
    ObjectRecord record;
    friend bool operator==(const ComplexPart &, const ComplexPart &) = default;
};

// The size in bytes of a record's 6-byte head.
inline constexpr std::size_t kRecordHeadSize = 6;

// Decodes one record body of the given type. Fails (nullopt) when the body is
// shorter than its type needs or its counts disagree with its length.
std::optional<ObjectRecord> decodeObjectRecord(std::uint16_t type, std::uint16_t version,
                                               std::span<const std::uint8_t> body);

// Encodes a whole record, head and body; empty when the body would not fit its
// 16-bit length.
std::vector<std::uint8_t> encodeObjectRecord(const ObjectRecord &record);

// Reads an object block: u16 count, then records. A short head, a type outside
// 1...7 or a body running past the block stops reading; a body too short for
// its type drops that record only. Records read so far are kept.
std::vector<ObjectRecord> readObjectBlock(std::span<const std::uint8_t> block);

// Encodes an object block: the count and every record that can be encoded.
std::vector<std::uint8_t> writeObjectBlock(std::span<const ObjectRecord> records);

} // namespace tv::formats

/*
 * Tests the binary encoding of measuring-object records. Each helper builds one record of a given
 * type with shared common fields. The tests encode those records and check the six-byte head:
 * type, body size, then the second constructor field. They round-trip all types through a block
 * whose leading 16-bit word is the record count, and feed damaged bytes to the readers. A bad body
 * drops only its own record, a bad type or truncation stops the block with earlier records kept,
 * and the encoder yields nothing for a body too big for its 16-bit length.
 */
#include "thermavist/formats/objectrecord.h"

#include <gtest/gtest.h>

using namespace tv::formats;

namespace {

// Gives each common field a nonzero value, so a round trip that lost one of them would show up in
// the equality checks; only the name differs between helpers.
RecordCommon common(std::string_view name)
{
    RecordCommon c;
    c.setName(name);
    c.emissivity = 95;
    c.auxWord = 3;
    c.colour = 0xFF00FF00u;
    return c;
}

ObjectRecord spot()
{
    // Encodes to a 38-byte body, as the size table in the first test expects.
    SpotRecord s{common("S1"), 1, 0, {12, 34}};
    return {ObjectType::Spot, 1, s};
}

ObjectRecord rectangle(std::string_view name = "R1")
{
    // Rectangle and circle share the box layout, so both encode to a 46-byte body.
    BoxRecord b{common(name), 2, 10, 20, 110, 90};
    return {ObjectType::Rectangle, 1, b};
}

ObjectRecord circle()
{
    BoxRecord b{common("C1"), 1, 5, 6, 50, 60};
    return {ObjectType::Circle, 1, b};
}

ObjectRecord line()
{
    // Three vertices; a line body is 30 fixed bytes plus 8 per vertex, 54 here.
    LineRecord l{common("L1"), 3, {{0, 0}, {3, 0}, {3, 7}}};
    return {ObjectType::Line, 1, l};
}

ObjectRecord polygon()
{
    // Four vertices; a polygon body is 32 fixed bytes plus 8 per vertex, and the vertex count sits
    // at body offset 30.
    PolygonRecord p{common("P1"), 1, {{1, 1}, {40, 2}, {20, 30}, {2, 25}}};
    return {ObjectType::Polygon, 1, p};
}

ObjectRecord deltaTwo()
{
    DeltaTwoRecord d{common("D1"), 7, {4, 5}, {60, 70}};
    return {ObjectType::DeltaTwo, 1, d};
}

ObjectRecord complex()
{
    // Each part pairs an operation word with a full record that carries its own head, so parts
    // encode as 2 + 6 + body bytes.
    ComplexRecord c{common("X1"), 1, {}};
    c.parts.push_back({0, rectangle("A1")});
    c.parts.push_back({2, circle()});
    return {ObjectType::Complex, 1, c};
}

// Record heads store their words little-endian, low byte first.
std::uint16_t u16At(const std::vector<std::uint8_t> &bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

} // namespace

TEST(ObjectRecord, BodySizesMatchTheStoredLayout)
{
    // Pairs each helper's record with the body size its encoding must declare and produce.
    const struct {
        ObjectRecord record;
        std::uint16_t bodySize;
    } cases[] = {
        {spot(), 38},
        {rectangle(), 46},
        {circle(), 46},
        {line(), 30 + 8 * 3},
        {polygon(), 32 + 8 * 4},
        {deltaTwo(), 46},
        // 30 fixed + count(2) + 2 parts of (operation 2 + head 6 + body 46)
        {complex(), 30 + 2 + 2 * (2 + 6 + 46)},
    };
    for (const auto &c : cases) {
        const auto bytes = encodeObjectRecord(c.record);
        // The whole encoding must be exactly head plus body, so the size word cannot differ from
        // the bytes written.
        ASSERT_EQ(bytes.size(), kRecordHeadSize + c.bodySize);
        EXPECT_EQ(u16At(bytes, 0), static_cast<std::uint16_t>(c.record.type));
        EXPECT_EQ(u16At(bytes, 2), c.bodySize);
        // The third head word carries the record's second constructor field, which each helper
        // sets to 1.
        EXPECT_EQ(u16At(bytes, 4), 1);
    }
}

TEST(ObjectRecord, EveryTypeRoundTripsByteForByte)
{
    const std::vector<ObjectRecord> records{spot(),    rectangle(), circle(), line(),
                                            polygon(), deltaTwo(),  complex()};
    // Writing, reading, then writing again must reproduce the block byte for byte, so decoding may
    // not normalise any field.
    const auto block = writeObjectBlock(records);
    const auto back = readObjectBlock(block);
    ASSERT_EQ(back.size(), records.size());
    EXPECT_EQ(back, records);
    EXPECT_EQ(writeObjectBlock(back), block);
}

TEST(ObjectRecord, NameFieldKeepsStoredBytes)
{
    auto record = spot();
    auto &name = std::get<SpotRecord>(record.body).common.nameField;
    name = {'M', 'a', 'x', 0, 'j', 'u', 'n', 'k'}; // junk after the NUL survives a round trip
    const auto bytes = encodeObjectRecord(record);
    // The decoder takes the type number (1 for a spot) and the third head word separately from the
    // body bytes.
    const auto back = decodeObjectRecord(1, 1, std::span(bytes).subspan(kRecordHeadSize));
    ASSERT_TRUE(back);
    // name() stops at the first NUL, while the encoder writes back the whole stored field, junk
    // included.
    EXPECT_EQ(std::get<SpotRecord>(back->body).common.name(), "Max");
    EXPECT_EQ(encodeObjectRecord(*back), bytes);
}

TEST(ObjectRecord, ShortBodyDropsOnlyThatRecord)
{
    // A rectangle record whose body length says 10: too short for a box.
    std::vector<std::uint8_t> block{2, 0, 2, 0, 10, 0, 1, 0};
    // Ten zero bytes make the declared body present, so the reader can refuse the too-short box
    // and still find the spot that follows.
    block.insert(block.end(), 10, 0);
    const auto s = encodeObjectRecord(spot());
    block.insert(block.end(), s.begin(), s.end());
    const auto back = readObjectBlock(block);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], spot());
}

TEST(ObjectRecord, LongerBodyIsSkippedToItsDeclaredEnd)
{
    // A spot whose body length is 50: the reader uses 38 bytes, the next record
    // still starts at body start + 50.
    auto s = encodeObjectRecord(spot());
    // Byte 2 is the low byte of the body-size word: 38 becomes 50, and the twelve filler bytes
    // make those 50 bytes real.
    s[2] = 50;
    s.insert(s.end(), 12, 0xEE);
    // Block count 2: the padded spot, then a delta record.
    std::vector<std::uint8_t> block{2, 0};
    block.insert(block.end(), s.begin(), s.end());
    const auto d = encodeObjectRecord(deltaTwo());
    block.insert(block.end(), d.begin(), d.end());
    const auto back = readObjectBlock(block);
    ASSERT_EQ(back.size(), 2u);
    // Reading the delta correctly shows the reader advanced by the declared 50 bytes, not the 38
    // it consumed.
    EXPECT_EQ(back[1], deltaTwo());
}

TEST(ObjectRecord, BadTypeOrTruncationStopsButKeepsEarlierRecords)
{
    const auto s = encodeObjectRecord(spot());
    // The count claims three records, but the head of type 8 halts reading, so the valid spot
    // after it is never reached.
    std::vector<std::uint8_t> badType{3, 0};
    badType.insert(badType.end(), s.begin(), s.end());
    badType.insert(badType.end(), {8, 0, 0, 0, 1, 0}); // type 8 stops reading
    badType.insert(badType.end(), s.begin(), s.end());
    EXPECT_EQ(readObjectBlock(badType).size(), 1u);

    // The second spot is cut after 20 bytes: its 6-byte head plus 14 of its 38 body bytes.
    std::vector<std::uint8_t> truncated{2, 0};
    truncated.insert(truncated.end(), s.begin(), s.end());
    truncated.insert(truncated.end(), s.begin(), s.begin() + 20); // body runs past the end
    EXPECT_EQ(readObjectBlock(truncated).size(), 1u);

    // Count 1, but only two bytes follow, fewer than a record head needs, so nothing is read.
    const std::vector<std::uint8_t> shortHead{1, 0, 1, 0};
    EXPECT_TRUE(readObjectBlock(shortHead).empty());
}

TEST(ObjectRecord, DegenerateShapesAreRefused)
{
    // A single-vertex line encodes without complaint; the decoder is what refuses it (type 4 is
    // the line).
    LineRecord oneVertex{common("L1"), 0, {{1, 1}}};
    const auto bytes = encodeObjectRecord({ObjectType::Line, 1, oneVertex});
    EXPECT_FALSE(decodeObjectRecord(4, 1, std::span(bytes).subspan(kRecordHeadSize)));

    // A polygon whose vertex count claims more than its body holds.
    auto p = encodeObjectRecord(polygon());
    // Sets the vertex count's low byte to 200, which would need 32 + 8 × 200 = 1632 body bytes
    // against the 64 present.
    p[kRecordHeadSize + 30] = 200;
    EXPECT_FALSE(decodeObjectRecord(5, 1, std::span(p).subspan(kRecordHeadSize)));
}

TEST(ObjectRecord, OversizedBodyIsNotWrittenWithAWrongLength)
{
    // 9000 vertices need 30 + 72000 body bytes, more than the 16-bit size word can state, so
    // encoding returns an empty vector.
    LineRecord huge{common("L1"), 0, std::vector<RecordPoint>(9000)};
    EXPECT_TRUE(encodeObjectRecord({ObjectType::Line, 1, huge}).empty());
    const std::vector<ObjectRecord> records{{ObjectType::Line, 1, huge}, spot()};
    // The block writer leaves out the record it cannot encode and still produces a block that
    // reads back with just the spot.
    const auto back = readObjectBlock(writeObjectBlock(records));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], spot());
}

TEST(ObjectRecord, DeeplyNestedComplexIsRefused)
{
    ObjectRecord record = rectangle();
    // Wraps the rectangle in twelve levels of Complex; the encoder accepts this depth, but the
    // decoder (type 7) refuses it.
    for (int depth = 0; depth < 12; ++depth) {
        ComplexRecord c{common("X"), 0, {}};
        c.parts.push_back({0, record});
        record = {ObjectType::Complex, 1, c};
    }
    const auto bytes = encodeObjectRecord(record);
    ASSERT_FALSE(bytes.empty());
    EXPECT_FALSE(decodeObjectRecord(7, 1, std::span(bytes).subspan(kRecordHeadSize)));
}

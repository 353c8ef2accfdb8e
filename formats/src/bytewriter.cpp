/*
 * Appends little- or big-endian integers, floats, 16-bit arrays and fixed-width text to a growing
 * byte buffer, in the same encodings ByteReader decodes; patchU32le overwrites a word already
 * written instead of appending.
 */
#include "thermavist/formats/bytewriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tv::formats {

void ByteWriter::u16le(std::uint16_t v)
{
    // Low byte first: 0x1234 becomes 34 12.
    m_bytes.push_back(static_cast<std::uint8_t>(v));
    m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u16be(std::uint16_t v)
{
    m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    m_bytes.push_back(static_cast<std::uint8_t>(v));
}

void ByteWriter::u32le(std::uint32_t v)
{
    // Shifts of 0, 8, 16 and 24 emit the bytes from least to most significant.
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<std::uint8_t>(v >> shift));
}

void ByteWriter::f32le(float v)
{
    // Stores the raw IEEE bits of the float.
    u32le(std::bit_cast<std::uint32_t>(v));
}

void ByteWriter::i16leArray(std::span<const std::int16_t> values)
{
    const std::size_t start = m_bytes.size();
    // The space is reserved first and then filled, either by one copy on little-endian hosts or
    // low byte then high byte per value.
    m_bytes.resize(start + values.size_bytes());
    if constexpr (std::endian::native == std::endian::little) {
        if (!values.empty())
            std::memcpy(m_bytes.data() + start, values.data(), values.size_bytes());
    } else {
        for (std::size_t i = 0; i < values.size(); ++i) {
            m_bytes[start + 2 * i] = static_cast<std::uint8_t>(values[i]);
            m_bytes[start + 2 * i + 1] = static_cast<std::uint8_t>(values[i] >> 8);
        }
    }
}

void ByteWriter::text(std::string_view text, std::size_t fieldSize)
{
    // Longer text is cut to the field with no NUL; shorter text is padded. Example: "ABC" in a
    // 5-byte field gives 41 42 43 00 00.
    const std::size_t used = std::min(text.size(), fieldSize);
    m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used));
    zeros(fieldSize - used);
}

void ByteWriter::patchU32le(std::size_t offset, std::uint32_t v)
{
    // at() throws std::out_of_range when the word would reach past the buffer; the buffer never
    // grows here.
    for (std::size_t i = 0; i < 4; ++i)
        m_bytes.at(offset + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace tv::formats

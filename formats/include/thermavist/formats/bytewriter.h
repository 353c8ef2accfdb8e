#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tv::formats {

// Appends little- and big-endian values to a growing byte buffer.
class ByteWriter {
public:
    void reserve(std::size_t bytes) { m_bytes.reserve(bytes); }
    void u8(std::uint8_t v) { m_bytes.push_back(v); }
    void u16le(std::uint16_t v);
    void u16be(std::uint16_t v);
    void i16le(std::int16_t v) { u16le(static_cast<std::uint16_t>(v)); }
    void u32le(std::uint32_t v);
    void i32le(std::int32_t v) { u32le(static_cast<std::uint32_t>(v)); }
    void f32le(float v);
    void i16leArray(std::span<const std::int16_t> values);
    void bytes(std::span<const std::uint8_t> data)
    {
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    }
    void zeros(std::size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    // A fixed-size text field: the text's bytes (cut to the field) followed by zeros.
    void text(std::string_view text, std::size_t fieldSize);
    // Overwrites a little-endian 32-bit value written earlier.
    void patchU32le(std::size_t offset, std::uint32_t v);

    std::size_t size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t> &data() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace tv::formats

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tv::formats {

// Reads little- and big-endian values from a byte span. Every read is bounds
// checked in one place: a read past the end yields zero and latches the
// failure flag, so a parser can read a whole block and check ok() once.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t size() const { return m_bytes.size(); }
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_pos <= m_bytes.size() ? m_bytes.size() - m_pos : 0; }
    bool ok() const { return m_ok; }

    // Moves to an absolute offset; an offset past the end fails.
    bool seek(std::size_t offset);
    bool skip(std::size_t count);

    std::uint8_t u8();
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16le();
    std::uint16_t u16be();
    std::int16_t i16le() { return static_cast<std::int16_t>(u16le()); }
    std::int16_t i16be() { return static_cast<std::int16_t>(u16be()); }
    std::uint32_t u32le();
    std::uint32_t u32be();
    std::int32_t i32le() { return static_cast<std::int32_t>(u32le()); }
    std::int32_t i32be() { return static_cast<std::int32_t>(u32be()); }
    float f32le();

    // Fills `out` with consecutive little-endian 16-bit values (the AD data of
    // every format); on a short read nothing is copied and the reader fails.
    bool i16leArray(std::span<std::int16_t> out);

    // The next `count` bytes, or an empty span (and failure) when fewer remain.
    std::span<const std::uint8_t> bytes(std::size_t count);
    // A fixed-size text field: bytes up to the first NUL, the rest skipped.
    std::string text(std::size_t fieldSize);

private:
    bool take(std::size_t count);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace tv::formats

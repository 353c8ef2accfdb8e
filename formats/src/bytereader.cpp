/*
 * Implements a bounds-checked read cursor over a byte span. Every read first asks take whether
 * enough bytes remain; the first failure clears m_ok and nothing sets it back, so later reads
 * return 0 or empty and a caller can check ok() once after a run of reads. Multi-byte values are
 * built byte by byte in their stated order, independent of host byte order.
 */
#include "thermavist/formats/bytereader.h"

#include <bit>
#include <cstring>

namespace tv::formats {

bool ByteReader::take(std::size_t count)
{
    // Once failed, even a take of zero bytes fails.
    if (!m_ok || count > remaining()) {
        m_ok = false;
        return false;
    }
    return true;
}

bool ByteReader::seek(std::size_t offset)
{
    // An offset equal to the size is allowed and leaves the cursor at the end; the return value
    // still reports an earlier failure.
    if (offset > m_bytes.size()) {
        m_ok = false;
        return false;
    }
    m_pos = offset;
    return m_ok;
}

bool ByteReader::skip(std::size_t count)
{
    if (!take(count))
        return false;
    m_pos += count;
    return true;
}

std::uint8_t ByteReader::u8()
{
    if (!take(1))
        return 0;
    return m_bytes[m_pos++];
}

std::uint16_t ByteReader::u16le()
{
    if (!take(2))
        return 0;
    // Example: bytes 0x34 0x12 give 0x1234.
    const auto v = static_cast<std::uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

std::uint16_t ByteReader::u16be()
{
    if (!take(2))
        return 0;
    const auto v = static_cast<std::uint16_t>((m_bytes[m_pos] << 8) | m_bytes[m_pos + 1]);
    m_pos += 2;
    return v;
}

std::uint32_t ByteReader::u32le()
{
    if (!take(4))
        return 0;
    std::uint32_t v = 0;
    // Walks from the highest-addressed byte down, so bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | m_bytes[m_pos + static_cast<std::size_t>(i)];
    m_pos += 4;
    return v;
}

std::uint32_t ByteReader::u32be()
{
    if (!take(4))
        return 0;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | m_bytes[m_pos + i];
    m_pos += 4;
    return v;
}

float ByteReader::f32le()
{
    // Reinterprets the bits; a failed read gives the bits of 0.0f.
    return std::bit_cast<float>(u32le());
}

bool ByteReader::i16leArray(std::span<std::int16_t> out)
{
    const auto raw = bytes(out.size_bytes());
    // A short read leaves out untouched and returns false; an empty out returns true even on a
    // failed reader, since zero bytes match zero requested.
    if (raw.size() != out.size_bytes())
        return out.empty();
    // Little-endian hosts copy the bytes directly; others build each value from its low then high
    // byte.
    if constexpr (std::endian::native == std::endian::little) {
        if (!out.empty())
            std::memcpy(out.data(), raw.data(), raw.size());
    } else {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<std::int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
    }
    return true;
}

std::span<const std::uint8_t> ByteReader::bytes(std::size_t count)
{
    if (!take(count))
        return {};
    auto out = m_bytes.subspan(m_pos, count);
    m_pos += count;
    return out;
}

std::string ByteReader::text(std::size_t fieldSize)
{
    const auto field = bytes(fieldSize);
    // Empty on a failed read or a zero field size.
    if (field.empty())
        return {};
    const auto *begin = reinterpret_cast<const char *>(field.data());
    // Stops at the first NUL but the whole field is consumed: "AB\0xyz" in a 6-byte field gives
    // "AB" and advances 6.
    const auto *nul = static_cast<const char *>(std::memchr(begin, 0, field.size()));
    return std::string(begin, nul ? static_cast<std::size_t>(nul - begin) : field.size());
}

} // namespace tv::formats

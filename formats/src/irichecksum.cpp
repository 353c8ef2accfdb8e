#include "thermavist/formats/irichecksum.h"

#include <array>

namespace tv::formats {
namespace {

// The reflected CRC-32 table (polynomial 0xEDB88320), built once at compile time.
constexpr std::array<std::uint32_t, 256> makeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto kTable = makeTable();
static_assert(kTable[1] == 0x77073096u);

} // namespace

void IriChecksum::update(std::span<const std::uint8_t> bytes)
{
    std::uint32_t h = m_register;
    for (const std::uint8_t b : bytes)
        h = ((h << 8) | b) ^ kTable[h >> 24];
    m_register = h;
}

std::uint32_t IriChecksum::of(std::span<const std::uint8_t> bytes)
{
    IriChecksum sum;
    sum.update(bytes);
    return sum.value();
}

namespace {

std::uint32_t storedChecksum(std::span<const std::uint8_t> file)
{
    const auto tail = file.last(4);
    return tail[0] | (tail[1] << 8) | (tail[2] << 16) | (std::uint32_t(tail[3]) << 24);
}

} // namespace

bool verifyChecksum(std::span<const std::uint8_t> file)
{
    if (file.size() < 4)
        return false;
    const std::uint32_t stored = storedChecksum(file);
    return stored == 0 || stored == IriChecksum::of(file.first(file.size() - 4));
}

core::ChecksumState checksumState(std::span<const std::uint8_t> file, std::size_t contentEnd)
{
    if (file.size() < 4 || file.size() - 4 < contentEnd)
        return core::ChecksumState::Absent;
    const std::uint32_t stored = storedChecksum(file);
    if (stored == 0)
        return core::ChecksumState::Absent;
    return stored == IriChecksum::of(file.first(file.size() - 4)) ? core::ChecksumState::Ok
                                                                  : core::ChecksumState::Mismatch;
}

} // namespace tv::formats

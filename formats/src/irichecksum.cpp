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

// One step of the register with a zero byte; the step is linear over GF(2)
// (the table is), so four steps can be split by the register's bytes.
constexpr std::uint32_t step(std::uint32_t h)
{
    return (h << 8) ^ kTable[h >> 24];
}

// kFour[k][v]: what byte k (0 = lowest) of the register, holding v, becomes
// after four steps. Four bytes then go in at once:
// h' = kFour[3][h3] ^ kFour[2][h2] ^ kFour[1][h1] ^ kFour[0][h0] ^ (b0 b1 b2 b3).
constexpr std::array<std::array<std::uint32_t, 256>, 4> makeFourStepTables()
{
    std::array<std::array<std::uint32_t, 256>, 4> tables{};
    for (int k = 0; k < 4; ++k) {
        for (std::uint32_t v = 0; v < 256; ++v) {
            std::uint32_t h = v << (8 * k);
            for (int i = 0; i < 4; ++i)
                h = step(h);
            tables[std::size_t(k)][v] = h;
        }
    }
    return tables;
}

constexpr auto kFour = makeFourStepTables();

} // namespace

void IriChecksum::update(std::span<const std::uint8_t> bytes)
{
    std::uint32_t h = m_register;
    const std::uint8_t *p = bytes.data();
    const std::uint8_t *const end = p + bytes.size();
    for (; end - p >= 4; p += 4) {
        const std::uint32_t in =
            (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        h = kFour[3][h >> 24] ^ kFour[2][(h >> 16) & 0xFF] ^ kFour[1][(h >> 8) & 0xFF] ^ kFour[0][h & 0xFF] ^
            in;
    }
    for (; p != end; ++p)
        h = ((h << 8) | *p) ^ kTable[h >> 24];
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

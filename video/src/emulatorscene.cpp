/*
 * Synthesizes test-scene pixel counts. The scene is a vertical gradient that rises with the frame
 * number, plus a bright block sliding across a band of rows, blurred according to the lens
 * position. Deterministic per-pixel noise is added, then the calibration offset, and the result is
 * clamped to 0..kMaxCount. Focus and blur share the one lens position. Offset and position are
 * atomics read with load, which is why the copy operations are written out.
 */
#include "thermavist/video/emulatorscene.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace tv::video {

namespace {

int wrap(int value, int modulus)
{
    // Gives a non-negative remainder, for example wrap(-3, 320) = 317.
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

} // namespace

std::uint32_t emulatorHash(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

EmulatorScene::EmulatorScene(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1))
{}

EmulatorScene::EmulatorScene(const EmulatorScene &other)
    : m_width(other.m_width), m_height(other.m_height), m_offset(other.m_offset.load()),
      m_position(other.m_position.load())
{}

EmulatorScene &EmulatorScene::operator=(const EmulatorScene &other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    m_offset = other.m_offset.load();
    m_position = other.m_position.load();
    return *this;
}

std::int16_t emulatorGainConstant(std::string_view model)
{
    if (model == "RV8" || model == "QA103" || model == "QB201")
        return 35;
    if (model == "R8" || model == "S3" || model == "D9")
        return 47;
    if (model == "RV9")
        return 20;
    return 0;
}

int EmulatorScene::blur() const
{
    // Blur grows with the distance from position 0 on either side and is capped at kMaxBlur.
    return std::min(kMaxBlur, std::abs(m_position.load()) / kStepsPerBlur);
}

void EmulatorScene::setBlur(int blur)
{
    // Sets the position on the negative side, so blur 2 gives -2 × kStepsPerBlur.
    m_position = -std::clamp(blur, 0, kMaxBlur) * kStepsPerBlur;
}

void EmulatorScene::focusStep(int direction)
{
    const int step = direction > 0 ? 1 : direction < 0 ? -1 : 0;
    m_position = std::clamp(m_position.load() + step, -kLensTravel, kLensTravel);
}

void EmulatorScene::focusLevel(int direction)
{
    // One level is kStepsPerBlur single steps, so blur changes by one unless the lens reaches the
    // clamp.
    for (int i = 0; i < kStepsPerBlur; ++i)
        focusStep(direction);
}

int EmulatorScene::sceneCount(std::int64_t frame, int x, int y, bool noise) const
{
    const int n = int(frame % 256);
    // Frame 0, row 10 gives 3040. The frame term repeats every 256 frames.
    int value = 3000 + 2 * n + 4 * y;
    const int blockWidth = std::max(m_width / 8, 1);
    const int top = m_height / 3;
    if (y >= top && y < top + std::max(m_height / 4, 1)) {
        // The block's left edge moves two pixels per frame and wraps around the width.
        const int left = int((2 * frame) % m_width);
        const int b = blur();
        int inside = 0;
        for (int k = -b; k <= b; ++k)
            inside += wrap(x + k - left, m_width) < blockWidth ? 1 : 0;
        // The block is averaged over 2b+1 shifted samples. With b = 1 and two of three samples
        // inside, 2000 × 2 / 3 = 1333 is added.
        value += 2000 * inside / (2 * b + 1);
    }
    // Noise of -2..+2 is added everywhere except where x and y are both multiples of 8.
    if (noise && (x % 8 != 0 || y % 8 != 0)) {
        const std::uint32_t h = emulatorHash(std::uint32_t(x) * 73856093U ^ std::uint32_t(y) * 19349663U ^
                                             std::uint32_t(frame) * 83492791U);
        value += int(h % 5) - 2;
    }
    return std::clamp(value + m_offset, 0, kMaxCount);
}

int EmulatorScene::count(std::int64_t frame, int x, int y) const
{
    return sceneCount(frame, x, y, true);
}

int EmulatorScene::exactCount(std::int64_t frame, int x, int y) const
{
    return sceneCount(frame, x, y, false);
}

void EmulatorScene::fill(std::int64_t frame, std::span<std::uint16_t> counts) const
{
    // The span must hold exactly width × height counts, in rows.
    assert(counts.size() == std::size_t(m_width) * std::size_t(m_height));
    std::size_t i = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            counts[i++] = std::uint16_t(count(frame, x, y));
}

} // namespace tv::video

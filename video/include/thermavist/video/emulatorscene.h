#pragma once

// The moving scene the camera emulators show, as 14-bit detector counts of any
// geometry, deterministic for a frame number so that a test knows every pixel.
//
// Scene (before offset): a background with a vertical gradient that warms by
// 2 counts per frame (3000 + 2 * (frame % 256) + 4 * y), a block 2000 counts
// warmer, one eighth of the width wide and a quarter of the height high, from
// a third of the height down, moving right by 2 pixels per frame (wrapping),
// and noise of -2..2 counts on every pixel but those where x and y are both
// multiples of 8, which are exact. The blur (0..8, focus) widens the block's
// left and right edges; the offset (calibration) is added to every count.

#include <atomic>
#include <cstdint>
#include <span>

namespace tv::video {

// A small integer hash: emulated noise and garbage are the same on every run.
std::uint32_t emulatorHash(std::uint32_t value);

class EmulatorScene {
public:
    static constexpr int kMaxCount = 16383;
    static constexpr int kMaxBlur = 8;
    // The uncalibrated camera's counts lie this far above the scene.
    static constexpr int kUncalibratedOffset = 150;
    static constexpr int kFocusedBlur = 0;
    static constexpr int kStartBlur = 4;

    EmulatorScene(int width, int height);
    EmulatorScene(const EmulatorScene &other);
    EmulatorScene &operator=(const EmulatorScene &other);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // The count of pixel (x, y) of frame `frame` in the scene's current state.
    int count(std::int64_t frame, int x, int y) const;
    // The same without noise: what a pixel at a multiple of 8 shows exactly.
    int exactCount(std::int64_t frame, int x, int y) const;
    // All counts of a frame, row by row; counts.size() must be width * height.
    void fill(std::int64_t frame, std::span<std::uint16_t> counts) const;

    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }
    // The emulated calibration: the offset goes to 0.
    void calibrate() { m_offset = 0; }

    int blur() const { return m_blur; }
    void setBlur(int blur);
    // One focus step: direction > 0 sharpens (blur - 1), < 0 widens (blur + 1).
    void focusStep(int direction);

private:
    int sceneCount(std::int64_t frame, int x, int y, bool noise) const;

    int m_width = 1;
    int m_height = 1;
    std::atomic<int> m_offset = kUncalibratedOffset;
    std::atomic<int> m_blur = kStartBlur;
};

} // namespace tv::video

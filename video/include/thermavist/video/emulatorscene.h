#pragma once

// The moving scene the camera emulators show, as 14-bit detector counts of any
// geometry, deterministic for a frame number so that a test knows every pixel.
//
// Scene (before offset): a background with a vertical gradient that warms by
// 2 counts per frame (3000 + 2 * (frame % 256) + 4 * y), a block 2000 counts
// warmer, one eighth of the width wide and a quarter of the height high, from
// a third of the height down, moving right by 2 pixels per frame (wrapping),
// and noise of -2..2 counts on every pixel but those where x and y are both
// multiples of 8, which are exact. The blur (0..8) widens the block's left and
// right edges; it follows the lens position as a real lens does: sharp within
// 8 steps of the best position, one level blurrier for every 8 steps further,
// on either side. The offset (calibration) is added to every count.

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>

namespace tv::video {

// The AD-to-curve-index factor an emulated camera states in its frames' leading
// line (0 for the cameras whose settings file gives it): chosen so that the
// scene reads as plausible temperatures with the model's curve or table.
std::int16_t emulatorGainConstant(std::string_view modelCode);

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

    static constexpr int kStepsPerBlur = 8;
    static constexpr int kLensTravel = 64; // steps either side of the best position

    int blur() const;
    // Puts the lens this blur short of the best position.
    void setBlur(int blur);
    // The lens position relative to the best one.
    int lensPosition() const { return m_position; }
    // One motor step: direction > 0 towards the best position from a blur set
    // by setBlur (and past it), < 0 back.
    void focusStep(int direction);
    // A whole blur level at once (kStepsPerBlur steps), as a stepping focus command moves.
    void focusLevel(int direction);

private:
    int sceneCount(std::int64_t frame, int x, int y, bool noise) const;

    int m_width = 1;
    int m_height = 1;
    std::atomic<int> m_offset = kUncalibratedOffset;
    std::atomic<int> m_position = -kStartBlur * kStepsPerBlur;
};

} // namespace tv::video

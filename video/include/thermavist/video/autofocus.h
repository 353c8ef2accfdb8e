#pragma once

// "Auto Focusing": a run that watches the picture's sharpness, drives the
// focus motor one way until the picture stops getting sharper, and then moves
// back by the amount that experience says it overshot.
//
// Sharpness is the mean absolute 4-neighbour Laplacian of the frame's values
// (detector counts rise with temperature, so this is the temperature frame's
// edge strength) times 1000, over the inner pixels. A sharp edge concentrates
// the change in few pixels and scores higher than the same edge spread out.

#include <array>
#include <cstdint>
#include <span>

namespace tv::video {

std::int64_t frameSharpness(std::span<const std::int16_t> values, int width, int height);

// The focus motor as the run drives it.
class FocusMotor {
public:
    virtual ~FocusMotor() = default;
    virtual void moveFirstDirection() = 0;
    virtual void moveSecondDirection() = 0;
    virtual void stop() = 0;
};

class AutoFocus {
public:
    static constexpr int kRing = 10;
    static constexpr int kPatience = 36; // ticks without a new best before the phase ends

    bool running() const { return m_running; }
    int phase() const { return m_phase; }
    int goodMoves() const { return m_goodMoves; }
    // Starts a run from phase 0 with an empty history.
    void start();
    // Ends a run at once, stopping a moving motor.
    void cancel(FocusMotor &motor);
    // One tick of a run with the current frame's sharpness; nothing when not running.
    void step(std::int64_t sharpness, FocusMotor &motor);

private:
    // The truncated mean of the filled part of the ring, after adding the value.
    std::int64_t addToRing(std::int64_t sharpness);
    void stopMotor(FocusMotor &motor);

    bool m_running = false;
    int m_phase = 0;
    std::array<std::int64_t, kRing> m_ring{};
    int m_ringCount = 0;
    int m_ringIndex = 0;
    std::int64_t m_best = 0;
    bool m_hasBest = false;
    int m_misses = 0;
    bool m_moving = false;
    int m_goodMoves = 0;
    int m_moveTicks = 0;
};

} // namespace tv::video

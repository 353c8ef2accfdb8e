/*
 * Contrast-based autofocus. frameSharpness scores a frame by the summed magnitude of a Laplacian
 * over its inner pixels, and AutoFocus::step, given that score once per frame after start,
 * averages it over a ring and drives a FocusMotor through three phases. Phase 0 waits until
 * kPatience means bring no new best. Phase 1 moves in the first direction, counting improving
 * steps, until kPatience misses. Phase 2 then moves briefly one way or longer the other, depending
 * on how many steps improved, and ends the run. cancel stops at any point.
 */
#include "thermavist/video/autofocus.h"

#include <cstdlib>

namespace tv::video {

std::int64_t frameSharpness(std::span<const std::int16_t> values, int width, int height)
{
    // Frames under 3 by 3, or a buffer shorter than width times height, score 0.
    if (width < 3 || height < 3 || values.size() < std::size_t(width) * std::size_t(height))
        return 0;
    std::int64_t sum = 0;
    for (int y = 1; y + 1 < height; ++y) {
        const std::int16_t *row = values.data() + std::size_t(y) * std::size_t(width);
        const std::int16_t *up = row - width;
        const std::int16_t *down = row + width;
        for (int x = 1; x + 1 < width; ++x)
            sum += std::abs(4 * row[x] - row[x - 1] - row[x + 1] - up[x] - down[x]);
    }
    const std::int64_t inner = std::int64_t(width - 2) * (height - 2);
    // Scaled per inner pixel times 1000: a sum of 5000 over an 8 by 8 frame (36 inner pixels)
    // gives 138888.
    return sum * 1000 / inner;
}

void AutoFocus::start()
{
    *this = AutoFocus{};
    m_running = true;
}

void AutoFocus::stopMotor(FocusMotor &motor)
{
    // The motor is told to stop only if this object set it moving.
    if (m_moving)
        motor.stop();
    m_moving = false;
}

void AutoFocus::cancel(FocusMotor &motor)
{
    stopMotor(motor);
    m_running = false;
    m_phase = 0;
}

std::int64_t AutoFocus::addToRing(std::int64_t sharpness)
{
    m_ring[std::size_t(m_ringIndex)] = sharpness;
    m_ringIndex = (m_ringIndex + 1) % kRing;
    if (m_ringCount < kRing)
        ++m_ringCount;
    std::int64_t sum = 0;
    for (int i = 0; i < m_ringCount; ++i)
        sum += m_ring[std::size_t(i)];
    // Averages only the filled slots, so the first score is its own mean.
    return sum / m_ringCount;
}

void AutoFocus::step(std::int64_t sharpness, FocusMotor &motor)
{
    if (!m_running)
        return;
    const std::int64_t mean = addToRing(sharpness);
    // The best is the highest ring mean seen so far and is never lowered during a run.
    const bool newBest = !m_hasBest || mean > m_best;
    if (newBest) {
        m_best = mean;
        m_hasBest = true;
    }
    switch (m_phase) {
    case 0:
        m_misses = newBest ? 0 : m_misses + 1;
        if (m_misses >= kPatience) {
            // The motor is stopped here without checking m_moving.
            motor.stop();
            m_phase = 1;
            m_misses = 0;
        }
        break;
    case 1:
        if (!m_moving) {
            motor.moveFirstDirection();
            m_moving = true;
            m_goodMoves = 0;
            m_misses = 0;
            break;
        }
        if (newBest) {
            ++m_goodMoves;
            m_misses = 0;
        } else if (++m_misses >= kPatience) {
            stopMotor(motor);
            m_phase = 2;
        }
        break;
    default:
        if (!m_moving) {
            // Fewer than 6 improving steps gives a short move (at most 5 ticks) in the first
            // direction; otherwise a move of up to 40 ticks in the second direction.
            if (m_goodMoves < 6)
                motor.moveFirstDirection();
            else
                motor.moveSecondDirection();
            m_moving = true;
            m_moveTicks = 0;
            break;
        }
        if (++m_moveTicks > (m_goodMoves < 6 ? 5 : 40)) {
            stopMotor(motor);
            m_phase = 0;
            m_running = false;
        }
        break;
    }
}

} // namespace tv::video

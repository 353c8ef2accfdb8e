#pragma once

// The clock of a video window: how many ticks a second it runs, the timer
// period, and on which ticks a live camera calibrates itself.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tv::video {

// Ticks per second: FrameRate, or for a played recording of the families with
// their own rules the rate field of the recording (frames per second × 10).
int ticksPerSecond(std::string_view modelCode, int frameRate, std::optional<int> playedRateField);

// The window timer's period: 1000 / ticks per second (integer division);
// rates below 1 run at one tick a second.
int timerPeriodMs(int ticksPerSecond);

// The automatic calibration interval in ticks at tick `tick`; 0 for a family
// that does not calibrate on its own.
std::int64_t calibrationInterval(std::string_view modelCode, int ticksPerSecond, std::int64_t tick);
// Whether the live camera calibrates on this tick.
bool isCalibrationTick(std::string_view modelCode, int ticksPerSecond, std::int64_t tick);

} // namespace tv::video

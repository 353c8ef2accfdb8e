/*
 * Converts a recording's stored played-rate field into timer ticks per second, derives the timer
 * period from it, and sets how often automatic calibration runs for each camera model.
 * ticksPerSecond either applies the model's decoding rule or keeps the frame rate, and its result
 * feeds timerPeriodMs, calibrationInterval and isCalibrationTick.
 */
#include "thermavist/video/videoschedule.h"

namespace tv::video {

namespace {

bool within(int r, int low, int high)
{
    return r >= low && r <= high;
}

// R8 and D9 recordings store their three slowest rates as codes 0, 1 and 2.
std::optional<int> rateCode(int r)
{
    switch (r) {
    case 0: return 9;
    case 1: return 15;
    case 2: return 20;
    default: return std::nullopt;
    }
}

// Values outside a model's accepted ranges fall back to that model's default. For example, R8 with
// r=5 gives 25, and r=250 gives 250/10=25.
int playedRate(std::string_view model, int frameRate, int r)
{
    if (model == "R8")
        return rateCode(r).value_or(within(r, 10, 1000) ? r / 10 : 25);
    if (model == "S3") {
        if (r == 0 || r == 9)
            return 9;
        if (r == 12 || r == 13)
            return frameRate;
        if (r == 25 || within(r, 251, 999))
            return 25;
        // S3 values from 10 to 24 and from 26 to 250 end here, so r=120 gives 12.
        return r / 10;
    }
    if (model == "D9")
        return rateCode(r).value_or(within(r, 100, 1000) ? r / 10 : 13);
    if (model == "RV9") {
        if (r == 0 || r == 13 || r == 25)
            return 1;
        return within(r, 10, 12) || within(r, 14, 24) || within(r, 26, 1000) ? r / 10 : 13;
    }
    // RV8
    const int rate = r / 10;
    // A stored value from 0 to 9, or above 999, plays at 25.
    return rate == 0 || rate > 99 ? 25 : rate;
}

} // namespace

int ticksPerSecond(std::string_view model, int frameRate, std::optional<int> playedRateField)
{
    const bool ownRule = model == "R8" || model == "S3" || model == "D9" || model == "RV9" || model == "RV8";
    // Models without their own rule, and files without the field, play at the frame rate.
    if (!playedRateField || !ownRule)
        return frameRate;
    return playedRate(model, frameRate, *playedRateField);
}

int timerPeriodMs(int ticksPerSecond)
{
    // 25 ticks per second gives 40 ms; a rate of zero or less falls back to one second.
    return ticksPerSecond >= 1 ? 1000 / ticksPerSecond : 1000;
}

std::int64_t calibrationInterval(std::string_view model, int ticksPerSecond, std::int64_t tick)
{
    const std::int64_t t = ticksPerSecond;
    if (model == "QA101" || model == "QA104" || model == "QA105") {
        // The interval grows with running time: every 30 s for the first 3 min, every 60 s until 8
        // min, every 180 s until 23 min, then every 300 s.
        if (tick < 180 * t)
            return 30 * t;
        if (tick < 480 * t)
            return 60 * t;
        if (tick < 1380 * t)
            return 180 * t;
        return 300 * t;
    }
    if (model == "RV8" || model == "R8" || model == "S3" || model == "D9")
        return 180 * t;
    // Any other model never calibrates automatically.
    return 0;
}

bool isCalibrationTick(std::string_view model, int ticksPerSecond, std::int64_t tick)
{
    const std::int64_t interval = calibrationInterval(model, ticksPerSecond, tick);
    // Tick 0 counts as a calibration tick whenever the interval is positive.
    return interval > 0 && tick % interval == 0;
}

} // namespace tv::video

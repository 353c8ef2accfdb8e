#pragma once

#include "thermavist/formats/wav.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tv::formats {

// Most samples a camera voice recording decodes to.
inline constexpr std::size_t kCameraVoiceMaxSamples = 491520;

// Decodes IMA ADPCM as the cameras store it: 4-bit codes, high nibble of each
// byte first, predictor and step index starting at 0, the standard step and
// index tables, predictor clamped to 16 bits and index to 0…88. Stops after
// maxSamples samples.
std::vector<std::int16_t> decodeImaAdpcm(std::span<const std::uint8_t> codes,
                                         std::size_t maxSamples = kCameraVoiceMaxSamples);

// The inverse, for writing camera files: two codes per byte, high nibble
// first, a zero low nibble after an odd count.
std::vector<std::uint8_t> encodeImaAdpcm(std::span<const std::int16_t> samples);

// The playback form of a camera voice recording: 16-bit mono PCM at 8000
// samples per second, samples as little-endian bytes.
WaveFormat cameraVoiceFormat();
std::vector<std::uint8_t> cameraVoiceSamples(std::span<const std::uint8_t> codes);

} // namespace tv::formats

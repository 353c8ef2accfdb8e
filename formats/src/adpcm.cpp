/*
 * Encodes 16-bit samples into 4-bit codes, two per byte with the earlier sample in the high
 * nibble, and decodes them back. Both directions share ImaState, whose predictor and step index
 * must change the same way on each side, so the encoder runs the decoder on every code it emits.
 * cameraVoiceSamples decodes a code stream into little-endian 16-bit bytes that match
 * cameraVoiceFormat's mono 8000 Hz 16-bit PCM.
 */
#include "thermavist/formats/adpcm.h"

#include <algorithm>
#include <array>

namespace tv::formats {
namespace {

constexpr std::array<std::int32_t, 89> kStepTable = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr std::array<std::int32_t, 16> kIndexTable = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Decoder state: predictor is the last output sample and index picks the step. Both start at 0 for
// every stream.
struct ImaState {
    std::int32_t predictor = 0;
    std::int32_t index = 0;

    std::int16_t decode(std::uint8_t code)
    {
        // Example: with index 0 the step is 7, and code 5 gives diff 0 + 7 + 1 = 8. The predictor
        // then rises by 8 and index moves by kIndexTable[5] = 4.
        const std::int32_t step = kStepTable[std::size_t(index)];
        std::int32_t diff = step >> 3;
        if (code & 4)
            diff += step;
        if (code & 2)
            diff += step >> 1;
        if (code & 1)
            diff += step >> 2;
        predictor += (code & 8) ? -diff : diff;
        // Clamping keeps the predictor in int16 range and the index inside the 89-entry table, so
        // the cast and the next lookup stay valid.
        predictor = std::clamp(predictor, -32768, 32767);
        index = std::clamp(index + kIndexTable[code & 15], 0, 88);
        return static_cast<std::int16_t>(predictor);
    }
};

// The code whose decoding comes nearest to `sample`; decoding it keeps the
// encoder's state in step with a decoder's.
std::uint8_t encodeSample(ImaState &state, std::int32_t sample)
{
    const std::int32_t step = kStepTable[std::size_t(state.index)];
    std::int32_t diff = sample - state.predictor;
    std::uint8_t code = 0;
    // Bit 8 holds the sign; the lower bits approximate |diff| in parts of step, step/2 and step/4.
    if (diff < 0) {
        code = 8;
        diff = -diff;
    }
    if (diff >= step) {
        code |= 4;
        diff -= step;
    }
    if (diff >= step >> 1) {
        code |= 2;
        diff -= step >> 1;
    }
    if (diff >= step >> 2)
        code |= 1;
    // Without this update the encoder's predictor would drift from what a decoder reconstructs.
    state.decode(code);
    return code;
}

} // namespace

std::vector<std::uint8_t> encodeImaAdpcm(std::span<const std::int16_t> samples)
{
    // An odd sample count leaves the low nibble of the last byte zero.
    std::vector<std::uint8_t> codes((samples.size() + 1) / 2, 0);
    ImaState state;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::uint8_t code = encodeSample(state, samples[i]);
        codes[i / 2] |= static_cast<std::uint8_t>(i % 2 == 0 ? code << 4 : code);
    }
    return codes;
}

std::vector<std::int16_t> decodeImaAdpcm(std::span<const std::uint8_t> codes, std::size_t maxSamples)
{
    std::vector<std::int16_t> samples;
    samples.reserve(std::min(maxSamples, codes.size() * 2));
    ImaState state;
    for (const std::uint8_t byte : codes) {
        // The limit is checked before each nibble, so a trailing pad nibble is never decoded into
        // a sample.
        if (samples.size() >= maxSamples)
            break;
        samples.push_back(state.decode(byte >> 4));
        if (samples.size() >= maxSamples)
            break;
        samples.push_back(state.decode(byte & 15));
    }
    return samples;
}

WaveFormat cameraVoiceFormat()
{
    return WaveFormat::pcm(1, 8000, 16);
}

std::vector<std::uint8_t> cameraVoiceSamples(std::span<const std::uint8_t> codes)
{
    const auto samples = decodeImaAdpcm(codes);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    // The uint16 cast keeps a negative sample's two's-complement bits; the low byte goes first.
    for (const std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return bytes;
}

} // namespace tv::formats

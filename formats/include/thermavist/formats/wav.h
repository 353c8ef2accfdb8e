#pragma once

#include "thermavist/core/result.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tv::formats {

// The 16-byte PCM wave format record as stored in IRI voice blocks and WAV files.
struct WaveFormat {
    std::uint16_t formatTag = 1; // 1 = PCM
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint32_t byteRate = 16000;
    std::uint16_t blockAlign = 2;
    std::uint16_t bitsPerSample = 16;

    static constexpr std::size_t kSize = 16;
    static WaveFormat pcm(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample);
    static std::optional<WaveFormat> decode(std::span<const std::uint8_t> record);
    void encode(std::vector<std::uint8_t> &out) const;
    friend bool operator==(const WaveFormat &, const WaveFormat &) = default;
};

// A standard RIFF WAVE file: "RIFF", length + 36, "WAVEfmt ", 16, the format
// record, "data", data length, data. An odd data length gets the pad byte RIFF
// requires, which the RIFF length counts.
std::vector<std::uint8_t> buildWav(const WaveFormat &format, std::span<const std::uint8_t> data);

// Writes a WAV file into the system temporary folder with the "OX" prefix and
// returns its path; the caller deletes it after playback.
core::Result<QString> writeTemporaryWav(const WaveFormat &format, std::span<const std::uint8_t> data);

} // namespace tv::formats

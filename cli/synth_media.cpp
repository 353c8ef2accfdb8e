/*
 * Builds the extra media that the synthetic samples carry: a one-second chime in the sound
 * encodings that the IRI, IMG and camera-JPEG samples take, a tinted daylight picture shaded from
 * the scene's temperatures together with its RGB565 form, and a grey white-hot thermal JPEG. Each
 * chime encoding starts from chimeSamples, and both visible forms start from visiblePicture, so
 * all variants of one sample agree with each other.
 */
#include "synth_media.h"

#include "thermavist/core/picturecodec.h"
#include "thermavist/core/visiblepicture.h"
#include "thermavist/formats/adpcm.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tv::cli {
namespace {

constexpr int kRate = 8000;

double luma(const Scene &scene, int x, int y)
{
    // Warmer parts of the scene are painted lighter: enough to recognise the framing.
    const double t = scene.temperatures[std::size_t(y) * scene.header.width + std::size_t(x)];
    // 15 °C gives 0.25, and each further degree adds 0.02, so 35 °C gives 0.65. The clamp takes
    // effect below −5 °C and above 50 °C.
    return std::clamp(0.25 + 0.02 * (t - 15.0), 0.05, 0.95);
}

} // namespace

std::vector<std::int16_t> chimeSamples()
{
    std::vector<std::int16_t> samples;
    samples.reserve(kRate);
    constexpr double kPi = 3.14159265358979323846;
    // 880 Hz for the first half second and 660 Hz for the second. The envelope restarts each half
    // and decays to e^−2, about 0.135, so the peak stays below 9000 and fits in 16 bits.
    for (int i = 0; i < kRate; ++i) {
        const double t = double(i) / kRate;
        const double frequency = t < 0.5 ? 880.0 : 660.0;
        const double envelope = std::exp(-4.0 * std::fmod(t, 0.5));
        samples.push_back(static_cast<std::int16_t>(9000.0 * envelope * std::sin(2 * kPi * frequency * t)));
    }
    return samples;
}

formats::IriVoice chimeIriVoice()
{
    formats::IriVoice voice{formats::WaveFormat::pcm(1, kRate, 16), {}};
    for (const std::int16_t sample : chimeSamples()) {
        // Each sample is stored low byte first.
        voice.samples.push_back(static_cast<std::uint8_t>(sample));
        voice.samples.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
    return voice;
}

std::vector<std::uint8_t> chimeImgVoice()
{
    std::vector<std::uint8_t> out;
    for (const std::int16_t sample : chimeSamples())
        out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(sample / 80)));
    return out;
}

std::vector<std::uint8_t> chimeAdpcm(std::size_t bytes)
{
    std::vector<std::int16_t> samples = chimeSamples();
    // Two 4-bit ADPCM codes fill each byte, so 2·bytes samples yield `bytes` bytes. The one-second
    // chime is cut short or padded with silence to that length.
    samples.resize(2 * bytes, 0);
    return formats::encodeImaAdpcm(samples);
}

core::Picture visiblePicture(const Scene &scene)
{
    const int w = scene.header.width, h = scene.header.height;
    core::Picture picture(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double l = luma(scene, x, y);
            // A warm daylight tint.
            picture.setPixel(x, y,
                             {static_cast<std::uint8_t>(std::lround(200 * l)),
                              static_cast<std::uint8_t>(std::lround(235 * l)),
                              static_cast<std::uint8_t>(std::lround(255 * l))});
        }
    }
    return picture;
}

std::vector<std::uint16_t> visibleRaw(const Scene &scene)
{
    const core::Picture picture = visiblePicture(scene);
    std::vector<std::uint16_t> raw;
    raw.reserve(std::size_t(picture.width()) * std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            raw.push_back(core::bgrToRgb565(picture.pixel(x, y)));
        }
    }
    return raw;
}

core::Result<std::vector<std::uint8_t>> thermalJpeg(const Scene &scene, int quality)
{
    const int w = scene.header.width, h = scene.header.height;
    const auto [low, high] = std::minmax_element(scene.temperatures.begin(), scene.temperatures.end());
    // A span of at least 0.1 keeps a scene of one temperature from dividing by zero; such a scene
    // comes out black.
    const double span = std::max(*high - *low, 0.1);
    core::Picture picture(w, h, core::Picture::Format::Grey8);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double t = scene.temperatures[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            const auto v = static_cast<std::uint8_t>(std::lround(255.0 * (t - *low) / span));
            picture.setPixel(x, y, {v, v, v});
        }
    }
    auto jpeg = core::encodeJpeg(picture, quality);
    if (!jpeg.ok())
        return core::Result<std::vector<std::uint8_t>>::failure(jpeg.error());
    return std::vector<std::uint8_t>(jpeg.value().begin(), jpeg.value().end());
}

} // namespace tv::cli

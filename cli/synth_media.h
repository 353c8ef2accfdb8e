#pragma once

// The voice notes and pictures the synthetic samples carry.

#include "scenes.h"

#include "thermavist/core/picture.h"
#include "thermavist/core/result.h"
#include "thermavist/formats/iri.h"

#include <cstdint>
#include <vector>

namespace tv::cli {

// One second of a falling two-tone chime at 8000 samples per second.
std::vector<std::int16_t> chimeSamples();

// The chime as an IRI voice block: 16-bit PCM.
formats::IriVoice chimeIriVoice();

// The chime as IMG files store it: signed 8-bit samples, which playback turns
// into unsigned ones by adding 128.
std::vector<std::uint8_t> chimeImgVoice();

// The chime as camera JPEGs store it: IMA ADPCM, high nibble first, predictor
// and step index starting at 0; followed by silence up to `bytes` bytes.
std::vector<std::uint8_t> chimeAdpcm(std::size_t bytes);

// A stand-in daylight picture of the scene (the same framing, shaded by the
// scene's shapes) at the scene's size.
core::Picture visiblePicture(const Scene &scene);

// The same picture as 16-bit camera pixels, RGB565, row order.
std::vector<std::uint16_t> visibleRaw(const Scene &scene);

// A grey picture of the temperatures (white hot), as the JPEG that camera
// files show in ordinary viewers. Encoded at `quality`.
core::Result<std::vector<std::uint8_t>> thermalJpeg(const Scene &scene, int quality);

} // namespace tv::cli

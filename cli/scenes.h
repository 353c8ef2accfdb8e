#pragma once

#include "thermavist/core/frameheader.h"
#include "thermavist/core/result.h"
#include "thermavist/core/tempconverter.h"
#include "thermavist/formats/objectrecord.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace tv::cli {

// A synthetic but physically plausible thermal scene: temperatures from a
// simple model of the object, turned into detector counts through a shipped
// calibration curve, with detector noise.
struct Scene {
    std::string name;
    core::FrameHeader header;
    std::vector<std::int16_t> pixels;
    std::vector<formats::ObjectRecord> objects;
    // The model behind the counts: temperature (°C) and detector noise (AD
    // counts) per pixel, so that other cameras' files can be made of the same scene.
    std::vector<double> temperatures;
    std::vector<double> noise;
};

// The names of the scenes `makeScene` knows.
std::vector<std::string> sceneNames();

// Builds a scene by name with the curve file of the program folder (which ends
// with '/'). Fails when the name is unknown or the curve cannot be read.
core::Result<Scene> makeScene(const std::string &name, const QString &programFolder, std::uint32_t seed = 1);

// The scene's detector counts for a camera: each temperature through the
// converter's inverse at the emissivity, plus the scene's noise, limited to the
// 14-bit AD range. The converter must be prepared.
std::vector<std::int16_t> sceneCounts(const Scene &scene, const core::TempConverter &converter,
                                      double emissivity);

} // namespace tv::cli

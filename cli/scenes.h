#pragma once

#include "thermavist/core/frameheader.h"
#include "thermavist/core/result.h"
#include "thermavist/formats/objectrecord.h"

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
};

// The names of the scenes `makeScene` knows.
std::vector<std::string> sceneNames();

// Builds a scene by name with the curve file of the program folder (which ends
// with '/'). Fails when the name is unknown or the curve cannot be read.
core::Result<Scene> makeScene(const std::string &name, const std::string &programFolder,
                              std::uint32_t seed = 1);

} // namespace tv::cli

#pragma once

#include "options.h"

#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/document.h"
#include "thermavist/core/result.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/units.h"

#include <memory>
#include <optional>

namespace tv::analysis {
class ImageRenderState;
}
#include <string>

namespace tv::cli {

// The readers and writers every file is opened with; built once, shared
// read-only by the worker threads.
const core::DocumentIo &documentIo();

// One opened image with what it needs to live: its own settings (defaults, as
// on a first start) and answers given without asking.
struct OpenedImage {
    core::MemorySettings settings;
    core::AutoAnswers answers;
    std::shared_ptr<analysis::ImageRenderState> render;
    std::unique_ptr<core::COrvexMfDoc> document;
    // For a frame of a recording: which one, of how many.
    struct RecordingFrame {
        long long index = 0;
        long long count = 0;
    };
    std::optional<RecordingFrame> recording;

    // The unit values are shown in: the option, else the document's.
    core::TempUnit unit() const;
    // The emissivity conversions use (percent).
    double emissivity() const;
    // A temperature in °C in the display unit.
    double shown(double celsius) const;
};

// Whether a file is a recording (IRV) rather than an image.
bool isRecording(const std::string &path);

// Opens a file and applies the options that change the image (unit, emissivity,
// palette). The failure text names the reason; the file name is added by the caller.
core::Result<std::shared_ptr<OpenedImage>> openImage(const std::string &path, const Options &options);

// For the commands that read exactly one image: prints `usage` when the
// files given are not one, or why the image cannot be read; null then (the
// exit status is 2 for the first, 1 for the second).
std::shared_ptr<OpenedImage> openSingleImage(const Options &options, const std::string &usage);

// How render and export draw pictures: zoom, objects and colour bar by the options.
analysis::PictureOptions pictureOptions(const Options &options);

} // namespace tv::cli

/*
 * Builds an ObjectDoc: a document backed by in-memory settings, with a synthetic header and a
 * pixel grid filled from the given function, optionally with automatic spots, finished through
 * finishLoad as a read file would be. Its helpers give tests the frame context, the converter and
 * one pixel's temperature at the current emissivity.
 */
#pragma once

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/objectstats.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/tempconverter.h"

#include "synthetic_frames.h"

#include <functional>
#include <memory>

namespace tv::test {

// A document holding a synthetic frame with the single-pixel standard converter,
// loaded through the document's own after-read steps.
struct ObjectDoc {
    // Declared before doc, so it is constructed first and destroyed after the document built from
    // it.
    core::MemorySettings settings;
    std::unique_ptr<core::COrvexMfDoc> doc;

    ObjectDoc(int width, int height, const std::function<int(int, int)> &value,
              std::string_view model = "QB202", bool automaticSpots = false,
              const std::function<void(core::FrameHeader &)> &tweak = {})
    {
        // EnableAverage 0 keeps the non-averaging converter, so each pixel converts on its own.
        settings.writeString(core::Store::File, "Setting", "EnableAverage", "0");
        doc = std::make_unique<core::COrvexMfDoc>(settings);
        auto header = neutralHeader(model, linearCurve(8192, -400, 1), width, height);
        header.ReferenceTemp = 200;
        // tweak sees the header after the defaults are set and before it reaches the document.
        if (tweak)
            tweak(header);
        doc->setHeader(header);
        doc->setPixels(makePixels(width, height, value));
        if (automaticSpots)
            analysis::installAnalysis(*doc);
        doc->finishLoad();
    }

    analysis::FrameContext frame() { return analysis::frameContextOf(*doc); }
    core::TempConverter &conv() { return *doc->converter(); }
    float temp(int x, int y) { return static_cast<float>(conv().TempAt(x, y, conv().currentEmissivity())); }
};

} // namespace tv::test

#pragma once

// What the file-to-document fuzz targets share: a document set up as the
// programs set it up (measuring objects, automatic spots, rendering), one
// reader run over the bytes, and, when it succeeds, every step that follows
// an open and the commands that rewrite the frame.

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>

namespace tv::fuzz {

using Reader = std::function<core::Status(std::span<const std::uint8_t>, core::COrvexMfDoc &)>;

inline int openAndExercise(std::span<const std::uint8_t> bytes, const Reader &read)
{
    core::MemorySettings settings;
    core::COrvexMfDoc doc(settings);
    analysis::InstallRenderer(doc,
                              std::make_shared<analysis::ImageRenderState>(QStringLiteral("/nonexistent/")));
    analysis::installAnalysis(doc);
    if (!read(bytes, doc).ok() || !doc.finishLoad())
        return 0;
    if (doc.pixels().size() != std::size_t(doc.width()) * std::size_t(doc.height()))
        std::abort();
    for (int i = 0; i <= 10; ++i)
        (void)doc.ParamText(i);
    doc.RotateCW();
    doc.MirrorVertical();
    analysis::recomputeAll(doc);
    for (const auto &object : doc.objects())
        (void)object->record();
    return 0;
}

} // namespace tv::fuzz

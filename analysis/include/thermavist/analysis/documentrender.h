#pragma once

#include "thermavist/analysis/denoise.h"
#include "thermavist/analysis/displayrange.h"
#include "thermavist/analysis/mapping.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/render.h"
#include "thermavist/core/documenttypes.h"
#include "thermavist/core/picture.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

// What a still-image document needs for rendering beyond what it keeps
// itself: the palette table, the histogram of the automatic range, the
// mapping context, the denoised buffer and its switch, and the index image.
class ImageRenderState {
public:
    explicit ImageRenderState(QString appDir) : m_appDir(std::move(appDir)) {}

    PaletteSelection &palette() { return m_palette; }
    MappingContext &mapping() { return m_mapping; }
    AdHistogram &histogram() { return m_histogram; }
    const QString &appDir() const { return m_appDir; }

    // The denoise switch and the filtered buffer it shows: the frame's 3 × 3
    // median, made when first shown and again when the frame changes, unless
    // a buffer was given.
    void setDenoised(std::vector<std::int16_t> buffer)
    {
        m_denoised = std::move(buffer);
        m_filterOnDemand = false;
    }
    void setDenoiseOn(bool on) { m_denoiseOn = on; }
    bool denoiseOn() const { return m_denoiseOn; }
    std::span<const std::int16_t> displayed(std::span<const std::int16_t> raw, int width, int height)
    {
        if (m_denoiseOn && m_filterOnDemand)
            return m_denoiser.filtered(raw, width, height);
        return DisplayedBuffer(raw, m_denoised, m_denoiseOn);
    }

    std::vector<std::uint8_t> &indices() { return m_indices; }

    // A document kind with its own AD → index step (the live video) sets it;
    // without one the still-image mapping runs.
    using IndexMapper = std::function<void(const core::COrvexMfDoc &doc, std::span<const std::int16_t> ad,
                                           std::span<std::uint8_t> indices)>;
    void setIndexMapper(IndexMapper mapper) { m_indexMapper = std::move(mapper); }
    const IndexMapper &indexMapper() const { return m_indexMapper; }

private:
    QString m_appDir;
    PaletteSelection m_palette;
    MappingContext m_mapping;
    AdHistogram m_histogram;
    std::vector<std::int16_t> m_denoised;
    DenoiseCache m_denoiser;
    bool m_filterOnDemand = true;
    bool m_denoiseOn = false;
    std::vector<std::uint8_t> m_indices;
    IndexMapper m_indexMapper;
};

// The document's picture: displayed buffer, its display range and model
// rules, the isotherm list and (while switched on) the clipped multi-isotherm
// list over the palette. A null picture when the document has no frame.
core::Picture RenderDocument(core::COrvexMfDoc &doc, ImageRenderState &state, bool greyFill = false);

// The automatic window of the document's displayed buffer (fractions from the
// settings); also stores the auto and median fields of its display range.
std::optional<core::AdWindow> DocumentAutoRange(core::COrvexMfDoc &doc, ImageRenderState &state);

// Sets the document's rendering hooks to this state (kept alive by them).
void InstallRenderer(core::COrvexMfDoc &doc, std::shared_ptr<ImageRenderState> state);

// LoadPalette on a document: ignored when unchanged; otherwise the number goes
// to the image parameters and the document, the table is read, and the
// document renders. Returns the outcome.
PaletteSelection::Outcome LoadPalette(core::COrvexMfDoc &doc, ImageRenderState &state, int number);

} // namespace tv::analysis

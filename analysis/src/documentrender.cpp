/*
 * Turns a document's frame into a palette-coloured picture and hooks that rendering, together with
 * automatic range finding, into the document as callbacks. RenderDocument maps the displayed AD
 * values to palette indices, using the state's own mapper when it has one. It then derives the
 * isotherm band limits through the converter and passes everything to Render. The
 * ImageRenderState's palette, index buffer and histogram are reused from call to call, and
 * InstallRenderer captures one shared_ptr in both callbacks so they work on the same state.
 * LoadPalette swaps the palette, records its number on the document and renders again.
 */
#include "thermavist/analysis/documentrender.h"

#include "thermavist/analysis/tempscale.h"
#include "thermavist/core/document.h"

namespace tv::analysis {

// Returns an empty picture when there is no frame, no converter, the picture cannot be allocated
// or Render fails.
core::Picture RenderDocument(core::COrvexMfDoc &doc, ImageRenderState &state, bool greyFill)
{
    core::TempConverter *converter = doc.converter();
    if (!doc.hasFrame() || !converter)
        return {};
    const int w = doc.width();
    const int h = doc.height();
    core::Picture picture(w, h);
    if (picture.isNull())
        return {};
    const std::span<const std::int16_t> ad = state.displayed(doc.pixels(), w, h);
    // The image selects its palette after a read; a state that has not loaded
    // it yet would paint every pixel with an all-black table.
    if (doc.paletteNumber() >= 0 && state.palette().number() != doc.paletteNumber())
        state.palette().load(doc.paletteNumber(), state.appDir());

    const core::FrameHeader &header = doc.header();
    MappingInput input;
    input.model = doc.modelType();
    input.modelName = header.model();
    input.gainWord = header.agcGain;
    input.offsetWord = header.agcLevel;
    // The index buffer belongs to the state and is sized to the displayed values, one index per AD
    // value.
    std::vector<std::uint8_t> &indices = state.indices();
    indices.resize(ad.size());
    if (state.indexMapper())
        state.indexMapper()(doc, ad, indices);
    else
        MapToIndices(ad, doc.displayRange(), input, state.mapping(), indices);

    ConverterScale scale(*converter);
    std::vector<IsothermBand> &iso = doc.isotherms();
    DeriveBandADs(iso, scale);
    std::vector<IsothermBand> &multi = doc.multiIsotherms();
    // Multi-isotherm bands are derived and clipped to the frame's AD extremes only while the
    // feature is on; otherwise in.multiIsotherms is left at its default.
    if (doc.multiIsothermOn()) {
        DeriveBandADs(multi, scale);
        ClipBandsToExtent(multi, doc.statistics().maxAD, doc.statistics().minAD);
    }

    RenderInput in;
    in.ad = ad;
    in.indices = indices;
    in.width = w;
    in.height = h;
    in.palette = &state.palette().table();
    in.isotherms = iso;
    if (doc.multiIsothermOn())
        in.multiIsotherms = multi;
    in.greyFill = greyFill;
    if (!Render(in, picture.bytes(), picture.stride()))
        return {};
    return picture;
}

std::optional<core::AdWindow> DocumentAutoRange(core::COrvexMfDoc &doc, ImageRenderState &state)
{
    if (!doc.hasFrame())
        return std::nullopt;
    // The automatic range is written into the document's own display range, and the returned
    // window is that range's upper and lower automatic AD.
    DisplayRange &range = doc.editDisplayRange();
    ComputeAutoRange(state.displayed(doc.pixels(), doc.width(), doc.height()),
                     readDiscardFractions(doc.settings()), state.histogram(), range);
    return core::AdWindow{range.autoUpperAD, range.autoLowerAD};
}

void InstallRenderer(core::COrvexMfDoc &doc, std::shared_ptr<ImageRenderState> state)
{
    // Both lambdas hold a copy of the shared_ptr, so the state lives as long as the document keeps
    // either callback.
    doc.setRenderer([state](core::COrvexMfDoc &d) { return RenderDocument(d, *state); });
    doc.setAutoRange([state](core::COrvexMfDoc &d) { return DocumentAutoRange(d, *state); });
}

PaletteSelection::Outcome LoadPalette(core::COrvexMfDoc &doc, ImageRenderState &state, int number)
{
    const PaletteSelection::Outcome outcome = state.palette().load(number, state.appDir(), &doc.editHeader());
    // An Unchanged outcome returns at once, so the document is neither updated nor rendered again.
    if (outcome == PaletteSelection::Outcome::Unchanged)
        return outcome;
    doc.setPaletteNumber(state.palette().number());
    doc.render();
    return outcome;
}

} // namespace tv::analysis

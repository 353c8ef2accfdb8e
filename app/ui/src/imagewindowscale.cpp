// The display range of an image window: the scale-limits strip under the
// view ("Gauge Setting...", a double-click on empty image space), the manual
// range ("Gauge Advance Setting...") and the custom zoom.

#include "thermavist/app/ui/imagewindow.h"

#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/ui/gaugesetdlg.h"
#include "thermavist/analysis/ui/orvexmfview.h"
#include "thermavist/analysis/ui/scalelimitsdlg.h"
#include "thermavist/analysis/ui/setzoomdlg.h"
#include "thermavist/analysis/zoom.h"
#include "thermavist/app/commands.h"
#include "thermavist/core/document.h"

#include <QLayout>

namespace tv::app::ui {

namespace {

// Palette entries 0 and 255, which the strip shows beyond its markers.
std::pair<std::uint32_t, std::uint32_t> paletteEnds(analysis::ImageRenderState &render)
{
    const auto &entries = render.palette().table().entries;
    return {analysis::packedColour(entries.front()), analysis::packedColour(entries.back())};
}

// The window the user set is what the image keeps: statistics run again
// after a turn or mirror restore the window stored in the header, and saving
// writes it.
void keepWindowInHeader(core::COrvexMfDoc &document)
{
    document.editHeader().displayUpper = static_cast<std::int16_t>(document.displayRange().upperAD);
    document.editHeader().displayLower = static_cast<std::int16_t>(document.displayRange().lowerAD);
}

} // namespace

void ImageWindow::toggleScaleLimits()
{
    if (!m_scaleLimits) {
        const auto [low, high] = paletteEnds(*m_render);
        m_scaleLimits = new analysis::ui::CScaleLimitsDlg(*m_document, m_context.programFolder, low, high,
                                                          analysis::ScaleLimitsModel::ViewKind::Image, this);
        m_scaleLimits->setObjectName(QStringLiteral("scaleLimits"));
        m_scaleLimits->hide();
        layout()->addWidget(m_scaleLimits);
        // A released marker is the new window: the picture follows at once.
        connect(m_scaleLimits, &analysis::ui::CScaleLimitsDlg::rangeChanged, this, [this] {
            keepWindowInHeader(*m_document);
            m_document->render();
            documentChanged(core::DocumentChange::Values);
        });
    }
    m_scaleLimits->setVisible(!m_scaleLimits->isVisible());
}

void ImageWindow::followRangeInScaleLimits()
{
    // A marker in the user's hand stays there: the drag's release sets the range.
    if (!m_scaleLimits || m_scaleLimits->draggedMarker() != 0)
        return;
    const auto [low, high] = paletteEnds(*m_render);
    m_scaleLimits->setPalette(m_document->paletteNumber(), low, high);
    m_scaleLimits->reload();
}

void ImageWindow::editManualRange()
{
    analysis::ui::CGaugeSet dialog(*m_document, m_context.allImages, this);
    // Every image that took the range renders again; its window follows
    // through the document's notification.
    connect(&dialog, &analysis::ui::CGaugeSet::rangeApplied, this, [](core::COrvexMfDoc *document) {
        keepWindowInHeader(*document);
        document->render();
    });
    dialog.exec();
}

void ImageWindow::installScaleCommands()
{
    m_documentCommands.on(
        cmd::GaugeSetting, [this](int) { toggleScaleLimits(); },
        [this](int, CommandState &state) {
            state.enabled = true;
            state.checked = m_scaleLimits && m_scaleLimits->isVisible();
        });
    m_documentCommands.on(cmd::GaugeAdvanceSetting, [this](int) { editManualRange(); });
    m_documentCommands.on(
        cmd::ZoomCustom,
        [this](int) {
            if (const auto factor = analysis::ui::CSetZoomDlg::ask(zoom(), this))
                setZoom(*factor);
        },
        [this](int, CommandState &state) {
            state.enabled = true;
            state.checked = true; // unless one of the fixed steps is in force
            for (int id = cmd::Zoom50; id < cmd::ZoomCustom; ++id)
                if (!analysis::ZoomDiffers(zoom(), *analysis::ZoomCommandFactor(id)))
                    state.checked = false;
        });
}

} // namespace tv::app::ui

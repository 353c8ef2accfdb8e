// "Dew Point Identification" on a still image: the dialog, the threshold,
// and the dew-risk pixels painted over the rendered picture.

#include "thermavist/app/ui/imagewindow.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/ui/dewpointdlg.h"
#include "thermavist/app/commands.h"
#include "thermavist/core/document.h"

namespace tv::app::ui {

void ImageWindow::installDewPoint()
{
    // The dew-point settings are read from the stored settings once, when the commands are
    // installed.
    m_dewPoint = analysis::readDewPointSettings(*m_context.settings);
    // The picture with the pixels at risk of condensation in the alarm colour.
    m_document->setRenderer([this, render = m_render](core::COrvexMfDoc &document) {
        // Every render draws the normal picture first. The dew marking is added only when the
        // feature is on, an alarm colour is set and a threshold was found.
        core::Picture picture = analysis::RenderDocument(document, *render);
        if (m_dewPoint.enabled && m_dewPoint.alarmColour && m_dewThreshold)
            analysis::markDewRisk(picture, document.pixels(), *m_dewThreshold, m_dewPoint.colourValue);
        return picture;
    });
    m_documentCommands.on(
        cmd::DewPoint, [this](int) { editDewPoint(); },
        [this](int, CommandState &state) {
            state.enabled = true;
            state.checked = m_dewPoint.enabled;
        });
}

void ImageWindow::editDewPoint()
{
    analysis::DewPointSettings shown = m_dewPoint;
    // The dialog starts from the stored settings with the image's own values taken in. It shows
    // numbers in the document's unit, with a comma when decimalPoint is false.
    analysis::takeFromImage(shown, m_document->header());
    analysis::ui::CDewPointDlg dialog(shown, m_document->unit(), !m_document->decimalPoint(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_dewPoint = dialog.settings();
    analysis::writeDewPointSettings(*m_context.settings, m_dewPoint);
    // Humidity and air temperature are the image's own parameters.
    const core::FrameHeader before = m_document->header();
    // The header is copied first, so the header update, statistics and recompute run only when
    // humidity or ambient really changed.
    analysis::giveToImage(m_dewPoint, m_document->editHeader());
    if (m_document->header().humidity != before.humidity || m_document->header().ambient != before.ambient) {
        m_document->headerChanged();
        m_document->Statistics();
        analysis::recomputeAll(*m_document);
    }
    // Without a converter the threshold is cleared, so no pixel is marked.
    m_dewThreshold = m_document->converter()
                         ? analysis::updateDewPointThreshold(*m_document->converter(), m_dewPoint)
                         : std::nullopt;
    // Rendering after the threshold update lets the renderer set in installDewPoint paint the new
    // marking.
    m_document->render();
    // The feature is on but no threshold was found, so the user is told that no pixel is marked.
    if (m_dewPoint.enabled && !m_dewThreshold)
        m_questions.message(tr("No temperature of this image lies at the dew point of %1 % and the air "
                               "temperature given, so no pixel is marked.")
                                .arg(m_dewPoint.humidity));
}

} // namespace tv::app::ui

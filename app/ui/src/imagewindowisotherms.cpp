// The isotherm windows of an image window: "Isotherm..." on the image's own
// bands, "Setting..." and "Apply" of the multi-isotherm list.

#include "thermavist/app/ui/imagewindow.h"

#include "thermavist/analysis/ui/isothermwindow.h"
#include "thermavist/analysis/ui/multiisothermwindow.h"
#include "thermavist/app/commands.h"
#include "thermavist/core/document.h"

namespace tv::app::ui {

void ImageWindow::showIsothermWindow()
{
    if (!m_isotherms) {
        // The bands are saved with the image: an edit is a change to it.
        m_isotherms = new analysis::ui::IsothermWindow(
            *m_document, m_context.programFolder, [this] { m_document->setModified(true); }, this);
        m_isotherms->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_isotherms->show();
    m_isotherms->raise();
}

void ImageWindow::showMultiIsothermWindow()
{
    // One at a time: an open one goes first.
    delete m_multiIsotherms.data();
    m_multiIsotherms = new analysis::ui::MultiIsothermWindow(*m_document, {}, this);
    m_multiIsotherms->setAttribute(Qt::WA_DeleteOnClose);
    m_multiIsotherms->move(400, 100);
    m_multiIsotherms->show();
}

void ImageWindow::installIsothermCommands()
{
    m_documentCommands.on(cmd::Isotherm, [this](int) { showIsothermWindow(); });
    m_documentCommands.on(cmd::MultiIsothermSetting, [this](int) { showMultiIsothermWindow(); });
    m_documentCommands.on(
        cmd::MultiIsothermApply,
        [this](int) {
            m_document->setMultiIsothermOn(!m_document->multiIsothermOn());
            m_document->render();
            documentChanged(core::DocumentChange::Values);
        },
        [this](int, CommandState &state) {
            state.enabled = true;
            state.checked = m_document->multiIsothermOn();
        });
}

} // namespace tv::app::ui

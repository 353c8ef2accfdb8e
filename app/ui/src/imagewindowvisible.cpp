// The visible-light picture of an image window: "Show Visual Image" beside
// the image, and "Image Fusion..." on it.

#include "thermavist/app/ui/imagewindow.h"

#include "thermavist/analysis/ui/visiblepicturewindow.h"
#include "thermavist/app/commands.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"

#include <QTimer>

namespace tv::app::ui {

namespace {

bool showVisibleSetting(const core::Settings &settings)
{
    return settings.readInt(core::Store::File, "Setting", "ShowVLImage", 1) != 0;
}

} // namespace

void ImageWindow::toggleVisiblePicture()
{
    if (!m_document->hasPicture())
        return;
    if (!m_visible) {
        m_visible = new analysis::ui::VisiblePictureWindow(*m_document, *m_context.settings, this);
        m_visible->setWindowFlag(Qt::Tool);
        // Directly right of the image window, top edges level.
        const QWidget *frame = window() && parentWidget() ? parentWidget() : this;
        const QPoint topRight = frame->mapToGlobal(QPoint(frame->width(), 0));
        m_visible->setGeometry(QRect(topRight, m_visible->sizeHint()));
        m_visible->show();
        return;
    }
    const bool show = !m_visible->isVisible();
    m_visible->setVisible(show);
    m_context.settings->writeInt(core::Store::File, "Setting", "ShowVLImage", show ? 1 : 0);
}

void ImageWindow::showVisiblePictureOnOpen()
{
    // Once the window stands where it will be shown, so the picture lands beside it.
    if (m_document->hasPicture() && showVisibleSetting(*m_context.settings))
        QTimer::singleShot(0, this, [this] {
            if (!m_visible)
                toggleVisiblePicture();
        });
}

void ImageWindow::installVisibleCommands()
{
    m_documentCommands.on(
        cmd::ShowVisualImage, [this](int) { toggleVisiblePicture(); },
        [this](int, CommandState &state) {
            state.enabled = m_document->hasPicture();
            state.checked = m_visible && m_visible->isVisible() && showVisibleSetting(*m_context.settings);
        });
    m_documentCommands.on(
        cmd::ImageFusion,
        [this](int) {
            if (!m_visible)
                toggleVisiblePicture();
            if (m_visible) {
                m_visible->show();
                m_visible->editFusion();
            }
        },
        [this](int, CommandState &state) { state.enabled = m_document->hasPicture(); });
}

} // namespace tv::app::ui

/*
 * Shows the document's visible-light picture, either as it is or fused with the rendered thermal
 * picture according to the image-fusion settings. refresh loads the visible image and the stored
 * fusion settings. preview puts temporary settings in their place. compose builds the result into
 * m_shown, which painting, copying and the canvas of pictureAt all draw from. A context menu and
 * the Ctrl+C shortcut offer copy, save and fusion editing.
 */
#include "thermavist/analysis/ui/visiblepicturewindow.h"

#include "thermavist/analysis/pictureexport.h"
#include "thermavist/analysis/ui/graphwindow.h"
#include "thermavist/analysis/ui/imagefusiondlg.h"
#include "thermavist/core/document.h"
#include "thermavist/core/stringtable.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>

#include <algorithm>

namespace tv::analysis::ui {

VisiblePictureWindow::VisiblePictureWindow(core::COrvexMfDoc &doc, core::Settings &settings, QWidget *parent)
    : QWidget(parent), m_doc(doc), m_settings(settings)
{
    setObjectName(QStringLiteral("VisiblePictureWindow"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Warnings go through this replaceable function member; by default it shows a modal warning
    // box with the window title.
    showMessage = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &VisiblePictureWindow::copyPicture);
    // Refresh comes before resize so that sizeHint sees the loaded image rather than the empty
    // one.
    refresh();
    resize(sizeHint());
}

void VisiblePictureWindow::refresh()
{
    setWindowTitle(core::appString(191) + QStringLiteral(" - ") + m_doc.title());
    m_visible = visibleImage(m_doc);
    m_fusion = readFusionSettings(m_settings, fusionSection(m_doc));
    compose();
}

void VisiblePictureWindow::preview(const FusionSettings &fusion)
{
    m_preview = fusion;
    compose();
}

void VisiblePictureWindow::compose()
{
    // While a preview is set, it wins over the stored settings.
    const FusionSettings &fusion = m_preview ? *m_preview : m_fusion;
    // With no visible image, or with blending off, the visible image is shown unchanged.
    if (m_visible.isNull() || !fusion.imageBlend)
        m_shown = m_visible;
    else
        m_shown = fuse(m_visible, m_doc.renderedPicture().toQImage(), m_doc.pixels(), m_doc.width(),
                       m_doc.height(), fusion, m_doc.statistics().maxAD, m_doc.statistics().minAD);
    update();
}

QSize VisiblePictureWindow::sizeHint() const
{
    // Without an image the window asks for 320x240.
    return m_visible.isNull() ? QSize(320, 240) : m_visible.size();
}

QImage VisiblePictureWindow::pictureAt(QSize size) const
{
    // expandedTo keeps an empty size such as 0x0 from producing a null image.
    QImage canvas(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    if (!m_shown.isNull()) {
        QPainter painter(&canvas);
        painter.drawImage(canvas.rect(), m_shown);
    }
    return canvas;
}

void VisiblePictureWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_shown.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), m_shown);
}

void VisiblePictureWindow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(tr("&Copy\t Ctrl+C"), this, &VisiblePictureWindow::copyPicture);
    menu.addAction(tr("Save as..."), this, &VisiblePictureWindow::savePicture);
    menu.addAction(tr("Image Fusion..."), this, &VisiblePictureWindow::editFusion);
    menu.addSeparator();
    menu.addAction(tr("Close"), this, &QWidget::close);
    menu.exec(event->globalPos());
}

void VisiblePictureWindow::copyPicture()
{
    if (const auto failure = copyPictureToClipboard(m_shown.isNull() ? QImage() : picture()))
        showMessage(*failure);
}

bool VisiblePictureWindow::savePicture()
{
    // An empty message means the picture was saved. A non-empty one is shown to the user. No
    // outcome returns false without a message.
    const auto outcome = savePictureAs(this, picture(), askSavePath);
    if (outcome && !outcome->isEmpty())
        showMessage(*outcome);
    return outcome && outcome->isEmpty();
}

void VisiblePictureWindow::editFusion()
{
    CImageFusionDlg dialog(m_doc, m_settings, this);
    dialog.previewChanged = [this](const FusionSettings &fusion) { preview(fusion); };
    dialog.exec();
    // OK has written the settings; Cancel leaves the stored ones in force.
    m_preview.reset();
    refresh();
}

} // namespace tv::analysis::ui

/*
 * Base window for graphs drawn as a picture. It paints the image from picture() at its top-left
 * corner, and its context menu offers copy, settings, save and close, with Ctrl+C also copying.
 * The free functions copyPictureToClipboard and savePictureAs do the work and return a message
 * only when there is something to tell, which the window shows in a warning box. Saving remembers
 * the last folder for every window in the process.
 */
#include "thermavist/analysis/ui/graphwindow.h"

#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/atomicfile.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>

namespace tv::analysis::ui {

GraphWindow::GraphWindow(QWidget *parent) : QWidget(parent)
{
    // The attribute tells Qt that the widget paints its own pixels, so the background is not
    // erased before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &GraphWindow::copyPicture);
}

void GraphWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture());
}

void GraphWindow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(tr("&Copy\t Ctrl+C"), this, &GraphWindow::copyPicture);
    menu.addAction(tr("Setting"), this, &GraphWindow::editSettings);
    menu.addAction(tr("Save as..."), this, &GraphWindow::savePicture);
    menu.addSeparator();
    menu.addAction(tr("Close"), this, &QWidget::close);
    menu.exec(event->globalPos());
}

void GraphWindow::message(const QString &text)
{
    QMessageBox::warning(this, windowTitle(), text);
}

void GraphWindow::copyPicture()
{
    if (const auto failure = copyPictureToClipboard(picture()))
        message(*failure);
}

bool GraphWindow::savePicture()
{
    const auto outcome = savePictureAs(this, picture(), askSavePath);
    // nullopt means the user cancelled, an empty string means the file was written, and any other
    // text is an error to show; so true is returned only for a completed save.
    if (outcome && !outcome->isEmpty())
        message(*outcome);
    return outcome && outcome->isEmpty();
}

namespace {

// The folder of the last picture saved, shared by the windows that save pictures.
QString &lastFolder()
{
    // A function-local static starts empty and lives for the whole process.
    static QString folder;
    return folder;
}

} // namespace

std::optional<QString> copyPictureToClipboard(const QImage &picture)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || picture.isNull())
        return QCoreApplication::translate("tv::analysis::ui::GraphWindow", "Unable to set Clipboard data");
    clipboard->setImage(picture);
    return std::nullopt;
}

std::optional<QString> savePictureAs(QWidget *parent, const QImage &picture, const PicturePathQuestion &ask)
{
    const QStringList filters{
        QCoreApplication::translate("tv::analysis::ui::GraphWindow", "Jpeg Files (*.jpg)"),
        QCoreApplication::translate("tv::analysis::ui::GraphWindow", "Bmp Files (*.bmp)")};
    std::optional<std::pair<QString, int>> target;
    if (ask) {
        // A supplied ask replaces the file dialog; it returns the path and the chosen filter's
        // index, or nothing when cancelled.
        target = ask(filters);
    } else {
        QString selected = filters.front();
        const QString path = QFileDialog::getSaveFileName(
            parent, QCoreApplication::translate("tv::analysis::ui::GraphWindow", "Save as"), lastFolder(),
            filters.join(QStringLiteral(";;")), &selected);
        if (!path.isEmpty())
            target = std::pair{path, static_cast<int>(std::max<qsizetype>(0, filters.indexOf(selected)))};
    }
    if (!target)
        return std::nullopt;
    QString path = target->first;
    const QString suffix = QFileInfo(path).suffix().toLower();
    PictureEncoding encoding = target->second == 1 ? PictureEncoding::Bmp : PictureEncoding::Jpeg;
    // A jpg or bmp suffix, in any case, wins over the filter, so "shot.BMP" saved with the Jpeg
    // filter is written as a bitmap under the same name. Any other suffix keeps the filter's
    // encoding, and the path goes through picturePathFor for that encoding.
    if (suffix == u"jpg")
        encoding = PictureEncoding::Jpeg;
    else if (suffix == u"bmp")
        encoding = PictureEncoding::Bmp;
    else
        path = picturePathFor(path, encoding);
    // The folder is remembered before writing, so it is kept even when the write fails.
    lastFolder() = QFileInfo(path).absolutePath();
    const auto bytes = encodePicture(picture, encoding);
    const core::Status status =
        bytes ? core::writeFileAtomically(path, bytes.value()) : core::Status::failure(bytes.error());
    if (!status.ok())
        return QCoreApplication::translate("tv::analysis::ui::GraphWindow", "Cannot save %1:\n%2")
            .arg(QDir::toNativeSeparators(path), QString::fromStdString(status.error()));
    return QString();
}

} // namespace tv::analysis::ui

#include "thermavist/analysis/ui/graphwindow.h"

#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/atomicfile.h"

#include <QClipboard>
#include <QContextMenuEvent>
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
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &GraphWindow::copyPicture);
}

QString &GraphWindow::lastFolder()
{
    static QString folder;
    return folder;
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
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QImage image = picture();
    if (!clipboard || image.isNull()) {
        message(tr("Unable to set Clipboard data"));
        return;
    }
    clipboard->setImage(image);
}

bool GraphWindow::savePicture()
{
    const QStringList filters{tr("Jpeg Files (*.jpg)"), tr("Bmp Files (*.bmp)")};
    std::optional<std::pair<QString, int>> target;
    if (askSavePath) {
        target = askSavePath(filters);
    } else {
        QString selected = filters.front();
        const QString path = QFileDialog::getSaveFileName(this, tr("Save as"), lastFolder(),
                                                          filters.join(QStringLiteral(";;")), &selected);
        if (!path.isEmpty())
            target = std::pair{path, static_cast<int>(std::max<qsizetype>(0, filters.indexOf(selected)))};
    }
    if (!target)
        return false;
    QString path = target->first;
    const QString suffix = QFileInfo(path).suffix().toLower();
    PictureEncoding encoding = target->second == 1 ? PictureEncoding::Bmp : PictureEncoding::Jpeg;
    if (suffix == u"jpg")
        encoding = PictureEncoding::Jpeg;
    else if (suffix == u"bmp")
        encoding = PictureEncoding::Bmp;
    else
        path = picturePathFor(path, encoding);
    lastFolder() = QFileInfo(path).absolutePath();
    const auto bytes = encodePicture(picture(), encoding);
    const core::Status status =
        bytes ? core::writeFileAtomically(path, bytes.value()) : core::Status::failure(bytes.error());
    if (!status.ok()) {
        message(tr("Cannot save %1:\n%2")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(status.error())));
        return false;
    }
    return true;
}

} // namespace tv::analysis::ui

// The image-data exports of an image window: the file dialogs, the choice of
// format by filter, the status-bar progress and the closing message.

#include "thermavist/app/ui/imagewindow.h"

#include "thermavist/core/document.h"
#include "thermavist/core/progress.h"
#include "thermavist/formats/dataexport.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tv::app::ui {

namespace {

// The path with `suffix` added unless it already ends with it (in any case).
QString withSuffix(const QString &path, const QString &suffix)
{
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

} // namespace

std::optional<ImageWindow::ExportTarget>
ImageWindow::chooseExportTarget(const QString &title, const QString &suggested, const QStringList &filters)
{
    if (askExportTarget)
        return askExportTarget(title, suggested, filters);
    QString selected = filters.value(0);
    const QString path =
        QFileDialog::getSaveFileName(this, title, suggested, filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return std::nullopt;
    return ExportTarget{path, std::max(0, static_cast<int>(filters.indexOf(selected)))};
}

void ImageWindow::runExport(const QString &what,
                            const std::function<core::Status(const formats::ExportProgress &)> &work)
{
    core::NoProgress none;
    core::Progress &progress = m_context.progress ? *m_context.progress : none;
    // The exports learn their step count as they go: the bar starts with the first step.
    bool begun = false;
    const core::Status status = work([&](std::int64_t done, std::int64_t total) {
        if (!begun) {
            progress.begin(what, total, false);
            begun = true;
        }
        progress.advance(done);
    });
    if (begun)
        progress.end();
    if (status.ok())
        emit statusText(QString::fromLatin1(formats::kExportSucceeded));
    else
        m_questions.message(
            tr("The export could not be written:\n%1").arg(QString::fromStdString(status.error())));
}

void ImageWindow::exportAdValues()
{
    const QString title = QStringLiteral("width=%1 height=%2 pixel=-8192~8192")
                              .arg(m_document->width())
                              .arg(m_document->height());
    const QString base = QFileInfo(m_document->path()).completeBaseName();
    const QString folder = QFileInfo(m_document->path()).absolutePath() + u'/';
    const auto target = chooseExportTarget(title, folder + base + QStringLiteral(".raw"),
                                           {tr("Raw Files (*.raw)"), tr("Text Files(*.txt)")});
    if (!target)
        return;
    if (target->filter == 1) {
        const QString path = withSuffix(target->path, QStringLiteral(".txt"));
        runExport(tr("Exporting A/D values"), [&](const formats::ExportProgress &progress) {
            return formats::exportAdText(*m_document, path, progress);
        });
    } else {
        const QString path = withSuffix(target->path, QStringLiteral(".raw"));
        runExport(tr("Exporting A/D values"), [&](const formats::ExportProgress &progress) {
            return formats::exportRawAd(*m_document, path, progress);
        });
    }
}

void ImageWindow::exportTemperatures()
{
    const QString base = QFileInfo(m_document->path()).completeBaseName();
    const QString folder = QFileInfo(m_document->path()).absolutePath() + u'/';
    // The worksheet is written as .xlsx, the open format every spreadsheet
    // program reads; CSV and 32-bit float TIFF are offered for other tools.
    const QStringList filters = {tr("Worksheet Files (*.xlsx)"), tr("Text Files(*.txt)"),
                                 tr("CSV Files (*.csv)"), tr("TIFF Files, 32-bit float (*.tif)")};
    const auto target = chooseExportTarget(QStringLiteral("Export Temperature"), folder + base, filters);
    if (!target)
        return;
    switch (target->filter) {
    case 1: {
        const QString path = formats::temperatureTablePath(target->path);
        runExport(tr("Exporting temperatures"), [&](const formats::ExportProgress &progress) {
            return formats::exportTemperatureTable(*m_document, path, progress);
        });
        return;
    }
    case 2: {
        const QString path = withSuffix(target->path, QStringLiteral(".csv"));
        runExport(tr("Exporting temperatures"), [&](const formats::ExportProgress &progress) {
            return formats::exportTemperatureCsv(*m_document, path, progress);
        });
        return;
    }
    case 3: {
        const QString path = withSuffix(target->path, QStringLiteral(".tif"));
        runExport(tr("Exporting temperatures"), [&](const formats::ExportProgress &progress) {
            return formats::exportTemperatureTiff(*m_document, path, progress);
        });
        return;
    }
    default: {
        const QString path = withSuffix(target->path, QStringLiteral(".xlsx"));
        runExport(tr("Exporting temperatures"), [&](const formats::ExportProgress &progress) {
            return formats::exportTemperatureSpreadsheet(*m_document, path, progress);
        });
        return;
    }
    }
}

} // namespace tv::app::ui

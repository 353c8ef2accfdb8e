// The image-data exports of an image window: the file dialogs, the choice of
// format by filter, the status-bar progress and the closing message.

#include "thermavist/app/ui/imagewindow.h"

#include "thermavist/core/document.h"
#include "thermavist/core/progress.h"
#include "thermavist/formats/dataexport.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <span>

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

// One choice of an export dialog: its filter, the file's path from the
// chosen name, and the writer.
struct ExportChoice {
    const char *filter;
    std::function<QString(const QString &)> path;
    core::Status (*write)(const core::COrvexMfDoc &, const QString &, const formats::ExportProgress &);
};

namespace {

std::function<QString(const QString &)> suffixed(const char *suffix)
{
    return [suffix](const QString &path) { return withSuffix(path, QString::fromLatin1(suffix)); };
}

} // namespace

void ImageWindow::exportWith(const QString &title, const QString &suggested, const QString &what,
                             std::span<const ExportChoice> choices)
{
    QStringList filters;
    for (const ExportChoice &choice : choices)
        filters.append(tr(choice.filter));
    const auto target = chooseExportTarget(title, suggested, filters);
    if (!target)
        return;
    const ExportChoice &choice = choices[std::clamp<std::size_t>(target->filter, 0, choices.size() - 1)];
    const QString path = choice.path(target->path);
    runExport(what, [&](const formats::ExportProgress &progress) {
        return choice.write(*m_document, path, progress);
    });
}

void ImageWindow::exportAdValues()
{
    static const ExportChoice choices[] = {
        {QT_TR_NOOP("Raw Files (*.raw)"), suffixed(".raw"), &formats::exportRawAd},
        {QT_TR_NOOP("Text Files(*.txt)"), suffixed(".txt"), &formats::exportAdText},
    };
    const QFileInfo image(m_document->path());
    exportWith(QStringLiteral("width=%1 height=%2 pixel=-8192~8192")
                   .arg(m_document->width())
                   .arg(m_document->height()),
               image.absolutePath() + u'/' + image.completeBaseName() + QStringLiteral(".raw"),
               tr("Exporting A/D values"), choices);
}

void ImageWindow::exportTemperatures()
{
    // The worksheet is written as .xlsx, the open format every spreadsheet
    // program reads; CSV and 32-bit float TIFF are offered for other tools.
    static const ExportChoice choices[] = {
        {QT_TR_NOOP("Worksheet Files (*.xlsx)"), suffixed(".xlsx"), &formats::exportTemperatureSpreadsheet},
        {QT_TR_NOOP("Text Files(*.txt)"), &formats::temperatureTablePath, &formats::exportTemperatureTable},
        {QT_TR_NOOP("CSV Files (*.csv)"), suffixed(".csv"), &formats::exportTemperatureCsv},
        {QT_TR_NOOP("TIFF Files, 32-bit float (*.tif)"), suffixed(".tif"), &formats::exportTemperatureTiff},
    };
    const QFileInfo image(m_document->path());
    exportWith(QStringLiteral("Export Temperature"), image.absolutePath() + u'/' + image.completeBaseName(),
               tr("Exporting temperatures"), choices);
}

} // namespace tv::app::ui

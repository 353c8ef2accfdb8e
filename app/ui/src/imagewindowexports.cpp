// The exports of an image window: the file dialogs, the choice of format by
// filter, the status-bar progress and the closing message; and the copy of
// the picture to the clipboard.

#include "thermavist/app/ui/imagewindow.h"

#include "filenames.h"

#include "thermavist/analysis/memberexport.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/objectstats.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/analysis/viewinteraction.h"
#include "thermavist/core/document.h"
#include "thermavist/core/progress.h"
#include "thermavist/formats/dataexport.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>

#include <algorithm>
#include <span>

namespace tv::app::ui {

std::optional<ImageWindow::ExportTarget>
ImageWindow::chooseExportTarget(const QString &title, const QString &suggested, const QStringList &filters)
{
    // When askExportTarget is set, it answers instead of the file dialog.
    if (askExportTarget)
        return askExportTarget(title, suggested, filters);
    // The first filter is preselected; value(0) gives an empty string for an empty list.
    QString selected = filters.value(0);
    const QString path =
        QFileDialog::getSaveFileName(this, title, suggested, filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return std::nullopt;
    // A selected filter that is not in the list gives -1 from indexOf, which max turns into 0, the
    // first choice.
    return ExportTarget{path, std::max(0, static_cast<int>(filters.indexOf(selected)))};
}

void ImageWindow::runExport(const QString &what,
                            const std::function<core::Status(const formats::ExportProgress &)> &work,
                            const QString &succeeded)
{
    core::NoProgress none;
    // Without a progress sink from the context, a local one that does nothing is used.
    core::Progress &progress = m_context.progress ? *m_context.progress : none;
    // The exports learn their step count as they go: the bar starts with the first step.
    bool begun = false;
    // begin is called on the first callback with that call's total. If work never reports, both
    // begin and end are skipped.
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
        emit statusText(succeeded.isEmpty() ? QString::fromLatin1(formats::kExportSucceeded) : succeeded);
    else
        m_questions.message(
            tr("The export could not be written:\n%1").arg(QString::fromStdString(status.error())));
}

// One choice of an export dialog: its filter, the file's path from the
// chosen name, and the writer.
struct ExportChoice {
    const char *filter;
    // Turns the name picked in the dialog into the written path, for example by adding a suffix.
    std::function<QString(const QString &)> path;
    std::function<core::Status(const core::COrvexMfDoc &, const QString &, const formats::ExportProgress &)>
        write;
};

namespace {

std::function<QString(const QString &)> suffixed(const char *suffix)
{
    // The suffix pointer is captured, so it must outlive the function; the string literals used
    // here do.
    return [suffix](const QString &path) { return withSuffix(path, QString::fromLatin1(suffix)); };
}

} // namespace

void ImageWindow::exportWith(const QString &title, const QString &suggested, const QString &what,
                             std::span<const ExportChoice> choices, bool namedDone)
{
    QStringList filters;
    // Filters are translated here from the QT_TR_NOOP texts; their order matches choices, so the
    // dialog's index selects the choice.
    for (const ExportChoice &choice : choices)
        filters.append(tr(choice.filter));
    const auto target = chooseExportTarget(title, suggested, filters);
    if (!target)
        return;
    // The filter index is clamped into the choices: 5 with two choices picks the second.
    const ExportChoice &choice = choices[std::clamp<std::size_t>(target->filter, 0, choices.size() - 1)];
    const QString path = choice.path(target->path);
    // The work lambda captures choice and path by reference. runExport calls it before returning,
    // so both are still alive when it runs.
    runExport(
        what,
        [&](const formats::ExportProgress &progress) { return choice.write(*m_document, path, progress); },
        namedDone ? analysis::exportDoneMessage(QDir::toNativeSeparators(path)) : QString());
}

void ImageWindow::exportAdValues()
{
    // Static, so built once and shared by every window.
    static const ExportChoice choices[] = {
        {QT_TR_NOOP("Raw Files (*.raw)"), suffixed(".raw"), &formats::exportRawAd},
        {QT_TR_NOOP("Text Files(*.txt)"), suffixed(".txt"), &formats::exportAdText},
    };
    const QFileInfo image(m_document->path());
    // The dialog title carries the image width and height and a fixed pixel-range text. The
    // suggested name ends in .raw.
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
    // The suggestion has no suffix; the path function of the chosen format adds one.
    exportWith(QStringLiteral("Export Temperature"), image.absolutePath() + u'/' + image.completeBaseName(),
               tr("Exporting temperatures"), choices);
}

analysis::AreaObject *ImageWindow::chooseAreaObject()
{
    std::vector<analysis::AreaObject *> areas;
    QStringList names;
    // Only area objects are offered, in the order analysisObjects returns them, with names kept
    // parallel to areas.
    for (analysis::AnalysisObject *object : analysis::analysisObjects(*m_document))
        if (auto *area = dynamic_cast<analysis::AreaObject *>(object)) {
            areas.push_back(area);
            names.append(QString::fromStdString(area->name()));
        }
    if (areas.empty()) {
        m_questions.message(
            tr("The image has no rectangle, circle, line, polygon or combination whose pixels "
               "could be exported. Draw one first."));
        return nullptr;
    }
    // The selected object is offered first.
    const auto selected = std::find(areas.begin(), areas.end(), interaction().selected());
    // If the selection is not one of the areas, the first area is preselected.
    const int current = selected == areas.end() ? 0 : static_cast<int>(selected - areas.begin());
    bool ok = false;
    const QString name = QInputDialog::getItem(this, tr("Select Analysis Object"),
                                               tr("Export the pixels of:"), names, current, false, &ok);
    // The chosen name is mapped back by first match, so two areas with the same name both resolve
    // to the earlier one.
    const qsizetype index = names.indexOf(name);
    return ok && index >= 0 ? areas[static_cast<std::size_t>(index)] : nullptr;
}

void ImageWindow::exportObjectPixels(analysis::MemberValue value)
{
    analysis::AreaObject *object = chooseAreaObject();
    if (!object)
        return;
    const QString name = QString::fromStdString(object->name());
    const analysis::FrameContext frame = analysis::frameContextOf(*m_document);
    // Both writers ignore the document and progress passed in. They use the object and a frame
    // context captured now.
    const auto text = [object, frame, value](const core::COrvexMfDoc &, const QString &path,
                                             const formats::ExportProgress &) {
        return analysis::exportMembersText(path, *object, frame, value);
    };
    const auto sheet = [object, frame, value](const core::COrvexMfDoc &, const QString &path,
                                              const formats::ExportProgress &) {
        return analysis::exportMembersSpreadsheet(path, *object, frame, value);
    };
    // Not static, since its writers capture this call's object and frame.
    const ExportChoice choices[] = {
        {QT_TR_NOOP("Worksheet Files (*.xlsx)"), suffixed(".xlsx"), sheet},
        {QT_TR_NOOP("Text Files(*.txt)"), &analysis::memberTextPath, text},
    };
    const bool ad = value == analysis::MemberValue::AD;
    const QFileInfo image(m_document->path());
    exportWith(ad ? QStringLiteral("Export AD Values(%1)").arg(name)
                  : QStringLiteral("Export Temperature (%1)").arg(name),
               image.absolutePath() + u'/' + image.completeBaseName() + u'-' + name,
               ad ? tr("Exporting A/D values") : tr("Exporting temperatures"), choices, true);
}

void ImageWindow::copyPicture()
{
    analysis::PictureOptions options;
    options.zoom = m_document->zoom();
    options.colourBar = true;
    options.programFolder = m_context.programFolder;
    // The clipboard picture uses the document's current zoom and includes the colour bar.
    const QImage picture = analysis::composePicture(*m_document, options);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A null picture or a missing clipboard shows a warning and leaves the clipboard unchanged.
    if (picture.isNull() || !clipboard) {
        m_questions.message(tr("Unable to set Clipboard data"));
        return;
    }
    clipboard->setImage(picture);
}

} // namespace tv::app::ui

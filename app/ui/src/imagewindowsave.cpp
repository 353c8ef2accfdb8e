// Saving an image window: "&Save Image" under its own name, "Save Image as..."
// as IRI, back into the camera JPEG, or as the rendered picture.

#include "thermavist/app/ui/imagewindow.h"

#include "filenames.h"

#include "thermavist/analysis/memberexport.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/document.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tv::app::ui {

namespace {

// Asks what the dialogs ask; what the document says about a failure is kept
// for the one message the caller shows.
class SavingQuestions : public core::DocumentQuestions {
public:
    explicit SavingQuestions(core::DocumentQuestions &asker) : m_asker(asker) {}
    bool yesNo(const QString &text) override { return m_asker.yesNo(text); }
    std::optional<core::RawSize> askRawSize(std::uint64_t fileSize) override
    {
        return m_asker.askRawSize(fileSize);
    }
    QString askSavePath(const QString &suggested) override { return m_asker.askSavePath(suggested); }
    void message(const QString &text) override { m_messages.append(text); }
    void status(const QString &text) override { m_asker.status(text); }
    QString messages() const { return m_messages.join(u'\n'); }

private:
    core::DocumentQuestions &m_asker;
    QStringList m_messages;
};

} // namespace

bool ImageWindow::canWriteBack() const
{
    return m_document->fileFormat() == u"JPG" && !m_document->isRawFile();
}

bool ImageWindow::saveDocumentAs(const QString &path, QString &error)
{
    SavingQuestions saving(m_questions);
    m_document->setQuestions(&saving);
    const bool saved = m_document->SaveDocument(path);
    m_document->setQuestions(&m_questions);
    if (!saved)
        error = saving.messages(); // empty when a question was answered No
    return saved;
}

bool ImageWindow::save(QString &error)
{
    // A RAW file holds bare detector counts and cannot take the image back:
    // the user chooses where the IRI (or picture) goes instead.
    if (m_document->isRawFile() || m_document->fileFormat() == u"RAW")
        return saveAs(error);
    return saveDocumentAs(m_document->path(), error);
}

bool ImageWindow::saveAs(QString &error)
{
    // IRI keeps everything; the camera JPEG is offered only for an image
    // that came from one, since the radiometric part is written into it.
    struct Target {
        const char *filter;
        int pictureChoice; // 1…4 of the picture list, 0 for the image itself
        const char *suffix;
    };
    static const Target kDocumentTargets[] = {
        {QT_TR_NOOP("IRI Files (*.IRI)"), 0, ".IRI"},
        {QT_TR_NOOP("Camera JPEG Files (*.JPG)"), 0, ".JPG"},
    };
    static const Target kPictureTargets[] = {
        {QT_TR_NOOP("Bmp Files_Without Palette (*.bmp)"), 1, nullptr},
        {QT_TR_NOOP("Bmp Files_With Palette (*.bmp)"), 2, nullptr},
        {QT_TR_NOOP("Jpeg Files_Without Palette (*.jpg)"), 3, nullptr},
        {QT_TR_NOOP("Jpeg Files_With Palette (*.jpg)"), 4, nullptr},
    };
    std::vector<const Target *> targets{&kDocumentTargets[0]};
    if (canWriteBack())
        targets.push_back(&kDocumentTargets[1]);
    for (const Target &target : kPictureTargets)
        targets.push_back(&target);
    QStringList filters;
    for (const Target *target : targets)
        filters.append(tr(target->filter));

    const QFileInfo image(m_document->path());
    const auto chosen = chooseExportTarget(tr("Save Image as"),
                                           image.absolutePath() + u'/' + image.completeBaseName(), filters);
    if (!chosen)
        return false;
    const Target &target = *targets[std::clamp<std::size_t>(chosen->filter, 0, targets.size() - 1)];
    if (target.pictureChoice == 0)
        return saveDocumentAs(withSuffix(chosen->path, QString::fromLatin1(target.suffix)), error);

    const analysis::SaveImageChoice picture = *analysis::saveImageChoice(target.pictureChoice);
    const QString path = analysis::picturePathFor(chosen->path, picture.encoding);
    analysis::PictureOptions options;
    options.zoom = m_document->zoom();
    options.colourBar = picture.colourBar;
    options.programFolder = m_context.programFolder;
    const core::Status status = analysis::savePicture(*m_document, path, picture.encoding, options);
    if (!status.ok()) {
        error = QString::fromStdString(status.error());
        return false;
    }
    emit statusText(analysis::exportDoneMessage(QDir::toNativeSeparators(path)));
    return true;
}

void ImageWindow::reportSaveFailure(bool saved, const QString &error)
{
    if (!saved && !error.isEmpty())
        m_questions.message(tr("Cannot save %1:\n%2").arg(QDir::toNativeSeparators(filePath()), error));
}

} // namespace tv::app::ui

/*
 * Adds a preview to a non-native open-files dialog. Whenever the current file changes, preview
 * reads the file into a throwaway document with in-memory settings and automatic answers. It then
 * renders the document without objects and shows the scaled picture, the frame size and two
 * parameter texts. If the file is not a file or cannot be read, "No preview" is shown with the
 * reason. previewText and previewHasPicture report what the panel currently shows.
 */
#include "thermavist/app/ui/openimagedialog.h"

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/documentrender.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/app/documenttemplates.h"
#include "thermavist/core/document.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/stringtable.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {
// The picture label is 200 by 150 pixels (a 4:3 shape), and the text label is 200 pixels wide.
constexpr int kPreviewSize = 200;
} // namespace

OpenImageDialog::OpenImageDialog(std::shared_ptr<const core::DocumentIo> io, QString programFolder,
                                 const QString &folder, QWidget *parent)
    : QFileDialog(parent, tr("Open Image"), folder), m_io(std::move(io)),
      m_programFolder(std::move(programFolder)), m_picture(new QLabel(this)), m_text(new QLabel(this))
{
    // The preview needs a dialog of our own: the desktop's cannot hold it.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters(dialogFilters(core::appString(199)));

    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 0, 0, 0);
    m_picture->setObjectName(QStringLiteral("previewPicture"));
    m_picture->setFixedSize(kPreviewSize, kPreviewSize * 3 / 4);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_text->setObjectName(QStringLiteral("previewText"));
    m_text->setWordWrap(true);
    m_text->setFixedWidth(kPreviewSize);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(m_picture);
    column->addWidget(m_text);
    column->addStretch(1);
    // The panel becomes a new column right of the existing ones, spanning all rows; if the layout
    // is not a grid, no preview is shown.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &OpenImageDialog::preview);
    // The first call puts "No preview" in place before any file is selected.
    preview({});
}

void OpenImageDialog::preview(const QString &path)
{
    m_picture->clear();
    m_text->clear();
    const QFileInfo info(path);
    // An empty path, a folder or a missing file all show "No preview" with no text.
    if (path.isEmpty() || !info.isFile()) {
        m_picture->setText(tr("No preview"));
        return;
    }
    // A reading of its own, on default settings: a preview never writes any.
    core::MemorySettings settings;
    // Questions the reading raises go to answers rather than the user, and its messages are
    // collected there for the failure text below.
    core::AutoAnswers answers(false);
    answers.setRawSize(std::nullopt);
    core::COrvexMfDoc document(settings);
    document.setIo(m_io.get());
    document.setQuestions(&answers);
    auto render = std::make_shared<analysis::ImageRenderState>(m_programFolder);
    analysis::InstallRenderer(document, render);
    // If the file fails to open or has no frame, the last collected message explains why, or a
    // generic line if there is none.
    if (!document.OnOpenDocument(path) || !document.hasFrame()) {
        m_picture->setText(tr("No preview"));
        m_text->setText(answers.messages().isEmpty() ? tr("Not a thermal image.")
                                                     : answers.messages().last());
        return;
    }
    analysis::PictureOptions options;
    options.objects = false;
    options.programFolder = m_programFolder;
    const QImage picture = analysis::composePicture(document, options);
    m_picture->setPixmap(QPixmap::fromImage(
        picture.scaled(m_picture->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_text->setText(tr("%1 × %2 pixels\nMaximum: %3\nMinimum: %4")
                        .arg(document.width())
                        .arg(document.height())
                        .arg(document.ParamText(2), document.ParamText(3)));
}

QString OpenImageDialog::previewText() const
{
    return m_text->text();
}

bool OpenImageDialog::previewHasPicture() const
{
    // This is true only after a successful preview, since every call starts by clearing the
    // picture.
    return !m_picture->pixmap().isNull();
}

} // namespace tv::app::ui

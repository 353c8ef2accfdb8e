/*
 * Joins two open images into a mosaic: the user picks a master and a second image, the second
 * one's offset, an output style and a target folder. The dialog holds the images as title and
 * document pairs, and each combo index is an index into that list. build draws the result with
 * mosaicPicture and scales it into the preview. apply writes it with saveMosaic and keeps the
 * saved path in m_saved. Reset, or picking another master, puts the second image just right of the
 * master and redraws the preview.
 */
#include "thermavist/app/ui/imagemosaicdialog.h"

#include "folderfield.h"

#include "thermavist/core/document.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {

// Both offsets range from -4000 to 4000 pixels.
constexpr int kLargestOffset = 4000;
constexpr QSize kPreview{480, 240};

} // namespace

CImageMosaicDlg::CImageMosaicDlg(Images images, const QString &folder, QWidget *parent)
    : QDialog(parent), m_images(std::move(images)), m_master(new QComboBox(this)),
      m_second(new QComboBox(this)), m_x(new QSpinBox(this)), m_y(new QSpinBox(this)),
      m_jpg(new QRadioButton(tr("JPG"), this)), m_iri(new QRadioButton(tr("IRI"), this)),
      m_folder(new FolderField(QStringLiteral("folder"), this)), m_preview(new QLabel(this)),
      m_status(new QLabel(this))
{
    setWindowTitle(tr("Image Mosaic"));
    // Titles are added in list order, so combo index i refers to m_images[i].
    for (const auto &[title, image] : m_images) {
        m_master->addItem(title);
        m_second->addItem(title);
    }
    // With two or more images the second choice starts on the second image; with one image both
    // choices are the same.
    m_second->setCurrentIndex(m_images.size() > 1 ? 1 : 0);
    for (QSpinBox *offset : {m_x, m_y}) {
        offset->setRange(-kLargestOffset, kLargestOffset);
        offset->setSuffix(tr(" pixels"));
    }
    m_iri->setChecked(true);
    m_folder->setText(folder);
    m_preview->setMinimumSize(kPreview);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_status->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(tr("Master Image:"), m_master);
    form->addRow(tr("Second Image:"), m_second);
    auto *offsets = new QHBoxLayout;
    offsets->addWidget(new QLabel(tr("X:"), this));
    offsets->addWidget(m_x);
    offsets->addWidget(new QLabel(tr("Y:"), this));
    offsets->addWidget(m_y);
    offsets->addStretch();
    form->addRow(tr("Offset of the second image:"), offsets);
    auto *style = new QHBoxLayout;
    style->addWidget(m_jpg);
    style->addWidget(m_iri);
    style->addStretch();
    form->addRow(tr("Output style:"), style);
    form->addRow(tr("Save into:"), m_folder);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *buildButton = buttons->addButton(tr("Build"), QDialogButtonBox::ActionRole);
    QPushButton *applyButton = buttons->addButton(tr("Apply"), QDialogButtonBox::ApplyRole);
    QPushButton *resetButton = buttons->addButton(tr("Reset"), QDialogButtonBox::ResetRole);
    QPushButton *exitButton = buttons->addButton(tr("Exit"), QDialogButtonBox::RejectRole);
    buildButton->setDefault(true);
    connect(buildButton, &QPushButton::clicked, this, &CImageMosaicDlg::build);
    connect(applyButton, &QPushButton::clicked, this, &CImageMosaicDlg::apply);
    connect(resetButton, &QPushButton::clicked, this, &CImageMosaicDlg::reset);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only after the combos are filled, so adding items does not run reset before the
    // widgets are set up; the constructor calls reset itself at the end.
    connect(m_master, &QComboBox::currentIndexChanged, this, &CImageMosaicDlg::reset);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    reset();
}

core::COrvexMfDoc *CImageMosaicDlg::imageAt(const QComboBox *choice) const
{
    // An empty combo gives -1 and so a null document.
    const int index = choice->currentIndex();
    return index >= 0 && index < static_cast<int>(m_images.size())
               ? m_images[static_cast<std::size_t>(index)].second
               : nullptr;
}

void CImageMosaicDlg::setStyle(analysis::MosaicStyle style)
{
    (style == analysis::MosaicStyle::Jpg ? m_jpg : m_iri)->setChecked(true);
}

void CImageMosaicDlg::setFolder(const QString &folder)
{
    m_folder->setText(folder);
}

void CImageMosaicDlg::reset()
{
    const core::COrvexMfDoc *master = imageAt(m_master);
    // Example: a master 640 pixels wide gives X 640 and Y 0, with the second image right beside
    // the master.
    m_x->setValue(master ? master->width() : 0);
    m_y->setValue(0);
    build();
}

void CImageMosaicDlg::build()
{
    core::COrvexMfDoc *master = imageAt(m_master), *second = imageAt(m_second);
    // With fewer than two usable choices the preview shows a hint instead of a picture, and the
    // status line is left unchanged.
    if (!master || !second) {
        m_preview->setText(tr("Open two images to join."));
        return;
    }
    const QImage picture = analysis::mosaicPicture(*master, *second, {m_x->value(), m_y->value()});
    m_preview->setPixmap(
        QPixmap::fromImage(picture.scaled(kPreview, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The status line gives the full mosaic size, not the preview's.
    m_status->setText(tr("%1 × %2 pixels").arg(picture.width()).arg(picture.height()));
}

bool CImageMosaicDlg::apply()
{
    core::COrvexMfDoc *master = imageAt(m_master), *second = imageAt(m_second);
    // Without two images nothing is saved and false is returned without a message.
    if (!master || !second)
        return false;
    const auto saved =
        analysis::saveMosaic(*master, *second, {m_x->value(), m_y->value()},
                             m_jpg->isChecked() ? analysis::MosaicStyle::Jpg : analysis::MosaicStyle::Iri,
                             m_folder->text(), QDateTime::currentDateTime());
    // On failure the message shows the error text, and m_saved keeps any earlier path.
    if (!saved.ok()) {
        QMessageBox::warning(
            this, windowTitle(),
            tr("The mosaic could not be saved:\n%1").arg(QString::fromStdString(saved.error())));
        return false;
    }
    m_saved = saved.value();
    m_status->setText(tr("Saved as %1.").arg(QDir::toNativeSeparators(m_saved)));
    return true;
}

} // namespace tv::app::ui

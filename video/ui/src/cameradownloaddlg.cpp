/*
 * Downloads images from a camera over a USB link into a folder. The constructor opens the link; on
 * success it builds a CameraDownload over it and reads the image count, which sets the range boxes
 * and enables Download. download checks the range and the folder and then runs downloadRange in
 * one call, processing non-input events from its progress callback, which returns false once
 * m_cancel is set. Messages, questions and the clock go through member callables. The destructor
 * drops the CameraDownload before closing the link it was built on.
 */
#include "thermavist/video/ui/cameradownloaddlg.h"

#include "thermavist/core/stringtable.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tv::video::ui {

namespace {

// Each enumerator has its own title; the empty string comes back only for a value outside the
// enum.
QString titleOf(DownloadCamera camera)
{
    switch (camera) {
    case DownloadCamera::RSeries: return CCameraDownloadDlg::tr("KL Radiometex R-series Device");
    case DownloadCamera::R8: return CCameraDownloadDlg::tr("R8 Device");
    case DownloadCamera::Radiometex5100: return CCameraDownloadDlg::tr("KL Radiometex 5100 Device");
    case DownloadCamera::V9: return CCameraDownloadDlg::tr("Radiometex V9 Device");
    }
    return {};
}

// A drive root of the old systems ("C:\"): never asked to be created.
bool isDriveRoot(const QString &folder)
{
    // "C:\" and "C:/" match: three characters with a colon second; "D:\data" has seven and does
    // not.
    return folder.size() == 3 && folder[1] == u':' && (folder[2] == u'\\' || folder[2] == u'/');
}

} // namespace

CCameraDownloadDlg::CCameraDownloadDlg(DownloadCamera camera, std::unique_ptr<UsbLink> link,
                                       const QString &folder, QWidget *parent)
    : QDialog(parent), m_camera(camera), m_link(std::move(link))
{
    setObjectName(QStringLiteral("CCameraDownloadDlg"));
    setWindowTitle(titleOf(camera));
    showMessage = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
    // Only Yes counts as agreement; No and Cancel both return false.
    askYesNo = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) ==
               QMessageBox::Yes;
    };
    askOverwrite = [this](int image, const QString &path, const QString &detail) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        tr("Image %1 is already in the folder as %2 (%3). Replace it?")
                            .arg(image)
                            .arg(QDir::toNativeSeparators(path), detail),
                        QMessageBox::NoButton, this);
        QPushButton *overwrite = box.addButton(tr("&Overwrite"), QMessageBox::AcceptRole);
        QPushButton *all = box.addButton(tr("Overwrite &All"), QMessageBox::AcceptRole);
        QPushButton *skip = box.addButton(tr("&Skip"), QMessageBox::RejectRole);
        // Any button other than the three added ones, Esc included, maps to Cancel below.
        box.addButton(QMessageBox::Cancel);
        // Skip is the default, so Enter alone never replaces a file.
        box.setDefaultButton(skip);
        box.exec();
        return box.clickedButton() == overwrite ? OverwriteAnswer::Overwrite
               : box.clickedButton() == all     ? OverwriteAnswer::OverwriteAll
               : box.clickedButton() == skip    ? OverwriteAnswer::Skip
                                                : OverwriteAnswer::Cancel;
    };
    // clock supplies the time that synchronizeTime sends to the camera.
    clock = [] { return QDateTime::currentDateTime(); };

    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("count"));
    m_countLabel->setWordWrap(true);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("cameraInfo"));
    m_info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_first = new QSpinBox(this);
    m_first->setObjectName(QStringLiteral("first"));
    m_last = new QSpinBox(this);
    m_last->setObjectName(QStringLiteral("last"));
    // The folder is shown with native separators, and folder() converts it back.
    m_folder = new QLineEdit(QDir::toNativeSeparators(folder), this);
    m_folder->setObjectName(QStringLiteral("folder"));
    auto *browseButton = new QPushButton(tr("&Browse..."), this);
    connect(browseButton, &QPushButton::clicked, this, &CCameraDownloadDlg::browse);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(true);
    // %v and %m show value and maximum, for example "3 of 10".
    m_progress->setFormat(tr("%v of %m"));
    m_progress->setValue(0);

    auto *range = new QHBoxLayout;
    auto *fromLabel = new QLabel(tr("&From"), this);
    fromLabel->setBuddy(m_first);
    range->addWidget(fromLabel);
    range->addWidget(m_first);
    range->addWidget(new QLabel(tr("to"), this));
    range->addWidget(m_last);
    range->addStretch(1);
    auto *target = new QHBoxLayout;
    target->addWidget(m_folder, 1);
    target->addWidget(browseButton);
    // A grid rather than a form: the form layout cut the longer label short.
    auto *form = new QGridLayout;
    form->setColumnStretch(1, 1);
    form->addWidget(new QLabel(tr("Images"), this), 0, 0);
    form->addLayout(range, 0, 1);
    auto *folderLabel = new QLabel(tr("&Target folder"), this);
    folderLabel->setBuddy(m_folder);
    // Room for the whole text: some styles measure the mnemonic text a little short.
    folderLabel->setMinimumWidth(folderLabel->sizeHint().width() +
                                 folderLabel->fontMetrics().horizontalAdvance(u'M'));
    form->addWidget(folderLabel, 1, 0);
    form->addLayout(target, 1, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_downloadButton = buttons->addButton(tr("&Download"), QDialogButtonBox::AcceptRole);
    m_downloadButton->setObjectName(QStringLiteral("download"));
    m_downloadButton->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
    // Erase and time synchronization are offered only for the R-series.
    if (camera == DownloadCamera::RSeries) {
        QPushButton *eraseButton = buttons->addButton(tr("&Erase"), QDialogButtonBox::ActionRole);
        eraseButton->setObjectName(QStringLiteral("erase"));
        eraseButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
        connect(eraseButton, &QPushButton::clicked, this, &CCameraDownloadDlg::erase);
        QPushButton *syncButton = buttons->addButton(tr("Synchronize &Time"), QDialogButtonBox::ActionRole);
        syncButton->setObjectName(QStringLiteral("syncTime"));
        connect(syncButton, &QPushButton::clicked, this, &CCameraDownloadDlg::synchronizeTime);
    }
    QPushButton *closeButton = buttons->addButton(QDialogButtonBox::Close);
    connect(m_downloadButton, &QPushButton::clicked, this, &CCameraDownloadDlg::download);
    // While a download runs, Close only sets the cancel flag; otherwise it closes the dialog as
    // Rejected.
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (m_running)
            m_cancel = true; // the loop ends after the image in transfer
        else
            reject();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_countLabel);
    layout->addWidget(m_info);
    layout->addLayout(form);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    setMinimumWidth(460);

    // On failure m_download stays null, readCount sets the count to 0 and disables Download, and
    // the label is then replaced with the open error.
    if (const core::Status opened = m_link->open(); !opened) {
        readCount();
        m_countLabel->setText(tr("Images in the camera: 0 — %1").arg(QString::fromStdString(opened.error())));
    } else {
        m_download = std::make_unique<CameraDownload>(*m_link, m_camera);
        readCount();
        if (m_camera == DownloadCamera::RSeries) {
            // The camera information is optional: if it cannot be read, the label stays empty and
            // is hidden below.
            if (const core::Result<CameraInfoText> info = m_download->cameraInfo())
                m_info->setText(tr("Camera %1 · %2 · serial %3")
                                    .arg(info->firstVersion, info->secondVersion, info->serial));
        }
    }
    m_info->setVisible(!m_info->text().isEmpty());
    QDir().mkpath(folder); // the default target folder exists once the dialog opened
}

CCameraDownloadDlg::~CCameraDownloadDlg()
{
    // Reset first, because the CameraDownload was built on *m_link.
    m_download.reset();
    if (m_link)
        m_link->close();
}

QString CCameraDownloadDlg::folder() const
{
    // Trimmed and converted to '/' separators before use.
    return QDir::fromNativeSeparators(m_folder->text().trimmed());
}

void CCameraDownloadDlg::readCount()
{
    // Without a CameraDownload the count is taken as a successful 0.
    const core::Result<std::uint32_t> count =
        m_download ? m_download->count() : core::Result<std::uint32_t>(0u);
    m_count = count ? int(*count) : 0;
    m_countLabel->setText(
        count ? tr("Images in the camera: %1").arg(m_count)
              : tr("Images in the camera: 0 — %1").arg(QString::fromStdString(count.error())));
    // The top stays at least 1 so the boxes keep a valid range, and a count of 0 is handled by
    // disabling Download; with 12 images the range is 1 to 12 and the last box is set to 12.
    const int top = std::max(m_count, 1);
    m_first->setRange(1, top);
    m_last->setRange(1, top);
    m_first->setValue(1);
    m_last->setValue(top);
    m_downloadButton->setEnabled(m_count > 0);
}

void CCameraDownloadDlg::browse()
{
    // A cancelled folder dialog returns an empty string and leaves the field unchanged.
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Target folder"), folder());
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(chosen));
}

void CCameraDownloadDlg::download()
{
    // Nothing happens when the link did not open or while a run is in progress.
    if (!m_download || m_running)
        return;
    DownloadRun run;
    run.first = m_first->value();
    run.last = m_last->value();
    // A range rejected by downloadRangeValid shows an application string and stops.
    if (!downloadRangeValid(run.first, run.last, m_count)) {
        showMessage(core::appString(203));
        return;
    }
    run.folder = folder();
    // A missing folder is created only after the user agrees; a drive root skips the question.
    if (!QDir(run.folder).exists() && !isDriveRoot(run.folder)) {
        if (!askYesNo(core::appString(152)))
            return;
        if (!QDir().mkpath(run.folder)) {
            showMessage(tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(run.folder)));
            return;
        }
    }
    run.askOverwrite = askOverwrite;
    // The maximum is the number of images in the range: first 3 and last 7 give 5.
    m_progress->setRange(0, run.last - run.first + 1);
    m_progress->setValue(0);
    m_cancel = false;
    // Returning true continues the run; false, once m_cancel is set, ends it.
    run.progress = [this](int done, int) {
        m_progress->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !m_cancel;
    };
    m_running = true;
    // Disabled for the run and enabled afterwards only if the camera holds images.
    m_downloadButton->setEnabled(false);
    const DownloadOutcome outcome = downloadRange(*m_download, m_camera, run);
    m_running = false;
    m_downloadButton->setEnabled(m_count > 0);
    showMessage(outcome.message);
}

void CCameraDownloadDlg::erase()
{
    // Nothing happens without a CameraDownload or unless the user answers Yes.
    if (!m_download || !askYesNo(core::appString(61219)))
        return;
    if (const core::Status done = m_download->erase(); !done) {
        showMessage(QString::fromStdString(done.error()));
        return;
    }
    // The count is read again so the range boxes and Download match the camera after erasing.
    readCount();
    showMessage(core::appString(208));
}

void CCameraDownloadDlg::synchronizeTime()
{
    if (!m_download)
        return;
    // Sends the time from clock and shows either an application string or the error.
    const core::Status set = m_download->setClock(clock());
    showMessage(set ? core::appString(212) : QString::fromStdString(set.error()));
}

} // namespace tv::video::ui

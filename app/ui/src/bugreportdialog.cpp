/*
 * Dialog that gathers the two files for a bug report: a system information file that it can write
 * to a path fixed at construction, and an infrared picture that the user picks. Create writes the
 * report, records that this dialog made the file and shows its path in the read-only field.
 * updateButtons then re-enables Open only while that field is non-empty and the file exists. Send
 * Mail builds a mailto URL from both field texts and hands it to the desktop. A file the dialog
 * created is deleted when the dialog finishes or is destroyed, whichever comes first.
 */
#include "thermavist/app/ui/bugreportdialog.h"

#include "thermavist/app/folders.h"
#include "thermavist/app/mailto.h"
#include "thermavist/app/sysinfo.h"
#include "thermavist/app/ui/systemreportdialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tv::app::ui {

// systemInfoPath is the only place Create writes to, Open opens and removal deletes; the field
// shows it only after a successful write.
CBugReportDlg::CBugReportDlg(QString systemInfoPath, QWidget *parent)
    : QDialog(parent), m_systemInfoPath(std::move(systemInfoPath))
{
    setWindowTitle(tr("BUG REPORT"));

    m_systemInfo = new QLineEdit(this);
    m_systemInfo->setObjectName(QStringLiteral("systemInfoFile"));
    m_systemInfo->setReadOnly(true);
    m_systemInfo->setMinimumWidth(320);
    m_openSystemInfo = new QPushButton(tr("Open"), this);
    m_openSystemInfo->setObjectName(QStringLiteral("openSystemInfo"));

    m_picture = new QLineEdit(this);
    m_picture->setObjectName(QStringLiteral("pictureFile"));
    m_picture->setMinimumWidth(320);
    auto *browse = new QPushButton(tr("Open"), this);
    browse->setObjectName(QStringLiteral("browsePicture"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("System information file:"), this), 0, 0);
    grid->addWidget(m_systemInfo, 0, 1);
    grid->addWidget(m_openSystemInfo, 0, 2);
    grid->addWidget(new QLabel(tr("Infrared picture file:"), this), 1, 0);
    grid->addWidget(m_picture, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto *create = buttons->addButton(tr("Create System Info"), QDialogButtonBox::ActionRole);
    create->setObjectName(QStringLiteral("createSystemInfo"));
    auto *show = buttons->addButton(tr("System Info"), QDialogButtonBox::ActionRole);
    show->setObjectName(QStringLiteral("showSystemInfo"));
    auto *send = buttons->addButton(tr("Send Mail..."), QDialogButtonBox::ActionRole);
    send->setObjectName(QStringLiteral("sendMail"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("close"));
    // With autoDefault off, pressing Return in the picture field does not press one of these
    // action buttons, such as Create or Send Mail.
    for (QAbstractButton *button : buttons->buttons())
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(false);

    connect(m_openSystemInfo, &QPushButton::clicked, this, &CBugReportDlg::openSystemInfo);
    connect(browse, &QPushButton::clicked, this, &CBugReportDlg::browsePicture);
    connect(create, &QPushButton::clicked, this, &CBugReportDlg::createSystemInfo);
    // System Info opens the separate report dialog over this one; it neither reads nor writes the
    // file at m_systemInfoPath.
    connect(show, &QPushButton::clicked, this, [this] { SystemReportDialog::showOver(this); });
    connect(send, &QPushButton::clicked, this, &CBugReportDlg::sendMail);
    // Close arrives as rejected; reject goes through done, so a created file is removed there.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // The field starts empty, so Open starts disabled.
    updateButtons();
}

CBugReportDlg::~CBugReportDlg()
{
    // Covers destruction without done, such as the parent being deleted; after done has run, the
    // cleared flag makes this a no-op.
    removeCreatedFile();
}

void CBugReportDlg::done(int result)
{
    // Removal runs before the base done, so the file is gone by the time exec returns to the
    // caller.
    removeCreatedFile();
    QDialog::done(result);
}

void CBugReportDlg::showMessage(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

bool CBugReportDlg::openUrl(const QUrl &url)
{
    // False when the desktop has no handler for the URL; callers turn that into a warning.
    return QDesktopServices::openUrl(url);
}

void CBugReportDlg::createSystemInfo()
{
    // The native form is used for both the message and the field, while m_systemInfoPath keeps the
    // form it was given.
    const QString native = QDir::toNativeSeparators(m_systemInfoPath);
    // makePath is given the file's folder before the write, so a missing folder does not stop the
    // report.
    makePath(QFileInfo(m_systemInfoPath).absolutePath());
    const core::Status written = writeSystemReport(m_systemInfoPath);
    // On failure m_createdFile is left as it was, so a file from an earlier successful Create is
    // still removed later.
    if (!written) {
        showMessage(tr("The system information could not be written to %1.\n%2")
                        .arg(native, QString::fromStdString(written.error())));
        updateButtons();
        return;
    }
    // Set only after a successful write, so removal never deletes a file this dialog did not
    // write.
    m_createdFile = true;
    m_systemInfo->setText(native);
    updateButtons();
}

void CBugReportDlg::openSystemInfo()
{
    // Opens the stored path rather than the field text; the field text only fills the message.
    if (!openUrl(QUrl::fromLocalFile(m_systemInfoPath)))
        showMessage(tr("No program is set up to open %1.").arg(m_systemInfo->text()));
}

void CBugReportDlg::browsePicture()
{
    const QString current = m_picture->text();
    // Example: with "C:\ir\a.IRI" in the field, the file dialog starts in C:\ir; with an empty
    // field it starts in m_pictureFolder.
    const QString start = current.isEmpty() ? m_pictureFolder : QFileInfo(current).absolutePath();
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("Open"), start,
        tr("Orvex IR Files (*.IRI *.IMG *.JPG);;Orvex IMG Files (*.IMG);;Orvex IRI Files (*.IRI)"));
    // An empty answer is Cancel, and the typed or earlier picture stays.
    if (!chosen.isEmpty())
        m_picture->setText(QDir::toNativeSeparators(chosen));
}

void CBugReportDlg::sendMail()
{
    // Both field texts go into the mail as they stand; an empty field passes an empty string.
    const QUrl url = mailtoUrl(bugReportMail(m_systemInfo->text(), m_picture->text()));
    if (!openUrl(url))
        showMessage(tr("No mail program is set up to send this report.\n"
                       "Please send the files to %1 yourself.")
                        .arg(QString::fromLatin1(kFeedbackAddress)));
}

void CBugReportDlg::updateButtons()
{
    // Both conditions are needed: a file deleted elsewhere disables Open at the next update even
    // though the field still shows its path.
    m_openSystemInfo->setEnabled(!m_systemInfo->text().isEmpty() && QFileInfo::exists(m_systemInfoPath));
}

void CBugReportDlg::removeCreatedFile()
{
    // Only our own file: one the user made some other way is not ours to delete.
    if (!m_createdFile)
        return;
    // Cleared before deleting, so that done followed by the destructor removes the file only once.
    m_createdFile = false;
    QFile::remove(m_systemInfoPath);
    m_systemInfo->clear();
    updateButtons();
}

} // namespace tv::app::ui

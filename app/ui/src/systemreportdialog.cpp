/*
 * Shows the text returned by systemReport() in a read-only, unwrapped, fixed-width text box with a
 * Close button, which rejects the dialog.
 */
#include "thermavist/app/ui/systemreportdialog.h"

#include "thermavist/app/sysinfo.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tv::app::ui {

SystemReportDialog::SystemReportDialog(QWidget *parent) : QDialog(parent), m_text(new QPlainTextEdit(this))
{
    setWindowTitle(tr("System Info"));
    m_text->setObjectName(QStringLiteral("systemReport"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setPlainText(systemReport());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(640, 420);
}

SystemReportDialog *SystemReportDialog::showOver(QWidget *parent)
{
    auto *dialog = new SystemReportDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog window-modal and returns at once; with WA_DeleteOnClose the dialog
    // frees itself when closed, so the returned pointer is only good until then.
    dialog->open();
    return dialog;
}

} // namespace tv::app::ui

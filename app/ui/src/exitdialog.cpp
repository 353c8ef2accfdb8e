/*
 * Asks on exit what the program should open at its next start, and whether to skip this question
 * afterwards. The constructor turns a stored option string into one checked radio button, and
 * choice turns the buttons back into a string. confirmExit returns true without a dialog when the
 * settings say not to ask, returns false on Cancel without touching the settings, and writes the
 * choice only on OK.
 */
#include "thermavist/app/ui/exitdialog.h"

#include "thermavist/core/settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tv::app::ui {

CExitDlg::CExitDlg(const ExitChoice &preset, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Exit"));

    auto *group = new QGroupBox(tr("When enter the system next time"), this);
    m_recentFile = new QRadioButton(tr("Open the recentest file."), group);
    m_nothing = new QRadioButton(tr("Don't open any file."), group);
    m_video = new QRadioButton(tr("Open video device."), group);
    m_recentFile->setObjectName(QStringLiteral("openImage"));
    m_nothing->setObjectName(QStringLiteral("openNothing"));
    m_video->setObjectName(QStringLiteral("openVideo"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_recentFile);
    groupLayout->addWidget(m_nothing);
    groupLayout->addWidget(m_video);

    m_doNotAsk = new QCheckBox(tr("Do not open this dialog box ."), this);
    m_doNotAsk->setObjectName(QStringLiteral("doNotAsk"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_doNotAsk);
    layout->addWidget(buttons);

    // Any option string that is neither "nothing" nor "video device", including an empty one,
    // preselects the recent file.
    if (preset.openOption == QLatin1String(kOpenNothing))
        m_nothing->setChecked(true);
    else if (preset.openOption == QLatin1String(kOpenVideoDevice))
        m_video->setChecked(true);
    else
        m_recentFile->setChecked(true);
    m_doNotAsk->setChecked(preset.doNotAsk);
}

ExitChoice CExitDlg::choice() const
{
    ExitChoice choice;
    // The three buttons share the group box, so exactly one stays checked and one branch always
    // applies.
    if (m_nothing->isChecked())
        choice.openOption = QString::fromLatin1(kOpenNothing);
    else if (m_video->isChecked())
        choice.openOption = QString::fromLatin1(kOpenVideoDevice);
    else
        choice.openOption = QString::fromLatin1(kOpenRecentFile);
    choice.doNotAsk = m_doNotAsk->isChecked();
    return choice;
}

bool confirmExit(QWidget *parent, core::Settings &settings)
{
    if (!exitAsks(settings))
        return true;
    CExitDlg dialog(readExitChoice(settings), parent);
    // Cancel or closing the window returns false, so the caller is expected to keep running.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The choice is written only after OK, including doNotAsk, which decides whether exitAsks asks
    // next time.
    writeExitChoice(settings, dialog.choice());
    return true;
}

} // namespace tv::app::ui

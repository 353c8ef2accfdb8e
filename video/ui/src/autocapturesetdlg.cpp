/*
 * Lets the user choose automatic capture by time or by frames, each with its own count. Both
 * fields accept up to six digits, and any edit or change of mode re-evaluates OK, which is enabled
 * only while the field for the chosen mode holds a value above zero. ask runs the dialog modally
 * and returns result only after OK.
 */
#include "thermavist/video/ui/autocapturesetdlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tv::video::ui {

namespace {

// Empty text fails toInt and gives 0, which updateOk treats as no value.
int fieldValue(const QLineEdit *field)
{
    bool ok = false;
    const int value = field->text().toInt(&ok); // digits only: no locale involved
    return ok ? value : 0;
}

} // namespace

CAutoCaptureSetDlg::CAutoCaptureSetDlg(const AutoCaptureSettings &settings, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAutoCaptureSetDlg"));
    setWindowTitle(tr("Auto Capture Setting"));

    // One validator serves both fields; it accepts empty text, so a field can be cleared while
    // typing.
    auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1234567890]{0,6}")), this);
    // Every field shares the validator, a width of ten digits, and a textChanged link to updateOk.
    const auto field = [this, digits](const char *name, int value) {
        auto *edit = new QLineEdit(QString::number(value), this);
        edit->setObjectName(QLatin1String(name));
        edit->setValidator(digits);
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
        connect(edit, &QLineEdit::textChanged, this, &CAutoCaptureSetDlg::updateOk);
        return edit;
    };
    m_byTime = new QRadioButton(tr("By &time, every"), this);
    m_byTime->setObjectName(QStringLiteral("byTime"));
    m_byFrames = new QRadioButton(tr("By &frames, every"), this);
    m_byFrames->setObjectName(QStringLiteral("byFrames"));
    (settings.type == AutoCaptureSettings::ByFrames ? m_byFrames : m_byTime)->setChecked(true);
    m_time = field("time", settings.time);
    m_frame = field("frame", settings.frame);
    // One button's toggled signal is enough, since switching the exclusive pair toggles both.
    connect(m_byTime, &QRadioButton::toggled, this, &CAutoCaptureSetDlg::updateOk);

    auto *grid = new QGridLayout;
    grid->addWidget(m_byTime, 0, 0);
    grid->addWidget(m_time, 0, 1);
    grid->addWidget(new QLabel(tr("seconds"), this), 0, 2);
    grid->addWidget(m_byFrames, 1, 0);
    grid->addWidget(m_frame, 1, 1);
    grid->addWidget(new QLabel(tr("frames"), this), 1, 2);
    grid->setColumnStretch(2, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Applies the initial state, so settings by time with time 0 open with OK disabled.
    updateOk();
}

void CAutoCaptureSetDlg::updateOk()
{
    // Only the selected mode's field counts: by frames with frame "0" disables OK even if time is
    // 5.
    m_ok->setEnabled(fieldValue(m_byTime->isChecked() ? m_time : m_frame) > 0);
}

AutoCaptureSettings CAutoCaptureSetDlg::result() const
{
    AutoCaptureSettings s;
    // Both counts are returned, the unused mode's too, and an empty field gives 0.
    s.type = m_byFrames->isChecked() ? AutoCaptureSettings::ByFrames : AutoCaptureSettings::ByTime;
    s.time = fieldValue(m_time);
    s.frame = fieldValue(m_frame);
    return s;
}

std::optional<AutoCaptureSettings> CAutoCaptureSetDlg::ask(const AutoCaptureSettings &settings,
                                                           QWidget *parent)
{
    CAutoCaptureSetDlg dialog(settings, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.result();
}

} // namespace tv::video::ui

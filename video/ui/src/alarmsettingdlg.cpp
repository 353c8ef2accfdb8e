/*
 * Builds a modal dialog that edits alarm settings: the high and low limits, held in tenths, with
 * their enable boxes, the interval between alarms and whether a frame is saved. The limit fields
 * are filled by alarmLimitText and read back by alarmLimitFromText, and the same parse check gates
 * accept. result rebuilds the settings from the widgets and takes the previous interval when the
 * typed one is unusable. ask runs the dialog modally and returns result only after OK.
 */
#include "thermavist/video/ui/alarmsettingdlg.h"

#include "limitfields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tv::video::ui {

// m_previous keeps the incoming settings so result can fall back to their save interval.
CAlarmSettingDlg::CAlarmSettingDlg(const AlarmSettings &settings, bool decimalComma, QWidget *parent)
    : QDialog(parent), m_previous(settings)
{
    setObjectName(QStringLiteral("CAlarmSettingDlg"));
    setWindowTitle(tr("Alarm Setting"));

    // Each limit field starts as text rendered from a value in tenths, with a comma or a point as
    // decimalComma says; input is capped at 12 characters and the width fits ten digits of the
    // field's font.
    const auto limitField = [this](const char *name, int tenths, bool comma) {
        auto *field = new QLineEdit(alarmLimitText(tenths, comma), this);
        field->setObjectName(QLatin1String(name));
        field->setMaxLength(12);
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
        return field;
    };
    m_high = new QCheckBox(tr("&High alarm above"), this);
    m_high->setObjectName(QStringLiteral("highEnabled"));
    m_high->setChecked(settings.highEnabled);
    m_highLimit = limitField("highLimit", settings.highLimit10, decimalComma);
    m_low = new QCheckBox(tr("&Low alarm below"), this);
    m_low->setObjectName(QStringLiteral("lowEnabled"));
    m_low->setChecked(settings.lowEnabled);
    m_lowLimit = limitField("lowLimit", settings.lowLimit10, decimalComma);
    // The interval is shown as a plain integer, not formatted by locale, and limited to six
    // characters.
    m_interval = new QLineEdit(QString::number(settings.saveInterval), this);
    m_interval->setObjectName(QStringLiteral("interval"));
    m_interval->setMaxLength(6);
    m_save = new QCheckBox(tr("&Save the frame on an alarm"), this);
    m_save->setObjectName(QStringLiteral("saveEnabled"));
    m_save->setChecked(settings.saveEnabled);

    auto *form = new QFormLayout;
    form->addRow(m_high, m_highLimit);
    form->addRow(m_low, m_lowLimit);
    auto *intervalLabel = new QLabel(tr("&Interval between alarms (s)"), this);
    intervalLabel->setBuddy(m_interval);
    form->addRow(intervalLabel, m_interval);
    form->addRow(m_save);

    auto *hint = new QLabel(tr("Limits in degrees of the picture's unit. The sound and the save "
                               "repeat at most once per interval while the limit stays crossed."),
                            this);
    hint->setWordWrap(true);
    // Disabled, the hint is drawn greyed and reads as a note rather than a control.
    hint->setEnabled(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    // Caps the width at 40 pixels beyond the size hint of the filled layout.
    setMaximumWidth(sizeHint().width() + 40);
}

// Gives nothing when either limit text fails to parse, even for a limit whose box is unchecked;
// the interval never fails because alarmIntervalOrPrevious gets the previous value as its
// fallback.
std::optional<AlarmSettings> CAlarmSettingDlg::result() const
{
    const std::optional<int> high = alarmLimitFromText(m_highLimit->text());
    const std::optional<int> low = alarmLimitFromText(m_lowLimit->text());
    if (!high || !low)
        return std::nullopt;
    AlarmSettings s;
    s.highEnabled = m_high->isChecked();
    s.lowEnabled = m_low->isChecked();
    s.highLimit10 = *high;
    s.lowLimit10 = *low;
    s.saveInterval = alarmIntervalOrPrevious(m_interval->text(), m_previous.saveInterval);
    s.saveEnabled = m_save->isChecked();
    return s;
}

void CAlarmSettingDlg::accept()
{
    // The dialog closes as Accepted only when limitFieldsReadable returns true for both fields
    // under the same parse check that result uses.
    if (limitFieldsReadable(this, {m_highLimit, m_lowLimit},
                            [](const QString &text) { return alarmLimitFromText(text).has_value(); }))
        QDialog::accept();
}

// Cancel, Esc or the close box give nullopt; after OK the edited settings come from result.
std::optional<AlarmSettings> CAlarmSettingDlg::ask(const AlarmSettings &settings, bool decimalComma,
                                                   QWidget *parent)
{
    CAlarmSettingDlg dialog(settings, decimalComma, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.result();
}

} // namespace tv::video::ui

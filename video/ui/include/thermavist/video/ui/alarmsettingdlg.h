#pragma once

// "Alarm Setting...": the high and low limits with their switches, the least
// time between two alarm actions, and whether an alarm saves the frame.

#include "thermavist/video/alarm.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace tv::video::ui {

class CAlarmSettingDlg : public QDialog {
    Q_OBJECT

public:
    // The limits are shown "%.1f", with a comma when `decimalComma`.
    CAlarmSettingDlg(const AlarmSettings &settings, bool decimalComma, QWidget *parent = nullptr);

    // The fields read back: limits times ten, truncated; the interval only
    // when it is a positive integer. Nothing when a limit is not a number.
    std::optional<AlarmSettings> result() const;

    // Runs the dialog: the new settings on OK.
    static std::optional<AlarmSettings> ask(const AlarmSettings &settings, bool decimalComma,
                                            QWidget *parent = nullptr);

    void accept() override;

private:
    AlarmSettings m_previous;
    QCheckBox *m_high = nullptr;
    QLineEdit *m_highLimit = nullptr;
    QCheckBox *m_low = nullptr;
    QLineEdit *m_lowLimit = nullptr;
    QLineEdit *m_interval = nullptr;
    QCheckBox *m_save = nullptr;
};

} // namespace tv::video::ui

#pragma once

// "QA102 Control": the camera's F3/F4 commands, its special command and the
// measuring range, automatic from a temperature or chosen by hand.

#include "thermavist/video/serialcommands.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace tv::video::ui {

class CQA102ControlDlg : public QDialog {
    Q_OBJECT

public:
    // sink, pause and curves stay the caller's and must outlive the dialog;
    // programFolder ends with '/', currentRange (1 to 3) is the camera's range.
    CQA102ControlDlg(CommandSink &sink, Pause &pause, CurveReloader &curves, const QString &programFolder,
                     int currentRange, QWidget *parent = nullptr);
    ~CQA102ControlDlg() override;

    int currentRange() const { return m_switch.currentRange(); }

signals:
    // The camera and the curve were switched to range (1 to 3).
    void rangeSwitched(int range);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool handleKey(const QKeyEvent &key);
    void releaseKeys();
    void applyTemperature();
    void switchManually(int range);
    void showOutcome(const std::optional<QString> &message);
    void showCurrentRange();
    void updateModeControls();

    CommandSink &m_sink;
    Pause &m_pause;
    CurveReloader &m_curves;
    Qa102Keys m_keys;
    MeasuringRangeSwitch m_switch;
    bool m_switching = false;

    QCheckBox *m_automatic = nullptr;
    QDoubleSpinBox *m_temperature = nullptr;
    QPushButton *m_apply = nullptr;
    QButtonGroup *m_rangeButtons = nullptr;
    std::array<QPushButton *, 3> m_ranges{};
    QLabel *m_message = nullptr;
};

} // namespace tv::video::ui

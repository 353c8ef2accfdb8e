#pragma once

// "Dew Point Identification": humidity and air temperature of the room, and
// what to do about the pixels at risk of condensation.

#include "thermavist/analysis/dewpoint.h"
#include "thermavist/core/units.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tv::analysis::ui {

class ColourButton;

class CDewPointDlg : public QDialog {
    Q_OBJECT

public:
    // The air temperature is shown and typed in `unit`; `decimalComma` shows
    // "," as the decimal point.
    CDewPointDlg(DewPointSettings settings, core::TempUnit unit, bool decimalComma,
                 QWidget *parent = nullptr);

    // The edited record (changed set) once OK was pressed; before that the given one.
    const DewPointSettings &settings() const { return m_settings; }

    // Asks for the alarm's wave file, empty when cancelled (a file dialog
    // unless replaced, e.g. by tests).
    std::function<QString(QWidget *dialog, const QString &current)> chooseSoundFile;
    // Shows a refusal (a warning box unless replaced).
    std::function<void(QWidget *dialog, const QString &text)> refused;

public slots:
    void accept() override;

private:
    void browseSound();

    DewPointSettings m_settings;
    core::TempUnit m_unit;
    QCheckBox *m_enabled = nullptr;
    QSpinBox *m_humidity = nullptr;
    QLineEdit *m_airTemp = nullptr;
    QCheckBox *m_alarmColour = nullptr;
    ColourButton *m_colour = nullptr;
    QCheckBox *m_alarmSound = nullptr;
    QLineEdit *m_soundFile = nullptr;
    QPushButton *m_browse = nullptr;
    QCheckBox *m_autoCapture = nullptr;
};

} // namespace tv::analysis::ui

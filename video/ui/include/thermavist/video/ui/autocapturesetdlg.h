#pragma once

// The "Setting..." of auto capture: by time (seconds) or by frames (timer
// ticks), each a digits-only field.

#include "thermavist/video/autocapture.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tv::video::ui {

class CAutoCaptureSetDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAutoCaptureSetDlg(const AutoCaptureSettings &settings, QWidget *parent = nullptr);

    AutoCaptureSettings result() const;

    // Runs the dialog: the new settings on OK.
    static std::optional<AutoCaptureSettings> ask(const AutoCaptureSettings &settings,
                                                  QWidget *parent = nullptr);

private:
    // OK needs a count of at least 1 in the chosen field: 0 would never capture.
    void updateOk();

    QRadioButton *m_byTime = nullptr;
    QRadioButton *m_byFrames = nullptr;
    QLineEdit *m_time = nullptr;
    QLineEdit *m_frame = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace tv::video::ui

#pragma once

// "Device Control": the focus motor runs while a focus button is held down.

#include "thermavist/video/serialcommands.h"

#include <QDialog>

class QPushButton;

namespace tv::video::ui {

class CDeviceControlDlg : public QDialog {
    Q_OBJECT

public:
    // sink is the serial port or the camera's USB command channel; both stay
    // the caller's and must outlive the dialog.
    explicit CDeviceControlDlg(CommandSink &sink, QWidget *parent = nullptr);
    CDeviceControlDlg(CommandSink &sink, Pause &pause, QWidget *parent = nullptr);
    ~CDeviceControlDlg() override;

    // True from a press on a focus button until its stop went out.
    bool isFocusing() const { return m_held != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build();
    void startFocus(QPushButton *button, bool byMouse);
    void stopFocus();
    void keepPointerOn(QPushButton *button, const QPoint &global);

    EventLoopPause m_ownPause;
    CommandSink &m_sink;
    Pause &m_pause;
    QPushButton *m_oneWay = nullptr;
    QPushButton *m_otherWay = nullptr;
    QPushButton *m_held = nullptr;
    bool m_grabbed = false;
    bool m_mousePress = false;
};

} // namespace tv::video::ui

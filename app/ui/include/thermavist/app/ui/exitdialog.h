#pragma once

#include "thermavist/app/exitchoice.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace tv::app::ui {

// "Exit": what the next start opens, and whether to ask again. It writes
// nothing itself; the caller stores choice() after OK.
class CExitDlg : public QDialog {
    Q_OBJECT

public:
    explicit CExitDlg(const ExitChoice &preset = {}, QWidget *parent = nullptr);

    ExitChoice choice() const;

private:
    QRadioButton *m_recentFile = nullptr;
    QRadioButton *m_nothing = nullptr;
    QRadioButton *m_video = nullptr;
    QCheckBox *m_doNotAsk = nullptr;
};

// Asks before the program closes, unless the user said not to. True when it
// may close: at once without asking, or after OK, which stores the choice in
// the settings file. False for Cancel (nothing is written).
bool confirmExit(QWidget *parent, core::Settings &settings);

} // namespace tv::app::ui

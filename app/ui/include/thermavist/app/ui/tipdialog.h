#pragma once

#include "thermavist/app/tips.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tv::app::ui {

// "Tip of the Day": one tip at a time from the tips file, continuing where the
// last one stopped. "&Close" also stores whether tips show at start-up;
// closing any other way only remembers the place in the file.
class TipDialog : public QDialog {
    Q_OBJECT

public:
    TipDialog(core::Settings &settings, const QString &tipsFile, QWidget *parent = nullptr);

    void done(int result) override;

private:
    void showNextTip();
    void showText();

    TipOfTheDay m_model;
    QLabel *m_text = nullptr;
    QCheckBox *m_showTips = nullptr;
    QPushButton *m_next = nullptr;
    bool m_closeButton = false;
    bool m_closed = false;
};

} // namespace tv::app::ui

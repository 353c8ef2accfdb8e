#pragma once

#include "thermavist/app/setupmodel.h"

#include <QDialog>

class QTabWidget;

namespace tv::app {
class AppCore;
}

namespace tv::app::ui {

class CImageSetupPage;
class CVideoStepPage;

// "System setup": the folders, formats and video options of the program. OK
// checks the numbers and writes the profile and the application state through
// SetupSheetModel; Cancel writes nothing. Run it with exec().
class CSetupSheet : public QDialog {
    Q_OBJECT

public:
    explicit CSetupSheet(tv::app::AppCore &app, QWidget *parent = nullptr);

    // OK: keeps the sheet open on the offending field when a number is out of range.
    void accept() override;

protected:
    // Tells the user why OK was refused; tests replace it.
    virtual void showRangeMessage(const QString &message);

private:
    SetupSheetModel m_model;
    QTabWidget *m_tabs = nullptr;
    CImageSetupPage *m_imagePage = nullptr;
    CVideoStepPage *m_videoPage = nullptr;
};

} // namespace tv::app::ui

#pragma once

// "Load Curve": another calibration curve from the folder of the current one.

#include "thermavist/video/curvechoice.h"

#include <QDialog>

#include <optional>

class QListWidget;

namespace tv::video::ui {

class CLoadCurveDlg : public QDialog {
    Q_OBJECT

public:
    explicit CLoadCurveDlg(const CurveChoice &choice, QWidget *parent = nullptr);

    // The chosen position in the list; -1 when nothing is selected.
    int chosenIndex() const;

    // Runs the dialog: the position
    // chosen on OK, nothing on Cancel or when nothing was chosen.
    static std::optional<int> ask(const CurveChoice &choice, QWidget *parent = nullptr);

private:
    QListWidget *m_curves = nullptr;
};

} // namespace tv::video::ui

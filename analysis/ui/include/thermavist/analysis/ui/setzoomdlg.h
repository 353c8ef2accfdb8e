#pragma once

// "Custom" zoom: a whole percentage from 50 to 1000.

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv::analysis::ui {

class CSetZoomDlg : public QDialog {
    Q_OBJECT

public:
    // The field starts at the current zoom in per cent, rounded.
    explicit CSetZoomDlg(float currentZoom, QWidget *parent = nullptr);

    // The factor of the typed percentage; none while it is not allowed
    // (OK is disabled then).
    std::optional<float> factor() const;

    // Runs the dialog: the factor on OK, none on Cancel (the zoom stays).
    static std::optional<float> ask(float currentZoom, QWidget *parent = nullptr);

private:
    void check();

    QLineEdit *m_percent = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace tv::analysis::ui

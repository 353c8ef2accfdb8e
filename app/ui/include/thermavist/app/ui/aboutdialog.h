#pragma once

#include <QDialog>

namespace tv::app::ui {

// "About Thermavist": the program, its version and build, and the versions of
// Qt and the libraries it runs with; "System Info" shows the full report.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
};

} // namespace tv::app::ui

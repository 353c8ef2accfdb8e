#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace tv::app::ui {

// The system report as read-only text the user can select and copy.
class SystemReportDialog : public QDialog {
    Q_OBJECT

public:
    explicit SystemReportDialog(QWidget *parent = nullptr);

    // Opens one window-modal report over `parent` that deletes itself when closed.
    static SystemReportDialog *showOver(QWidget *parent);

private:
    QPlainTextEdit *m_text = nullptr;
};

} // namespace tv::app::ui

#pragma once

// Progress of long operations in the status bar: a bar and, for operations
// that can stop cleanly, a Cancel button. While it runs, events are handled
// between steps so that the window repaints and Cancel can be clicked.

#include "thermavist/core/progress.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tv::app::ui {

class StatusProgress : public QWidget, public core::Progress {
    Q_OBJECT

public:
    explicit StatusProgress(QWidget *parent = nullptr);

    void begin(const QString &text, std::int64_t total, bool cancellable) override;
    bool advance(std::int64_t done) override;
    void end() override;

    bool running() const { return m_running; }
    void cancel() { m_cancelled = true; }
    QPushButton *cancelButton() const { return m_cancel; }
    QProgressBar *bar() const { return m_bar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_text;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    QElapsedTimer m_sinceEvents;
    std::int64_t m_total = 0;
    bool m_running = false;
    bool m_cancelled = false;
};

} // namespace tv::app::ui

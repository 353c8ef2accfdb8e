#pragma once

// Widget tests: answering the modal dialog an exec() opens.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tv::test {

// Runs `act` on the modal dialog an exec() opens, polling while it lives so
// that a test never hangs on a dialog nobody answers.
class WhenModal {
public:
    explicit WhenModal(std::function<void(QWidget *)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                m_poll.stop();
                m_act(modal);
            }
        });
        m_poll.start(10);
    }

private:
    std::function<void(QWidget *)> m_act;
    QTimer m_poll;
};

} // namespace tv::test

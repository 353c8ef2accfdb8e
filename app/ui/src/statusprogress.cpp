#include "thermavist/app/ui/statusprogress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tv::app::ui {

namespace {
// Events are handled at most this often: often enough for a responsive
// Cancel, rarely enough not to slow the work down.
constexpr qint64 kEventIntervalMs = 50;
// The bar counts in this many parts whatever the total.
constexpr int kBarSteps = 1000;
} // namespace

StatusProgress::StatusProgress(QWidget *parent)
    : QWidget(parent), m_text(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(tr("Cancel"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_cancel);
    m_bar->setRange(0, kBarSteps);
    m_bar->setMaximumHeight(16);
    m_cancel->setFlat(true);
    connect(m_cancel, &QPushButton::clicked, this, &StatusProgress::cancel);
    hide();
}

void StatusProgress::begin(const QString &text, std::int64_t total, bool cancellable)
{
    m_total = std::max<std::int64_t>(total, 0);
    m_running = true;
    m_cancelled = false;
    m_text->setText(text);
    m_bar->setRange(0, m_total > 0 ? kBarSteps : 0); // no total: a busy bar
    m_bar->setValue(0);
    m_cancel->setVisible(cancellable);
    show();
    m_sinceEvents.start();
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool StatusProgress::advance(std::int64_t done)
{
    if (m_total > 0)
        m_bar->setValue(static_cast<int>(std::clamp<std::int64_t>(done, 0, m_total) * kBarSteps / m_total));
    if (m_sinceEvents.elapsed() >= kEventIntervalMs) {
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    return !m_cancelled;
}

void StatusProgress::end()
{
    m_running = false;
    qApp->removeEventFilter(this);
    hide();
}

bool StatusProgress::eventFilter(QObject *watched, QEvent *event)
{
    // Only Cancel takes input while the work runs: a click elsewhere could
    // start other work or close the document being worked on.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Close: return watched != m_cancel;
    default: return false;
    }
}

} // namespace tv::app::ui

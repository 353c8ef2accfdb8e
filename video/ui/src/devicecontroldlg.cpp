#include "thermavist/video/ui/devicecontroldlg.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tv::video::ui {

namespace {

// Sends nothing but the stop itself: a destructor must not spin the event loop.
class NoPause : public Pause {
public:
    void pause(int) override {}
};

QPushButton *focusButton(const QString &text, const char *iconName, const char *objectName, QWidget *parent)
{
    auto *button = new QPushButton(QIcon::fromTheme(QString::fromLatin1(iconName)), text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // Enter belongs to Close; a focus button acts only while it is held.
    button->setAutoDefault(false);
    button->setMinimumSize(button->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 9,
                           button->fontMetrics().height() * 3);
    return button;
}

} // namespace

CDeviceControlDlg::CDeviceControlDlg(CommandSink &sink, QWidget *parent)
    : QDialog(parent), m_sink(sink), m_pause(m_ownPause)
{
    build();
}

CDeviceControlDlg::CDeviceControlDlg(CommandSink &sink, Pause &pause, QWidget *parent)
    : QDialog(parent), m_sink(sink), m_pause(pause)
{
    build();
}

CDeviceControlDlg::~CDeviceControlDlg()
{
    if (!m_held)
        return;
    if (m_grabbed)
        m_held->releaseMouse();
    m_held = nullptr;
    NoPause noPause;
    focusRelease(m_sink, noPause);
}

void CDeviceControlDlg::build()
{
    setObjectName(QStringLiteral("CDeviceControlDlg"));
    setWindowTitle(tr("Device Control"));

    m_oneWay = focusButton(tr("Focus +"), "zoom-in", "focusOneWay", this);
    m_otherWay = focusButton(tr("Focus -"), "zoom-out", "focusOtherWay", this);
    for (QPushButton *button : {m_oneWay, m_otherWay}) {
        button->installEventFilter(this);
        // Started once the button looks pressed, so that a release arriving
        // during the pause after the command finds it down.
        connect(button, &QPushButton::pressed, this, [this, button] {
            const bool byMouse = m_mousePress;
            m_mousePress = false;
            if (!m_held)
                startFocus(button, byMouse);
        });
    }

    auto *hint = new QLabel(tr("Hold a button down to move the focus."), this);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *focusRow = new QHBoxLayout;
    focusRow->addWidget(m_oneWay);
    focusRow->addWidget(m_otherWay);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(focusRow);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool CDeviceControlDlg::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    if (button != m_oneWay && button != m_otherWay)
        return QDialog::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_mousePress = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseMove:
        if (m_held == button && m_grabbed) {
            keepPointerOn(button, static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            // The button would let go of its pressed look when the pointer
            // left it, while the motor keeps running until the mouse button is up.
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Here rather than on released(): a release off the button never
        // emits it.
        m_mousePress = false;
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_held == button && m_grabbed)
            stopFocus();
        break;
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat() && m_held == button && !m_grabbed)
            stopFocus();
        break;
    }
    case QEvent::FocusOut:
        // Tab or a click elsewhere ends a hold the keyboard started.
        if (m_held == button && !m_grabbed)
            stopFocus();
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

bool CDeviceControlDlg::event(QEvent *event)
{
    // Another window taking over would swallow the release.
    if (event->type() == QEvent::WindowDeactivate)
        stopFocus();
    return QDialog::event(event);
}

void CDeviceControlDlg::hideEvent(QHideEvent *event)
{
    stopFocus();
    QDialog::hideEvent(event);
}

void CDeviceControlDlg::startFocus(QPushButton *button, bool byMouse)
{
    m_held = button;
    m_grabbed = byMouse && button->isVisible();
    if (m_grabbed)
        button->grabMouse();
    focusPress(button == m_oneWay ? FocusDirection::OneWay : FocusDirection::OtherWay, m_sink, m_pause);
}

void CDeviceControlDlg::stopFocus()
{
    if (!m_held)
        return;
    // Cleared before sending: the pause runs the event loop, and a second
    // release arriving there must not send a second stop.
    QPushButton *button = m_held;
    m_held = nullptr;
    if (m_grabbed)
        button->releaseMouse();
    m_grabbed = false;
    focusRelease(m_sink, m_pause);
}

void CDeviceControlDlg::keepPointerOn(QPushButton *button, const QPoint &global)
{
    const QRect area(button->mapToGlobal(QPoint(0, 0)), button->size());
    if (area.contains(global))
        return;
    QCursor::setPos(std::clamp(global.x(), area.left(), area.right()),
                    std::clamp(global.y(), area.top(), area.bottom()));
}

} // namespace tv::video::ui

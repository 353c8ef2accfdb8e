/*
 * Controls a QA102 camera from a dialog. F3 and F4 held anywhere in the dialog are turned by
 * m_keys into key-down and key-up command texts for the sink, and the Special Function button
 * sends one fixed command. The measuring-range group switches range through m_switch, either from
 * a temperature with Apply in automatic mode or with the three exclusive Range buttons in manual
 * mode. The outcome message appears below, and rangeSwitched is emitted when the switch returned
 * one. Held keys are released on window deactivation, on hide and in the destructor, so a held key
 * still gets its release command sent.
 */
#include "thermavist/video/ui/qa102controldlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv::video::ui {

namespace {

// Only the plain function keys F3 and F4 count as camera keys here.
bool isControlKey(int key)
{
    return key == Qt::Key_F3 || key == Qt::Key_F4;
}

// A temperature inside the range, so that Apply without an edit keeps it.
double temperatureInside(int range)
{
    // Range 2 gives 40.0, range 3 gives 100.0, and any other number, range 1 included, gives 25.0.
    switch (range) {
    case 2: return 40.0;
    case 3: return 100.0;
    default: return 25.0;
    }
}

} // namespace

CQA102ControlDlg::CQA102ControlDlg(CommandSink &sink, Pause &pause, CurveReloader &curves,
                                   const QString &programFolder, int currentRange, QWidget *parent)
    : QDialog(parent), m_sink(sink), m_pause(pause), m_curves(curves), m_switch(programFolder, currentRange)
{
    setObjectName(QStringLiteral("CQA102ControlDlg"));
    setWindowTitle(tr("QA102 Control"));

    auto *keysHint = new QLabel(tr("Hold F3 or F4 to send its command to the camera."), this);
    keysHint->setObjectName(QStringLiteral("keysHint"));

    auto *special = new QPushButton(tr("Special Function"), this);
    special->setObjectName(QStringLiteral("special"));
    // Not auto-default, so this button getting focus does not take Enter away from Apply.
    special->setAutoDefault(false);
    connect(special, &QPushButton::clicked, this,
            [this] { m_sink.sendCommand(Qa102Keys::specialButtonText()); });

    auto *rangeGroup = new QGroupBox(tr("Measuring range"), this);
    rangeGroup->setObjectName(QStringLiteral("rangeGroup"));

    m_automatic = new QCheckBox(tr("Automatic"), rangeGroup);
    m_automatic->setObjectName(QStringLiteral("automatic"));
    // The dialog opens in automatic mode; updateModeControls at the end of the constructor enables
    // the field and Apply and disables the range buttons to match.
    m_automatic->setChecked(true);
    connect(m_automatic, &QCheckBox::toggled, this, &CQA102ControlDlg::updateModeControls);

    m_temperature = new QDoubleSpinBox(rangeGroup);
    m_temperature->setObjectName(QStringLiteral("temperature"));
    // The range limits are fixed numbers; the field reads the same everywhere.
    m_temperature->setLocale(QLocale::c());
    m_temperature->setDecimals(1);
    m_temperature->setRange(-50.0, 2000.0);
    m_temperature->setSuffix(QStringLiteral(" \u00b0C"));
    // For example, a camera currently in range 3 opens with 100.0 °C in the field.
    m_temperature->setValue(temperatureInside(m_switch.currentRange()));
    auto *temperatureLabel = new QLabel(tr("Temperature:"), rangeGroup);
    temperatureLabel->setBuddy(m_temperature);

    m_apply = new QPushButton(tr("Apply"), rangeGroup);
    m_apply->setObjectName(QStringLiteral("apply"));
    // Enter in the temperature field applies it rather than closing the dialog.
    m_apply->setDefault(true);
    connect(m_apply, &QPushButton::clicked, this, &CQA102ControlDlg::applyTemperature);

    m_rangeButtons = new QButtonGroup(this);
    // Each button's id in the group equals its range number 1 to 3, so showCurrentRange can look
    // it up by range; m_ranges keeps the same button at index range - 1.
    m_rangeButtons->setExclusive(true);
    auto *manualRow = new QHBoxLayout;
    for (int range = 1; range <= 3; ++range) {
        auto *button = new QPushButton(tr("Range %1").arg(range), rangeGroup);
        button->setObjectName(QStringLiteral("range%1").arg(range));
        button->setCheckable(true);
        button->setAutoDefault(false);
        m_rangeButtons->addButton(button, range);
        connect(button, &QPushButton::clicked, this, [this, range] { switchManually(range); });
        manualRow->addWidget(button);
        m_ranges[static_cast<std::size_t>(range - 1)] = button;
    }
    // Checks the button of the range m_switch started with; the exclusive group unchecks the
    // others.
    showCurrentRange();

    m_message = new QLabel(rangeGroup);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    // Two text lines of height are reserved from the start, so the empty label already has room
    // for a wrapped outcome message.
    m_message->setMinimumHeight(m_message->fontMetrics().height() * 2);

    auto *automaticRow = new QHBoxLayout;
    automaticRow->addWidget(temperatureLabel);
    automaticRow->addWidget(m_temperature, 1);
    automaticRow->addWidget(m_apply);

    auto *rangeLayout = new QVBoxLayout(rangeGroup);
    rangeLayout->addWidget(m_automatic);
    rangeLayout->addLayout(automaticRow);
    rangeLayout->addSpacing(4);
    rangeLayout->addLayout(manualRow);
    rangeLayout->addWidget(m_message);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The Close button is not auto-default either, so Enter anywhere in the dialog still reaches
    // Apply.
    for (QAbstractButton *button : buttons->buttons())
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(keysHint);
    layout->addWidget(special, 0, Qt::AlignLeft);
    layout->addSpacing(4);
    layout->addWidget(rangeGroup);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    updateModeControls();

    // F3 and F4 belong to the camera whichever part of the page has the
    // keyboard, so every part hands them over.
    installEventFilter(this);
    // Only widgets that exist at this point get the filter; a widget added later would not hand F3
    // and F4 over.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    m_temperature->setFocus();
}

// Sends the release command of any key still held before the dialog and its sink reference go
// away.
CQA102ControlDlg::~CQA102ControlDlg()
{
    releaseKeys();
}

bool CQA102ControlDlg::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // ShortcutOverride comes before the key press; accepting it makes Qt deliver the key as an
    // ordinary KeyPress, which this filter then catches.
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        // F3 or F4 with any modifier is not intercepted and goes on as usual.
        if (isControlKey(key->key()) && key->modifiers() == Qt::NoModifier) {
            // A shortcut elsewhere in the program must not take the key.
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (handleKey(*static_cast<QKeyEvent *>(event)))
            return true;
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

bool CQA102ControlDlg::handleKey(const QKeyEvent &key)
{
    if (!isControlKey(key.key()))
        return false;
    // m_keys decides from the key, press or release and the auto-repeat flag whether a command
    // text is due; an empty optional means this event sends nothing.
    const std::optional<std::string_view> text = key.type() == QEvent::KeyPress
                                                     ? m_keys.keyDown(key.key(), key.isAutoRepeat())
                                                     : m_keys.keyUp(key.key(), key.isAutoRepeat());
    if (text)
        m_sink.sendCommand(*text);
    // The event is consumed even when nothing was sent, so the focused widget never sees F3 or F4.
    return true;
}

bool CQA102ControlDlg::event(QEvent *event)
{
    // The release of a held key would go to the window taking over.
    if (event->type() == QEvent::WindowDeactivate)
        releaseKeys();
    return QDialog::event(event);
}

void CQA102ControlDlg::hideEvent(QHideEvent *event)
{
    releaseKeys();
    QDialog::hideEvent(event);
}

void CQA102ControlDlg::releaseKeys()
{
    // releaseAll gives one release text for each key m_keys still holds, and each is sent in
    // order.
    for (const std::string_view text : m_keys.releaseAll())
        m_sink.sendCommand(text);
}

void CQA102ControlDlg::applyTemperature()
{
    // The pauses of a sequence keep the event loop going, so a second click
    // can arrive while one runs.
    if (m_switching)
        return;
    // The flag is cleared right after the call returns, whether or not the switch produced a
    // message.
    m_switching = true;
    const std::optional<QString> message = m_switch.apply(m_temperature->value(), m_sink, m_pause, m_curves);
    m_switching = false;
    showOutcome(message);
}

void CQA102ControlDlg::switchManually(int range)
{
    // The click has already checked the pressed button; showCurrentRange moves the check back to
    // the range actually in use.
    if (m_switching) {
        showCurrentRange();
        return;
    }
    m_switching = true;
    const std::optional<QString> message = m_switch.switchTo(range, m_sink, m_pause, m_curves);
    m_switching = false;
    showOutcome(message);
}

void CQA102ControlDlg::showOutcome(const std::optional<QString> &message)
{
    showCurrentRange();
    const int range = m_switch.currentRange();
    // A message means the switch ran; no message means the camera was already in that range, and
    // then no signal is emitted.
    if (message) {
        m_message->setText(*message);
        emit rangeSwitched(range);
    } else {
        m_message->setText(tr("The camera is already in measuring range %1.").arg(range));
    }
}

void CQA102ControlDlg::showCurrentRange()
{
    // button returns null for an id outside 1 to 3, and then no button changes.
    if (QAbstractButton *current = m_rangeButtons->button(m_switch.currentRange()))
        current->setChecked(true);
}

void CQA102ControlDlg::updateModeControls()
{
    const bool automatic = m_automatic->isChecked();
    m_temperature->setEnabled(automatic);
    m_apply->setEnabled(automatic);
    // Manual and automatic modes exclude each other: the range buttons are enabled exactly when
    // the temperature field and Apply are not.
    for (QPushButton *button : m_ranges)
        button->setEnabled(!automatic);
}

} // namespace tv::video::ui

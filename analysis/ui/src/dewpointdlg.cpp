/*
 * Edits the dew point settings: whether the calculation is on, relative humidity, air temperature,
 * alarm colour, alarm sound and auto capture. The constructor copies the settings into widgets,
 * converting the temperature from tenths to the display unit and the colour between the two byte
 * orders. accept checks the typed temperature and only then writes an edited copy back into
 * m_settings. The file chooser and the refusal message are function members that default to the
 * file dialog and showRefusal, and both are checked before use.
 */
#include "thermavist/analysis/ui/dewpointdlg.h"

#include "thermavist/analysis/isothermband.h"
#include "thermavist/analysis/ui/colourbutton.h"
#include "thermavist/analysis/ui/objectpropertydialog.h"
#include "thermavist/core/numbers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace tv::analysis::ui {

namespace {

// The colour button speaks 0xRRGGBB, the settings COLORREF (red in the low byte).
std::uint32_t rgbOf(std::uint32_t colourRef)
{
    // Any high byte is dropped along the way: 0x00332211 becomes 0x112233.
    return (colourRef & 0xFFu) << 16 | (colourRef & 0xFF00u) | (colourRef >> 16 & 0xFFu);
}

std::uint32_t colourRefOf(std::uint32_t rgb)
{
    return colorRef(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

QString askForWaveFile(QWidget *dialog, const QString &current)
{
    // An empty string comes back when the dialog is cancelled, which browseSound treats as no
    // change.
    return QFileDialog::getOpenFileName(dialog, QString(), current, CDewPointDlg::tr("Wav File(*.wav)"));
}

} // namespace

CDewPointDlg::CDewPointDlg(DewPointSettings settings, core::TempUnit unit, bool decimalComma, QWidget *parent)
    : QDialog(parent), chooseSoundFile(askForWaveFile), refused(showRefusal), m_settings(std::move(settings)),
      m_unit(unit)
{
    setObjectName(QStringLiteral("CDewPointDlg"));
    setWindowTitle(tr("Dew Point Identification"));

    m_enabled = new QCheckBox(tr("Calculating the dew point"), this);
    m_enabled->setObjectName(QStringLiteral("enabled"));
    m_enabled->setChecked(m_settings.enabled);

    m_humidity = new QSpinBox(this);
    m_humidity->setObjectName(QStringLiteral("humidity"));
    m_humidity->setRange(0, 99);
    m_humidity->setSuffix(QStringLiteral("%"));
    m_humidity->setValue(m_settings.humidity);

    m_airTemp = new QLineEdit(this);
    m_airTemp->setObjectName(QStringLiteral("airTemp"));
    // The pattern takes an optional minus, up to four digits and up to three decimals after a dot
    // or a comma. It also lets through partial text such as "-" or an empty field, which is why
    // accept parses the text again before using it.
    m_airTemp->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,4}([.,][0-9]{0,3})?")), m_airTemp));
    // The stored value is in tenths, so 235 becomes 23.5 before conversion to the display unit,
    // and it is shown with one decimal and the document's separator.
    m_airTemp->setText(core::withDecimalComma(
        core::formatFixedText(core::toDisplayUnit(m_settings.atmosphereTemp10 * 0.1, unit), 1),
        decimalComma));
    auto *unitLabel = new QLabel(QString::fromUtf8(core::unitSuffix(unit)), this);
    unitLabel->setObjectName(QStringLiteral("airTempUnit"));

    m_alarmColour = new QCheckBox(tr("Alarm Color"), this);
    m_alarmColour->setObjectName(QStringLiteral("alarmColour"));
    m_alarmColour->setChecked(m_settings.alarmColour);
    m_colour = new ColourButton(this);
    m_colour->setObjectName(QStringLiteral("colour"));
    m_colour->setColour(rgbOf(m_settings.colourValue));

    m_alarmSound = new QCheckBox(tr("Alarm Sound"), this);
    m_alarmSound->setObjectName(QStringLiteral("alarmSound"));
    m_alarmSound->setChecked(m_settings.alarmSound);
    m_soundFile = new QLineEdit(m_settings.soundFile, this);
    m_soundFile->setObjectName(QStringLiteral("soundFile"));
    m_soundFile->setReadOnly(true);
    // The field is at least 24 'x' widths wide, so a path stays readable even though it can only
    // be filled by browsing.
    m_soundFile->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
    m_browse = new QPushButton(tr("..."), this);
    m_browse->setObjectName(QStringLiteral("browseSound"));
    m_browse->setAutoDefault(false);
    m_browse->setFixedWidth(m_browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    // A file matters only while the sound is on.
    m_browse->setEnabled(m_alarmSound->isChecked());
    // This connection keeps the browse button in step with every later toggle of the check box.
    connect(m_alarmSound, &QCheckBox::toggled, m_browse, &QPushButton::setEnabled);
    connect(m_browse, &QPushButton::clicked, this, &CDewPointDlg::browseSound);

    m_autoCapture = new QCheckBox(tr("Auto capture"), this);
    m_autoCapture->setObjectName(QStringLiteral("autoCapture"));
    m_autoCapture->setChecked(m_settings.autoCapture);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    // The number fields are as wide as what they hold, the unit right after.
    const int numberWidth = m_airTemp->fontMetrics().horizontalAdvance(QStringLiteral("-8888.8")) + 16;
    m_airTemp->setFixedWidth(numberWidth);
    // The humidity box takes the wider of the shared width and its own size hint, so its suffix
    // and arrows are not cut off.
    m_humidity->setFixedWidth(std::max(numberWidth, m_humidity->sizeHint().width()));
    auto *airRow = new QHBoxLayout;
    airRow->setSpacing(4);
    airRow->addWidget(m_airTemp);
    airRow->addWidget(unitLabel);
    airRow->addStretch(1);
    auto *soundRow = new QHBoxLayout;
    soundRow->setSpacing(4);
    soundRow->addWidget(m_soundFile, 1);
    soundRow->addWidget(m_browse);

    fields->addWidget(label(tr("Relative Humidity"), m_humidity), 0, 0);
    fields->addWidget(m_humidity, 0, 1, Qt::AlignLeft);
    fields->addWidget(label(tr("Atmosphere Temp"), m_airTemp), 1, 0);
    fields->addLayout(airRow, 1, 1);
    fields->addWidget(m_alarmColour, 2, 0);
    fields->addWidget(m_colour, 2, 1, Qt::AlignLeft);
    fields->addWidget(m_alarmSound, 3, 0);
    fields->addLayout(soundRow, 3, 1);
    fields->addWidget(m_autoCapture, 4, 0, 1, 2);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDewPointDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addSpacing(4);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CDewPointDlg::browseSound()
{
    // With no chooser set, browsing does nothing.
    if (!chooseSoundFile)
        return;
    const QString path = chooseSoundFile(this, m_soundFile->text());
    if (!path.isEmpty())
        m_soundFile->setText(path);
}

void CDewPointDlg::accept()
{
    const std::optional<double> typed = core::parseNumber(m_airTemp->text());
    // When the text does not parse, the dialog stays open with the field focused and its text
    // selected; the message is shown only if refused is set.
    if (!typed) {
        if (refused)
            refused(this, tr("Please enter the temperature as a number."));
        m_airTemp->setFocus();
        m_airTemp->selectAll();
        return;
    }
    // Starting from a copy keeps the fields this dialog does not edit, and m_settings stays
    // untouched when the entry is refused.
    DewPointSettings edited = m_settings;
    edited.enabled = m_enabled->isChecked();
    edited.humidity = m_humidity->value();
    edited.atmosphereTemp10 = atmosphereTemp10FromEntry(*typed, m_unit);
    edited.alarmColour = m_alarmColour->isChecked();
    // An untouched colour keeps its stored value, high byte and all.
    if (m_colour->colour() != rgbOf(m_settings.colourValue))
        edited.colourValue = colourRefOf(m_colour->colour());
    edited.alarmSound = m_alarmSound->isChecked();
    edited.soundFile = m_soundFile->text();
    edited.autoCapture = m_autoCapture->isChecked();
    // changed is set on every accepted edit, even when no field differs from the original.
    edited.changed = true;
    m_settings = edited;
    QDialog::accept();
}

} // namespace tv::analysis::ui

/*
 * Provides a form widget that edits one ObjectProperties. It has a name, a colour, a 0 to 100
 * transparency slider with its value, and an emissivity field with a Custom box. Spot kinds add
 * one temperature checkbox; Area kinds add position checkboxes and a temperature checkbox with
 * three label-mode radios. setProperties stores the given properties as a base and fills the
 * widgets. properties() starts from that base, so fields with no widget keep their values. Widgets
 * of other kinds stay null, so each use checks m_showTemp or m_showTemperature first.
 */
#include "thermavist/analysis/ui/objectpropertyform.h"

#include "thermavist/analysis/ui/colourbutton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tv::analysis::ui {

namespace {

// The record keeps 19 bytes of a name; the headless check counts bytes.
constexpr int kNameLength = 19;

} // namespace

ObjectPropertyForm::ObjectPropertyForm(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMaxLength(kNameLength);
    m_name->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);

    m_colour = new ColourButton(this);
    m_colour->setObjectName(QStringLiteral("colour"));
    // Colour and transparency changes both emit appearanceChanged as they happen, before OK.
    connect(m_colour, &ColourButton::colourChanged, this, &ObjectPropertyForm::appearanceChanged);

    m_transparency = new QSlider(Qt::Horizontal, this);
    m_transparency->setObjectName(QStringLiteral("transparency"));
    // Transparency runs from 0 to 100 in steps of 10 per page.
    m_transparency->setRange(0, 100);
    m_transparency->setPageStep(10);
    m_transparencyValue = new QLabel(this);
    m_transparencyValue->setObjectName(QStringLiteral("transparencyValue"));
    // Room for "100" so the slider does not jump while the value changes width.
    m_transparencyValue->setMinimumWidth(
        m_transparencyValue->fontMetrics().horizontalAdvance(QStringLiteral("1000")));
    m_transparencyValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_transparency, &QSlider::valueChanged, this, &ObjectPropertyForm::showTransparency);
    connect(m_transparency, &QSlider::valueChanged, this, &ObjectPropertyForm::appearanceChanged);
    auto *transparencyRow = new QHBoxLayout;
    transparencyRow->addWidget(m_transparency, 1);
    transparencyRow->addWidget(m_transparencyValue);

    m_emissivity = new QLineEdit(this);
    m_emissivity->setObjectName(QStringLiteral("emissivity"));
    m_emissivity->setMaximumWidth(m_emissivity->fontMetrics().horizontalAdvance(QStringLiteral("0.000")) * 2);
    m_custom = new QCheckBox(tr("Custom"), this);
    m_custom->setObjectName(QStringLiteral("custom"));
    connect(m_custom, &QCheckBox::toggled, this, &ObjectPropertyForm::customToggled);
    auto *emissivityRow = new QHBoxLayout;
    emissivityRow->addWidget(m_emissivity);
    emissivityRow->addWidget(m_custom);
    emissivityRow->addStretch(1);

    auto *fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->addRow(tr("Name"), m_name);
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colour);
    colourRow->addStretch(1);
    fields->addRow(tr("Color"), colourRow);
    fields->addRow(tr("Transparence"), transparencyRow);
    fields->addRow(tr("Target Emissivity:"), emissivityRow);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Keeps the form about 26 wide letters across.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 26);
    layout->addLayout(fields);

    if (kind == Kind::Spot) {
        m_showTemp = new QCheckBox(tr("Show Temperature"), this);
        m_showTemp->setObjectName(QStringLiteral("showTemp"));
        layout->addWidget(m_showTemp);
    } else if (kind == Kind::Area) {
        m_showMaxPos = new QCheckBox(tr("Show max position"), this);
        m_showMaxPos->setObjectName(QStringLiteral("showMaxPos"));
        m_showMinPos = new QCheckBox(tr("Show min position"), this);
        m_showMinPos->setObjectName(QStringLiteral("showMinPos"));
        m_showTemperature = new QCheckBox(tr("Show temperature"), this);
        m_showTemperature->setObjectName(QStringLiteral("showTemperature"));
        connect(m_showTemperature, &QCheckBox::toggled, this, &ObjectPropertyForm::showTemperatureToggled);

        m_labelModes = new QButtonGroup(this);
        auto *radios = new QVBoxLayout;
        radios->setContentsMargins(20, 0, 0, 0);
        // QT_TR_NOOP only marks the texts for translation; tr translates them when each radio is
        // made.
        const char *const texts[] = {QT_TR_NOOP("Show avarge Temperature"),
                                     QT_TR_NOOP("Show max temperature"), QT_TR_NOOP("Show min temperature")};
        const char *const names[] = {"labelAverage", "labelMax", "labelMin"};
        // Button ids 1 to 3 are the label mode values themselves, so checkedId gives labelMode
        // directly.
        for (int mode = 1; mode <= 3; ++mode) {
            auto *radio = new QRadioButton(tr(texts[mode - 1]), this);
            radio->setObjectName(QString::fromLatin1(names[mode - 1]));
            m_labelModes->addButton(radio, mode);
            radios->addWidget(radio);
        }

        auto *positions = new QHBoxLayout;
        positions->setSpacing(18);
        positions->addWidget(m_showMaxPos);
        positions->addWidget(m_showMinPos);
        positions->addStretch(1);
        layout->addSpacing(6);
        layout->addLayout(positions);
        layout->addWidget(m_showTemperature);
        layout->addLayout(radios);
    }
    // Starts from default properties, so every widget holds a consistent value before a caller
    // sets real ones.
    setProperties({});
}

void ObjectPropertyForm::setProperties(const ObjectProperties &p)
{
    m_base = p;
    m_name->setText(p.name);
    m_colour->setColour(p.rgb);
    m_transparency->setValue(p.transparency);
    showTransparency(m_transparency->value());
    // The text is remembered only while emissivity is not custom, so unchecking Custom restores
    // the image's value rather than a typed one.
    if (!p.customEmissivity)
        m_nonCustomText = p.emissivityText;
    m_custom->setChecked(p.customEmissivity);
    m_emissivity->setText(p.emissivityText);
    m_emissivity->setEnabled(p.customEmissivity);
    if (m_showTemp)
        m_showTemp->setChecked(p.showTemp);
    if (m_showTemperature) {
        m_showMaxPos->setChecked(p.showMaxPos);
        m_showMinPos->setChecked(p.showMinPos);
        // Blocking keeps showTemperatureToggled from overriding the stored label mode; the radios'
        // enabled state is set explicitly below.
        const QSignalBlocker blocker(m_showTemperature);
        m_showTemperature->setChecked(p.showTemperature);
        // A mode outside 1..3, such as the 0 that properties() stores when temperature is hidden,
        // selects the first radio.
        const int mode = p.labelMode >= 1 && p.labelMode <= 3 ? p.labelMode : 1;
        m_labelModes->button(mode)->setChecked(true);
        for (QAbstractButton *radio : m_labelModes->buttons())
            radio->setEnabled(p.showTemperature);
    }
}

ObjectProperties ObjectPropertyForm::properties() const
{
    ObjectProperties p = m_base;
    p.name = m_name->text();
    p.rgb = m_colour->colour();
    p.transparency = m_transparency->value();
    p.customEmissivity = m_custom->isChecked();
    p.emissivityText = m_emissivity->text();
    if (m_showTemp)
        p.showTemp = m_showTemp->isChecked();
    if (m_showTemperature) {
        p.showMaxPos = m_showMaxPos->isChecked();
        p.showMinPos = m_showMinPos->isChecked();
        p.showTemperature = m_showTemperature->isChecked();
        // Hidden temperature is stored as mode 0, whatever radio stays checked.
        p.labelMode = p.showTemperature ? m_labelModes->checkedId() : 0;
    }
    return p;
}

// Selecting all the text lets the user retype a refused value at once.
void ObjectPropertyForm::focusEmissivity()
{
    m_emissivity->setFocus();
    m_emissivity->selectAll();
}

void ObjectPropertyForm::focusName()
{
    m_name->setFocus();
    m_name->selectAll();
}

void ObjectPropertyForm::customToggled(bool on)
{
    m_emissivity->setEnabled(on);
    // Off means the image's emissivity, so the field shows it again.
    if (!on)
        m_emissivity->setText(m_nonCustomText);
}

// Turning the temperature on checks the radio that labelModeForShowTemperature gives, replacing
// any earlier choice.
void ObjectPropertyForm::showTemperatureToggled(bool on)
{
    for (QAbstractButton *radio : m_labelModes->buttons())
        radio->setEnabled(on);
    if (on)
        m_labelModes->button(labelModeForShowTemperature(true))->setChecked(true);
}

void ObjectPropertyForm::showTransparency(int value)
{
    m_transparencyValue->setText(QString::number(value));
}

} // namespace tv::analysis::ui

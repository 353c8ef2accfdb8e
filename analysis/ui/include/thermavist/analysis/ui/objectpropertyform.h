#pragma once

#include "thermavist/analysis/objectproperties.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace tv::analysis::ui {

class ColourButton;

// The fields every object property dialog shares: name, colour,
// transparency and emissivity, then the spot's or the area's switches.
class ObjectPropertyForm : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Plain, Spot, Area };

    explicit ObjectPropertyForm(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    void setProperties(const ObjectProperties &properties);
    // The fields as edited; what the form does not show comes from setProperties.
    ObjectProperties properties() const;
    // What the emissivity field shows again when "Custom" is switched off.
    void setNonCustomEmissivityText(const QString &text) { m_nonCustomText = text; }
    // Puts the keyboard focus on the field a refusal speaks of.
    void focusEmissivity();
    void focusName();

signals:
    // Colour or transparency moved (for a live preview).
    void appearanceChanged();

private:
    void customToggled(bool on);
    void showTemperatureToggled(bool on);
    void showTransparency(int value);

    Kind m_kind;
    ObjectProperties m_base;
    QString m_nonCustomText;
    QLineEdit *m_name = nullptr;
    ColourButton *m_colour = nullptr;
    QSlider *m_transparency = nullptr;
    QLabel *m_transparencyValue = nullptr;
    QLineEdit *m_emissivity = nullptr;
    QCheckBox *m_custom = nullptr;
    QCheckBox *m_showTemp = nullptr;
    QCheckBox *m_showMaxPos = nullptr;
    QCheckBox *m_showMinPos = nullptr;
    QCheckBox *m_showTemperature = nullptr;
    QButtonGroup *m_labelModes = nullptr;
};

} // namespace tv::analysis::ui

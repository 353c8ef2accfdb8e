#pragma once

// The track view's settings: the chart's upper and lower limits, whether they
// stay fixed, and the background and curve colours.

#include "thermavist/video/trackhistory.h"

#include <QColor>
#include <QDialog>
#include <QToolButton>

#include <optional>

class QCheckBox;
class QLineEdit;

namespace tv::video::ui {

// A colour button whose menu offers a grid of colours in five columns and
// "Other Colors" for the colour dialog.
class ColorButton : public QToolButton {
    Q_OBJECT

public:
    explicit ColorButton(QColor color, QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // The colours of the grid, five to a row.
    static const QList<QColor> &gridColors();

signals:
    void colorChanged(const QColor &color);

private:
    void chooseOther();

    QColor m_color;
};

class CTrackViewSet : public QDialog {
    Q_OBJECT

public:
    CTrackViewSet(const TrackViewSettings &settings, bool decimalComma, QWidget *parent = nullptr);

    // Nothing while a limit is not a number.
    std::optional<TrackViewSettings> result() const;
    void accept() override;

    static std::optional<TrackViewSettings> ask(const TrackViewSettings &settings, bool decimalComma,
                                                QWidget *parent = nullptr);

private:
    QLineEdit *m_upper = nullptr;
    QLineEdit *m_lower = nullptr;
    QCheckBox *m_fixed = nullptr;
    ColorButton *m_background = nullptr;
    ColorButton *m_curve = nullptr;
};

} // namespace tv::video::ui

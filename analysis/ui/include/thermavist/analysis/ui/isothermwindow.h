#pragma once

#include "thermavist/analysis/isotherms.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis::ui {

class ColourButton;

// A band's colour (COLORREF, red in the low byte) as Qt shows it.
inline QColor bandColour(std::uint32_t colorRef)
{
    return QColor(static_cast<int>(colorRef & 0xffu), static_cast<int>(colorRef >> 8 & 0xffu),
                  static_cast<int>(colorRef >> 16 & 0xffu));
}

// The current palette, hot at the top, with the document's isotherms drawn
// over it at their temperatures and labelled.
class IsothermStrip : public QWidget {
public:
    // hi10, lo10: the temperatures (× 10) of the strip's top and bottom.
    IsothermStrip(const core::COrvexMfDoc &doc, const QString &programFolder, int hi10, int lo10,
                  QWidget *parent = nullptr);

    // Empty when the palette's picture is missing.
    const QImage &palettePicture() const { return m_palette; }
    void setScale(int hi10, int lo10);
    // Where the palette is painted; its top and bottom edge stand for hi10 and lo10.
    QRect stripRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int yOf(int temp10) const;
    int labelWidth() const;

    const core::COrvexMfDoc &m_doc;
    QImage m_palette;
    int m_hi10;
    int m_lo10;
};

// "Isotherm Setting": edits the document's isotherm list. Non-modal; the
// document renders again after every change. Close it before the document goes.
class IsothermWindow : public QDialog {
    Q_OBJECT

public:
    // programFolder ends with '/'. `changed` (may be empty) runs after every
    // change, once the document has rendered the new bands.
    IsothermWindow(core::COrvexMfDoc &doc, const QString &programFolder, std::function<void()> changed,
                   QWidget *parent = nullptr);

    // Asks for the selected band's new colour, starting from its current one;
    // nullopt keeps it. A colour dialog unless replaced (tests).
    std::function<std::optional<QColor>(QColor)> pickColour;

    // Follows the image's display range when it changed (the scale strip, the
    // manual range): sliders and strip stand for the new scale.
    void followScale();
    int sliderMaximum() const;

private:
    void addBand();
    void deleteBand();
    void selectBand(int row);
    void upperMoved(int position);
    void lowerMoved(int position);
    void pickSelectedColour();
    void applyColour(std::uint32_t rgb);
    void refreshList();
    void showSelection();
    void bandsChanged();

    core::COrvexMfDoc &m_doc;
    IsothermWindowModel m_model;
    std::function<void()> m_changed;
    QListWidget *m_list = nullptr;
    QSlider *m_upper = nullptr;
    QSlider *m_lower = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_picker = nullptr;
    ColourButton *m_colour = nullptr;
    QLabel *m_range = nullptr;
    IsothermStrip *m_strip = nullptr;
};

} // namespace tv::analysis::ui

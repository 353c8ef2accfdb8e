#pragma once

// The scale-limits strip docked under a view: the palette over the range
// control's travel with two markers, marker 1 the upper and marker 2 the
// lower bound of the display window.

#include "thermavist/analysis/scalelimits.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis::ui {

class CScaleLimitsDlg : public QWidget {
    Q_OBJECT

public:
    using ViewKind = ScaleLimitsModel::ViewKind;
    static constexpr int kStripHeight = 40;

    // `programFolder` holds the palette pictures, with '/'. The colours are
    // the document's palette entries 0 and 255 (red << 16 | green << 8 | blue).
    CScaleLimitsDlg(core::COrvexMfDoc &document, QString programFolder, std::uint32_t lowColour,
                    std::uint32_t highColour, ViewKind kind = ViewKind::Image, QWidget *parent = nullptr);

    // Follows LoadPalette: another picture and end colours.
    void setPalette(int number, std::uint32_t lowColour, std::uint32_t highColour);
    // Takes a fresh copy of the document's display range (and unit), e.g.
    // after the manual range was applied; a drag in progress is dropped.
    void reload();

    const ScaleLimitsModel &model() const { return m_model; }
    // The pixels the markers travel over: x = left() is the travel's lower
    // end, x = right() its upper end.
    QRect travel() const;
    // Where a marker's handle is centred.
    int markerX(int marker) const;
    // The marker being dragged, 0 when none.
    int draggedMarker() const { return m_dragged; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A drag ended: the document's display range holds the new window; the
    // owner renders the document again and repaints its view.
    void rangeChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int markerNear(int x) const;
    double fractionAt(int x) const;
    void loadStrip();
    void showTooltip(const QPoint &globalPosition);
    QString markerText(int marker) const;

    core::COrvexMfDoc &m_document;
    QString m_programFolder;
    ViewKind m_kind;
    ScaleLimitsModel m_model;
    QImage m_strip;
    int m_dragged = 0;
    int m_grabOffset = 0;
};

} // namespace tv::analysis::ui

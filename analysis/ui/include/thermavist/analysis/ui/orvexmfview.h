#pragma once

// The still-image view: the rendered picture at the document's zoom with its
// objects, what is being drawn on top, and the tools of the interaction
// model driven by the pointer, the wheel and the keys.

#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/analysis/viewinteraction.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <memory>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis::ui {

class COrvexMfView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // `programFolder` holds the palette strips, with '/'.
    COrvexMfView(core::COrvexMfDoc &document, ObjectDefaults defaults, QString programFolder,
                 QWidget *parent = nullptr);
    ~COrvexMfView() override;

    ViewInteraction &interaction() { return *m_interaction; }
    core::COrvexMfDoc &document() const { return m_document; }

    // Renders the picture again (after a change of the document) and repaints.
    void refresh();
    void setZoom(float zoom);
    // The zoom that fits the whole image into the visible area.
    float fitZoom() const;
    // A tool command: the zoom and hand tools count double presses.
    void chooseTool(ToolMode tool);
    // "Set Cursor" > "Large" / "Small": the size of the adding tools' crosshair.
    void setLargeCrosshair(bool large);
    bool largeCrosshair() const { return m_largeCrosshair; }
    // Whether a zoom tool's rectangles are still flashing before the zoom changes.
    bool zoomFlashing() const { return m_flash.isActive(); }

    // View (logical) coordinates of a point of the viewport, and back.
    QPoint toView(QPoint viewport) const;
    QPoint toViewport(QPoint view) const;
    const QImage &picture() const { return m_picture; }
    QSize sizeHint() const override;

signals:
    // The pixel under the pointer (invalid outside the image).
    void readoutChanged(const tv::analysis::Readout &readout);
    // The objects changed: bars and command states follow.
    void objectsChanged();
    // Right press: popup 160 in the object or the image form.
    void popupRequested(QPoint globalPosition, bool objectSelected);
    // Double-click outside a drawing tool: on an object (its properties) or
    // on empty space (nullptr: the scale-limits window).
    void objectDoubleClicked(tv::analysis::AnalysisObject *object);
    void zoomChanged(float zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPoint origin() const;
    // A click of a zoom tool: rectangles flash around the point, then the zoom steps.
    void startZoomFlash(QPoint at, float zoom, bool growing);
    void stepZoomFlash();
    void updateScrollBars();
    void edited();
    void showReadout(QPoint view);

    core::COrvexMfDoc &m_document;
    std::unique_ptr<ViewInteraction> m_interaction;
    QString m_programFolder;
    QImage m_picture;
    QElapsedTimer m_clock;
    bool m_largeCrosshair = false;
    QTimer m_flash;
    QPoint m_flashAt;
    QSize m_flashSize;
    float m_flashZoom = 1.0f;
    bool m_flashGrowing = true;
};

} // namespace tv::analysis::ui

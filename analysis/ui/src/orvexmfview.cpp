/*
 * Shows the document's composed picture in a scrolling widget and hands mouse, key and wheel input
 * to an owned ViewInteraction, acting on what it returns. refresh recomposes the picture at the
 * document's zoom, resets the scroll ranges and repaints. setZoom pushes a new zoom into the
 * document and every analysis object before refreshing. Pointer positions arrive in viewport
 * pixels and pass through toView before reaching the interaction; toViewport maps them back for
 * painting and tooltips. A click with a zoom tool first runs a timed flash of inverted rectangles,
 * and only when the flash ends does the zoom change and the view scroll.
 */
#include "thermavist/analysis/ui/orvexmfview.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/core/document.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace tv::analysis::ui {

namespace {

// The crosshair of the adding tools, drawn in white over black so that it
// shows on every palette.
QCursor crosshair(bool large)
{
    const int size = large ? 32 : 16;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int mid = size / 2;
    // The black 3-pixel pass is drawn first and the white 1-pixel pass over it. Each arm stops 3
    // pixels short of the centre, so with size 16 and mid 8 the vertical arms run from y 1 to 5
    // and from 11 to 14.
    for (const auto &[colour, width] : {std::pair{QColor(Qt::black), 3}, std::pair{QColor(Qt::white), 1}}) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(mid, 1, mid, mid - 3);
        painter.drawLine(mid, mid + 3, mid, size - 2);
        painter.drawLine(1, mid, mid - 3, mid);
        painter.drawLine(mid + 3, mid, size - 2, mid);
    }
    // The hotspot is the centre of the gap, so the empty middle marks the pointed pixel.
    return QCursor(picture, mid, mid);
}

QCursor cursorFor(PointerShape shape, bool largeCrosshair)
{
    using S = PointerShape;
    switch (shape) {
    case S::ResizeHorizontal: return Qt::SizeHorCursor;
    case S::ResizeVertical: return Qt::SizeVerCursor;
    case S::ResizeDiagonal: return Qt::SizeFDiagCursor;
    case S::ResizeAntiDiagonal: return Qt::SizeBDiagCursor;
    case S::Move: return Qt::SizeAllCursor;
    case S::OpenHand: return Qt::OpenHandCursor;
    case S::ClosedHand: return Qt::ClosedHandCursor;
    case S::Crosshair: {
        // Drawn once each: the cursor is set on every pointer move.
        static const QCursor small = crosshair(false);
        static const QCursor large = crosshair(true);
        return largeCrosshair ? large : small;
    }
    case S::Delete: return Qt::ForbiddenCursor;
    case S::InsertVertex:
    case S::RemoveVertex: return Qt::PointingHandCursor;
    case S::Arrow: break;
    }
    // Arrow breaks out of the switch to here, so it gets the plain arrow.
    return Qt::ArrowCursor;
}

} // namespace

COrvexMfView::COrvexMfView(core::COrvexMfDoc &document, ObjectDefaults defaults, QString programFolder,
                           QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document),
      m_interaction(std::make_unique<ViewInteraction>(document, std::move(defaults))),
      m_programFolder(std::move(programFolder))
{
    // Moves without a pressed button must reach mouseMoveEvent, which updates the cursor, tooltip
    // and readout.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole dirty rectangle before drawing, so Qt need not clear the
    // background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
    // Whenever the interaction changes objects, the picture is recomposed and the change is passed
    // on to listeners.
    m_interaction->objectsChanged = [this] {
        refresh();
        emit objectsChanged();
    };
    // The elapsed time of this clock lets toolPressed tell a double press of a tool from two
    // single ones.
    m_clock.start();
    m_flash.setInterval(10);
    connect(&m_flash, &QTimer::timeout, this, &COrvexMfView::stepZoomFlash);
    // This applies the stored zoom to the objects and composes the first picture.
    setZoom(document.zoom());
}

COrvexMfView::~COrvexMfView() = default;

QSize COrvexMfView::sizeHint() const
{
    // The picture plus the frame on both sides, with 4 pixels to spare.
    return m_picture.size() + QSize(2 * frameWidth() + 4, 2 * frameWidth() + 4);
}

void COrvexMfView::refresh()
{
    PictureOptions options;
    options.zoom = m_document.zoom();
    options.programFolder = m_programFolder;
    m_picture = composePicture(m_document, options);
    updateScrollBars();
    viewport()->update();
}

void COrvexMfView::setZoom(float zoom)
{
    // The document takes the zoom first, so that refresh below composes at the new zoom.
    m_document.setZoom(zoom);
    // Hit tests and handles work in view geometry, which follows the zoom.
    for (AnalysisObject *object : analysisObjects(m_document))
        object->setZoom(zoom);
    refresh();
    emit zoomChanged(zoom);
}

float COrvexMfView::fitZoom() const
{
    // An empty document would divide by zero, so it keeps actual size.
    if (m_document.width() <= 0 || m_document.height() <= 0)
        return 1.0f;
    const QSize area = viewport()->size();
    // The smaller ratio fits both sides: a 640x480 document in an 800x500 viewport gives min(1.25,
    // 1.04) = 1.04.
    return std::min(float(area.width()) / float(m_document.width()),
                    float(area.height()) / float(m_document.height()));
}

void COrvexMfView::chooseTool(ToolMode tool)
{
    // These tools are passed with a timestamp, and a quick second press answers with actual size
    // or fit to window instead of only switching tools.
    if (tool == ToolMode::Hand || tool == ToolMode::ZoomIn || tool == ToolMode::ZoomOut) {
        switch (m_interaction->toolPressed(tool, m_clock.elapsed())) {
        case ViewInteraction::DoublePress::ActualSize: setZoom(1.0f); break;
        case ViewInteraction::DoublePress::FitWindow: setZoom(fitZoom()); break;
        case ViewInteraction::DoublePress::None: break;
        }
    } else {
        m_interaction->setMode(tool);
    }
    // The chosen tool may change the pointer shape, so the cursor is reset at once.
    viewport()->setCursor(cursorFor(m_interaction->pointer(), m_largeCrosshair));
    viewport()->update();
}

void COrvexMfView::startZoomFlash(QPoint at, float zoom, bool growing)
{
    // A click during a running flash is ignored, so its zoom and point stay fixed.
    if (m_flash.isActive())
        return;
    m_flashAt = at;
    m_flashZoom = zoom;
    m_flashGrowing = growing;
    // Zooming in, the rectangles grow from the point until they enclose the
    // window; zooming out they shrink from the window's size.
    const QSize area = viewport()->size();
    // Growing starts at 8x8 around the point; shrinking starts at the full viewport.
    m_flashSize = growing ? QSize(8, 8) : area;
    m_flash.start();
}

void COrvexMfView::stepZoomFlash()
{
    const QSize area = viewport()->size();
    // m_flashAt is in view coordinates; the end test needs it in viewport pixels.
    const QPoint centre = toViewport(m_flashAt);
    const QRect box(centre - QPoint(m_flashSize.width() / 2, m_flashSize.height() / 2), m_flashSize);
    // Growing ends once the box covers the whole viewport, shrinking once either side falls below
    // 30.
    const bool done = m_flashGrowing ? box.contains(viewport()->rect())
                                     : m_flashSize.width() < 30 || m_flashSize.height() < 30;
    // The width limit ends growth that can never cover the viewport.
    if (done || m_flashSize.width() > 4 * area.width() + 16) {
        m_flash.stop();
        m_flashSize = {};
        // The clicked image point stays under the pointer.
        const QPointF image = QPointF(m_flashAt) / m_document.zoom();
        setZoom(m_flashZoom);
        const QPoint now = (image * m_flashZoom).toPoint();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + now.x() - m_flashAt.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + now.y() - m_flashAt.y());
        viewport()->update();
        return;
    }
    // Each 10 ms tick adds 16 pixels to both sides while growing and removes 12 while shrinking.
    const int step = m_flashGrowing ? 8 : -6;
    m_flashSize += QSize(2 * step, 2 * step);
    viewport()->update();
}

void COrvexMfView::setLargeCrosshair(bool large)
{
    m_largeCrosshair = large;
    // edited resets the cursor, so the new crosshair size shows at once.
    edited();
}

void COrvexMfView::updateScrollBars()
{
    const QSize extent = m_interaction->scrollExtent();
    const QSize area = viewport()->size();
    // The range is the interaction's scroll extent less the viewport, and zero when everything
    // fits.
    horizontalScrollBar()->setRange(0, std::max(0, extent.width() - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, extent.height() - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
}

QPoint COrvexMfView::origin() const
{
    // A picture smaller than the window stands in its middle.
    const QSize area = viewport()->size();
    // A 600-pixel picture in an 800-pixel viewport starts at 100; a larger picture gives 0 and the
    // scroll bars take over.
    return {std::max(0, (area.width() - m_picture.width()) / 2),
            std::max(0, (area.height() - m_picture.height()) / 2)};
}

QPoint COrvexMfView::toView(QPoint viewport) const
{
    // toView and toViewport are exact inverses for the same scroll position.
    return viewport - origin() + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint COrvexMfView::toViewport(QPoint view) const
{
    return view + origin() - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void COrvexMfView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().dark());
    // From here on, everything is drawn in view coordinates.
    painter.translate(toViewport(QPoint(0, 0)));
    painter.drawImage(0, 0, m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const AnalysisObject *selected = m_interaction->selected())
        selected->drawEditFeedback(painter);
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    if (!m_interaction->dragBox().isNull()) {
        // With the circle tool the drag box is the circle's bounding box.
        if (m_interaction->mode() == ToolMode::AddCircle)
            painter.drawEllipse(m_interaction->dragBox());
        else
            painter.drawRect(m_interaction->dragBox());
    }
    if (const auto segment = m_interaction->rubberSegment())
        painter.drawLine(segment->first, segment->second);
    const auto &pending = m_interaction->pendingPoints();
    // A polyline needs at least two pending points.
    if (pending.size() > 1)
        painter.drawPolyline(pending.data(), static_cast<int>(pending.size()));
    if (m_flash.isActive() && !m_flashSize.isEmpty()) {
        // An inverting pen shows on every colour of the picture.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // XOR inverts what lies under the rectangle, so it shows on every colour.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(
            QRect(m_flashAt - QPoint(m_flashSize.width() / 2, m_flashSize.height() / 2), m_flashSize));
    }
}

void COrvexMfView::edited()
{
    viewport()->setCursor(cursorFor(m_interaction->pointer(), m_largeCrosshair));
    viewport()->update();
}

void COrvexMfView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = toView(event->position().toPoint());
    // The interaction decides whether the press hit an object; the popup is requested at the
    // global position with that answer.
    if (event->button() == Qt::RightButton) {
        const PopupForm form = m_interaction->rightPress(at);
        edited();
        emit popupRequested(event->globalPosition().toPoint(), form == PopupForm::Object);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // clickZoom gives a target zoom only for a zoom tool, and then the flash replaces a normal
    // press.
    if (const auto zoom = m_interaction->clickZoom()) {
        startZoomFlash(at, *zoom, m_interaction->mode() == ToolMode::ZoomIn);
        return;
    }
    m_interaction->press(at, event->modifiers().testFlag(Qt::ShiftModifier));
    edited();
}

void COrvexMfView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = toView(event->position().toPoint());
    // While panning, the travel scrolls the view, and the move is not handled as a normal move and
    // updates no readout.
    if (const auto travel = m_interaction->panTravel(at)) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + travel->x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + travel->y());
        viewport()->update();
        return;
    }
    m_interaction->move(at);
    viewport()->setCursor(cursorFor(m_interaction->pointer(), m_largeCrosshair));
    // Plain hovering redraws only when the interaction asks for it.
    if (m_interaction->moveRedraws())
        viewport()->update();
    showReadout(at);
}

void COrvexMfView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The visible area in view coordinates, given with the release point.
    const QRect client(toView(QPoint(0, 0)), viewport()->size());
    m_interaction->release(toView(event->position().toPoint()), client);
    edited();
}

void COrvexMfView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = toView(event->position().toPoint());
    const ToolMode mode = m_interaction->mode();
    // Polygon tools take the double click themselves; any other mode reports the object picked
    // under the pointer.
    if (mode == ToolMode::AddPolygon || mode == ToolMode::AddPolygonLine) {
        m_interaction->doubleClick(at);
        edited();
        return;
    }
    emit objectDoubleClicked(m_interaction->pick(at));
}

void COrvexMfView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_interaction->escape();
        edited();
        return;
    }
    // Auto-repeats are skipped, so holding space begins the pan only once, and the interaction
    // learns whether a button is already held.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        if (m_interaction->beginSpacePan(QGuiApplication::mouseButtons() != Qt::NoButton))
            edited();
        return;
    }
    // Other keys keep the scroll area's own handling.
    QAbstractScrollArea::keyPressEvent(event);
}

void COrvexMfView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_interaction->endSpacePan();
        edited();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void COrvexMfView::wheelEvent(QWheelEvent *event)
{
    // A purely horizontal wheel turn does nothing and is not accepted.
    if (event->angleDelta().y() == 0)
        return;
    // Only the sign is passed, so each wheel event is one zoom step whatever its size.
    if (const auto zoom = m_interaction->wheelZoom(event->angleDelta().y() > 0 ? 1 : -1))
        setZoom(*zoom);
    // The event is accepted even when no zoom results, so the wheel never scrolls the view.
    event->accept();
}

void COrvexMfView::leaveEvent(QEvent *event)
{
    QToolTip::hideText();
    // An empty readout clears the shown values once the pointer leaves.
    emit readoutChanged(Readout{});
    QAbstractScrollArea::leaveEvent(event);
}

void COrvexMfView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges depend on the viewport size.
    updateScrollBars();
}

void COrvexMfView::showReadout(QPoint view)
{
    const QString tip = m_interaction->tooltip(view);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(viewport()->mapToGlobal(toViewport(view)) + QPoint(16, 16), tip, viewport());
    emit readoutChanged(m_interaction->readout(view));
}

} // namespace tv::analysis::ui

/*
 * Turns pointer presses, moves, releases, double clicks and keys over the image view into edits of
 * the document's analysis objects, its selection and the tool mode. The mode set by setMode or
 * toolPressed decides what press does. Press stores the start in m_press. Move grows the rubber
 * box, moves the pending polygon end or drags the selected object. Release or doubleClick turns
 * that into a new object and calls finishTool to return to Select. Edits end in changed, and
 * m_selected and m_hot point into the document's objects, so the delete methods clear them first.
 */
#include "thermavist/analysis/viewinteraction.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/boxobjects.h"
#include "thermavist/analysis/combine.h"
#include "thermavist/analysis/complexobject.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/objectfactory.h"
#include "thermavist/analysis/objectstats.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/analysis/vertexobjects.h"
#include "thermavist/analysis/zoom.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"
#include "thermavist/core/settings.h"
#include "thermavist/core/tempconverter.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tv::analysis {

namespace {

// Smallest rubber boxes and segments that make an object, in view units.
constexpr int kMinRectangleSide = 2; // both sides must be greater
constexpr int kMinCircleSide = 3;
constexpr int kMinSegmentTravel = 3;
// Added to or taken from the zoom factor per wheel step, so 1.0 becomes 1.05 or 0.95.
constexpr float kWheelZoomStep = 0.05f;
// Two presses of the zoom or hand tool within this make a double press.
constexpr qint64 kDoublePressMs = 300;

// Modes that build a new object; for these, setMode drops hover state and pending points and shows
// a crosshair.
bool isAddingTool(ToolMode mode)
{
    switch (mode) {
    case ToolMode::AddSpot:
    case ToolMode::AddRectangle:
    case ToolMode::AddLine:
    case ToolMode::AddCircle:
    case ToolMode::AddPolygon:
    case ToolMode::AddDeltaTwo:
    case ToolMode::AddPolygonLine: return true;
    default: return false;
    }
}

// Tests the mode's underlying value against a fixed range rather than naming modes; pick uses it
// to stop preferring the selected object.
bool isCombining(ToolMode mode)
{
    const int m = static_cast<int>(mode);
    return m >= 14 && m <= 17;
}

// The combination operation of a combining mode (1 intersection, 2 merge, 3 not overlap, 4 subtract).
int combineOperation(ToolMode mode)
{
    switch (mode) {
    case ToolMode::Intersection: return 1;
    case ToolMode::Subtract: return 4;
    case ToolMode::Merge: return 2;
    case ToolMode::NotOverlap: return 3;
    default: return 0;
    }
}

// In pick, a hit spot, line or delta-two wins at once, before any area.
bool isPointLike(const AnalysisObject &object)
{
    const int type = object.typeCode();
    return type == kSpot || type == kLine || type == kDeltaTwo;
}

// Containment is inclusive on all four sides, so equal rectangles contain each other and pick then
// takes the later of the two.
bool contains(const QRect &outer, const QRect &inner)
{
    return outer.left() <= inner.left() && outer.top() <= inner.top() && outer.right() >= inner.right() &&
           outer.bottom() >= inner.bottom();
}

// Maps a handle code from handleTest, or the move state, to the pointer shown over it; unknown
// codes give the arrow.
PointerShape shapeForHandle(int code, const AnalysisObject &object)
{
    switch (code) {
    case 1:
    case 2: return PointerShape::ResizeHorizontal;
    case 3:
        // Code 3 is a vertex on lines and polygons.
        if (object.typeCode() == kLine || object.typeCode() == kPolygon)
            return PointerShape::Move;
        return PointerShape::ResizeVertical;
    case 6: return PointerShape::ResizeVertical;
    case 4:
    case 8: return PointerShape::ResizeDiagonal;
    case 5:
    case 7: return PointerShape::ResizeAntiDiagonal;
    case 9:
        return object.locked() && object.typeCode() == kSpot ? PointerShape::OpenHand : PointerShape::Move;
    default: return PointerShape::Arrow;
    }
}

} // namespace

// Starts the Max and Min switches from whether those spots exist and are visible; a missing spot
// leaves its switch off.
ViewInteraction::ViewInteraction(core::COrvexMfDoc &document, ObjectDefaults defaults)
    : m_document(document), m_defaults(std::move(defaults))
{
    const SpotObject *max = findSpot(document, "Max");
    const SpotObject *min = findSpot(document, "Min");
    m_switches.showMax = max && max->visible();
    m_switches.showMin = min && min->visible();
}

// Divides by the zoom and floors, so at zoom 2 view (5,-1) maps to image (2,-1). A zoom of zero or
// less is treated as 1 so there is no division by zero.
QPoint ViewInteraction::toImage(QPoint view) const
{
    const float zoom = m_document.zoom() > 0 ? m_document.zoom() : 1.0f;
    return {static_cast<int>(std::floor(view.x() / zoom)), static_cast<int>(std::floor(view.y() / zoom))};
}

// The view point must be non-negative and its image point below width and height: at zoom 2 on a
// 320-wide image, view x 639 maps to 319 and is inside, while 640 maps to 320 and is not.
bool ViewInteraction::insideImage(QPoint view) const
{
    const QPoint p = toImage(view);
    return view.x() >= 0 && view.y() >= 0 && p.x() < m_document.width() && p.y() < m_document.height();
}

// Used by move to clamp the rubber box to the scrollable area.
QSize ViewInteraction::scrollExtent() const
{
    const ScrollExtent extent = ZoomScrollExtent(m_document.width(), m_document.height(), m_document.zoom());
    return {extent.width, extent.height};
}

// Gives the next preset step for a click with a zoom tool, or none in other modes or past the last
// step.
std::optional<float> ViewInteraction::clickZoom() const
{
    if (m_mode == ToolMode::ZoomIn)
        return ZoomInStep(m_document.zoom());
    if (m_mode == ToolMode::ZoomOut)
        return ZoomOutStep(m_document.zoom());
    return std::nullopt;
}

bool ViewInteraction::canAddVertex() const
{
    return dynamic_cast<const VertexObject *>(m_selected) != nullptr;
}

// True only while the selected object has more vertices than its minimum, so deleting a vertex is
// offered only above that minimum.
bool ViewInteraction::canDeleteVertex() const
{
    const auto *vertices = dynamic_cast<const VertexObject *>(m_selected);
    return vertices && vertices->vertices().size() > vertices->minimumVertices();
}

std::optional<float> ViewInteraction::wheelZoom(int direction) const
{
    const float next = m_document.zoom() + (direction > 0 ? kWheelZoomStep : -kWheelZoomStep);
    return ZoomStepAllowed(next) ? std::optional<float>(next) : std::nullopt;
}

// Switches to the hand tool while space is held and saves the mode and pointer. It refuses in
// Hand, with a button down or with a pan already saved, so endSpacePan restores only what this
// call saved.
bool ViewInteraction::beginSpacePan(bool buttonDown)
{
    if (m_mode == ToolMode::Hand || buttonDown || m_spacePan)
        return false;
    m_spacePan = std::pair{m_mode, m_pointer};
    m_mode = ToolMode::Hand;
    m_pointer = PointerShape::OpenHand;
    return true;
}

// Restores the saved mode and pointer directly, not through setMode, so pending polygon points and
// the rubber box survive the pan; only the pan's press point is dropped.
void ViewInteraction::endSpacePan()
{
    if (!m_spacePan)
        return;
    m_mode = m_spacePan->first;
    m_pointer = m_spacePan->second;
    m_press.reset();
    m_spacePan.reset();
}

// Gives press minus current position, so dragging the image 10 units right gives -10 in x.
std::optional<QPoint> ViewInteraction::panTravel(QPoint view) const
{
    if (m_mode != ToolMode::Hand || !m_press)
        return std::nullopt;
    return *m_press - view;
}

// A second press of the same tool within kDoublePressMs returns to Select and asks for
// fit-to-window for the hand or actual size for other tools. The stored time then becomes -1, so
// presses at 1000, 1200 and 1350 ms count as one double press followed by a single press. A single
// press toggles: pressing the current tool returns to Select.
ViewInteraction::DoublePress ViewInteraction::toolPressed(ToolMode tool, qint64 nowMs)
{
    const bool twice =
        tool == m_lastToolPressed && m_lastToolPressAt >= 0 && nowMs - m_lastToolPressAt < kDoublePressMs;
    m_lastToolPressed = tool;
    m_lastToolPressAt = twice ? -1 : nowMs;
    if (!twice) {
        setMode(m_mode == tool ? ToolMode::Select : tool);
        return DoublePress::None;
    }
    setMode(ToolMode::Select);
    return tool == ToolMode::Hand ? DoublePress::FitWindow : DoublePress::ActualSize;
}

// objectsChanged is optional; without it the document is still marked modified.
void ViewInteraction::changed()
{
    m_document.setModified(true);
    if (objectsChanged)
        objectsChanged();
}

// Choosing DeleteObject while it is already active toggles back to Select. Every mode change drops
// the press point, the rubber box and any drag, but not the selection.
void ViewInteraction::setMode(ToolMode mode)
{
    if (mode == ToolMode::DeleteObject && m_mode == ToolMode::DeleteObject)
        mode = ToolMode::Select;
    m_mode = mode;
    m_press.reset();
    m_dragBox = {};
    m_dragging = false;
    if (isAddingTool(mode)) {
        m_hot = nullptr;
        m_hotCode = 0;
        m_pending.clear();
        m_pointer = PointerShape::Crosshair;
    } else if (mode == ToolMode::Hand) {
        m_pointer = PointerShape::OpenHand;
    } else {
        m_pointer = PointerShape::Arrow;
    }
}

// Returns to Select and reports the new mode through modeChanged, which setMode alone never calls.
void ViewInteraction::finishTool()
{
    setMode(ToolMode::Select);
    if (modeChanged)
        modeChanged(m_mode);
}

// Keeps each object's own selected flag in step with m_selected; selecting the current object
// again does nothing.
void ViewInteraction::select(AnalysisObject *object)
{
    if (m_selected == object)
        return;
    if (m_selected)
        m_selected->deselect();
    m_selected = object;
    if (m_selected)
        m_selected->select();
}

// The selected object wins when hit, except in combining modes, where the second object must come
// from the others. Otherwise objects are scanned in document order. An area replaces the candidate
// only if it lies inside it, so a small rectangle within a large one is picked, but a later area
// not inside the candidate is ignored.
AnalysisObject *ViewInteraction::pick(QPoint view) const
{
    if (!isCombining(m_mode) && m_selected && m_selected->visible() && m_selected->hitTest(view))
        return m_selected;
    AnalysisObject *candidate = nullptr;
    for (AnalysisObject *object : analysisObjects(m_document)) {
        if (object == m_selected || !object->visible() || !object->hitTest(view))
            continue;
        if (isPointLike(*object))
            return object;
        // The innermost area: a later one inside the candidate replaces it.
        if (!candidate || contains(candidate->viewBounds(), object->viewBounds()))
            candidate = object;
    }
    return candidate;
}

// Fills in defaults and computes the object's values for the current frame before the document
// takes it. The raw pointer is taken before the move because the unique_ptr may be empty
// afterwards.
void ViewInteraction::add(std::unique_ptr<AnalysisObject> object)
{
    prepareNewObject(*object, m_document, m_defaults);
    object->recompute(frameContextOf(m_document));
    AnalysisObject *added = object.get();
    m_document.addObject(std::move(object));
    select(added);
    changed();
}

// onImage only rejects negative view coordinates; the image bounds are checked only where a pixel
// is needed.
void ViewInteraction::press(QPoint view, bool shift)
{
    m_pointerAt = view;
    const bool onImage = view.x() >= 0 && view.y() >= 0;
    switch (m_mode) {
    case ToolMode::Select: {
        AnalysisObject *target = pick(view);
        if (target && target->locked())
            target = nullptr; // a locked object stays where it is
        if (!target) {
            select(nullptr);
            return;
        }
        // A first press on an unselected object selects it and moves it whole. Only a press on the
        // object already selected can grab a handle, and a 0 from handleTest means its body.
        if (target != m_selected) {
            select(target);
            m_hotCode = kStateMove;
        } else {
            m_hotCode = target->handleTest(view);
            if (m_hotCode == 0)
                m_hotCode = kStateMove;
        }
        // The state tells the object which handle the drag acts on; move keeps calling drag until
        // release.
        target->setState(m_hotCode);
        target->beginMove(view);
        m_press = view;
        m_dragging = true;
        return;
    }
    case ToolMode::AddSpot: {
        if (!onImage || !insideImage(view))
            return;
        const QPoint p = toImage(view);
        select(nullptr);
        add(std::make_unique<SpotObject>(std::string(), core::PixelPoint{p.x(), p.y()}));
        // Shift keeps the spot tool active for more spots.
        if (!shift)
            finishTool();
        return;
    }
    case ToolMode::AddRectangle:
    case ToolMode::AddCircle:
        if (!onImage)
            return;
        // Only the start is recorded here; move builds m_dragBox and release creates the object.
        m_press = view;
        m_dragBox = {};
        return;
    case ToolMode::AddLine:
    case ToolMode::AddDeltaTwo:
        if (!onImage)
            return;
        m_press = view;
        return;
    case ToolMode::AddPolygon:
    case ToolMode::AddPolygonLine:
        // The last point is the end that follows the pointer: a press fixes it
        // where the press is (also when no move came before, as with a pen)
        // and starts a new moving end.
        if (m_pending.empty())
            m_pending.push_back(view);
        // A first press at A gives [A, A]; after a move to B and a press there, the list is [A, B,
        // B], and the last entry keeps tracking the pointer.
        m_pending.back() = view;
        m_pending.push_back(view);
        return;
    case ToolMode::DeleteObject:
        // Locked objects are not excluded here as they are in Select mode.
        if (AnalysisObject *target = pick(view))
            deleteObject(target);
        return;
    case ToolMode::Hand:
        m_press = view;
        m_pointer = PointerShape::ClosedHand;
        return;
    case ToolMode::AddVertex:
    case ToolMode::DeleteVertex: {
        // One press adds or removes a vertex on the selected vertex object and recomputes it; the
        // tool ends whether or not anything changed.
        auto *vertices = dynamic_cast<VertexObject *>(m_selected);
        if (vertices) {
            const bool done =
                m_mode == ToolMode::AddVertex ? vertices->insertVertex(view) : vertices->removeVertex(view);
            if (done) {
                vertices->recompute(frameContextOf(m_document));
                changed();
            }
        }
        AnalysisObject *keep = m_selected;
        finishTool();
        select(keep);
        return;
    }
    case ToolMode::Intersection:
    case ToolMode::Subtract:
    case ToolMode::Merge:
    case ToolMode::NotOverlap: {
        // The mode and the first object are saved first because the tool ends before any check, so
        // a refusal or failure also leaves Select mode.
        AnalysisObject *other = pick(view);
        const ToolMode mode = m_mode;
        AnalysisObject *first = m_selected;
        finishTool();
        // refused is optional; messages are translated in this class's context.
        const auto refuse = [this](const char *why) {
            if (refused)
                refused(QCoreApplication::translate("tv::analysis::ViewInteraction", why));
        };
        if (!other || other == first)
            return; // a click beside the objects just ends the tool
        if (!first || !first->isArea() || !other->isArea()) {
            refuse(QT_TRANSLATE_NOOP(
                "tv::analysis::ViewInteraction",
                "Only areas (rectangles, circles, polygons and combined areas) can be combined."));
            return;
        }
        // The selection is cleared while Combine runs and returns to the first area if combining
        // fails.
        select(nullptr);
        if (ComplexObject *result = Combine(m_document, first, other, combineOperation(mode),
                                            m_document.header().emissivity, m_defaults)) {
            select(result);
            changed();
            return;
        }
        select(first);
        refuse(QT_TRANSLATE_NOOP("tv::analysis::ViewInteraction",
                                 "These two areas cannot be combined this way: two combined areas cannot be "
                                 "joined, and the result must cover at least one pixel."));
        return;
    }
    case ToolMode::ZoomIn:
    case ToolMode::ZoomOut: return; // the widget animates and steps the zoom
    }
}

// Recomputes the hovered object and handle code for the pointer shape. The delete tool shows its
// own pointer everywhere, and only the selected object exposes handles; other objects show the
// move shape.
void ViewInteraction::updateHot(QPoint view)
{
    m_hot = pick(view);
    m_hotCode = 0;
    if (!m_hot) {
        m_pointer = m_mode == ToolMode::DeleteObject ? PointerShape::Delete : PointerShape::Arrow;
        return;
    }
    if (m_mode == ToolMode::DeleteObject) {
        m_pointer = PointerShape::Delete;
        return;
    }
    m_hotCode = m_hot == m_selected ? m_hot->handleTest(view) : 0;
    if (m_hotCode == 0)
        m_hotCode = kStateMove;
    m_pointer = shapeForHandle(m_hotCode, *m_hot);
}

void ViewInteraction::move(QPoint view)
{
    m_pointerAt = view;
    switch (m_mode) {
    case ToolMode::Select:
        // A drag in progress goes to the selected object; otherwise the move only updates hover.
        if (m_dragging && m_selected) {
            m_selected->drag(view);
            return;
        }
        updateHot(view);
        return;
    case ToolMode::AddRectangle:
    case ToolMode::AddCircle: {
        if (!m_press)
            return;
        // Both corners are ordered and clamped to the scroll extent. With an extent of 740x480,
        // dragging from (10,10) to (-5,500) gives the box (0,10)-(10,479).
        const QSize extent = scrollExtent();
        const auto clampX = [&](int x) { return std::clamp(x, 0, std::max(extent.width() - 1, 0)); };
        const auto clampY = [&](int y) { return std::clamp(y, 0, std::max(extent.height() - 1, 0)); };
        const int left = clampX(std::min(m_press->x(), view.x()));
        const int right = clampX(std::max(m_press->x(), view.x()));
        const int top = clampY(std::min(m_press->y(), view.y()));
        const int bottom = clampY(std::max(m_press->y(), view.y()));
        m_dragBox = QRect(QPoint(left, top), QPoint(right, bottom));
        return;
    }
    case ToolMode::AddPolygon:
    case ToolMode::AddPolygonLine:
        // Only the moving end follows the pointer; fixed vertices stay.
        if (!m_pending.empty())
            m_pending.back() = view;
        return;
    case ToolMode::DeleteObject:
    case ToolMode::Intersection:
    case ToolMode::Subtract:
    case ToolMode::Merge:
    case ToolMode::NotOverlap: updateHot(view); return;
    default: return;
    }
}

void ViewInteraction::release(QPoint view, QRect client)
{
    m_pointerAt = view;
    switch (m_mode) {
    case ToolMode::Select:
        // Any press that started a drag, even with no movement, ends here, recomputes all objects
        // and marks the document changed.
        if (m_dragging && m_selected) {
            const FrameContext frame = frameContextOf(m_document);
            m_selected->endDrag(&frame);
            m_selected->setState(kStateSelected);
            recomputeAll(m_document);
            changed();
        }
        m_dragging = false;
        m_press.reset();
        return;
    case ToolMode::AddRectangle:
    case ToolMode::AddCircle: {
        const int minimum = m_mode == ToolMode::AddRectangle ? kMinRectangleSide : kMinCircleSide;
        // QRect's right and bottom are inclusive: the box's sides are right - left.
        const int width = m_dragBox.right() - m_dragBox.left();
        const int height = m_dragBox.bottom() - m_dragBox.top();
        // Sides must exceed the minimum, so a rectangle needs right - left of at least 3 and a
        // circle at least 4. Smaller boxes just end the tool.
        if (m_press && !m_dragBox.isNull() && width > minimum && height > minimum) {
            // The corners are converted separately, so at zoom 2 the box (10,10)-(19,19) becomes
            // image (5,5)-(9,9).
            const QPoint a = toImage(m_dragBox.topLeft());
            const QPoint b = toImage(m_dragBox.bottomRight());
            const ImageBox box{a.x(), a.y(), b.x(), b.y()};
            select(nullptr);
            if (m_mode == ToolMode::AddRectangle)
                add(std::make_unique<RectangleObject>(std::string(), box));
            else
                add(std::make_unique<CircleObject>(std::string(), box));
        }
        finishTool();
        return;
    }
    case ToolMode::AddLine:
    case ToolMode::AddDeltaTwo: {
        // The release must be inside the client area and more than kMinSegmentTravel away in x or
        // y, so a 4-unit move in x alone is enough; the tool ends either way.
        if (m_press && client.contains(view) &&
            (std::abs(view.x() - m_press->x()) > kMinSegmentTravel ||
             std::abs(view.y() - m_press->y()) > kMinSegmentTravel)) {
            const QPoint a = toImage(*m_press);
            const QPoint b = toImage(view);
            select(nullptr);
            if (m_mode == ToolMode::AddLine)
                add(std::make_unique<LineObject>(
                    std::string(), std::vector<core::PixelPoint>{{a.x(), a.y()}, {b.x(), b.y()}}));
            else
                add(std::make_unique<DeltaTwoObject>(std::string(), core::PixelPoint{a.x(), a.y()},
                                                     core::PixelPoint{b.x(), b.y()}));
        }
        finishTool();
        return;
    }
    case ToolMode::Hand:
        // The mode stays Hand; only the grab ends.
        m_press.reset();
        m_pointer = PointerShape::OpenHand;
        return;
    default: return;
    }
}

void ViewInteraction::doubleClick(QPoint view)
{
    if (m_mode == ToolMode::AddPolygon || m_mode == ToolMode::AddPolygonLine) {
        const bool polygon = m_mode == ToolMode::AddPolygon;
        // The pending points hold the vertices and the end following the pointer.
        const std::size_t needed = polygon ? 4 : 3;
        // After the moving end is dropped, a polygon keeps at least three points and a polyline at
        // least two. With fewer, the points are discarded and the tool stays active.
        if (m_pending.size() >= needed) {
            m_pending.pop_back();
            std::vector<core::PixelPoint> vertices;
            for (QPoint p : m_pending) {
                const QPoint i = toImage(p);
                vertices.push_back({i.x(), i.y()});
            }
            select(nullptr);
            if (polygon)
                add(std::make_unique<PolygonObject>(std::string(), std::move(vertices)));
            else
                add(std::make_unique<LineObject>(std::string(), std::move(vertices)));
            m_pending.clear();
            AnalysisObject *made = m_selected;
            finishTool();
            select(made);
            return;
        }
        m_pending.clear();
        return;
    }
    (void)view; // property dialogs and the scale-limits window belong to the widget
}

// Cancels any drag without the recompute and change mark that release does, and drops pending and
// rubber state. It then selects what is under the pointer and asks for the object menu, or the
// image menu if nothing is there.
PopupForm ViewInteraction::rightPress(QPoint view)
{
    if (m_dragging && m_selected) {
        const FrameContext frame = frameContextOf(m_document);
        m_selected->endDrag(&frame);
        m_selected->setState(kStateSelected);
    }
    m_dragging = false;
    m_press.reset();
    m_pending.clear();
    m_dragBox = {};
    select(pick(view));
    return m_selected ? PopupForm::Object : PopupForm::Image;
}

// Pending points are cleared separately because returning to Select does not clear them.
void ViewInteraction::escape()
{
    finishTool();
    m_pending.clear();
    select(nullptr);
}

// True while pointer moves change what is drawn: a drag, a rubber box, a rubber segment or pending
// polygon points.
bool ViewInteraction::moveRedraws() const
{
    return (m_dragging && m_selected) || !m_dragBox.isNull() || rubberSegment() || !m_pending.empty();
}

// Runs from the press to the last position seen by press, move or release, so the segment can be
// drawn before release.
std::optional<std::pair<QPoint, QPoint>> ViewInteraction::rubberSegment() const
{
    if ((m_mode == ToolMode::AddLine || m_mode == ToolMode::AddDeltaTwo) && m_press)
        return std::pair{*m_press, m_pointerAt};
    return std::nullopt;
}

// valid stays false when the frame is invalid, the point is off the image or spotReading gives
// nothing; AD falls back to 0 when adAt has no value.
Readout ViewInteraction::readout(QPoint view) const
{
    Readout r;
    const FrameContext frame = frameContextOf(m_document);
    if (!frame.valid() || !insideImage(view))
        return r;
    const QPoint p = toImage(view);
    const std::optional<SpotReading> reading = spotReading(p.x(), p.y(), 0, frame);
    if (!reading)
        return r;
    r.valid = true;
    r.view = view;
    r.image = p;
    r.temperature = reading->temperature;
    r.outOfRange = reading->outOfRange;
    r.unit = frame.unit();
    r.ad = m_document.adAt(p.x(), p.y()).value_or(0);
    return r;
}

// Only Select and AddSpot show tips. Over the selected object it shows the name with a spot's
// value or an area's average. Elsewhere it shows the pixel and its temperature, with AD only for
// raw files. Numbers get one decimal and a comma when decimalPoint is off, so 23.5 shows as "23,5"
// plus the unit suffix.
QString ViewInteraction::tooltip(QPoint view) const
{
    if (m_mode != ToolMode::Select && m_mode != ToolMode::AddSpot)
        return {};
    const bool comma = !m_document.decimalPoint();
    const QString degrees = QString::fromUtf8(core::unitSuffix(m_document.unit()));
    const auto number = [&](float value) {
        return core::withDecimalComma(core::formatFixedText(value, 1), comma) + degrees;
    };
    // Over the selected object: its name and value.
    if (m_selected && m_selected->hitTest(view)) {
        const QString name = QString::fromStdString(m_selected->name());
        if (const auto *spot = dynamic_cast<const SpotObject *>(m_selected)) {
            if (!spot->outOfRangeText().empty())
                return name + u':' + QString::fromStdString(spot->outOfRangeText());
            return name + u':' + number(spot->temperature());
        }
        if (const auto *area = dynamic_cast<const AreaObject *>(m_selected); area && area->stats())
            return name + QStringLiteral(":avg=") + number(area->stats()->avgTemp);
        return {}; // DeltaTwo shows none
    }
    const Readout r = readout(view);
    if (!r.valid)
        return {};
    QString text = QStringLiteral("[%1,%2] ").arg(r.image.x()).arg(r.image.y());
    text += r.outOfRange.empty() ? number(r.temperature) : QString::fromStdString(r.outOfRange);
    if (m_document.isRawFile())
        text += QStringLiteral(" AD=%1").arg(r.ad);
    else
        text += u' ';
    return text;
}

// Objects not found in the document are ignored. Selection and hover are cleared before removal so
// neither points at the removed object.
void ViewInteraction::deleteObject(AnalysisObject *object)
{
    const int index = indexOfObject(m_document, object);
    if (index < 0)
        return;
    if (object == m_selected)
        m_selected = nullptr;
    if (object == m_hot)
        m_hot = nullptr;
    analysis::deleteObject(m_document, static_cast<std::size_t>(index), m_switches);
    changed();
}

bool ViewInteraction::deleteSelected()
{
    if (!m_selected)
        return false;
    deleteObject(m_selected);
    return true;
}

// Each index is looked up after the previous take, so it matches the document as it stands.
void ViewInteraction::deleteAll()
{
    // "Max" and "Min" come back hidden where they were, with their colours.
    std::vector<std::unique_ptr<core::DocumentObject>> kept;
    for (const char *name : {"Max", "Min"}) {
        const int index = indexOfObject(m_document, findSpot(m_document, name));
        if (index >= 0)
            kept.push_back(m_document.takeObject(static_cast<std::size_t>(index)));
    }
    m_document.clearObjects();
    for (auto &spot : kept) {
        // The cast relies on the kept objects being the spots found above.
        static_cast<AnalysisObject *>(spot.get())->setVisible(false);
        m_document.addObject(std::move(spot));
    }
    // Both switches go off to match the hidden spots.
    m_switches = {false, false};
    m_selected = nullptr;
    m_hot = nullptr;
    changed();
}

// The setting is stored even when no Max spot exists.
void ViewInteraction::setShowMax(bool on)
{
    m_switches.showMax = on;
    if (SpotObject *max = findSpot(m_document, "Max"))
        max->setVisible(on);
    // The next image opens the same way.
    m_document.settings().writeInt(core::Store::Profile, QStringLiteral("Setting"),
                                   QStringLiteral("ShowMaxPostion"), on ? 1 : 0);
    changed();
}

// Works as setShowMax does, for the Min spot and its own setting.
void ViewInteraction::setShowMin(bool on)
{
    m_switches.showMin = on;
    if (SpotObject *min = findSpot(m_document, "Min"))
        min->setVisible(on);
    m_document.settings().writeInt(core::Store::Profile, QStringLiteral("Setting"),
                                   QStringLiteral("ShowMinPostion"), on ? 1 : 0);
    changed();
}

} // namespace tv::analysis

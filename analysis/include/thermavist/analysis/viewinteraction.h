#pragma once

// What the still-image view does with the pointer and the keys, without a
// window: the tool modes, picking, drawing, moving, resizing and deleting
// objects, the readout under the pointer and its tooltip. Positions are view
// (scrolled) coordinates; the document's zoom turns them into image pixels.
// The widget only translates its events into these calls and repaints.

#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/core/units.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

class AnalysisObject;

// The tools; the numbers are those of the view's tool state.
enum class ToolMode {
    Select = 0,
    AddSpot = 1,
    AddRectangle = 2,
    AddLine = 3,
    AddCircle = 4,
    AddPolygon = 5,
    AddDeltaTwo = 6,
    ZoomOut = 7,
    ZoomIn = 8,
    DeleteObject = 10,
    Hand = 11,
    AddVertex = 12,
    DeleteVertex = 13,
    Intersection = 14,
    Subtract = 15,
    Merge = 16,
    NotOverlap = 17,
    AddPolygonLine = 18,
};

// The pixel under the pointer, for the status bar and the information bar.
struct Readout {
    bool valid = false;
    QPoint view;
    QPoint image;
    float temperature = 0.0f; // in `unit`
    core::TempUnit unit = core::TempUnit::Celsius;
    int ad = 0;
    std::string outOfRange; // "++++" / "----" where the temperature lies off the curve
};

// The pointer shapes the rules choose; the widget maps them to cursors.
enum class PointerShape {
    Arrow,
    ResizeHorizontal,
    ResizeVertical,
    ResizeDiagonal,     // top-left to bottom-right
    ResizeAntiDiagonal, // bottom-left to top-right
    Move,
    OpenHand,
    ClosedHand,
    Crosshair,
    Delete,
    InsertVertex,
    RemoveVertex,
};

// Which form of popup 160 a right press opens.
enum class PopupForm { Object, Image };

class ViewInteraction {
public:
    ViewInteraction(core::COrvexMfDoc &document, ObjectDefaults defaults = {});

    ToolMode mode() const { return m_mode; }
    // The properties new objects take (changed when an object's dialog stores them).
    void setDefaults(ObjectDefaults defaults) { m_defaults = std::move(defaults); }
    // Entering a tool: the adding tools clear the hot object and pending
    // points; choosing Delete Object again returns to Select.
    void setMode(ToolMode mode);

    AnalysisObject *selected() const { return m_selected; }
    AnalysisObject *hot() const { return m_hot; }
    int hotCode() const { return m_hotCode; }
    void select(AnalysisObject *object);

    // The object under a view point by the picking rules: the selected one
    // first (except while combining), then the first spot, line or DeltaTwo
    // hit, else the innermost area hit.
    AnalysisObject *pick(QPoint view) const;

    // Events, in view coordinates. `client` is the visible part of the view.
    void press(QPoint view, bool shift);
    void move(QPoint view);
    void release(QPoint view, QRect client);
    void doubleClick(QPoint view);
    PopupForm rightPress(QPoint view);
    void escape();

    // The rubber band while a rectangle or circle is drawn (empty otherwise),
    // the segment of a line or DeltaTwo being drawn, and the polygon's points.
    QRect dragBox() const { return m_dragBox; }
    std::optional<std::pair<QPoint, QPoint>> rubberSegment() const;
    const std::vector<QPoint> &pendingPoints() const { return m_pending; }
    PointerShape pointer() const { return m_pointer; }
    // Whether a pointer move changes what the view draws (a drag, a rubber
    // band, a polygon being drawn); other moves need no repaint.
    bool moveRedraws() const;

    // The pixel under a view point and the tooltip the view shows there.
    Readout readout(QPoint view) const;
    QString tooltip(QPoint view) const;

    // "Delete" (the selected object) and "Delete All" (every object; "Max"
    // and "Min" come back hidden).
    bool deleteSelected();
    void deleteAll();
    // "Show MaxTemp Pos" / "Show MinTemp Pos": the spot shown or hidden, and
    // the switch stored as "ShowMaxPostion" / "ShowMinPostion" under "Setting".
    void setShowMax(bool on);
    void setShowMin(bool on);
    ShowPositionSwitches &switches() { return m_switches; }

    // The view's size at the document's zoom: the picture plus 100 units on the right.
    QSize scrollExtent() const;

    // A click of the zoom-in or zoom-out tool: the next step of the zoom
    // table, or none (another tool, or the end of the table).
    std::optional<float> clickZoom() const;

    // Whether the vertex tools apply to the selected object: adding needs a
    // line or polygon, deleting one with vertices to spare.
    bool canAddVertex() const;
    bool canDeleteVertex() const;

    // The wheel: the zoom 0.05 larger (away) or smaller (toward), or none
    // where the stepping rule refuses it (outside 0.333..10).
    std::optional<float> wheelZoom(int direction) const;

    // The space bar holds the hand tool: the mode and pointer are kept and
    // given back when it is released. False when it does not apply (already
    // panning, or a button is down).
    bool beginSpacePan(bool buttonDown);
    void endSpacePan();
    // While the hand is closed: how far the view scrolls for a pointer at `view`.
    std::optional<QPoint> panTravel(QPoint view) const;

    // The zoom and hand tools pressed twice within 300 ms: 100 % for the
    // zoom tools, fit-to-window for the hand. `nowMs` from a steady clock.
    enum class DoublePress { None, ActualSize, FitWindow };
    DoublePress toolPressed(ToolMode tool, qint64 nowMs);

    // Told after every change of the objects (to repaint, refresh the bars,
    // and mark the document modified).
    std::function<void()> objectsChanged;
    // Told when a mode that finishes hands back to Select.
    std::function<void(ToolMode)> modeChanged;
    // Told why a combination was refused, in words for the user.
    std::function<void(const QString &)> refused;

private:
    QPoint toImage(QPoint view) const;
    bool insideImage(QPoint view) const;
    void changed();
    void finishTool();
    void add(std::unique_ptr<AnalysisObject> object);
    void updateHot(QPoint view);
    void deleteObject(AnalysisObject *object);

    core::COrvexMfDoc &m_document;
    ObjectDefaults m_defaults;
    ShowPositionSwitches m_switches;
    ToolMode m_mode = ToolMode::Select;
    AnalysisObject *m_selected = nullptr;
    AnalysisObject *m_hot = nullptr;
    int m_hotCode = 0;
    std::optional<QPoint> m_press;
    QPoint m_pointerAt;
    QRect m_dragBox;
    std::vector<QPoint> m_pending;
    bool m_dragging = false;
    PointerShape m_pointer = PointerShape::Arrow;
    std::optional<std::pair<ToolMode, PointerShape>> m_spacePan;
    ToolMode m_lastToolPressed = ToolMode::Select;
    qint64 m_lastToolPressAt = -1;
};

} // namespace tv::analysis

#pragma once

#include "thermavist/analysis/objectdefaults.h"
#include "thermavist/analysis/objecthistogram.h"
#include "thermavist/analysis/objectstats.h"
#include "thermavist/core/documentobject.h"
#include "thermavist/core/units.h"
#include "thermavist/formats/objectrecord.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace tv::analysis {

enum ObjectTypeCode : int {
    kSpot = 1,
    kRectangle = 2,
    kCircle = 3,
    kLine = 4,
    kPolygon = 5,
    kDeltaTwo = 6,
    kComplex = 7
};

// Object states: 0 idle, 1…8 dragging a handle, 9 moving, 10 selected, 3 on
// lines and polygons: dragging a vertex.
inline constexpr int kStateIdle = 0;
inline constexpr int kStateMove = 9;
inline constexpr int kStateSelected = 10;
inline constexpr int kStateVertex = 3;

// Where an object's label starts, in view units: at the left edge, 18 × scale
// above the top, or at the bottom edge when the top is less than 20 units from
// the image's top; pulled left by half its estimated width (characters × font
// size × 0.5 × scale) when it would run past the image's right edge.
QPointF labelOrigin(QRect bounds, int textLength, int fontSize, float scale, double imageRight);

// A measuring shape on a frame. Geometry is kept in image pixels and, for the
// view, in view coordinates (image × zoom, truncated); editing works in view
// coordinates and endDrag converts back.
class AnalysisObject : public core::DocumentObject {
public:
    AnalysisObject();
    ~AnalysisObject() override;
    // Draws at the view's zoom (scale = zoom − scaleBias).
    virtual void draw(QPainter &painter) const;
    // Draws at another scale (reports, picture export): geometry × scale.
    virtual void draw(QPainter &painter, float scale) const;
    // True when the view point hits the object.
    virtual bool hitTest(QPoint viewPoint) const = 0;
    // The type code (1…7).
    int typeCode() const override = 0;
    // Rebuilds view geometry, hit tolerance and drawing scale for the zoom.
    virtual void setZoom(float zoom);
    // 0 none, 1…8 handle, 9 inside, 3 vertex (lines and polygons).
    virtual int handleTest(QPoint viewPoint) = 0;
    // Recomputes the values against the frame.
    virtual void recompute(const FrameContext &frame) = 0;
    // The persistent record (head and body).
    std::vector<std::uint8_t> record() const override;
    virtual formats::ObjectRecord toRecord() const = 0;
    // Follow the frame's quarter turns and mirrors.
    void rotate(int degrees, int oldWidth, int oldHeight) override = 0;
    void mirror(core::MirrorAxis axis, int width, int height) override = 0;
    // The outline being dragged (dashed) and the eight handles.
    virtual void drawEditFeedback(QPainter &painter) const;
    // Keeps the anchor and the geometry at the press.
    virtual void beginMove(QPoint viewPoint);
    // Resize, move or vertex drag by state.
    virtual void drag(QPoint viewPoint) = 0;
    // Normalises; false when nothing changed, else view → image and, with a
    // frame and unless the object is a part, recomputes.
    virtual bool endDrag(const FrameContext *frame) = 0;
    virtual void select() { m_state = kStateSelected; }
    virtual void deselect() { m_state = kStateIdle; }
    virtual void setState(int state) { m_state = state; }

    std::string name() const override { return m_name; }
    void invalidate() override { m_stale = true; }
    // Area objects (rectangle, circle, line, polygon, complex).
    virtual bool isArea() const { return false; }
    // The object's view bounding box.
    virtual QRect viewBounds() const = 0;

    // --- Common fields ----------------------------------------------------
    void setName(std::string name) { m_name = std::move(name); }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    int emissivity() const { return m_emissivity; }
    void setEmissivity(int percent) { m_emissivity = static_cast<std::int16_t>(percent); }
    int auxWord() const { return m_auxWord; }
    void setAuxWord(int word) { m_auxWord = static_cast<std::int16_t>(word); }
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t argb) { m_colour = argb; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = width; }
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size; }
    bool decomposed() const { return m_decomposed; }
    void setDecomposed(bool on) { m_decomposed = on; }
    bool locked() const { return m_locked; }
    void setLocked(bool on) { m_locked = on; }
    bool isPart() const { return m_isPart; }
    void setPart(bool on) { m_isPart = on; }
    float scaleBias() const { return m_scaleBias; }
    void setScaleBias(float bias) { m_scaleBias = bias; }
    float zoom() const { return m_zoom; }
    float drawScale() const { return m_zoom - m_scaleBias; }
    int hitTolerance() const { return m_hitTolerance; }
    int state() const { return m_state; }
    QPoint anchor() const { return m_anchor; }
    int imageWidth() const { return m_imageWidth; }
    int imageHeight() const { return m_imageHeight; }
    int viewWidth() const { return m_viewWidth; }
    int viewHeight() const { return m_viewHeight; }
    // The frame size; also rebuilds the view geometry at the current zoom.
    void setFrameSize(int width, int height);
    core::TempUnit unit() const { return m_unit; }
    bool stale() const { return m_stale; }
    // Labels print "," for "." when set.
    void setDecimalComma(bool on) { m_decimalComma = on; }
    bool decimalComma() const { return m_decimalComma; }
    // Name, colour (with transparency), show flags, label mode and emissivity of a type's defaults.
    virtual void applyDefaults(const TypeDefaults &defaults);

protected:
    // View coordinate of an image coordinate at the current zoom (truncated).
    int toView(int imageValue) const;
    // Image coordinate of a view coordinate (truncated).
    int toImage(int viewValue) const;
    formats::RecordCommon commonRecord() const;
    void readCommon(const formats::RecordCommon &common);
    // Draws the label beside a shape's bounds (geometry at geometryScale, sizes at scale).
    void drawLabel(QPainter &painter, const QString &text, QRect bounds, float geometryScale,
                   float scale) const;
    virtual void rebuildView() = 0;
    // Draws the shape: view geometry at size scale `scale`, or image geometry × scale.
    virtual void paint(QPainter &painter, bool viewGeometry, float scale) const = 0;
    // The handle points of the edit feedback (view coordinates).
    virtual std::vector<QPoint> handlePoints() const { return {}; }
    // The outline alone (for the dashed drag feedback), view geometry.
    virtual void paintOutline(QPainter &painter) const = 0;
    // The painter's pen and text set up for the object's colour at a scale.
    void preparePen(QPainter &painter, float scale) const;

    bool m_visible = true;
    std::int16_t m_emissivity = 0;
    std::int16_t m_auxWord = -1;
    std::string m_name;
    int m_viewWidth = 0, m_viewHeight = 0;
    int m_imageWidth = 0, m_imageHeight = 0;
    std::uint32_t m_colour = 0xFF00FF00u;
    int m_penWidth = 1;
    int m_fontSize = 12;
    bool m_decomposed = false;
    bool m_locked = false;
    bool m_isPart = false;
    float m_scaleBias = 0.0f;
    QPoint m_anchor;
    float m_zoom = 1.0f;
    int m_hitTolerance = 5;
    core::TempUnit m_unit = core::TempUnit::Celsius;
    int m_state = kStateIdle;
    bool m_stale = true;
    bool m_decimalComma = false;
};

// Shapes that cover pixels and report maximum, minimum and average.
class AreaObject : public AnalysisObject {
public:
    bool isArea() const override { return true; }
    void recompute(const FrameContext &frame) override;
    void applyDefaults(const TypeDefaults &defaults) override;

    // The member pixels in member order (clipped to the frame).
    virtual std::vector<RowSpan> members() const = 0;
    // Image bounding box of the members' shape.
    virtual ImageBox imageBounds() const = 0;

    int labelMode() const { return m_labelMode; }
    void setLabelMode(int mode) { m_labelMode = static_cast<std::int16_t>(mode); }
    bool showMaxPos() const { return m_showMaxPos; }
    bool showMinPos() const { return m_showMinPos; }
    void setShowMaxPos(bool on) { m_showMaxPos = on; }
    void setShowMinPos(bool on) { m_showMinPos = on; }
    // Statistics of the last recomputation; nullopt when the object covers no pixel.
    const std::optional<AreaStats> &stats() const { return m_stats; }
    // Creates the accumulator on first use.
    ObjectHistogram &histogram();
    bool hasHistogram() const { return static_cast<bool>(m_histogram); }
    // "name", "name avg=..", "name max=..", "name min=.." by labelMode.
    QString labelText() const;

protected:
    virtual bool wantsStdDev() const { return false; }
    virtual bool isLineKind() const { return false; }
    void drawMarkers(QPainter &painter, float geometryScale, float scale) const;
    void mirrorStats(core::MirrorAxis axis, int width, int height);
    void rotateStats(int degrees, int oldWidth, int oldHeight);

    std::int16_t m_labelMode = 0;
    bool m_showMaxPos = false;
    bool m_showMinPos = false;
    std::optional<AreaStats> m_stats;
    std::unique_ptr<ObjectHistogram> m_histogram;
};

} // namespace tv::analysis

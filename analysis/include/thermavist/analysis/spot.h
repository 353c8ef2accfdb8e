#pragma once

#include "thermavist/analysis/analysisobject.h"

namespace tv::analysis {

// One pixel's temperature ("S%d"; the reserved "Max", "Min" and "S0" are spots too).
class SpotObject : public AnalysisObject {
public:
    SpotObject() = default;
    SpotObject(std::string name, core::PixelPoint position);

    bool hitTest(QPoint viewPoint) const override;
    int typeCode() const override { return kSpot; }
    void setZoom(float zoom) override;
    int handleTest(QPoint viewPoint) override;
    void recompute(const FrameContext &frame) override;
    formats::ObjectRecord toRecord() const override;
    void rotate(int degrees, int oldWidth, int oldHeight) override;
    void mirror(core::MirrorAxis axis, int width, int height) override;
    void beginMove(QPoint viewPoint) override;
    void drag(QPoint viewPoint) override;
    bool endDrag(const FrameContext *frame) override;
    QRect viewBounds() const override;
    void applyDefaults(const TypeDefaults &defaults) override;

    static std::unique_ptr<SpotObject> fromRecord(const formats::SpotRecord &record);

    core::PixelPoint position() const { return m_position; }
    void setPosition(core::PixelPoint p);
    QPoint viewPosition() const { return m_view; }
    bool showTemp() const { return m_showTemp; }
    void setShowTemp(bool on) { m_showTemp = on; }
    // Temperature in the unit of the last recomputation.
    float temperature() const { return m_temperature; }
    bool hasValue() const { return m_hasValue; }
    // "++++" / "----" when the value lies outside the curve (R8), else empty.
    const std::string &outOfRangeText() const { return m_outOfRange; }
    // name, with "=%.1f°C" (or the out-of-range text) when showTemp is set.
    QString labelText() const;

protected:
    void rebuildView() override;
    void paint(QPainter &painter, bool viewGeometry, float scale) const override;
    void paintOutline(QPainter &painter) const override;

private:
    core::PixelPoint m_position;
    QPoint m_view;
    QPoint m_pressView;
    bool m_showTemp = false;
    float m_temperature = 0.0f;
    bool m_hasValue = false;
    std::string m_outOfRange;
};

} // namespace tv::analysis

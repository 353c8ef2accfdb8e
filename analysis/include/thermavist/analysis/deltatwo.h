/*
 * Declares the two-point difference object, a plain AnalysisObject rather than an area. Points A
 * and B live in image pixels, with view copies for drawing and hit tests and press copies for
 * dragging. The measured values start at zero, with hasValue false.
 */
#pragma once

#include "thermavist/analysis/analysisobject.h"

namespace tv::analysis {

// The difference between two points A and B ("D%d"). Handle test: 1 on A, 2 on B,
// 9 on the joining segment.
class DeltaTwoObject : public AnalysisObject {
public:
    DeltaTwoObject() = default;
    DeltaTwoObject(std::string name, core::PixelPoint a, core::PixelPoint b);

    bool hitTest(QPoint viewPoint) const override;
    int typeCode() const override { return kDeltaTwo; }
    int handleTest(QPoint viewPoint) override;
    void recompute(const FrameContext &frame) override;
    formats::ObjectRecord toRecord() const override;
    void rotate(int degrees, int oldWidth, int oldHeight) override;
    void mirror(core::MirrorAxis axis, int width, int height) override;
    void beginMove(QPoint viewPoint) override;
    void drag(QPoint viewPoint) override;
    bool endDrag(const FrameContext *frame) override;
    QRect viewBounds() const override;

    static std::unique_ptr<DeltaTwoObject> fromRecord(const formats::DeltaTwoRecord &record);

    core::PixelPoint pointA() const { return m_a; }
    core::PixelPoint pointB() const { return m_b; }
    void setPoints(core::PixelPoint a, core::PixelPoint b);
    float tempA() const { return m_tempA; }
    float tempB() const { return m_tempB; }
    float delta() const { return m_delta; }
    int ratio() const { return m_ratio; }
    bool hasValue() const { return m_hasValue; }
    int labelWord() const { return m_labelWord; }

protected:
    void rebuildView() override;
    // Only A and B are offered as handles in the edit feedback, not the eight handles of a box.
    std::vector<QPoint> handlePoints() const override { return {m_viewA, m_viewB}; }
    void paint(QPainter &painter, bool viewGeometry, float scale) const override;
    void paintOutline(QPainter &painter) const override;

private:
    // A handle test that const members can call, since handleTest itself is not const.
    int handleTestConst(QPoint viewPoint) const;

    // Image-pixel geometry: rotate and mirror change it, and endDrag converts the dragged view
    // points back into it.
    core::PixelPoint m_a, m_b;
    QPoint m_viewA, m_viewB;
    // Geometry kept at the press, which drag works from.
    QPoint m_pressA, m_pressB;
    // Unsigned 16-bit, so labelWord always returns 0…65535.
    std::uint16_t m_labelWord = 0;
    float m_tempA = 0.0f, m_tempB = 0.0f, m_delta = 0.0f;
    int m_ratio = 0;
    bool m_hasValue = false;
};

} // namespace tv::analysis

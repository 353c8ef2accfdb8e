#pragma once

#include "thermavist/analysis/analysisobject.h"

namespace tv::analysis {

// Objects defined by a box of image pixels (all bounds inclusive) with eight
// handles: 1 left, 2 right, 3 top, 4 top-left, 5 top-right, 6 bottom,
// 7 bottom-left, 8 bottom-right.
class BoxObject : public AreaObject {
public:
    bool hitTest(QPoint viewPoint) const override;
    int handleTest(QPoint viewPoint) override;
    void rotate(int degrees, int oldWidth, int oldHeight) override;
    void mirror(core::MirrorAxis axis, int width, int height) override;
    void beginMove(QPoint viewPoint) override;
    void drag(QPoint viewPoint) override;
    bool endDrag(const FrameContext *frame) override;
    QRect viewBounds() const override;
    ImageBox imageBounds() const override { return m_box; }
    formats::ObjectRecord toRecord() const override;

    ImageBox box() const { return m_box; }
    void setBox(ImageBox box);
    // The view box as left, top, right, bottom (QRect's right/bottom are inclusive).
    QRect viewBox() const { return m_viewBox; }
    // Reads a rectangle or circle body.
    void readBox(const formats::BoxRecord &record);

protected:
    void rebuildView() override;
    std::vector<QPoint> handlePoints() const override;
    void paint(QPainter &painter, bool viewGeometry, float scale) const override;
    void paintOutline(QPainter &painter) const override;
    virtual bool ellipseHit() const { return false; }
    virtual void paintShape(QPainter &painter, QRect box) const = 0;

    ImageBox m_box;
    QRect m_viewBox;
    QRect m_pressBox;
};

class RectangleObject : public BoxObject {
public:
    RectangleObject() = default;
    RectangleObject(std::string name, ImageBox box);
    int typeCode() const override { return kRectangle; }
    std::vector<RowSpan> members() const override;

protected:
    bool wantsStdDev() const override { return true; }
    void paintShape(QPainter &painter, QRect box) const override;
};

// An ellipse inscribed in its box.
class CircleObject : public BoxObject {
public:
    CircleObject() = default;
    CircleObject(std::string name, ImageBox box);
    int typeCode() const override { return kCircle; }
    std::vector<RowSpan> members() const override;

protected:
    bool ellipseHit() const override { return true; }
    void paintShape(QPainter &painter, QRect box) const override;
};

// View boxes are held as left/top/right/bottom points.
QRect viewRect(int left, int top, int right, int bottom);

} // namespace tv::analysis

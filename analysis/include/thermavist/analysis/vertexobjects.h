#pragma once

#include "thermavist/analysis/analysisobject.h"

#include <QRegion>

namespace tv::analysis {

// Objects made of an ordered vertex list (lines, polygon lines, polygons).
// Handle test 3 picks a vertex; 9 moves the whole shape.
class VertexObject : public AreaObject {
public:
    int handleTest(QPoint viewPoint) override;
    void rotate(int degrees, int oldWidth, int oldHeight) override;
    void mirror(core::MirrorAxis axis, int width, int height) override;
    void beginMove(QPoint viewPoint) override;
    void drag(QPoint viewPoint) override;
    bool endDrag(const FrameContext *frame) override;
    QRect viewBounds() const override;
    ImageBox imageBounds() const override;

    const std::vector<core::PixelPoint> &vertices() const { return m_vertices; }
    void setVertices(std::vector<core::PixelPoint> vertices);
    const std::vector<QPoint> &viewVertices() const { return m_viewVertices; }
    // The vertex picked by the last handle test, -1 for none.
    int dragVertex() const { return m_dragVertex; }
    // "Add Vector": inserts a vertex where the view point lies on an edge; false when on none.
    bool insertVertex(QPoint viewPoint);
    // "Delete Vector": removes the vertex under the point, keeping the minimum count.
    bool removeVertex(QPoint viewPoint);
    // The fewest vertices the shape keeps.
    virtual std::size_t minimumVertices() const = 0;

protected:
    void rebuildView() override;
    std::vector<QPoint> handlePoints() const override { return m_viewVertices; }
    void paint(QPainter &painter, bool viewGeometry, float scale) const override;
    void paintOutline(QPainter &painter) const override;
    virtual bool closed() const = 0;
    virtual void geometryChanged() {}
    // Index of the edge within hit tolerance of the point, -1 for none.
    int edgeAt(QPoint p) const;
    void paintPath(QPainter &painter, const std::vector<QPoint> &points) const;

    std::vector<core::PixelPoint> m_vertices;
    std::vector<QPoint> m_viewVertices;
    std::vector<QPoint> m_pressVertices;
    int m_dragVertex = -1;
};

// A line (two vertices) or polygon line (more); members follow the stepping walk.
class LineObject : public VertexObject {
public:
    LineObject() = default;
    LineObject(std::string name, std::vector<core::PixelPoint> vertices);
    int typeCode() const override { return kLine; }
    bool hitTest(QPoint viewPoint) const override;
    std::vector<RowSpan> members() const override;
    formats::ObjectRecord toRecord() const override;
    static std::unique_ptr<LineObject> fromRecord(const formats::LineRecord &record);
    std::size_t minimumVertices() const override { return 2; }
    // The member pixels in walk order (outside pixels included).
    std::vector<core::PixelPoint> memberPoints() const;

protected:
    bool wantsStdDev() const override { return true; }
    bool isLineKind() const override { return true; }
    bool closed() const override { return false; }
};

// An even-odd filled polygon.
class PolygonObject : public VertexObject {
public:
    PolygonObject() = default;
    PolygonObject(std::string name, std::vector<core::PixelPoint> vertices);
    int typeCode() const override { return kPolygon; }
    bool hitTest(QPoint viewPoint) const override;
    std::vector<RowSpan> members() const override;
    formats::ObjectRecord toRecord() const override;
    static std::unique_ptr<PolygonObject> fromRecord(const formats::PolygonRecord &record);
    std::size_t minimumVertices() const override { return 3; }
    // The polygon region in image pixels.
    const QRegion &region() const { return m_region; }

protected:
    bool closed() const override { return true; }
    void geometryChanged() override;

private:
    QRegion m_region;
};

} // namespace tv::analysis

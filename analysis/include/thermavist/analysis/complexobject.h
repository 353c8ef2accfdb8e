#pragma once

#include "thermavist/analysis/analysisobject.h"

#include <QRegion>

namespace tv::analysis {

// Region combination modes: 1 intersection, 2 merge, 3 not overlap, 4 subtract.
enum CombineOperation : int { kIntersection = 1, kMerge = 2, kNotOverlap = 3, kSubtract = 4 };

// The region a rectangle, circle or polygon contributes (box regions leave
// their right and bottom edges out); empty for other kinds.
QRegion partRegion(const AnalysisObject &object);
// Combines by operation; nullopt for an unknown operation.
std::optional<QRegion> combineRegions(const QRegion &current, const QRegion &part, int operation);

// A combined area ("X%d") that owns its parts.
class ComplexObject : public AreaObject {
public:
    struct Part {
        std::unique_ptr<AnalysisObject> object;
        int operation = kMerge;
    };

    ComplexObject() = default;
    explicit ComplexObject(std::string name) { m_name = std::move(name); }

    bool hitTest(QPoint viewPoint) const override;
    int typeCode() const override { return kComplex; }
    int handleTest(QPoint viewPoint) override;
    formats::ObjectRecord toRecord() const override;
    void rotate(int degrees, int oldWidth, int oldHeight) override;
    void mirror(core::MirrorAxis axis, int width, int height) override;
    void beginMove(QPoint viewPoint) override;
    void drag(QPoint viewPoint) override;
    bool endDrag(const FrameContext *frame) override;
    QRect viewBounds() const override;
    ImageBox imageBounds() const override;
    std::vector<RowSpan> members() const override;
    void setZoom(float zoom) override;

    // Takes the object as a part when it is a rectangle, circle or polygon and
    // the combined region is not empty; otherwise leaves `object` untouched
    // and returns false. The first part starts the region whatever its operation.
    bool AddPart(std::unique_ptr<AnalysisObject> &object, int operation);
    const std::vector<Part> &parts() const { return m_parts; }
    // Hands the parts over (for Decompose); the region becomes empty.
    std::vector<Part> takeParts();
    const QRegion &imageRegion() const { return m_imageRegion; }
    const QRegion &viewRegion() const { return m_viewRegion; }

    static std::unique_ptr<ComplexObject> fromRecord(const formats::ComplexRecord &record);

protected:
    void rebuildView() override;
    void paint(QPainter &painter, bool viewGeometry, float scale) const override;
    void paintOutline(QPainter &painter) const override;

private:
    void rebuildRegion();
    static void markPart(AnalysisObject &object);

    std::vector<Part> m_parts;
    QRegion m_imageRegion;
    QRegion m_viewRegion;
    QPoint m_dragOffset;
};

} // namespace tv::analysis

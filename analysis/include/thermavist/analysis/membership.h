#pragma once

#include "thermavist/core/rotation.h"

#include <QRegion>

#include <climits>
#include <span>
#include <vector>

namespace tv::analysis {

// A run of member pixels on one row, x0..x1 inclusive. Members are visited
// span by span in list order, each span left to right.
struct RowSpan {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
    friend bool operator==(const RowSpan &, const RowSpan &) = default;
};

// An image box with inclusive bounds, kept ordered (left <= right, top <= bottom).
struct ImageBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ImageBox &, const ImageBox &) = default;
};
ImageBox normalised(ImageBox box);

// Every pixel with left <= x <= right and top <= y <= bottom, row by row.
std::vector<RowSpan> boxMembers(ImageBox box);
// Pixels of the box with a²b² >= a²(y - cy)² + b²(x - cx)² (single precision),
// only those inside a width × height frame when one is given.
std::vector<RowSpan> ellipseMembers(ImageBox box, int width = INT_MAX, int height = INT_MAX);
// The stepping walk of every segment, concatenated (shared vertices appear twice).
std::vector<core::PixelPoint> lineMembers(std::span<const core::PixelPoint> vertices);
// The walk's pixels inside a width × height frame as one-pixel spans, without
// building the whole walk (coordinates from files may lie far outside).
std::vector<RowSpan> lineMemberSpans(std::span<const core::PixelPoint> vertices, int width, int height);
// The points of one segment, first (x0, y0), last (x1, y1).
void appendSegment(core::PixelPoint from, core::PixelPoint to, std::vector<core::PixelPoint> &out);
// The region's pixels in row order (bands top to bottom, rows, then rectangles left to right).
std::vector<RowSpan> regionMembers(const QRegion &region);
// Even-odd polygon region of image vertices (left/top edges in, right/bottom out).
QRegion polygonRegion(std::span<const core::PixelPoint> vertices);
// Box regions as the combinations use them: the right and bottom edges lie outside.
QRegion boxRegion(ImageBox box);
QRegion ellipseRegion(ImageBox box);

// Keeps only the parts of the spans inside a width × height frame.
std::vector<RowSpan> clipped(std::vector<RowSpan> spans, int width, int height);
// Point members as one-pixel spans, dropping those outside the frame.
std::vector<RowSpan> pointSpans(std::span<const core::PixelPoint> points, int width, int height);
// Number of pixels of a span list.
std::size_t memberCount(std::span<const RowSpan> spans);

} // namespace tv::analysis

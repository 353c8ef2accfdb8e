/*
 * Converts area shapes into members and into Qt regions; members are mostly row spans, each a y
 * with an inclusive x0..x1 range. Boxes, ellipses, polylines and regions each have their own
 * builder. clipped, pointSpans and memberCount then trim spans to the image and count the pixels.
 * Boxes are normalised first, so their corners may be given in either order.
 */
#include "thermavist/analysis/membership.h"

#include <QPolygon>

#include <algorithm>
#include <cstdlib>

namespace tv::analysis {

ImageBox normalised(ImageBox box)
{
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    return box;
}

// One span per row with both edges included; the result is not clipped to the image.
std::vector<RowSpan> boxMembers(ImageBox box)
{
    box = normalised(box);
    std::vector<RowSpan> spans;
    spans.reserve(static_cast<std::size_t>(box.bottom - box.top + 1));
    for (int y = box.top; y <= box.bottom; ++y)
        spans.push_back({y, box.left, box.right});
    return spans;
}

// A pixel belongs when a²b² ≥ a²dy² + b²dx². This is the ellipse equation multiplied out, so a
// zero semi-axis needs no division. For a box 0..4 × 0..2 (a = 2, b = 1, centre 2,1), row 0 keeps
// only x = 2 and row 1 keeps x = 0..4. Rows and columns are limited to the image.
std::vector<RowSpan> ellipseMembers(ImageBox box, int width, int height)
{
    box = normalised(box);
    const float a = static_cast<float>(box.right - box.left) / 2.0f;
    const float b = static_cast<float>(box.bottom - box.top) / 2.0f;
    const float cx = static_cast<float>(box.left + box.right) / 2.0f;
    const float cy = static_cast<float>(box.top + box.bottom) / 2.0f;
    const float a2 = a * a, b2 = b * b, ab = a2 * b2;
    std::vector<RowSpan> spans;
    const int xFrom = std::max(box.left, 0), xTo = std::min(box.right, width - 1);
    for (int y = std::max(box.top, 0); y <= std::min(box.bottom, height - 1); ++y) {
        const float dy = static_cast<float>(y) - cy;
        const float rowTerm = a2 * dy * dy;
        int start = 0;
        bool open = false;
        for (int x = xFrom; x <= xTo; ++x) {
            const float dx = static_cast<float>(x) - cx;
            const bool member = ab >= rowTerm + b2 * dx * dx;
            if (member && !open) {
                start = x;
                open = true;
            } else if (!member && open) {
                spans.push_back({y, start, x - 1});
                open = false;
            }
        }
        if (open)
            spans.push_back({y, start, xTo});
    }
    return spans;
}

namespace {

// Steps one pixel at a time along the longer axis, visiting m+1 points with both ends included.
// Each accumulator moves its axis once it exceeds m. From (0,0) to (2,1) it visits (0,0), (1,0)
// and (2,1); a zero-length segment yields its start once.
template <typename Emit> void walkSegment(core::PixelPoint from, core::PixelPoint to, Emit onPoint)
{
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    const long long m = std::max(dx, dy);
    const int sx = to.x > from.x ? 1 : (to.x < from.x ? -1 : 0);
    const int sy = to.y > from.y ? 1 : (to.y < from.y ? -1 : 0);
    long long accX = 0, accY = 0;
    int x = from.x, y = from.y;
    for (long long i = 0; i <= m; ++i) {
        accX += dx;
        accY += dy;
        if (accX > m) {
            x += sx;
            accX -= m;
        }
        if (accY > m) {
            y += sy;
            accY -= m;
        }
        onPoint(x, y);
    }
}

} // namespace

void appendSegment(core::PixelPoint from, core::PixelPoint to, std::vector<core::PixelPoint> &out)
{
    walkSegment(from, to, [&](int x, int y) { out.push_back({x, y}); });
}

// Each visited point inside the image becomes a one-pixel span. Fewer than two vertices give no
// spans, and a vertex shared by two segments is emitted by both.
std::vector<RowSpan> lineMemberSpans(std::span<const core::PixelPoint> vertices, int width, int height)
{
    std::vector<RowSpan> spans;
    for (std::size_t i = 1; i < vertices.size(); ++i)
        walkSegment(vertices[i - 1], vertices[i], [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < width && y < height)
                spans.push_back({y, x, x});
        });
    return spans;
}

std::vector<core::PixelPoint> lineMembers(std::span<const core::PixelPoint> vertices)
{
    std::vector<core::PixelPoint> out;
    for (std::size_t i = 1; i < vertices.size(); ++i)
        appendSegment(vertices[i - 1], vertices[i], out);
    return out;
}

// QRegion lists its rectangles in bands that share a top and bottom. Sorting each band by left
// edge and emitting it row by row gives spans in row order, left to right.
std::vector<RowSpan> regionMembers(const QRegion &region)
{
    std::vector<RowSpan> spans;
    std::vector<QRect> band;
    auto flush = [&] {
        if (band.empty())
            return;
        std::sort(band.begin(), band.end(),
                  [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
        for (int y = band.front().top(); y <= band.front().bottom(); ++y)
            for (const QRect &r : band)
                spans.push_back({y, r.left(), r.right()});
        band.clear();
    };
    for (const QRect &r : region) {
        if (!band.empty() && (r.top() != band.front().top() || r.bottom() != band.front().bottom()))
            flush();
        band.push_back(r);
    }
    flush();
    return spans;
}

// With odd-even fill, areas enclosed by self-crossing edges can fall outside the region.
QRegion polygonRegion(std::span<const core::PixelPoint> vertices)
{
    if (vertices.size() < 3)
        return {};
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(vertices.size()));
    for (const auto &v : vertices)
        polygon << QPoint(v.x, v.y);
    return QRegion(polygon, Qt::OddEvenFill);
}

// Unlike boxMembers, the right column and bottom row fall outside the region. A box with no width
// or height gives an empty region.
QRegion boxRegion(ImageBox box)
{
    box = normalised(box);
    if (box.right <= box.left || box.bottom <= box.top)
        return {};
    return QRegion(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

QRegion ellipseRegion(ImageBox box)
{
    box = normalised(box);
    if (box.right <= box.left || box.bottom <= box.top)
        return {};
    return QRegion(box.left, box.top, box.right - box.left, box.bottom - box.top, QRegion::Ellipse);
}

// Compacts in place and keeps order. Spans on rows outside the image, or wholly beside it, are
// dropped.
std::vector<RowSpan> clipped(std::vector<RowSpan> spans, int width, int height)
{
    std::size_t out = 0;
    for (RowSpan s : spans) {
        if (s.y < 0 || s.y >= height)
            continue;
        s.x0 = std::max(s.x0, 0);
        s.x1 = std::min(s.x1, width - 1);
        if (s.x0 > s.x1)
            continue;
        spans[out++] = s;
    }
    spans.resize(out);
    return spans;
}

std::vector<RowSpan> pointSpans(std::span<const core::PixelPoint> points, int width, int height)
{
    std::vector<RowSpan> spans;
    spans.reserve(points.size());
    for (const auto &p : points)
        if (p.x >= 0 && p.y >= 0 && p.x < width && p.y < height)
            spans.push_back({p.y, p.x, p.x});
    return spans;
}

std::size_t memberCount(std::span<const RowSpan> spans)
{
    std::size_t n = 0;
    for (const auto &s : spans)
        n += static_cast<std::size_t>(s.x1 - s.x0 + 1);
    return n;
}

} // namespace tv::analysis

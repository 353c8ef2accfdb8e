#pragma once

#include "thermavist/core/rotation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv::core {

// What the still-image document needs from an analysis object. The objects
// themselves (spots, areas, lines, ...) live in analysis/; the document owns
// them through this interface and asks them to follow changes of the frame.
class DocumentObject {
public:
    virtual ~DocumentObject() = default;

    virtual std::string name() const = 0;
    // 1 spot, 2 rectangle, 3 circle, 4 line, 5 polygon, 6 DeltaTwo, 7 combination.
    virtual int typeCode() const = 0;
    // Called after the document turned its array by 90 (clockwise) or 270
    // degrees; oldWidth and oldHeight are the sizes before the turn.
    virtual void rotate(int degrees, int oldWidth, int oldHeight) = 0;
    // Called after the document mirrored its array; width and height are unchanged.
    virtual void mirror(MirrorAxis axis, int width, int height) = 0;
    // The persistent record: 6-byte head (type, body size, version 1) and body.
    virtual std::vector<std::uint8_t> record() const = 0;
    // The values must be computed again before they are next shown (unit or
    // measurement parameters changed).
    virtual void invalidate() {}
};

} // namespace tv::core

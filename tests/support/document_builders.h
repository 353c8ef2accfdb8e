#pragma once

// Builders for still-image document tests: a small analysis object that
// follows rotations and mirrors, and documents filled the way a reader does.

#include "synthetic_frames.h"

#include "thermavist/core/document.h"
#include "thermavist/core/documentobject.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tv::test {

// A spot that moves with the frame like the real one does.
class TestSpot : public core::DocumentObject {
public:
    TestSpot(std::string name, int x, int y) : m_name(std::move(name)), m_x(x), m_y(y) {}

    std::string name() const override { return m_name; }
    int typeCode() const override { return 1; }
    void rotate(int degrees, int oldWidth, int oldHeight) override
    {
        const int x = m_x, y = m_y;
        if (degrees == 90) {
            m_x = oldHeight - 1 - y;
            m_y = x;
        } else if (degrees == 270) {
            m_x = y;
            m_y = oldWidth - 1 - x;
        }
    }
    void mirror(core::MirrorAxis axis, int width, int height) override
    {
        if (axis == core::MirrorAxis::Horizontal)
            m_x = width - 1 - m_x;
        else
            m_y = height - 1 - m_y;
    }
    // Head (type 1, body 38, version 1) and the spot body.
    std::vector<std::uint8_t> record() const override
    {
        std::vector<std::uint8_t> out = {1, 0, 38, 0, 1, 0};
        std::vector<std::uint8_t> body(38, 0);
        std::memcpy(body.data(), m_name.data(), m_name.size() < 20 ? m_name.size() : 19);
        auto put32 = [&](std::size_t at, std::int32_t v) {
            for (int i = 0; i < 4; ++i)
                body[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
        };
        put32(30, m_x);
        put32(34, m_y);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
    void invalidate() override { ++m_invalidations; }

    int x() const { return m_x; }
    int y() const { return m_y; }
    int invalidations() const { return m_invalidations; }

private:
    std::string m_name;
    int m_x = 0;
    int m_y = 0;
    int m_invalidations = 0;
};

// Fills a document as a reader would and runs the steps after a read.
inline bool loadFrame(core::COrvexMfDoc &doc, const core::FrameHeader &header,
                      std::vector<std::int16_t> pixels, core::FileVersion version = {1, 3})
{
    doc.clear();
    doc.setFileVersion(version);
    doc.setHeader(header);
    return doc.setPixels(std::move(pixels)) && doc.finishLoad();
}

// A header with a 4096-entry linear curve (entry i = i × 0.1 °C) of the given model and size.
inline core::FrameHeader frameHeader(std::string_view model, int width, int height)
{
    return neutralHeader(model, linearCurve(4096, 0, 1), width, height);
}

// Distinct values that make every pixel identifiable: 10 × (y × width + x) − 2000.
inline std::vector<std::int16_t> numberedPixels(int width, int height)
{
    return makePixels(width, height, [width](int x, int y) { return 10 * (y * width + x) - 2000; });
}

} // namespace tv::test

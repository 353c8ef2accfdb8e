/*
 * Holds a bitmap in bottom-up row order, either 24-bit BGR or 8-bit grey, with each row padded to
 * a multiple of four bytes. scanLine maps a top-down y onto the stored row, and pixel access,
 * conversion between the two formats and the QImage copies all go through it. A disallowed size
 * leaves the picture null with no bytes. Grey pictures store colour writes as luma, and
 * conversions to and from QImage swap between BGR and RGB byte order.
 */
#include "thermavist/core/picture.h"

#include <QImage>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace tv::core {

// The weights add up to 65536, so a grey input (v, v, v) gives (65536·v + 32768) >> 16 = v
// exactly.
std::uint8_t lumaOf(Bgr value)
{
    // Fixed-point 0.299 / 0.587 / 0.114 with rounding; exact for grey input.
    const unsigned sum = 19595u * value.r + 38470u * value.g + 7471u * value.b + 32768u;
    return static_cast<std::uint8_t>(sum >> 16);
}

bool Picture::sizeAllowed(int width, int height, std::size_t maxPixels)
{
    // Each side must be positive and at most kMaxPictureDimension. The product is computed in
    // size_t, so it cannot overflow int before being compared with maxPixels.
    if (width <= 0 || height <= 0 || width > kMaxPictureDimension || height > kMaxPictureDimension)
        return false;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= maxPixels;
}

std::size_t Picture::strideFor(int width, Format format)
{
    const std::size_t channels = format == Format::Grey8 ? 1 : 3;
    // Rows are rounded up to four bytes, e.g. width 5 gives 15 + 3 = 18, which is rounded down to
    // 16 for BGR, and 8 for grey.
    return (static_cast<std::size_t>(width) * channels + 3) & ~std::size_t{3};
}

Picture::Picture(int width, int height, Format format)
{
    // On a disallowed size the constructor returns early, leaving width, height and bytes at their
    // defaults, which makes a null picture.
    if (!sizeAllowed(width, height))
        return;
    m_width = width;
    m_height = height;
    m_format = format;
    m_stride = strideFor(width, format);
    m_bytes.assign(m_stride * static_cast<std::size_t>(height), 0);
}

Picture Picture::fromDib(int width, int height, Format format, std::span<const std::uint8_t> bytes)
{
    if (!sizeAllowed(width, height))
        return {};
    const std::size_t needed = strideFor(width, format) * static_cast<std::size_t>(height);
    // The input must hold height full padded rows at this picture's own stride; shorter input
    // gives a null picture.
    if (bytes.size() < needed)
        return {};
    Picture p(width, height, format);
    // Row padding is normalised to zero so equal pictures compare equal.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * p.channels();
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row)
        std::memcpy(p.m_bytes.data() + row * p.m_stride, bytes.data() + row * p.m_stride, rowBytes);
    return p;
}

const std::uint8_t *Picture::scanLine(int y) const
{
    assert(y >= 0 && y < m_height);
    // Rows are stored bottom-up, so with height 4, y = 0 is stored row 3 and y = 3 is stored row
    // 0.
    return m_bytes.data() + static_cast<std::size_t>(m_height - 1 - y) * m_stride;
}

std::uint8_t *Picture::scanLine(int y)
{
    assert(y >= 0 && y < m_height);
    return m_bytes.data() + static_cast<std::size_t>(m_height - 1 - y) * m_stride;
}

Bgr Picture::pixel(int x, int y) const
{
    assert(x >= 0 && x < m_width);
    const std::uint8_t *row = scanLine(y);
    if (m_format == Format::Grey8)
        return {row[x], row[x], row[x]};
    const std::uint8_t *p = row + 3 * static_cast<std::size_t>(x);
    return {p[0], p[1], p[2]};
}

void Picture::setPixel(int x, int y, Bgr value)
{
    assert(x >= 0 && x < m_width);
    std::uint8_t *row = scanLine(y);
    if (m_format == Format::Grey8) {
        // Writing a colour to a grey picture stores its luma, so (255, 0, 0) in red stores 76.
        row[x] = lumaOf(value);
        return;
    }
    std::uint8_t *p = row + 3 * static_cast<std::size_t>(x);
    // Channels are stored in blue, green, red order.
    p[0] = value.b;
    p[1] = value.g;
    p[2] = value.r;
}

void Picture::fill(Bgr value)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            setPixel(x, y, value);
}

Picture Picture::toBgr24() const
{
    // A picture already in the target format, or a null one, is returned as a copy without
    // conversion.
    if (m_format == Format::Bgr24 || isNull())
        return *this;
    Picture out(m_width, m_height, Format::Bgr24);
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t *src = scanLine(y);
        std::uint8_t *dst = out.scanLine(y);
        for (int x = 0; x < m_width; ++x, dst += 3)
            dst[0] = dst[1] = dst[2] = src[x];
    }
    return out;
}

Picture Picture::toGrey8() const
{
    if (m_format == Format::Grey8 || isNull())
        return *this;
    Picture out(m_width, m_height, Format::Grey8);
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t *src = scanLine(y);
        std::uint8_t *dst = out.scanLine(y);
        for (int x = 0; x < m_width; ++x, src += 3)
            dst[x] = lumaOf({src[0], src[1], src[2]});
    }
    return out;
}

// A grey picture is grey by definition; a BGR picture passes only if every pixel has three equal
// channels, and an empty one passes.
bool Picture::allPixelsGrey() const
{
    if (m_format == Format::Grey8)
        return true;
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t *p = scanLine(y);
        for (int x = 0; x < m_width; ++x, p += 3)
            if (p[0] != p[1] || p[1] != p[2])
                return false;
    }
    return true;
}

QImage Picture::toQImage() const
{
    if (isNull())
        return {};
    if (m_format == Format::Grey8) {
        QImage image(m_width, m_height, QImage::Format_Grayscale8);
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), scanLine(y), static_cast<std::size_t>(m_width));
        return image;
    }
    QImage image(m_width, m_height, QImage::Format_RGB888);
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t *src = scanLine(y);
        uchar *dst = image.scanLine(y);
        for (int x = 0; x < m_width; ++x, src += 3, dst += 3) {
            // Stored BGR becomes RGB888 by swapping the first and third bytes.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return image;
}

Picture Picture::fromQImage(const QImage &image)
{
    if (image.isNull() || !sizeAllowed(image.width(), image.height()))
        return {};
    // Grey images are copied row by row; every other format is first converted to RGB888, then
    // swapped to BGR, so any alpha is dropped.
    if (image.format() == QImage::Format_Grayscale8) {
        Picture out(image.width(), image.height(), Format::Grey8);
        for (int y = 0; y < out.m_height; ++y)
            std::memcpy(out.scanLine(y), image.constScanLine(y), static_cast<std::size_t>(out.m_width));
        return out;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Picture out(image.width(), image.height(), Format::Bgr24);
    for (int y = 0; y < out.m_height; ++y) {
        const uchar *src = rgb.constScanLine(y);
        std::uint8_t *dst = out.scanLine(y);
        for (int x = 0; x < out.m_width; ++x, src += 3, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return out;
}

} // namespace tv::core

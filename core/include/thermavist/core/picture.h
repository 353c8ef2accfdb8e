#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class QImage;

namespace tv::core {

// Largest picture the helper creates or decodes: bounds the memory a hostile
// file can make us allocate (50 M pixels is 150 MB at 24 bits).
inline constexpr int kMaxPictureDimension = 32768;
inline constexpr std::size_t kMaxPicturePixels = 50'000'000;

// One blue-green-red pixel; grey pictures report b == g == r.
struct Bgr {
    std::uint8_t b = 0;
    std::uint8_t g = 0;
    std::uint8_t r = 0;
    friend bool operator==(const Bgr &, const Bgr &) = default;
};

// A picture laid out like a device-independent bitmap: rows stored bottom-up,
// each row blue-green-red (or one grey byte per pixel), padded to 4 bytes.
// These bytes go to and come from files unchanged (BMP, IRI visible pictures).
class Picture {
public:
    enum class Format { Bgr24, Grey8 };

    // A null picture (no pixels).
    Picture() = default;
    // A black picture; null when the size is not positive or exceeds the limits.
    Picture(int width, int height, Format format = Format::Bgr24);

    // Adopts device-independent bitmap bytes (bottom-up rows, padded stride).
    // Null when the size is out of range or `bytes` holds fewer than
    // stride × height bytes (extra bytes are ignored).
    static Picture fromDib(int width, int height, Format format, std::span<const std::uint8_t> bytes);

    static bool sizeAllowed(int width, int height, std::size_t maxPixels = kMaxPicturePixels);
    // Bytes per stored row: width × channels rounded up to a multiple of 4.
    static std::size_t strideFor(int width, Format format);

    bool isNull() const { return m_bytes.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Format format() const { return m_format; }
    bool isGrey() const { return m_format == Format::Grey8; }
    int bitsPerPixel() const { return m_format == Format::Grey8 ? 8 : 24; }
    int channels() const { return m_format == Format::Grey8 ? 1 : 3; }
    std::size_t stride() const { return m_stride; }

    // All pixel bytes, bottom row first.
    std::span<const std::uint8_t> bytes() const { return m_bytes; }
    std::span<std::uint8_t> bytes() { return m_bytes; }

    // Row `y` counted from the top as displayed (stored at height − 1 − y).
    const std::uint8_t *scanLine(int y) const;
    std::uint8_t *scanLine(int y);

    // Pixel access in display coordinates (top-left origin); no bounds check
    // beyond a debug assertion.
    Bgr pixel(int x, int y) const;
    // Grey pictures store the rounded luma of `value`.
    void setPixel(int x, int y, Bgr value);
    void fill(Bgr value);

    // The same picture as 24-bit (a copy when already 24-bit).
    Picture toBgr24() const;
    // The luma (0.299 R + 0.587 G + 0.114 B, rounded) as an 8-bit grey picture.
    Picture toGrey8() const;
    // True when every pixel has equal blue, green and red (always for Grey8).
    bool allPixelsGrey() const;

    // Qt images for rendering: Grayscale8 for grey pictures, RGB888 otherwise.
    QImage toQImage() const;
    // Grayscale8 images become grey pictures, everything else 24-bit.
    static Picture fromQImage(const QImage &image);

    friend bool operator==(const Picture &, const Picture &) = default;

private:
    int m_width = 0;
    int m_height = 0;
    Format m_format = Format::Bgr24;
    std::size_t m_stride = 0;
    std::vector<std::uint8_t> m_bytes;
};

// Rounded luma of a colour, as used for grey conversions.
std::uint8_t lumaOf(Bgr value);

} // namespace tv::core

#pragma once

#include "thermavist/core/picture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tv::core {

// The picture filters a still image can apply to its rendered picture; the
// values are the document's active-filter numbers (0 = none).
enum class PictureFilter {
    None = 0,
    Blur,
    Emboss,
    Gaussian,
    Soften,
    Sharpen,
    Edge,
    Median,
    AddNoise,
    Erode,
    Dilate,
    Contour,
    Jitter,
};

inline constexpr int kPictureFilterCount = 12;

// The command name ("Blur", ..., "Add Noise", ..., "Jitter"); empty for None.
std::string_view pictureFilterName(PictureFilter filter);
// The filter with that command name (exact spelling); nullopt otherwise.
std::optional<PictureFilter> pictureFilterFromName(std::string_view name);

// A square convolution kernel of size 3 or 5, rows top to bottom as displayed.
// Each output channel is sum(weight × channel over the window) / divisor
// (C++ integer division, truncating towards zero; divisor 0 = no division),
// plus offset, limited to 0…255. The weight at row i, column j applies to the
// pixel at (x + j − size/2, y + i − size/2); the kernel is not mirrored.
struct ConvolutionKernel {
    int size = 3;
    std::array<int, 25> weights{}; // row-major, size × size used
    int divisor = 1;
    int offset = 0;
};

// The kernel of Blur, Emboss, Gaussian, Soften, Sharpen or Edge; nullopt for
// the other filters.
std::optional<ConvolutionKernel> convolutionKernel(PictureFilter filter);

// Parameters of the non-convolution filters.
inline constexpr int kMedianKernelSize = 3;
inline constexpr int kNoiseLevel = 50;
inline constexpr int kMorphologyKernelSize = 2;
inline constexpr int kJitterRadius = 2;
// Seed used when the caller has none: the same picture always gets the same
// noise, so re-renders do not flicker.
inline constexpr std::uint32_t kDefaultFilterSeed = 0x7E5A1u;

// All filters return a new picture of the same size and format; a null picture
// stays null. Window filters read pixels outside the picture from the nearest
// edge pixel (clamp to edge). Grey pictures are filtered as one channel.

Picture convolve(const Picture &picture, const ConvolutionKernel &kernel);

// Per-channel median of the size × size window. Odd sizes are centred; an even
// size k covers offsets −(k−1)/2 … k/2 (for 2: the pixel, its right and lower
// neighbours). Of an even count the lower middle value is taken.
Picture medianFilter(const Picture &picture, int size = kMedianKernelSize);

// Adds one uniform random value in −level…level to all channels of each pixel
// (brightness noise that keeps grey grey), limited to 0…255.
Picture addNoise(const Picture &picture, int level = kNoiseLevel, std::uint32_t seed = kDefaultFilterSeed);

// Per-channel minimum (erode: dark areas grow) and maximum (dilate: bright
// areas grow) over the size × size window placed as for the median.
Picture erode(const Picture &picture, int size = kMorphologyKernelSize);
Picture dilate(const Picture &picture, int size = kMorphologyKernelSize);

// An outline drawing: each channel becomes 255 − (max − min) of its 3 × 3
// window, so flat areas turn white and edges dark in proportion to the step.
Picture contour(const Picture &picture);

// Each pixel takes the value of a random pixel at most `radius` away in x and
// in y (each offset uniform in −radius…radius), clamped to the picture.
Picture jitter(const Picture &picture, int radius = kJitterRadius, std::uint32_t seed = kDefaultFilterSeed);

// Applies one filter with its standard parameters; None returns a copy.
Picture applyPictureFilter(const Picture &picture, PictureFilter filter,
                           std::uint32_t seed = kDefaultFilterSeed);

} // namespace tv::core

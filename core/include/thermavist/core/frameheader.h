#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv::core {

// One thermal frame's description: size, measurement parameters, camera words
// kept for saving, and the calibration curve it owns. Temperatures are in
// 0.1 °C, distance in 0.1 m, emissivity and humidity in percent.
struct FrameHeader {
    std::int16_t deviceCode = 0; // 10, 257, 2 and 3 change conversion rules
    std::int16_t headerKind = 0; // camera header word, kept
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::int16_t agcGain = 0; // camera display gain
    std::int16_t agcLevel = 0;
    std::uint16_t rangeIndex = 0; // measuring range 0…3
    std::int16_t lensCode = 0;    // 0 standard, 1 100 mm, 2 150 mm (IMG only)
    std::int16_t emissivityStored = 0;
    std::uint16_t emissivity = 0; // percent used for conversion, 1…100
    std::int16_t humidity = 0;
    std::int16_t distance = 0;
    std::int16_t ReferenceTemp = 0;    // temperature at AD 0
    std::int16_t distanceExponent = 0; // QB202 Plus logarithmic distance divisor
    std::uint16_t paletteIndex = 0;
    std::array<std::int32_t, 2> maxPos{}; // column, row of the hottest pixel
    std::int16_t maxAD = 0;
    std::int16_t minAD = 0;
    std::int16_t GainConstant = 0; // AD-to-curve-index factor
    std::int32_t correction1 = 0;  // 0.001 °C
    std::int32_t correction2 = 0;
    float correctionF1 = 0.0f; // RV8: curve-index steps; R8, S3, D9: 0.1 °C
    float correctionF2 = 0.0f;
    std::array<char, 20> captureTime{}; // "%04d-%02d-%02d %02d:%02d:%02d"
    std::array<char, 15> deviceText{};
    std::array<char, 12> modelName{};
    std::array<char, 15> identifierText{}; // hex digits of identifier bytes 1…5
    std::array<char, 15> identifierRaw{};
    std::array<char, 120> remark{};
    std::int16_t ambient = 0;
    std::uint16_t curveCount = 0; // entries of CalibrationCurve in use

    // Camera values kept so that saving writes them back.
    std::int16_t extra0 = 0;
    std::int32_t extra1 = 0;
    std::int32_t extra2 = 0;
    std::int32_t extra3 = 0;
    std::int32_t extra4 = 0;
    std::int16_t extra5 = 0;
    std::int16_t extra6 = 0;
    std::array<std::int16_t, 16> rangeData{};

    // QA104 live reference: the curve index base comes from a live reference
    // temperature measured at AD liveReferenceAD instead of ReferenceTemp.
    bool liveReference = false;
    std::int32_t liveReferenceAD = 0;
    std::int16_t liveReferenceTemp = 0; // 0.1 °C

    std::vector<std::int16_t> CalibrationCurve; // 0.1 °C per entry, ascending

    std::int16_t scaleLimitUpper = 0; // display-range limits as stored in the file
    std::int16_t scaleLimitLower = 0;
    std::int16_t displayUpper = 0; // display range as AD values
    std::int16_t displayLower = 0;
    std::int16_t Coefficient = 0; // curve scaling: factor (Coefficient + 100) / 100
    std::int16_t reflected = 0;   // reflected temperature

    // R8, S3, D9: several curves stored back to back; tableIndex picks one.
    std::int32_t tableIndex = 0;
    // R8: entries of one sub-curve (4096 for variant-1 files); 0 means 12288.
    std::int32_t subCurveLength = 0;
    // S3, D9: per measuring range the distance polynomial (u, v, w, a, b, c).
    std::array<std::array<float, 6>, 4> distanceCoefficients{};

    // QB202 Plus IMG files marked 'D' use another distance and humidity factor.
    bool plusDistanceRule = false;

    // modelName up to its first NUL.
    std::string_view model() const;
    void setModel(std::string_view name);
    // The number of curve entries that can be read: curveCount, limited to
    // what CalibrationCurve holds.
    std::size_t usableCurveCount() const;
};

// Copies text into a fixed NUL-terminated field, truncating so that a NUL remains.
template <std::size_t N> void setFixedText(std::array<char, N> &field, std::string_view text)
{
    field.fill('\0');
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < n; ++i)
        field[i] = text[i];
}

// The text of a fixed field up to its first NUL (or the whole field).
template <std::size_t N> std::string_view fixedText(const std::array<char, N> &field)
{
    std::size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return {field.data(), n};
}

// Emissivity used for conversion from the stored one: 0 or above 100 becomes 98.
std::uint16_t usableEmissivity(int stored);

} // namespace tv::core

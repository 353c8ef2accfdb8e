// Correction table files of any shape must parse without harm, parse back to
// the same values once written, and codes read from them must never make the
// bad-pixel replacement read outside the frame.
#include "thermavist/core/correctiontables.h"
#include "thermavist/core/pixelcorrection.h"

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tv::core;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::span<const std::uint8_t> bytes(data, size);
    // A small frame whose size the input picks, so border rules meet every edge.
    const int cols = size > 0 ? data[0] % 16 + 1 : 1;
    const int rows = size > 1 ? data[1] % 16 + 1 : 1;
    const auto n = static_cast<std::size_t>(cols * rows);

    std::vector<std::int32_t> values(n, 0);
    const std::size_t parsed = parseTableText(text, values);
    if (parsed > n)
        __builtin_trap();
    std::vector<std::int32_t> again(n, 1);
    if (parseTableText(encodeTableText(values), again) != n || again != values)
        __builtin_trap();

    std::vector<std::int16_t> codes(n, 0);
    decodeRawTable(bytes, codes);
    std::vector<std::int16_t> frame(values.begin(), values.end());
    applyOffsetGain(frame, values, again);
    replaceBadPixels(frame, codes, cols, rows);

    // Text values as codes too, and the codes Calibrate would choose for them.
    std::vector<std::int16_t> textCodes(values.begin(), values.end());
    replaceBadPixels(frame, textCodes, cols, rows);
    chooseReplacementCodes(textCodes, cols, rows);
    replaceBadPixels(frame, textCodes, cols, rows);

    std::vector<std::int16_t> back(n, 0);
    if (decodeRawTable(encodeRawTable(codes), back) != n || back != codes)
        __builtin_trap();
    std::vector<BadPixel> bad;
    for (std::size_t i = 0; i < n; ++i)
        if (codes[i] != 0)
            bad.push_back({static_cast<int>(i) % cols, static_cast<int>(i) / cols, codes[i]});
    (void)badPixelReportText(bad);
    return 0;
}

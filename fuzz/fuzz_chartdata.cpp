// Arbitrary bytes as the chart's data file: read without crashing, and every
// series value read is a finite number.

#include "thermavist/report/chartdata.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto parsed =
        tv::report::parseChartData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!parsed.ok())
        return 0;
    for (const auto &series : parsed->series)
        for (const auto &[label, value] : series.values)
            if (!std::isfinite(value))
                std::abort();
    return 0;
}

// Arbitrary bytes as an image-chart database: every count and offset must
// stay inside the file, and whatever is accepted must save and read back to
// the same bytes.

#include "thermavist/report/chartdatabase.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto parsed = tv::report::parseChartDatabase(std::span<const std::uint8_t>(data, size));
    if (!parsed.ok()) {
        require(!parsed.error().empty());
        return 0;
    }
    const tv::report::ImageChartCollection &chart = parsed.value();
    for (const tv::report::ChartObject &object : chart.objects())
        require(chart.findImage(object.imageId) != nullptr);
    const auto saved = tv::report::serializeChartDatabase(chart);
    require(saved.ok());
    const auto again = tv::report::parseChartDatabase(saved.value());
    require(again.ok());
    require(again->images().size() == chart.images().size() &&
            again->objects().size() == chart.objects().size() &&
            again->marks().size() == chart.marks().size());
    const auto savedAgain = tv::report::serializeChartDatabase(again.value());
    require(savedAgain.ok() && savedAgain.value() == saved.value());
    // The lists the chart shows from them.
    for (const tv::report::ChartSeries &series : chart.series())
        for (const tv::report::ChartImage *image : chart.checkedImages())
            (void)chart.value(*image, series);
    return 0;
}

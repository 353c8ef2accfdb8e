// Arbitrary bytes as an IRV recording (or an RV9 AVI with its IRV part): the
// header, layout, table block and every frame the count admits are read the
// way the player reads them, and none of it may lie outside the file.

#include "thermavist/formats/irv.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads a frame as the player does: whatever of the record is there, then for
// 'V' recordings the picture length and the JPEG within its block.
std::uint32_t readFrame(std::span<const std::uint8_t> file, const tv::formats::IrvLayout &layout,
                        const tv::formats::IrvHeader &header, std::uint64_t offset,
                        std::vector<std::int16_t> &values)
{
    require(offset < file.size());
    const std::size_t available = std::min<std::uint64_t>(layout.recordSize, file.size() - offset);
    const auto record = file.subspan(std::size_t(offset), available);
    values.assign(layout.recordSize / 2, 0);
    for (std::size_t i = 0; 2 * i + 1 < record.size(); ++i)
        values[i] = std::int16_t(record[2 * i] | record[2 * i + 1] << 8);
    if (header.model() == "QA105" && header.invertedData()) {
        for (std::size_t i = 384; i <= 110975 && i < values.size(); ++i)
            values[i] = std::int16_t(16383 - values[i]);
    }
    std::uint32_t sum = 0;
    if (layout.recordStride > layout.recordSize && available == layout.recordSize) {
        const std::uint64_t block = offset + layout.recordSize;
        if (block + 4 <= file.size()) {
            const std::uint32_t length = file[block] | file[block + 1] << 8 | file[block + 2] << 16 |
                                         std::uint32_t(file[block + 3]) << 24;
            if (length <= tv::formats::kIrvVisibleBlockSize) {
                const std::uint64_t end = std::min<std::uint64_t>(block + 4 + length, file.size());
                for (std::uint64_t i = block + 4; i < end; ++i)
                    sum += file[i];
            }
        }
    }
    for (const std::int16_t v : values)
        sum += std::uint16_t(v);
    return sum;
}

void walk(std::span<const std::uint8_t> file)
{
    const auto header = tv::formats::parseIrvHeader(file);
    if (!header)
        return;
    const tv::formats::IrvLayout layout = tv::formats::irvLayoutFor(header->model(), header->extras);
    require(layout.recordStride >= layout.recordSize && layout.recordSize > 0);
    require(layout.width > 0 &&
            std::size_t(layout.width) * std::size_t(layout.height) * 2 <= layout.recordSize);
    if (layout.tableOffset != 0 && layout.tableOffset < file.size()) {
        const auto block =
            file.subspan(layout.tableOffset, std::min(layout.tableBytes, file.size() - layout.tableOffset));
        const std::size_t values = tv::formats::irvTableValues(header->model(), block);
        require(values * 2 <= layout.tableBytes);
    }
    const std::int64_t frames = tv::formats::irvFrameCount(*header, layout, file.size());
    require(frames >= 0);
    if (!layout.countFromLength)
        require(frames <= header->frameCount &&
                layout.firstFrame + std::uint64_t(frames) * layout.recordStride <= file.size());
    std::vector<std::int16_t> values;
    volatile std::uint32_t sink = 0;
    for (std::int64_t i = 0; i < frames; ++i)
        sink = sink + readFrame(file, layout, *header, tv::formats::irvFrameOffset(layout, i), values);
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    walk(file);
    // An RV9 film: the recording behind the AVI, at the RIFF rule or 4096 further.
    if (const auto part = tv::formats::irvPartOffsetInAvi(file)) {
        for (const std::uint64_t at : {*part, *part + 4096}) {
            if (at < size)
                walk(file.subspan(std::size_t(at)));
        }
    }
    return 0;
}

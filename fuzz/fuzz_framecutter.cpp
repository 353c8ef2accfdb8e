// Arbitrary byte streams through every family's frame cutter: nothing is read
// out of bounds, and a frame is only cut where its markers are.

#include "thermavist/video/framecutter.h"
#include "thermavist/video/rv9backend.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

struct Family {
    const tv::video::FrameLayout *layout;
    std::unique_ptr<tv::video::ReceiveBuffer> buffer;
    std::unique_ptr<tv::video::FrameStore> store;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the family and the chunk size the link delivers.
    static const char *const kModels[] = {"QA102", "QA103", "QA104", "QA105", "RV8", "R8", "D9", "RV9"};
    const char *model = kModels[data[0] % 8];
    const tv::video::FrameLayout &layout =
        std::string_view(model) == "RV9" ? tv::video::rv9FrameLayout() : *tv::video::frameLayoutFor(model);
    const std::size_t chunk = std::size_t(data[0] / 8 + 1) * 97;
    tv::video::ReceiveBuffer buffer(layout.receiveCapacity, layout.step);
    tv::video::FrameStore store(layout.slotSize, layout.slotCount);
    std::size_t offset = 1;
    while (offset < size) {
        const std::size_t n = std::min(chunk, size - offset);
        buffer.append({data + offset, n});
        offset += n;
        const std::size_t before = buffer.size();
        const int cut = tv::video::handOverFrames(layout, buffer, store, (offset & 1) != 0);
        if (cut > 0 && std::size_t(cut) * layout.advance > before)
            std::abort();
        (void)store.GetFrame(false);
    }
    return 0;
}

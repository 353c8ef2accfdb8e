#include "thermavist/formats/bytereader.h"

#include <benchmark/benchmark.h>

#include <vector>

// Reading a 640 x 480 frame of 16-bit values, the inner loop of every image reader.
static void BM_ReadFrameLittleEndian(benchmark::State &state)
{
    const std::vector<std::uint8_t> bytes(640 * 480 * 2, 0x5a);
    for (auto _ : state) {
        tv::formats::ByteReader r(bytes);
        int sum = 0;
        while (r.remaining() >= 2)
            sum += r.i16le();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ReadFrameLittleEndian);

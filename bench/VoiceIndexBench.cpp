// Indexing a 4,096-voice set of mixed modes, beside a plain pass that only
// reads every byte of the same buffer. The index should cost within three
// times that pass.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>

#include "support/VoiceBuilder.h"
#include "voicedata/VoiceIndex.h"

namespace {

const corvane::test::Bytes& MixedSet(int model) {
    static const corvane::test::Bytes sy77 = corvane::test::BuildMixedSet(1, 4096);
    static const corvane::test::Bytes sy99 = corvane::test::BuildMixedSet(2, 4096);
    return model == 1 ? sy77 : sy99;
}

void BM_ReadEveryByte(benchmark::State& state) {
    const auto& set = MixedSet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::uint32_t sum = std::accumulate(set.begin(), set.end(), std::uint32_t{0});
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.size()));
}
BENCHMARK(BM_ReadEveryByte)->Arg(1)->Arg(2);

void BM_IndexVoiceSet(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    const auto& set = MixedSet(model);
    corvane::VoiceSetIndex idx;
    for (auto _ : state) {
        const int n = corvane::IndexVoiceSet(set.data(), set.size(), model, idx);
        if (n != 4096) state.SkipWithError("the set did not index whole");
        benchmark::DoNotOptimize(idx.rows.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * set.size()));
}
BENCHMARK(BM_IndexVoiceSet)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();

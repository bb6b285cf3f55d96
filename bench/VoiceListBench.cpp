// The Voice List's work on sets of 1,024 and 4,096 voices: one page's items
// filled from the voice names, and a click then a Shift-click 60 pages on
// (the set's last voice when it has fewer pages). Both must cost well under
// a 60 Hz frame (16.7 ms). Filling a page reads that page's 64 names only,
// whatever the set's size. A Shift-click clears every voice of the set
// outside its range, so its cost follows the set's size: one pass over the
// flags, a few microseconds for 4,096 voices.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shell/VoiceList.h"
#include "voicedata/VoiceSetState.h"

namespace {

constexpr int RangePages = 60;

std::vector<std::string> Names(int n) {
    std::vector<std::string> names(static_cast<std::size_t>(n) + 1);
    for (int v = 1; v <= n; ++v) names[static_cast<std::size_t>(v)] = "VOICE" + std::to_string(100000 + v).substr(1);
    return names;
}

std::vector<corvane::VoiceIndexRow> Index(int n) {
    std::vector<corvane::VoiceIndexRow> index(static_cast<std::size_t>(n) + 2);
    index[0].offset = n;
    return index;
}

// The page in the middle of the set.
void BM_FillPage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto names = Names(n);
    const int page = corvane::VoicePageCount(n) / 2;
    for (auto _ : state) {
        auto items = corvane::VoicePageItems(names, page, n);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_FillPage)->Arg(1024)->Arg(4096);

// A click on a voice, then a Shift-click 60 pages on (or on the set's last
// voice when it has fewer pages).
void BM_ShiftRange(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto index = Index(n);
    const int from = 10;
    const int to = std::min(n, from + RangePages * corvane::VoicesPerPage - 1);
    std::int32_t anchor = 0;
    for (auto _ : state) {
        corvane::UpdateVoiceFlags(index, n, from, true, false, false, anchor);
        corvane::UpdateVoiceFlags(index, n, to, true, true, false, anchor);
        benchmark::DoNotOptimize(index.data());
    }
}
BENCHMARK(BM_ShiftRange)->Arg(1024)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();

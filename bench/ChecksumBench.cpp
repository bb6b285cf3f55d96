// The bulk checksum over the largest voice message (1564 bytes).
#include <benchmark/benchmark.h>

#include <vector>

#include "voicedata/VoiceRecords.h"

static void BM_ChecksumLargestVoice(benchmark::State& state) {
    std::vector<corvane::Byte> message(1564);
    // Masking with 0x7F keeps every byte within 0..127; for example, index 200 gives 72.
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<corvane::Byte>(i & 0x7F);
    // DoNotOptimize keeps the checksum's result live, so the call is not optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(corvane::Calc_Checksum(message.data(), message.size(), 7, 2));
    // Reports 1564 bytes per iteration, so throughput is given in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1564);
}
BENCHMARK(BM_ChecksumLargestVoice);

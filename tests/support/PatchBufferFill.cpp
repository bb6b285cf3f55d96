/*
 * Allocates a fresh buffer, appends each item while noting where it starts, and parses the whole
 * block as `model`. Only when every item parses does it index the offsets and texts and list the
 * texts.
 */
#include "support/PatchBufferFill.h"

#include <string>

#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/EditItems.h"

namespace corvane::test {

int FillPatchBuffer(const std::vector<Bytes>& items, int model) {
    constexpr std::int32_t step = 16384;
    if (AllocSYBuffer(step)) return -1;
    PatchBufferState& pb = PatchBuffer();
    std::vector<std::int32_t> offsets;
    for (const Bytes& item : items) {
        offsets.push_back(pb.SYBufferUsed);
        if (AppendToSYBuffer(item.data(), item.size(), step) != 0) return -1;
    }
    std::vector<std::int32_t> parsed;
    std::vector<std::string> texts;
    const int n =
        ParseSysexItems(pb.SYBufferStore.data(), static_cast<std::size_t>(pb.SYBufferUsed), model, parsed, texts);
    if (n != static_cast<int>(items.size())) return -1;
    pb.SetIndex(0, offsets, pb.SYBufferUsed, texts);
    pb.List1[1].Clear();
    // Each row goes in at the top, so the last item ends up first.
    for (const auto& t : texts) pb.List1[1].InsertRow(0, t);
    return n;
}

}  // namespace corvane::test

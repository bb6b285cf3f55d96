/*
 * Keeps the patch buffer in one module-wide PatchBufferState. AllocSYBuffer resets it and takes a
 * fresh block, AppendToSYBuffer extends that block through AppendToBlock, and
 * ReplaceSYBufferContent overwrites it. The entry index is stored one cell off so that it can be
 * addressed from -1. The list models keep their current row on the same text through inserts and
 * removals. Appends fail until AllocSYBuffer has set `allocated`.
 */
#include "voicedata/buffer/PatchBuffer.h"

#include <algorithm>
#include <new>

#include "voicedata/buffer/GrowingBlock.h"
#include "platform/ModuleState.h"

namespace corvane {

void PatchListModel::Clear() {
    rows.clear();
    selected.clear();
    listIndex = -1;
}

void PatchListModel::InsertRow(int at, const std::string& text) {
    // A position out of range is clamped: -1 inserts at the top, and anything past the end
    // appends.
    at = std::clamp(at, 0, ListCount());
    rows.insert(rows.begin() + at, text);
    selected.insert(selected.begin() + at, false);
    // With current row 2, an insert at 1 moves it to 3; an insert at 3 leaves it at 2.
    if (listIndex >= at) ++listIndex;
}

void PatchListModel::RemoveRow(int at) {
    if (at < 0 || at >= ListCount()) return;
    rows.erase(rows.begin() + at);
    selected.erase(selected.begin() + at);
    if (listIndex == at) {
        listIndex = -1;
    } else if (listIndex > at) {
        --listIndex;
    }
}

std::int32_t& PatchBufferState::Index(int k) {
    // Index k lives in cell k + 1, so Index(-1) is cell 0; a write past the end first grows the
    // cells with zeros.
    const auto cell = static_cast<std::size_t>(k + 1);
    if (cell >= SYBufferIndexCells.size()) SYBufferIndexCells.resize(cell + 1, 0);
    return SYBufferIndexCells[cell];
}

std::int32_t PatchBufferState::IndexAt(int k) const {
    const auto cell = static_cast<std::size_t>(k + 1);
    // Reading never grows the cells: an index not yet stored reads as 0.
    return cell < SYBufferIndexCells.size() ? SYBufferIndexCells[cell] : 0;
}

int PatchBufferState::EntryCount() const {
    return IndexAt(0);
}

void PatchBufferState::ResizeIndex(int n) {
    // n + 3 cells cover indices -1 to n + 1, and n + 2 labels cover 0 to n + 1.
    SYBufferIndexCells.resize(static_cast<std::size_t>(n + 3), 0);
    SYBufferLabels.resize(static_cast<std::size_t>(n + 2));
}

void PatchBufferState::SetIndex(int current, const std::vector<std::int32_t>& offsets, std::int32_t end,
                                const std::vector<std::string>& labels) {
    const int n = static_cast<int>(offsets.size());
    // For offsets {0, 40} and end 90 the cells become {current, 2, 0, 40, 90}.
    SYBufferIndexCells.assign(static_cast<std::size_t>(n + 3), 0);
    SYBufferLabels.assign(static_cast<std::size_t>(n + 2), std::string());
    Index(-1) = current;
    Index(0) = n;
    for (int k = 1; k <= n; ++k) {
        Index(k) = offsets[static_cast<std::size_t>(k - 1)];
        // Label k goes with offset k; labels 0 and n + 1, and any entry beyond the labels given,
        // stay empty.
        if (static_cast<std::size_t>(k - 1) < labels.size())
            SYBufferLabels[static_cast<std::size_t>(k)] = labels[static_cast<std::size_t>(k - 1)];
    }
    Index(n + 1) = end;
}

PatchBufferState& PatchBuffer() {
    return ModuleState<PatchBufferState>();
}

bool AllocSYBuffer(std::int32_t step) {
    PatchBufferState& b = PatchBuffer();
    b.SYBufferStore.clear();
    b.SYBufferStore.shrink_to_fit();
    b.allocated = false;
    b.SYBufferUsed = 0;
    b.SYBufferCount = 0;
    b.pendingName.clear();
    // The index of the old block would describe bytes that are gone: an edit
    // of the fresh block would take its entries for items. No entry, none current.
    b.SetIndex(1, {}, 0, {});
    try {
        // A negative step is taken as 0.
        b.SYBufferStore.resize(static_cast<std::size_t>(std::max(step, 0)));
    } catch (const std::bad_alloc&) {
        // The state is already reset and `allocated` stays false, so later appends return -1.
        return true;
    }
    b.allocated = true;
    b.SYBufferSize = static_cast<std::int32_t>(b.SYBufferStore.size());
    return false;
}

void ReleaseSYBuffer() {
    PatchBufferState& b = PatchBuffer();
    b.SYBufferStore = {};
    b.allocated = false;
    b.SYBufferSize = 0;
    b.SYBufferUsed = 0;
    b.SYBufferCount = 0;
}

int AppendToSYBuffer(const std::uint8_t* data, std::size_t length, std::int32_t step) {
    PatchBufferState& b = PatchBuffer();
    return AppendToBlock(b.allocated, b.SYBufferStore, b.SYBufferUsed, b.SYBufferSize, data, length, step);
}

void ReplaceSYBufferContent(const std::uint8_t* data, std::size_t length) {
    PatchBufferState& b = PatchBuffer();
    // Capacity becomes exactly the length, so the next append grows the block in steps from there;
    // `allocated` and SYBufferCount are left as they are.
    b.SYBufferStore.assign(data, data + length);
    b.SYBufferUsed = static_cast<std::int32_t>(length);
    b.SYBufferSize = static_cast<std::int32_t>(length);
}

}  // namespace corvane

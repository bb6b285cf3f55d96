#pragma once
// PatchView's patch buffer: the single patches downloaded one at a time, as
// the raw messages in which they arrived, back to back in one growing block,
// with an index of its entries; and the model of PatchView's two lists, which
// the edit operations read and rewrite.
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// A list box's rows, their selection and its current row.
struct PatchListModel {
    std::vector<std::string> rows;
    std::vector<bool> selected;
    int listIndex = -1;  // the current row, -1 for none

    int ListCount() const { return static_cast<int>(rows.size()); }
    void Clear();
    // Inserts a row at `at` (0 = the top), not selected.
    void InsertRow(int at, const std::string& text);
    // Removes the row at `at`; the current row stays on its entry, or is
    // none when it was that row.
    void RemoveRow(int at);
};

struct PatchBufferState {
    // The block: `allocated` false until PatchView's load takes one.
    bool allocated = false;
    std::vector<std::uint8_t> SYBufferStore;  // capacity SYBufferSize, SYBufferUsed bytes held
    std::int32_t SYBufferSize = 0;
    std::int32_t SYBufferUsed = 0;
    std::int32_t SYBufferCount = 0;
    // SYBufferIndex(-1 .. n + 1) is kept from position 0: element k + 1 holds
    // index k. Use Index(k).
    std::vector<std::int32_t> SYBufferIndexCells;
    std::vector<std::string> SYBufferLabels;  // 0 .. n + 1

    // PatchView's lists: List1(0) the synthesizer's patches ("SYSource"),
    // List1(1) the buffer, newest entry first ("SYBuffer").
    PatchListModel List1[2];
    bool synthListFocused = false;
    bool patchViewLoaded = false;
    // The name of the patch listed last, blank-shown, until its last packet
    // indexes it (the packets after the first hold other data there).
    std::string pendingName;

    std::int32_t& Index(int k);
    std::int32_t IndexAt(int k) const;
    // Entries indexed (SYBufferIndex(0)), 0 when there is no index.
    int EntryCount() const;
    // Resizes SYBufferIndex to (-1 .. n + 1) and SYBufferLabels to (0 .. n + 1), keeping values.
    void ResizeIndex(int n);
    // Replaces the index and labels with a whole new set.
    void SetIndex(int current, const std::vector<std::int32_t>& offsets, std::int32_t end,
                  const std::vector<std::string>& labels);
};

PatchBufferState& PatchBuffer();

// Releases the block and takes a fresh one of `step` bytes. False when a
// fresh, empty block is ready; true when none could be had.
bool AllocSYBuffer(std::int32_t step);

// Releases the block: no store, nothing held, no packet counted. The index,
// the labels and the lists stay as they are. Appends fail until the next
// AllocSYBuffer.
void ReleaseSYBuffer();

// Appends a packet, growing the block by `step` bytes (more when the packet
// needs it) when it is full. -1 when there is no block or it cannot grow.
int AppendToSYBuffer(const std::uint8_t* data, std::size_t length, std::int32_t step);

// Replaces the buffer's content with an edited stream: the block takes
// exactly its length.
void ReplaceSYBufferContent(const std::uint8_t* data, std::size_t length);

}  // namespace corvane

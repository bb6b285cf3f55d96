#pragma once
// What becomes of the single patches PatchView downloads into the patch
// buffer: each packet handed on by the dump requests' wait, the listing and
// indexing of each patch, the taking back of a patch whose last packet never
// came, saving the buffer as a file of the messages as received, and the
// buffer's clearing and release.
//
// The block, its index and PatchView's list models are the patch buffer's
// (voicedata/buffer/PatchBuffer.h); the receive path appends the packets to
// the block before the wait hands them here.
#include <cstdint>
#include <string>

namespace corvane {

// Save_Patch_Buffer's modes: Save Patches writes at once; any other mode
// ("Write", as PatchView closes) asks first.
constexpr const char* WriteDirectMode = "Write_Direct";
constexpr const char* WriteMode = "Write";

// A download's step after each packet that arrived and was stored (the
// DumpTypeCode, the memory number, the packet number from 1 within the
// request, the memory type, the packets per request): codes 7, 8 and 13 list
// and index the patch; 14 and 33 show "Packet No n of sample no. m received";
// 50 to 53 hand the packet to Store_Patch_Name; every other code nothing.
// Always 0.
int Handle_Dump_Packet(std::int16_t code, int memoryNumber, int packet, int memoryType, std::int32_t packetsPerRequest);

// Lists and indexes a patch: on packet 1 its entry text, with the name of
// nameLength characters from byte nameStart (counted from 1) of the message
// just received, becomes row 0 of the buffer list; on the last packet
// (packet = packetsExpected, the same call for a one-packet patch) the entry
// is indexed from the end of the one before it to the bytes held. Nothing
// while the buffer has no block (PatchView closed).
void Add_Buffer_Patch_Entry(int nameLength, int nameStart, const std::string& kind, int memoryNumber, int packet,
                            int memoryType, std::int32_t packetsExpected);

// Takes back what a request left unfinished: rows listed but not indexed
// (a patch whose last packet never came) leave the buffer list, and the
// block returns to the end of the last indexed entry (dropping, too, the
// packets of a sample whose sample message never came). Nothing to do after
// a request that completed. The rows taken back.
int Take_Back_Partial_Patch();

// Writes `length` bytes of `store` (PatchView passes the patch buffer and
// SYBufferUsed). WriteDirectMode: the Save dialog, then the file, its status
// text or "Couldn't save sysex dumps"; a cancelled dialog empties the status
// line and the memory panel. Any other mode: offered for saving with the
// question of the running download (with the engine idle, "Save downloaded
// patches before closing Patchview (...)?"). The receive store ends empty.
// True when WriteDirectMode wrote a file.
bool Save_Patch_Buffer(const std::uint8_t* store, const std::string& mode, std::int32_t length);

// PatchView's Clear: the buffer list emptied and a fresh, empty block taken
// (AllocSYBuffer). True when no block could be had.
bool Clear_Patch_Buffer();

}  // namespace corvane

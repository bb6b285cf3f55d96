#pragma once
// The bank D check that comes before a page of the open set goes to the
// synthesizer's voice memory. Four-element voices (VoiceMode 2, 7 and 9)
// need more of the synthesizer's memory and must lie in bank D (memories
// 48-63, slots 49-64 of the page). With the user's consent each such voice
// of banks A-C exchanges places with a smaller voice of bank D, and the page
// is rewritten in the working copy.
//
// A page is the voices s + 1 to s + 64 of the open set (s = (page - 1) x
// 64); slot i of the page holds voice s + i, and a slot above the set's
// last voice is empty.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// Results of Reorganise_Voice_Set (and of Confirm_BankD_Reorganise). A
// negative result stops the send.
constexpr std::int16_t ReorganiseNothingToDo = 0;     // no oversize voice in banks A-C: send
constexpr std::int16_t ReorganiseSendAsAnswered = 2;  // "Yes" to the send question: send
constexpr std::int16_t ReorganiseSendAnyway = 3;      // sent without reorganising
constexpr std::int16_t ReorganiseDeclined = -1;       // the user said no: nothing sent
constexpr std::int16_t ReorganiseCannotRead = -2;     // the working copy could not be read or written

constexpr int BankDPageSize = 64;
constexpr int FirstBankDSlot = 49;

// The record sizes of the voices that must lie in bank D: modes 2, 7 and 9
// in an SY77 set, then the same in an SY99 set (with the SY99 extra
// message). No other voice record has one of these sizes.
constexpr std::array<std::int32_t, 6> OversizeRecordSizes{1564, 584, 1074, 1693, 713, 1203};
bool IsOversizeRecordSize(std::int32_t size);
bool IsOversizeVoiceMode(int mode);

constexpr const char* ReplaceWithReorganisedText =
    "Do you want to replace your current voice set with the reorganised version";
constexpr const char* SendReorganisedSetText = "Send this voice set to SYnth ";

// The counts of one page.
struct BankDCounts {
    int A = 0;                         // oversize voices of the whole page
    int B = 0;                         // of them, those in slots 1-48
    int C = 0;                         // voices of any kind in slots 49-64
    int pageSize = BankDPageSize;      // bounds the loops of the other steps
    std::int64_t copyLength = 0;       // the working copy's length in bytes
};

// Counts the page's voices from their VoiceMode bytes (a voice whose header
// the copy does not hold counts as no four-element voice). 0, or
// ReorganiseCannotRead when the working copy cannot be read.
std::int16_t CountBankDVoices(std::int32_t s, BankDCounts& counts);

// Explains the rule. 0 when the user agrees to reorganise (bank D holds at
// least as many voices as there are oversize voices), 3 to send without
// reorganising, -1 for no.
std::int16_t Confirm_BankD_Reorganise(int A, int C);

// The plan, on offsets only. Row i (1..65) column 0: the working-copy
// offset at which slot i begins in the planned order (row 65: the end of
// the page; an empty slot lies at the end of the copy); column 1 (1..64):
// the slot whose voice slot i exchanges with, i while it keeps its voice.
struct BankDPlanTable {
    std::array<std::array<std::int32_t, 2>, BankDPageSize + 2> rows{};
};
// The page's records in the planned order, and the working-copy offset of
// the page's first voice.
struct ReorganisedPageBuffer {
    std::vector<Byte> bytes;
    std::int32_t base = 0;
};
struct BankDState {
    BankDPlanTable BankDPlan;
    std::array<std::string, BankDPageSize + 2> BankDPlanNames;  // voice names by slot, planned order
    ReorganisedPageBuffer ReorganisedPage;
};
BankDState& BankD();

// Fills BankDPlan and BankDPlanNames: each oversize voice of slots 1-48, in
// order, exchanges with the first voice of bank D that is neither oversize
// nor already exchanged; one without such a partner stays. copyLength: the
// working copy's length. Returns 0.
std::int16_t Plan_BankD_Moves(std::int32_t s, int pageSize, std::int64_t copyLength);

// Fills ReorganisedPage with the page's records, each at the planned start
// of the slot it goes to, and sets size to the page's length in bytes. 0,
// or ReorganiseCannotRead when the working copy cannot be read or does not
// hold a record where the index says.
std::int16_t Build_Reorganised_Set(std::int32_t s, int pageSize, std::int32_t& size);

// Checks the page whose first voice is set number s + 1 before it is sent:
// asks to reorganise when banks A-C hold an oversize voice, then whether
// to replace the set with the reorganised page (which rewrites the page's
// records, VoiceIndex and VoiceNames and shows the Voice List again at that
// page) and whether to send it. A working copy that cannot be read or
// written stops with "Can't setup voice data to send - try restarting
// Corvane" and leaves the set as it was.
std::int16_t Reorganise_Voice_Set(std::int32_t s);

}  // namespace corvane

#pragma once
// Get all SY data: the items the user ticks, the questions that ticking some
// of them asks, and the run that fetches every ticked item into the receive
// store in one go and offers the whole store for saving as one file.
#include <array>
#include <cstdint>
#include <string>

namespace corvane {

// One item of the dialog; its check box is indexed by the DumpTypeCode it
// requests. sy99Only: disabled with an SY77 and requested only from an SY99.
struct GetAllItem {
    std::int16_t code;
    const char* caption;
    bool tickedAtStart;
    bool sy99Only;
};

// The items in the order they stand and are requested.
constexpr std::array<GetAllItem, 11> GetAllItems{{
    {5, "     All Internal Voices", true, false},
    {6, "     All Internal Multis", true, false},
    {3, "     All Internal Pan", false, false},
    {4, "     All Internal Microtuning", false, false},
    {33, "     All SDS Format Samples", false, true},
    {34, "     All SY99 Format Samples", false, true},
    {31, "     All Internal Waveforms", false, true},
    {9, "     Master Control", false, true},
    {10, "     Song and Pattern Data ", false, false},
    {11, "     Sequencer Setup", true, false},
    {2, "     System Setup", true, false},
}};

constexpr std::int16_t GetAllSdsCode = 33;
constexpr std::int16_t GetAllSY99SamplesCode = 34;
constexpr std::int16_t GetAllSongCode = 10;
// The DumpTypeCode whose name the save question gives: "selected data".
constexpr std::int16_t GetAllSaveCode = 198;
constexpr int GetAllHelpContext = 1200;

constexpr const char* GetAllTitle = "Get all SY data";
constexpr const char* GetAllFrameCaption = "Please select items to download:   ";
constexpr const char* GetAllResultStart = "patches received";
// Ends the result of an item whose wait timed out.
constexpr const char* GetAllTimedOutTail = " - timed out";
constexpr const char* NoItemsText = "Please select the items you want to download";
constexpr const char* NoItemsTitle = "No items selected";
constexpr const char* GetAllCancellingStatus = " Cancelling - Please Wait while current dump completes";
constexpr const char* SongDownloadTitle = "SY99 Song and Pattern download";
constexpr const char* SdsDownloadTitle = "SDS download";
constexpr const char* SdsNoticeTitle = "SY99 Format Samples download - IMPORTANT";
constexpr const char* SY99SamplesTitle = "SY99 Format Samples download";
constexpr const char* SY99SamplesQuestion = "SY99 Format Samples must be downloaded with your SDS samples - OK ?";

// What the dialog offers the run and the click handler.
class GetAllView {
public:
    virtual ~GetAllView() = default;
    virtual bool Ticked(std::int16_t code) = 0;
    // Sets a box as code does: its click handler runs when the state changes.
    virtual void SetTicked(std::int16_t code, bool ticked) = 0;
    // Shows the item's tick and its result text, painted at once.
    virtual void ShowResult(std::int16_t code, const std::string& text) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void Close() = 0;
};

// The dialog's state: the guard is set while the dialog changes its own
// boxes (their click handler then does nothing); running from OK until the
// run's end.
struct GetAllState {
    bool guard = false;
    bool running = false;
};

// Whether an item's box is enabled when the dialog loads.
bool Get_All_Item_Enabled(std::int16_t code, std::int16_t synthType);

// " 128  sysex received (4096 bytes)"; no digits for 0 bytes. An item whose
// wait timed out: " 10  sysex received (2520 bytes) - timed out".
std::string Get_All_Result_Text(std::int32_t messages, std::int32_t bytes, bool timedOut = false);
// The item's caption as the save question names it: "All Internal Multis".
std::string Get_All_Item_Name(std::int16_t code);
// "1000 bytes downloaded in  12 sysex messages", above 1000 bytes the
// thousands rounded and " Kbytes".
std::string Get_All_Size_Caption(std::int32_t storeUsed, std::int32_t messages);

enum class GetAllOutcome { AlreadyRunning, NothingReceived, Cancelled, Offered };

// OK: fetches every ticked item in order into the receive store (the items
// for an SY99 only from an SY99), then offers the store for saving and
// closes the dialog, closes it without saving after a cancel, or says that
// nothing was received and leaves it open. Does nothing while a run goes on.
// When the wait of an item timed out, its result says so, and the save
// question says that the download ended short and names those items.
GetAllOutcome Get_All_Run(GetAllState& state, GetAllView& view);

// Cancel: during a run asks it to stop after the item being fetched (false);
// otherwise true, the dialog closes.
bool Get_All_Cancel(GetAllState& state);

// A box's click, after its state has changed.
void Get_All_Check_Click(GetAllState& state, GetAllView& view, std::int16_t code);

}  // namespace corvane

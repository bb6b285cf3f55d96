/*
 * Runs the Get all SY data dialog's logic through the abstract GetAllView. Get_All_Check_Click
 * answers ticks with questions and links the two sample boxes. Get_All_Run requests each ticked
 * item in table order into the shared MIDI receive store, shows each item's result, and then hands
 * the store to the save routines. Get_All_Cancel sets the store's collect state to cancelled, and
 * the run's loop checks that after each item. GetAllState is shared by all three: running blocks a
 * second run and tells Cancel whether to stop a run or let the dialog close, and guard silences
 * the click handler while the code ticks boxes itself.
 */
#include "librarian/GetAllData.h"

#include <cmath>

#include "midi/DumpComplete.h"
#include "midi/DumpRequests.h"
#include "midi/MidiMonitor.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "voicedata/Messages.h"
#include "voicedata/midistate/MidiState.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {
namespace {

// A whole number with digits only: nothing for 0.
std::string Digits(std::int64_t n) {
    // Returns an empty string for zero, so a zero byte count shows no digits, as in "( bytes)"
    // from Get_All_Result_Text.
    return n == 0 ? std::string() : std::to_string(n);
}

// A box of the item questions; F1 in it opens the dialog's help topic.
MsgAnswer Ask(const std::string& text, const char* title, MsgButtons buttons, MsgIcon icon, int defaultButton = 1) {
    MsgBoxRequest request;
    request.text = text;
    request.title = title;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    request.helpContext = GetAllHelpContext;
    return Sys().ui->MsgBox(request);
}

std::string SongNotice() {
    return "Please Note that only one Song can be downloaded - the one currently selected on your SY99." + NL() +
           NL() + "Please check that you have the correct song selected before starting the download";
}

std::string SdsQuestion() {
    return "Downloading SDS samples may take a long time" + NL() + NL() +
           "Are you sure you want to include this item ?";
}

std::string SdsNotice() {
    return std::string("Please note that when you transmit your downloaded samples back to your SY, if there are ") +
           "samples already in your SY's memory they will not be overwritten." + NL() + NL() + "The transmitted " +
           "samples will appear as   MIDI No xx   in the next available memory slot, ie they will not be in the "
           "correct sequence." +
           NL() + NL() +
           "To ensure your samples appear in the correct order you should initialise the SY's sample memory " +
           "BEFORE transmitting the samples back to your SY." + NL() + NL() +
           " See p275 of your SY's manual for how to do this." + NL() + NL() +
           "Also remember to save any important sample data before initialising the sample memory.";
}

// Sets a box with the guard set, so that its click handler does nothing.
void SetGuarded(GetAllState& state, GetAllView& view, std::int16_t code, bool ticked) {
    // The view's SetTicked may run the click handler, so the guard is raised around this one call
    // only. That call returns at once, and user clicks made afterwards are handled again.
    state.guard = true;
    view.SetTicked(code, ticked);
    state.guard = false;
}

}  // namespace

bool Get_All_Item_Enabled(std::int16_t code, std::int16_t synthType) {
    for (const GetAllItem& item : GetAllItems)
        if (item.code == code) return !(item.sy99Only && synthType == SynthSY77);
    return false;
}

std::string Get_All_Result_Text(std::int32_t messages, std::int32_t bytes, bool timedOut) {
    return NumberText(messages) + "  sysex received (" + Digits(bytes) + " bytes)" +
           (timedOut ? GetAllTimedOutTail : "");
}

std::string Get_All_Item_Name(std::int16_t code) {
    for (const GetAllItem& item : GetAllItems)
        if (item.code == code) return Trimmed(item.caption);
    return std::string();
}

std::string Get_All_Size_Caption(std::int32_t storeUsed, std::int32_t messages) {
    // The switch to Kbytes happens strictly above 1000. For example, 1000 gives "1000 bytes", 2520
    // gives 2.52 rounded to "3 Kbytes", and 1499 gives "1 Kbytes".
    const bool kilo = storeUsed > 1000;
    const double size = kilo ? storeUsed / 1000.0 : static_cast<double>(storeUsed);
    return Digits(std::llround(size)) + (kilo ? " Kbytes" : " bytes") + " downloaded in " + NumberText(messages) +
           " sysex messages";
}

GetAllOutcome Get_All_Run(GetAllState& state, GetAllView& view) {
    // A second OK while a run is fetching returns at once, without touching the store.
    if (state.running) return GetAllOutcome::AlreadyRunning;
    state.running = true;
    MidiState& ms = Midi();
    // Collecting must be set before the first request. Get_All_Cancel changes it to cancelled, and
    // the loop checks for that after each item.
    ms.SysexCollectState = SysexCollecting;
    bool received = false;
    std::int32_t previousCount = 0;
    std::int32_t previousBytes = 0;
    std::string timedOut;  // the names of the items whose wait timed out
    for (const GetAllItem& item : GetAllItems) {
        // SY99-only items are requested only when SynthType is exactly SynthSY99, even if their
        // box is ticked.
        if ((!item.sy99Only || ms.SynthType == SynthSY99) && view.Ticked(item.code)) {
            const DumpOutcome outcome = Request_Dump_Outcome(item.code, false);
            const std::int32_t result = outcome.result;
            if (result > 0) received = true;
            // A failed item counts what the store really gained.
            const std::int32_t count = result < 0 ? ms.DumpsReceived : result;
            // Counts and store size are running totals, so each item shows the difference from the
            // one before. For example, after 128 messages and 4096 bytes, a count of 138 with 6616
            // bytes used shows "10 sysex received (2520 bytes)".
            view.ShowResult(item.code, Get_All_Result_Text(count - previousCount, ms.SysexStoreUsed - previousBytes,
                                                           outcome.timedOut));
            previousCount = count;
            previousBytes = ms.SysexStoreUsed;
            // Timed-out item names are joined with ", " for the short-save question, as in "All
            // Internal Voices, System Setup".
            if (outcome.timedOut) timedOut += (timedOut.empty() ? "" : ", ") + Get_All_Item_Name(item.code);
        }
        // This check runs after every item, ticked or not, so a cancel stops the loop before the
        // next request.
        if (ms.SysexCollectState == SysexCollectCancelled) break;
    }
    const bool cancelled = ms.SysexCollectState == SysexCollectCancelled;
    state.running = false;

    // This test comes before the cancel test, so a run cancelled before any item returned data
    // ends here. The dialog stays open and shows the no-items message.
    if (!received) {
        ShowMessage(NoItemsText, MsgIcon::Exclamation, MsgButtons::Ok, 1, NoItemsTitle);
        ms.SysexCollectState = SysexCollectIdle;
        return GetAllOutcome::NothingReceived;
    }
    if (cancelled) {
        Sys().ui->SetStatus(ReadyText);
        Set_Monitor_Caption(MonitorCaption);
        ms.SysexCollectState = SysexCollectIdle;
        view.Close();
        return GetAllOutcome::Cancelled;
    }
    // previousCount holds the last total counted, so the caption gives the whole run's message
    // count next to the store size.
    view.SetCaption(Get_All_Size_Caption(ms.SysexStoreUsed, previousCount));
    if (timedOut.empty()) {
        Save_Received_Dumps(GetAllSaveCode, ms.SysexStore.data(), ms.SysexStoreUsed, DirectSaveMode);
    } else {
        // Never "completed successfully" when a wait ended the run short.
        Save_Short_Dumps(GetAllSaveCode, ms.SysexStore.data(), ms.SysexStoreUsed, timedOut);
    }
    // The collect state returns to idle on every path after a run, so later receives are not
    // treated as part of it.
    ms.SysexCollectState = SysexCollectIdle;
    view.Close();
    return GetAllOutcome::Offered;
}

bool Get_All_Cancel(GetAllState& state) {
    // With no run going, the caller is told to close the dialog. During a run the dialog stays
    // open until Get_All_Run closes it.
    if (!state.running) return true;
    Sys().ui->SetStatus(GetAllCancellingStatus);
    Midi().SysexCollectState = SysexCollectCancelled;
    return false;
}

void Get_All_Check_Click(GetAllState& state, GetAllView& view, std::int16_t code) {
    // Only a box that has just become ticked triggers anything. Unticking, and changes made under
    // the guard, return here.
    if (state.guard || !view.Ticked(code)) return;
    switch (code) {
        case GetAllSongCode:
            if (Midi().SynthType != SynthSY77)
                Ask(SongNotice(), SongDownloadTitle, MsgButtons::OkCancel, MsgIcon::Exclamation);
            break;
        case GetAllSdsCode:
            // Default button 2 makes No the Enter answer. Yes ticks the SY99 samples box without
            // the guard; its handler then sees SDS ticked and asks nothing. No clears both boxes,
            // with SDS cleared under the guard.
            if (Ask(SdsQuestion(), SdsDownloadTitle, MsgButtons::YesNo, MsgIcon::Question, 2) == MsgAnswer::Yes) {
                view.SetTicked(GetAllSY99SamplesCode, true);
                Ask(SdsNotice(), SdsNoticeTitle, MsgButtons::OkCancel, MsgIcon::Critical);
            } else {
                view.SetTicked(GetAllSY99SamplesCode, false);
                SetGuarded(state, view, GetAllSdsCode, false);
            }
            break;
        case GetAllSY99SamplesCode:
            if (view.Ticked(GetAllSdsCode)) break;
            // This is reached only when SDS is not ticked. Yes ticks SDS under the guard, so the
            // SDS question is not asked on top of this one. No leaves the SY99 samples box ticked
            // on its own.
            if (Ask(SY99SamplesQuestion, SY99SamplesTitle, MsgButtons::YesNo, MsgIcon::Question, 2) == MsgAnswer::Yes)
                SetGuarded(state, view, GetAllSdsCode, true);
            break;
        default: break;
    }
}

}  // namespace corvane

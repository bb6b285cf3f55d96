/*
 * Checks a page of the open set before it is sent: it counts four-element voices from the working
 * copy's mapped bytes, asks the user, plans exchanges on offsets alone, builds the reorganised
 * page in memory and, if the user agrees, writes it back. The steps share BankD()'s plan, names
 * and page buffer. Plan_BankD_Moves must run before Build_Reorganised_Set, which must run before
 * CopyBackReorganisedPage. Reorganise_Voice_Set drives this order and empties the page buffer on
 * each path after the build.
 */
#include "librarian/BankDReorganise.h"

#include <algorithm>

#include "librarian/VoiceSend.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"

namespace corvane {

namespace {

// The working-copy offset at which voice p's record begins, read from the open set's index.
std::int32_t IndexOffset(int p) { return VoiceSet().VoiceIndex[static_cast<std::size_t>(p)].offset; }

// The index holds rows 0..n+1 of an open set.
bool IndexWhole(int n) { return n >= 1 && VoiceSet().VoiceIndex.size() >= static_cast<std::size_t>(n) + 2; }

// Returns ReorganiseCannotRead so that callers can return the message's outcome directly.
std::int16_t CannotSetUp() {
    ShowMessage(CannotSetUpVoicesText, MsgIcon::Critical);
    return ReorganiseCannotRead;
}

// size(x) of the plan in its current state.
std::int32_t PlannedSize(const BankDPlanTable& plan, int x) {
    // Slot x's record length, found as the distance to the next row's start. For example, rows
    // 1000 and 1584 give 584.
    return plan.rows[static_cast<std::size_t>(x) + 1][0] - plan.rows[static_cast<std::size_t>(x)][0];
}

}  // namespace

// One BankDState per module, kept between calls, so that the plan and buffer outlive each step.
BankDState& BankD() {
    return ModuleState<BankDState>();
}

bool IsOversizeRecordSize(std::int32_t size) {
    return std::find(OversizeRecordSizes.begin(), OversizeRecordSizes.end(), size) != OversizeRecordSizes.end();
}

bool IsOversizeVoiceMode(int mode) { return mode == 2 || mode == 7 || mode == 9; }

std::int16_t CountBankDVoices(std::int32_t s, BankDCounts& counts) {
    counts = BankDCounts{};
    const int n = VoiceSet().VoiceCount();
    if (!IndexWhole(n)) return ReorganiseCannotRead;
    ViewPtr view = Sys().files->MapFileView(WorkingCopyPath(), AccessRead);
    if (!view) return ReorganiseCannotRead;
    counts.copyLength = static_cast<std::int64_t>(view->size());
    for (int i = 1; i <= counts.pageSize; ++i) {
        const int p = s + i;
        if (p > n) break;
        const std::int32_t at = IndexOffset(p);
        // Bank D is counted before the header check, so a bank D voice whose header lies beyond
        // the copy still counts in C.
        if (i >= FirstBankDSlot) ++counts.C;
        // A header the copy does not hold is no four-element voice here: the
        // send itself stops at that record.
        if (at < 0 || static_cast<std::size_t>(at) + VoiceHeader::Size > view->size()) continue;
        // The VoiceMode byte sits at a fixed place inside the voice's header.
        if (!IsOversizeVoiceMode(view->bytes()[static_cast<std::size_t>(at) + VoiceHeader::Mode])) continue;
        ++counts.A;
        if (i < FirstBankDSlot) ++counts.B;
    }
    return 0;
}

std::int16_t Confirm_BankD_Reorganise(int A, int C) {
    const std::string& nl = NL();
    const std::string opening = "There are some voices in Banks A-C of this " + nl +
                                "set that require extra SYnth memory" + nl +
                                "and must be placed in Bank D before sending to MIDI." + nl + nl;
    const std::string closing = "Send to MIDI anyway ? " + nl + "(checksum errors will occur)";
    // A counts the oversize voices of the whole page, bank D included. So A=3 with C=16 asks to
    // reorganise, while A=3 with C=2 goes to the excess text.
    if (A <= C && C != 0) {
        const MsgAnswer a =
            ShowMessage(opening + "Do you want to reorganise the voice set ?" + nl, MsgIcon::Question,
                        MsgButtons::YesNoCancel);
        // Yes gives 0, which Reorganise_Voice_Set takes as consent to go on; No and Cancel give
        // -1.
        return a == MsgAnswer::Yes ? ReorganiseNothingToDo : ReorganiseDeclined;
    }
    std::string text = opening;
    if (C == 0) {
        text += nl +
                "As there are no voices in Bank D of this Set, you should transfer the oversize voices to another "
                "set or file before sending them to your SYnth." +
                nl + nl + closing;
    } else {
        text += "There are more such voices (" + NumberText(A) + ")" + nl + "than in the whole of Bank D." + nl +
                nl + "You should transfer the excess voices to another set or file." + nl +
                "The set can then be reorganised." + nl + nl + closing;
    }
    const MsgAnswer a = ShowMessage(text, MsgIcon::Exclamation, MsgButtons::YesNoCancel);
    // Yes gives 3, which Reorganise_Voice_Set returns at once, so the page is sent in its old
    // order.
    return a == MsgAnswer::Yes ? ReorganiseSendAnyway : ReorganiseDeclined;
}

std::int16_t Plan_BankD_Moves(std::int32_t s, int pageSize, std::int64_t copyLength) {
    BankDState& st = BankD();
    BankDPlanTable& plan = st.BankDPlan;
    plan = BankDPlanTable{};
    st.BankDPlanNames.fill(std::string{});
    const VoiceSetState& vs = VoiceSet();
    const int n = vs.VoiceCount();
    // This runs to pageSize + 1 so that row 65 holds the page's end. A slot past the set's last
    // voice starts at copyLength, so the last voice runs to the copy's end and empty slots have
    // size 0.
    for (int i = 1; i <= pageSize + 1; ++i) {
        const int p = s + i;
        auto& row = plan.rows[static_cast<std::size_t>(i)];
        row[0] = p <= n ? IndexOffset(p) : static_cast<std::int32_t>(copyLength);
        if (i > pageSize) continue;
        row[1] = i;
        if (p <= n && static_cast<std::size_t>(p) < vs.VoiceNames.size())
            st.BankDPlanNames[static_cast<std::size_t>(i)] = vs.VoiceNames[static_cast<std::size_t>(p)];
    }
    // Only slots that hold a voice take part in exchanges.
    const int lastVoiceSlot = std::min(pageSize, n - s);
    for (int i = 1; i < FirstBankDSlot && i <= lastVoiceSlot; ++i) {
        const std::int32_t sizeI = PlannedSize(plan, i);
        if (!IsOversizeRecordSize(sizeI)) continue;
        for (int j = FirstBankDSlot; j <= lastVoiceSlot; ++j) {
            const std::int32_t sizeJ = PlannedSize(plan, j);
            // A partner must be neither oversize nor already moved; column 1 still equal to j
            // means it keeps its own voice.
            if (IsOversizeRecordSize(sizeJ) || plan.rows[static_cast<std::size_t>(j)][1] != j) continue;
            // Slot i now holds the smaller voice, so slots i+1..j start d bytes earlier. For
            // example, with sizeI 1564 and sizeJ 584, d is 980, and slot j+1 starts at row[j] -
            // 980 + 1564 = row[j] + 584, where it started before. Slots after j therefore keep
            // their offsets.
            const std::int32_t d = sizeI - sizeJ;
            for (int k = i + 1; k <= j; ++k) plan.rows[static_cast<std::size_t>(k)][0] -= d;
            plan.rows[static_cast<std::size_t>(j) + 1][0] = plan.rows[static_cast<std::size_t>(j)][0] + sizeI;
            std::swap(st.BankDPlanNames[static_cast<std::size_t>(i)], st.BankDPlanNames[static_cast<std::size_t>(j)]);
            // Partners are recorded both ways, so each slot's column 1 names the slot its voice
            // goes to.
            plan.rows[static_cast<std::size_t>(i)][1] = j;
            plan.rows[static_cast<std::size_t>(j)][1] = i;
            // Each oversize voice takes at most one partner; one without a partner stays in place.
            break;
        }
    }
    return 0;
}

std::int16_t Build_Reorganised_Set(std::int32_t s, int pageSize, std::int32_t& size) {
    BankDState& st = BankD();
    ReorganisedPageBuffer& page = st.ReorganisedPage;
    page = ReorganisedPageBuffer{};
    size = 0;
    const int n = VoiceSet().VoiceCount();
    // s + 1 > n means the page holds no voice.
    if (!IndexWhole(n) || s + 1 > n) return ReorganiseCannotRead;
    ViewPtr view = Sys().files->MapFileView(WorkingCopyPath(), AccessRead);
    if (!view) return ReorganiseCannotRead;
    const auto length = static_cast<std::int64_t>(view->size());
    const std::int64_t base = IndexOffset(s + 1);
    // The page ends where voice s + 65 begins, or at the copy's end when the page holds the set's
    // last voice.
    const std::int64_t end = n > s + pageSize ? IndexOffset(s + pageSize + 1) : length;
    if (base < 0 || end < base || end > length) return ReorganiseCannotRead;
    page.base = static_cast<std::int32_t>(base);
    page.bytes.assign(static_cast<std::size_t>(end - base), 0);
    for (int i = 1; i <= pageSize && s + i <= n; ++i) {
        const int p = s + i;
        const std::int64_t from = IndexOffset(p);
        const std::int64_t to = p == n ? length : IndexOffset(p + 1);
        const int slot = st.BankDPlan.rows[static_cast<std::size_t>(i)][1];
        // Voice i goes to the planned start of its partner slot, relative to the page's first
        // byte.
        const std::int64_t at = st.BankDPlan.rows[static_cast<std::size_t>(slot)][0] - base;
        // If any record falls outside the page or the buffer, the partial buffer is dropped and
        // the step fails.
        if (from < base || to < from || to > end || at < 0 || at + (to - from) > end - base) {
            page = ReorganisedPageBuffer{};
            return ReorganiseCannotRead;
        }
        std::copy(view->bytes().begin() + from, view->bytes().begin() + to,
                  page.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Exchanges leave the page's total length unchanged, so size equals end - base.
    size = static_cast<std::int32_t>(page.bytes.size());
    return 0;
}

namespace {

// Writes the reorganised page over the page in the working copy, in one
// replacement of the whole file, then the index and names of its slots.
// False (nothing changed) when the copy cannot be read or written.
bool CopyBackReorganisedPage(std::int32_t s, int pageSize) {
    BankDState& st = BankD();
    const ReorganisedPageBuffer& page = st.ReorganisedPage;
    Files& files = *Sys().files;
    const std::string wc = WorkingCopyPath();
    std::vector<Byte> copy;
    if (!files.ReadWholeFile(wc, copy)) return false;
    const auto at = static_cast<std::size_t>(st.BankDPlan.rows[1][0]);
    // Row 1 of the plan must still equal the base recorded by Build_Reorganised_Set, and the page
    // must fit in the file as now read.
    if (at != static_cast<std::size_t>(page.base) || at + page.bytes.size() > copy.size()) return false;
    // The loaded voice's place before the exchange: its edits are stored
    // later at the place it moves to.
    const int loadedPlace = LoadedVoicePlace();
    std::copy(page.bytes.begin(), page.bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
    if (!files.ReplaceFileContents(wc, copy.data(), copy.size())) return false;

    VoiceSetState& vs = VoiceSet();
    const int n = vs.VoiceCount();
    for (int i = 1; i <= pageSize && s + i <= n; ++i) {
        const auto p = static_cast<std::size_t>(s + i);
        // The index and names take the planned order, slot by slot.
        vs.VoiceIndex[p].offset = st.BankDPlan.rows[static_cast<std::size_t>(i)][0];
        if (p < vs.VoiceNames.size()) vs.VoiceNames[p] = st.BankDPlanNames[static_cast<std::size_t>(i)];
    }
    // The loaded voice follows its record: slot loadedPlace - s sends it to that slot's partner.
    if (loadedPlace > s && loadedPlace <= s + pageSize)
        Loaded().VoicePlace = s + st.BankDPlan.rows[static_cast<std::size_t>(loadedPlace - s)][1];
    return true;
}

}  // namespace

std::int16_t Reorganise_Voice_Set(std::int32_t s) {
    BankDCounts counts;
    // CountBankDVoices is negative only when the copy cannot be read.
    if (CountBankDVoices(s, counts) < 0) return CannotSetUp();
    // B is 0 when no oversize voice lies in slots 1-48, so there is nothing to move.
    if (counts.B == 0) return ReorganiseNothingToDo;
    const std::int16_t r = Confirm_BankD_Reorganise(counts.A, counts.C);
    // A result of -1 (declined) or 3 (send anyway) is returned unchanged; only 0 goes on.
    if (r != 0) return r;

    // The result is always 0, so it is not checked.
    Plan_BankD_Moves(s, counts.pageSize, counts.copyLength);
    std::int32_t size = 0;
    if (Build_Reorganised_Set(s, counts.pageSize, size) < 0) return CannotSetUp();

    const MsgAnswer replace = ShowMessage(ReplaceWithReorganisedText, MsgIcon::Question, MsgButtons::YesNoCancel);
    if (replace == MsgAnswer::Cancel) {
        BankD().ReorganisedPage = ReorganisedPageBuffer{};
        return ReorganiseDeclined;
    }
    // No skips the write but still asks whether to send, so the set goes out in its old order.
    if (replace == MsgAnswer::Yes) {
        const bool written = CopyBackReorganisedPage(s, counts.pageSize);
        BankD().ReorganisedPage = ReorganisedPageBuffer{};
        if (!written) return CannotSetUp();
        // This shows the Voice List at the page's number; for example, s = 128 gives page 3.
        RefreshVoiceList(s / BankDPageSize + 1, 0, 0);
    }
    BankD().ReorganisedPage = ReorganisedPageBuffer{};
    const MsgAnswer send = ShowMessage(SendReorganisedSetText, MsgIcon::Question, MsgButtons::YesNoCancel);
    // Checked and answered, the set counts as changed even when the user kept
    // the old order.
    VoiceSet().FileChanged = -1;
    return send == MsgAnswer::Yes ? ReorganiseSendAsAnswered : ReorganiseDeclined;
}

}  // namespace corvane

#include "shell/VoiceList.h"

#include <algorithm>
#include <cmath>

#include "base/Geometry.h"
#include "base/NumberText.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "shell/EditorToolbar.h"
#include "shell/ShellLogic.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSave.h"
#include "voicedata/VoiceStore.h"

namespace corvane {

namespace {

constexpr int PlainCharFirst = 32;
constexpr int PlainCharLast = 126;

// Nearest whole number, halves to the even one.
}  // namespace

std::string ChosenCaption(const std::string& itemText) {
    return ChosenCaptionStart + itemText + " )";
}

VoiceListState& VoiceList() {
    return ModuleState<VoiceListState>();
}

bool VoicePagingOn(int n) {
    return n > VoicesPerPage;
}

int VoicePageCount(int n) {
    if (n <= 0) return 1;
    return n / VoicesPerPage + (n % VoicesPerPage != 0 ? 1 : 0);
}

int VoicePageWithin(int page, int n) {
    return std::clamp(page, 1, VoicePageCount(n));
}

int VoicePageBase(int page, int n) {
    return VoicePagingOn(n) ? (page - 1) * VoicesPerPage : 0;
}

std::string VoiceListItemText(const std::string& name) {
    std::string text = name;
    for (char& c : text) {
        const int code = static_cast<unsigned char>(c);
        if (code < PlainCharFirst || code > PlainCharLast) c = ' ';
    }
    return text;
}

std::vector<std::string> VoicePageItems(const std::vector<std::string>& names, int page, int n) {
    std::vector<std::string> items;
    const int first = (page - 1) * VoicesPerPage + 1;
    const int last = std::min({first + VoicesPerPage - 1, n, static_cast<int>(names.size()) - 1});
    if (first < 1) return items;
    for (int v = first; v <= last; ++v) items.push_back(VoiceListItemText(names[static_cast<std::size_t>(v)]));
    return items;
}

void UpdateVoiceFlags(std::vector<VoiceIndexRow>& index, int n, int v, bool itemSelected, bool shift, bool ctrl,
                      std::int32_t& anchor) {
    n = std::min(n, static_cast<int>(index.size()) - 1);
    if (v < 1 || v > n) return;
    if (anchor == 0 || anchor > n) anchor = v;
    auto flag = [&index](int voice) -> std::int32_t& { return index[static_cast<std::size_t>(voice)].mark; };
    flag(v) = itemSelected ? -1 : 0;
    if (shift) {
        const int lo = std::min(anchor, v);
        const int hi = std::max(anchor, v);
        for (int i = 1; i <= n; ++i) flag(i) = (i >= lo && i <= hi) ? -1 : 0;
        return;
    }
    anchor = v;
    if (ctrl) return;
    for (int i = 1; i <= n; ++i)
        if (i != v) flag(i) = 0;
}

int ListItemHeight(const VoiceListGeometry& g) {
    return RoundHalfEven(static_cast<double>(g.itemHeightPx) * TwipsPerPixel);
}

int VoiceColumnOffset(int column, int listWidth) {
    return RoundHalfEven(column * static_cast<double>(listWidth) / BankCount - (column - 2) * 10.0);
}

namespace {

// Step 5 of the placing: over the cell, with the box's own size.
VoiceBoxPlace BoxOver(const VoiceListGeometry& g, int column, int row) {
    VoiceBoxPlace p;
    p.column = column;
    p.row = row;
    p.left = g.listLeft + VoiceColumnOffset(column, g.listWidth) + 10;
    p.top = g.listTop + row * ListItemHeight(g) + 25;
    p.width = g.itemWidthPx * TwipsPerPixel;
    p.height = g.itemHeightPx * TwipsPerPixel - 20;
    return p;
}

}  // namespace

VoiceBoxPlace NameBoxPlace(const VoiceListGeometry& g, int item) {
    return BoxOver(g, ItemColumn(item), ItemRow(item));
}

VoiceBoxPlace DropMarkerPlace(const VoiceListGeometry& g, float x, float y) {
    const int height = ListItemHeight(g);
    const int width = RoundHalfEven(g.listWidth);
    const int row = height > 0 ? RoundHalfEven(y) / height : 0;
    const int column = width > 0 ? RoundHalfEven(static_cast<double>(x) * 4) / width : 0;
    VoiceBoxPlace p = BoxOver(g, column, row);
    p.height += 10;  // the name box's height + 10
    return p;
}

VoiceBoxPlace KeyMoveBoxPlace(const VoiceListGeometry& g, int item) {
    VoiceBoxPlace p;
    p.column = ItemColumn(item);
    p.row = ItemRow(item);
    p.left = g.listLeft + VoiceColumnOffset(p.column, g.listWidth);
    p.top = g.listTop + p.row * ListItemHeight(g);
    return p;
}

int VoiceUnderBox(int pageBase, const VoiceBoxPlace& place, int n) {
    return std::min(pageBase + ItemAt(place.column, place.row) + 1, n);
}

bool VoicePressRule::SecondPress(std::uint32_t nowMs) {
    if (!pending_) return false;
    pending_ = false;
    return nowMs - pressMs_ <= DoubleClickMs;
}

bool VoicePressRule::TimedOut(std::uint32_t nowMs) {
    if (!pending_ || nowMs - pressMs_ <= DoubleClickMs) return false;
    pending_ = false;
    return true;
}

VoiceKeyMove KeyMoveOf(int keyCode, bool ctrl, int page, int item, int n) {
    VoiceKeyMove move;
    move.page = page;
    if (item < 0) return move;
    if (ctrl && VoicePagingOn(n)) {
        if (keyCode == KeyHome) move.page = 1;
        if (keyCode == KeyEnd) move.page = VoicePageCount(n);
    }
    const int base = VoicePageBase(move.page, n);
    move.currentVoice = std::min(item + 1 + base, n);
    // On a page just shown the list has no focus item of its own: it goes
    // to the current voice.
    move.item = move.page == page ? item : move.currentVoice - 1 - base;
    return move;
}

int Edit_Selected_Voice(const std::string& path, int voice, const std::string& itemText, std::string& typeText,
                        int open) {
    const OneVoiceQuestion once;
    const Wiring& wiring = ProgramWiring();
    CallIfWired(wiring.Unload_Editors, -1, 0);
    // Opening over a changed voice asks first, before this one is looked up:
    // the store may move it in the working copy. Cancel leaves it chosen.
    const bool keepLoaded = open == -1 && !StoreChangedVoiceFirst();
    std::int32_t offset = 0;
    std::int16_t mode = 0;
    typeText = GetVoiceTypeText(path, voice, offset, mode);
    if (typeText == "Error") {
        ShowMessage(UnrecognisedVoiceText, MsgIcon::Exclamation);
        return -1;
    }
    CallIfWired(wiring.Send_Voice_To_Edit_Buffer, path, offset, mode);
    Ui& ui = *Sys().ui;
    ui.SetCaption(ChosenCaption(itemText));
    if (open != -1 || keepLoaded) return 0;
    const int loaded = SetupVoiceEditors(path, mode, 0, offset);
    if (loaded == SetupFailed) return -1;
    // The changed loaded voice was stored or given up above, so the loading
    // asks nothing more; were it cancelled, that voice would stay loaded and
    // this one chosen.
    if (loaded == SetupCancelled) return 0;
    VoiceSetState& vs = VoiceSet();
    if (!vs.VoiceIndex.empty()) vs.VoiceIndex[0].mark = voice;
    ui.SetCaption(EditCaption(Loaded().CurVoiceName));
    // A voice open for editing can be stored (File, Save Voice).
    ui.SetMenuEnabled(MenuItem::FileSaveVoice, true);
    return 1;
}

std::string VoiceListFileType(int fileSynthType) {
    if (fileSynthType == 1) return "SY77";
    if (fileSynthType == 2) return "SY99";
    return "";
}

std::string VoiceListCaptionHint(const std::string& fileTitle) {
    return fileTitle + "  : click on a voice to start editing";
}

bool QueryCloseVoiceList() {
    // A new set the user chose to save closes only once it is saved: a
    // cancelled or failed Save As keeps it open.
    return SaveChangedSetFirst(SaveNewSetQuestion, MsgIcon::Question, MsgButtons::YesNoCancel);
}

void CloseVoiceListSet() {
    const Wiring& wiring = ProgramWiring();
    Ui& ui = *Sys().ui;
    CallIfWired(wiring.Unload_Editors, -1, 0);
    ui.SetToolbarVisible(false);
    VoiceSetState& vs = VoiceSet();
    // No set: the count is 0; the current voice is kept.
    const std::int32_t current = vs.VoiceIndex.empty() ? 0 : vs.VoiceIndex[0].mark;
    vs.VoiceIndex.assign(1, VoiceIndexRow{0, current});
    vs.VoiceNames.assign(1, std::string());
    vs.FileChanged = 0;
    vs.VoiceChanged = 0;
    Globals& g = ProgramGlobals();
    g.CurrentFileDir.clear();
    g.CurrentFileTitle.clear();
    CallIfWired(wiring.Enable_File_Menu, 0);
    CallIfWired(wiring.Set_Edit_Menu_State, 0, std::string(VoiceListName), std::int16_t{0});
    ui.SetCaption(PlainCaption);
    ui.SetStatus("Ready");
}

}  // namespace corvane

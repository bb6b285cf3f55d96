#include "voicedata/VoiceIndex.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"

namespace corvane {

namespace {

constexpr std::array<const char*, VoiceModeCount> VoiceTypeTexts = {
    " 1 AFM Element (Mono) ",
    " 2 AFM Elements (Mono) ",
    " 4 AFM Elements (Mono) ",
    " 1 AFM Elements (Poly) ",
    " 2 AFM Elements (Poly) ",
    " 1 AWM Element (Poly) ",
    " 2 AWM Elements (Poly) ",
    " 4 AWM Elements (Poly) ",
    " 1 AFM and 1 AWM Element (Poly) ",
    " 2 AFM and 2 AWM Elements (Poly) ",
    " 1 Drum Voice (Poly) ",
};

const char* VoiceTypeText(int mode) {
    return VoiceTypeTexts[static_cast<std::size_t>(mode)];
}

// The record length of each mode in a set of each model, looked up once per
// walk rather than per voice.
using SpanTable = std::array<std::size_t, VoiceModeCount>;
SpanTable SpansOf(int synthType) {
    SpanTable t{};
    for (int m = 0; m < VoiceModeCount; ++m)
        t[static_cast<std::size_t>(m)] = static_cast<std::size_t>(VoiceSpan(m, synthType));
    return t;
}

}  // namespace

int IndexVoiceSet(const Byte* data, std::size_t size, int fileSynthType, VoiceSetIndex& out, int progressStep) {
    out.rows.assign(1, VoiceIndexRow{});
    out.names.assign(1, std::string());
    if (fileSynthType != SynthSY77 && fileSynthType != SynthSY99) return -1;
    if (size == 0) return 0;
    // Every voice of the set gets its row: the table is sized by the smallest
    // record there can be, not capped.
    const std::size_t most = size / SmallestVoiceRecord + 2;
    out.rows.reserve(most + 1);
    out.names.reserve(most);

    const SpanTable spans = SpansOf(fileSynthType);
    std::size_t o = 0;
    int i = 1;
    while (o < size) {
        out.rows.push_back(VoiceIndexRow{static_cast<std::int32_t>(o), 0});
        const std::size_t left = size - o;
        if (left < VoiceHeader::Size) {
            // The header runs past the end of the file: keep what there is of
            // the name, read nothing beyond.
            const std::size_t nameBytes =
                left > VoiceHeader::Name ? std::min(left - VoiceHeader::Name, VoiceHeader::NameLength) : 0;
            out.names.emplace_back(reinterpret_cast<const char*>(data + o + VoiceHeader::Name), nameBytes);
            return -1;
        }
        const Byte* record = data + o;
        out.names.emplace_back(reinterpret_cast<const char*>(record + VoiceHeader::Name), VoiceHeader::NameLength);
        const Byte mode = record[VoiceHeader::Mode];
        if (mode >= VoiceModeCount || record[1] != YamahaId) return -1;
        const std::size_t span = spans[mode];
        if (span > left) return -1;
        o += span;
        if (data[o - 1] != SysexEnd) return -1;
        if (progressStep > 0 && i % progressStep == 1)
            SetFileProgress(static_cast<double>(o) / static_cast<double>(size) * 100.0);
        ++i;
    }
    out.rows.push_back(VoiceIndexRow{static_cast<std::int32_t>(o), 0});
    out.rows[0].offset = i - 1;
    return i - 1;
}

int IndexVoiceFile(const std::string& path, int fileSynthType, VoiceSetIndex& out) {
    out.rows.assign(1, VoiceIndexRow{});
    out.names.assign(1, std::string());
    Ui& ui = *Sys().ui;
    const BusyKeepingStatus keep;

    std::int64_t s = -1;  // -1: the file cannot be opened
    if (int handle = Sys().files->OpenFileHandle(path, AccessRead); handle != 0) {
        s = Sys().files->FileSize(handle);
        Sys().files->CloseFileHandle(handle);
    }
    ui.SetStatus(" Please Wait - checking  file and compiling voice list(    Size : " +
                 NumberText(std::max<std::int64_t>(s, 0)) + " bytes )");
    const auto size32 = static_cast<std::int32_t>(std::clamp<std::int64_t>(s, 0, 0x7FFFFFFF));
    const bool progress = ShowFileProgress(-1, size32) == -1;
    // One update for every 1/64 of a million bytes, so a large file gets
    // about as many updates as a small one. Halves round to even.
    const int step = static_cast<int>(std::nearbyint(static_cast<double>(s) / 1000000.0 * 64.0));

    int result = -1;
    if (s == 0) {
        result = 0;
    } else if (ViewPtr view = s < 0 ? nullptr : Sys().files->MapFileView(path)) {
        // The walk only reads: the view is dropped, never written back.
        result = IndexVoiceSet(view->data(), view->size(), fileSynthType, out, progress ? step : 0);
    }
    ShowFileProgress(0, size32);
    return result;
}

void CommitVoiceIndex(VoiceSetIndex&& idx, bool keepMarks) {
    VoiceSetState& vs = VoiceSet();
    const std::int32_t current = vs.VoiceIndex.empty() ? 0 : vs.VoiceIndex[0].mark;
    if (idx.rows.empty()) idx.rows.assign(1, VoiceIndexRow{});
    if (idx.names.empty()) idx.names.assign(1, std::string());
    if (keepMarks) {
        const std::size_t common = std::min(idx.rows.size(), vs.VoiceIndex.size());
        for (std::size_t r = 1; r < common; ++r) idx.rows[r].mark = vs.VoiceIndex[r].mark;
    }
    idx.rows[0].mark = current;
    vs.VoiceIndex = std::move(idx.rows);
    vs.VoiceNames = std::move(idx.names);
}

int BuildVoiceIndex(const std::string& path, int fileSynthType) {
    VoiceSetIndex idx;
    const int n = IndexVoiceFile(path, fileSynthType, idx);
    if (n >= 0) {
        CommitVoiceIndex(std::move(idx), true);
        return n;
    }
    // A malformed set: the rows and names the walk reached replace theirs,
    // the rest of the tables (the count, the marks) stay.
    VoiceSetState& vs = VoiceSet();
    if (vs.VoiceIndex.size() < idx.rows.size()) vs.VoiceIndex.resize(idx.rows.size());
    if (vs.VoiceNames.size() < idx.names.size()) vs.VoiceNames.resize(idx.names.size());
    for (std::size_t r = 1; r < idx.rows.size(); ++r) vs.VoiceIndex[r].offset = idx.rows[r].offset;
    for (std::size_t r = 1; r < idx.names.size(); ++r) vs.VoiceNames[r] = idx.names[r];
    return -1;
}

std::string GetVoiceTypeText(const std::string& path, int voice, std::int32_t& offset, std::int16_t& mode) {
    const auto& index = VoiceSet().VoiceIndex;
    if (voice < 1 || static_cast<std::size_t>(voice) >= index.size()) return "Error";
    offset = index[static_cast<std::size_t>(voice)].offset;

    VoiceHeader header;
    Globals& g = ProgramGlobals();
    g.SetView = Sys().files->MapFileView(path);
    if (!g.SetView) return "Error";
    // A header that does not lie wholly in the file (the end row, or an index
    // older than the file) holds no mode: its missing bytes are not zeros.
    const std::size_t size = g.SetView->size();
    const auto at = static_cast<std::size_t>(std::max<std::int32_t>(offset, 0));
    const bool whole = offset >= 0 && at <= size && size - at >= VoiceHeader::Size;
    if (whole) std::copy_n(g.SetView->data() + at, VoiceHeader::Size, header.data());
    g.SetView.reset();  // only read: dropped, not written back
    if (!whole) return "Error";

    const Byte m = header[VoiceHeader::Mode];
    if (m >= VoiceModeCount) return "Error";
    mode = static_cast<std::int16_t>(m);
    return VoiceTypeText(m);
}

int RefreshVoiceList(int page, int voice, int editOp) {
    VoiceSetState& vs = VoiceSet();
    if (vs.VoiceIndex.empty()) vs.VoiceIndex.resize(1);
    vs.VoiceIndex[0].mark = voice;
    const Wiring& wiring = ProgramWiring();
    switch (editOp) {
        case 1:
        case 4:
        case 5:
        case -2: break;  // the list already shows the set
        case -1:
        case 0:
        case 2:
        case 3:
        case 6:
            CallIfWired(wiring.Unload_Editors, -1, 0);
            vs.ListUpdating = -1;
            CallIfWired(wiring.ShowVoiceList, page, voice);
            break;
        default: CallIfWired(wiring.Unload_Voice_List); break;
    }
    return 0;
}

}  // namespace corvane

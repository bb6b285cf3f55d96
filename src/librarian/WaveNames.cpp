/*
 * Keeps the wave-name tables in module state and turns them into the entries of an editor's wave
 * list. Initialise_Wave_Names fills both tables from the preset lists and with placeholders.
 * Load_Internal_Wave_Names later overwrites the user-waveform row from the waveform file, and
 * Wave_List_Fill calls it for source 3 of an SY99 set. Fill_Wave_Combo hands the result to the
 * window and writes the clamped selection back to the caller's index.
 */
#include "librarian/WaveNames.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "librarian/NamesFiles.h"
#include "librarian/WavePresetLists.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/buffer/PatchEntryText.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// Row 1 gets this many card entries, although a list shows only the first Sy99ListedEntries[1] of
// them.
constexpr int Sy99CardEntries = 64;
constexpr int Sy99UserWaveEntries = WavSampsRecordCount;
// The entries a wave list shows per SY99 source: (source, 1) to (source, n).
constexpr std::array<int, Sy99SourceCount> Sy99ListedEntries = {155, 2, 1, 64, 112};
// Card waves listed for an SY77 set.
constexpr int Sy77CardEntries = 2;

constexpr const char* MissingWaveDataText =
    "Can't locate internal waveform data - try re-initialising SY_Buffer on startup";

// Cuts the text to Sy99WaveNameLength characters or pads it with blanks to that length, so every
// SY99 entry is exactly that long; "AFM" becomes "AFM" and 33 blanks.
std::string Sy99Entry(std::string_view text) {
    std::string entry(text.substr(0, Sy99WaveNameLength));
    entry.resize(Sy99WaveNameLength, ' ');
    return entry;
}

std::string UserWavePlaceholder(int n) {
    return Sy99Entry("INT_WAVE    " + NumberText(n));
}

// List item i goes into row entry i + 1, because entry 0 of every row is unused; N must stay below
// 157 for the row to hold it.
template <std::size_t N>
void FillFromList(std::array<std::string, 157>& row, const std::array<std::string_view, N>& list) {
    for (std::size_t i = 0; i < N; ++i) row[i + 1] = Sy99Entry(list[i]);
}

}  // namespace

WaveNameTables& WaveNames() {
    return ModuleState<WaveNameTables>();
}

void Initialise_Wave_Names() {
    WaveNameTables& t = WaveNames();
    t.Sy77WaveNames = {};
    for (std::size_t i = 0; i < Sy77PresetWaveTexts.size(); ++i) t.Sy77WaveNames[i] = Sy77PresetWaveTexts[i];

    // Every entry starts as blanks, so entries the steps below skip (row 2 past entry 1, the
    // preset rows past their lists) still have the full length.
    for (auto& row : t.Sy99WaveNames) row.fill(std::string(Sy99WaveNameLength, ' '));
    FillFromList(t.Sy99WaveNames[0], Sy99Preset1WaveTexts);
    for (int n = 1; n <= Sy99CardEntries; ++n) t.Sy99WaveNames[1][n] = Sy99Entry("Card  " + NumberText(n));
    t.Sy99WaveNames[2][1] = Sy99Entry("AFM");
    for (int n = 1; n <= Sy99UserWaveEntries; ++n) t.Sy99WaveNames[Sy99UserWaveSource][n] = UserWavePlaceholder(n);
    FillFromList(t.Sy99WaveNames[4], Sy99Preset2WaveTexts);
}

int Load_Internal_Wave_Names() {
    Files& files = *Sys().files;
    ViewPtr view = files.MapFileView(ProgramGlobals().ProgramDir + WavSampsFileName, AccessRead);
    if (!view) return -1;
    // A shorter file is no whole configuration: its waveform records would
    // lie partly or wholly past its end.
    if (view->size() < WavSampsFileSize) {
        files.UnmapView(view);
        return -1;
    }
    auto& row = WaveNames().Sy99WaveNames[Sy99UserWaveSource];
    // Records lie back to back from WaveformAreaOffset, WaveformHeader::Size bytes apart. A record
    // not starting with SysexStart gets its placeholder back. A used record overwrites only the
    // first NameLength characters of its entry and keeps the rest.
    for (int i = 0; i < WavSampsRecordCount; ++i) {
        const std::uint8_t* record = view->data() + WaveformAreaOffset + WaveformHeader::Size * static_cast<std::size_t>(i);
        std::string& entry = row[static_cast<std::size_t>(i + 1)];
        if (record[0] != SysexStart)
            entry = UserWavePlaceholder(i + 1);
        else
            entry.replace(0, WaveformHeader::NameLength,
                          ShownName(record + WaveformHeader::Name, WaveformHeader::NameLength));
    }
    files.UnmapView(view);
    return 0;
}

std::optional<WaveListFill> Wave_List_Fill(int source, int index) {
    WaveListFill fill;
    const int setType = VoiceSet().FileSynthType;
    if (setType == SynthSY77) {
        fill.preset2 = false;
        fill.userWaves = false;
        fill.edit = false;
        if (source == 0) {
            for (std::size_t i = 0; i < Sy77PresetWaveTexts.size(); ++i)
                fill.items.push_back(WaveNames().Sy77WaveNames[i]);
        } else if (source == 1 || source == Sy77AltCardSource) {
            for (int i = 0; i < Sy77CardEntries; ++i) fill.items.push_back("Card    " + NumberText(i + 1));
        }
    } else if (setType == SynthSY99) {
        fill.edit = false;
        // A source outside 0-4 lists nothing rather than indexing past the table.
        const bool known = source >= 0 && source < Sy99SourceCount;
        const int listed = known ? Sy99ListedEntries[static_cast<std::size_t>(source)] : 0;
        if (Midi().SynthType == SynthNone) {
            fill.userWaves = false;
        } else {
            fill.userWaves = true;
            // May run the first-run names download, whatever the source.
            const int namesPresent = Check_SY99_Name_Files();
            if (source == Sy99UserWaveSource && namesPresent == 0) {
                // A failed load returns before listed is set: the window still switches the
                // controls, but the list and its selection stay as they were.
                if (Load_Internal_Wave_Names() == -1) {
                    ShowMessage(MissingWaveDataText, MsgIcon::Exclamation);
                    return fill;
                }
                fill.edit = true;
            }
        }
        const auto& row = WaveNames().Sy99WaveNames;
        for (int n = 1; n <= listed; ++n)
            fill.items.push_back(row[static_cast<std::size_t>(source)][static_cast<std::size_t>(n)]);
    } else {
        return std::nullopt;
    }
    fill.listed = true;
    const int count = static_cast<int>(fill.items.size());
    // Moves the index into -1..count-1: with 2 entries, 5 becomes 1; with none, any index becomes
    // -1.
    fill.selected = std::clamp(index, -1, count - 1);
    return fill;
}

void Fill_Wave_Combo(WaveComboWindow& window, int source, int& index) {
    const std::optional<WaveListFill> fill = Wave_List_Fill(source, index);
    if (!fill) return;
    // The caller's index changes only when the list was filled.
    if (fill->listed) index = fill->selected;
    window.Show_Wave_List(*fill);
}

int WaveSourceButton(int fileSynthType, int source) {
    if (fileSynthType == SynthSY77 && source == Sy77AltCardSource) return 1;
    return source >= 0 && source < Sy99SourceCount ? source : -1;
}

}  // namespace corvane

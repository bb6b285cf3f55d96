/*
 * Downloads the synthesizer's sample and waveform headers, assembles them into one
 * WavSampsFileSize image, compares that image with the stored wave-sample file, and loads the
 * headers and pitch offsets into WaveSamples(). Dump_Wave_Samples_To_Temp builds the image through
 * ScratchFile. Compare_Wave_Samples_File feeds both the editor's opening (Load_Wave_Sample_Data)
 * and its closing (Form_QueryUnload). Every editor sequence holds a Running guard, so
 * Downloading() stays true until the outermost one ends. A close asked meanwhile is only recorded
 * and then carried out by CloseIfAsked. Waveform parameter sends made during a reload are folded
 * into one pending step that is sent after that reload.
 */
#include "editors/wave/WaveSampleEditor.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "editors/wave/WaveSampleCells.h"
#include "librarian/WaveNames.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiReceive.h"
#include "midi/MidiSenders.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// Time-out handed to the sample header request in Read_Sample_Headers_From_Synth; it is copied
// into a fresh local before each use.
constexpr std::int32_t PitchReadTimeoutMs = 1000;
// Time-out handed to the waveform table request in SendAndReload.
constexpr std::int32_t WaveReloadTimeoutMs = 500;
// Compared with Loaded().CurVoiceMode to choose which opener's wave list is refilled.
constexpr int DrumVoiceMode = 10;

// The wave-sample file lives in the program directory; both reading and replacing go through this
// path.
std::string WavSampsPath() {
    return ProgramGlobals().ProgramDir + WavSampsFileName;
}

// A sample's pitch sent through its row (PitchLowest: the pitch parameter 0).
void SendPitch(int sample, int pitch) {
    Send_Wave_Cell(*WaveValueRow(SampleGrid, PitchCol), pitch, sample);
}

// The receive store's bytes, as far as they go.
const Byte* StoreData() {
    // Only the first StoreUsed() bytes are meaningful; callers check that count before indexing.
    return Midi().SysexStore.data();
}
// A negative used count is treated as 0, so the size arithmetic below never turns it into a huge
// unsigned length.
std::size_t StoreUsed() {
    return static_cast<std::size_t>(std::max<std::int32_t>(Midi().SysexStoreUsed, 0));
}

// The scratch file: open, filled with zeros, closed and deleted on every road.
class ScratchFile {
public:
    // The file is recreated and filled with WavSampsFileSize zeros, so any part of an area that
    // the store does not reach reads back as zero. A handle of 0 or less leaves ok_ false, and
    // every later write and read is then skipped.
    ScratchFile() : path_(ProgramGlobals().ProgramDir + WaveScratchFileName) {
        Files& files = *Sys().files;
        handle_ = files.OpenFileHandle(path_, AccessReadWrite, 0, CreateAlways);
        if (handle_ <= 0) return;
        const WaveImage zeros(WavSampsFileSize, 0);
        ok_ = files.WriteAt(handle_, 0, zeros.data(), zeros.size()) &&
              files.SetFileEnd(handle_, static_cast<std::int64_t>(WavSampsFileSize));
    }
    // The handle is closed only when it opened, but the file is deleted whenever it exists, even
    // after a failed open.
    ~ScratchFile() {
        Files& files = *Sys().files;
        if (handle_ > 0) files.CloseFileHandle(handle_);
        if (files.FileExists(path_)) files.DeleteFile(path_);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool ok() const { return ok_; }
    // The store's messages at `offset`, no further than `areaEnd`.
    void WriteStore(std::size_t offset, std::size_t areaEnd) {
        // The length written is limited to the space left before areaEnd, so an oversized store is
        // cut off rather than spilling into the next area. For example, offset 0 with areaEnd
        // WaveformAreaOffset writes at most WaveformAreaOffset bytes. Once ok_ is false, it stays
        // false.
        const std::size_t n = std::min(StoreUsed(), areaEnd - offset);
        if (ok_ && n > 0) ok_ = Sys().files->WriteAt(handle_, static_cast<std::int64_t>(offset), StoreData(), n);
    }
    // A short read clears ok_, but the zero-filled buffer is still returned; callers must check
    // ok() afterwards.
    WaveImage ReadBack() {
        WaveImage image(WavSampsFileSize, 0);
        if (ok_) ok_ = Sys().files->ReadAt(handle_, 0, image.data(), image.size()) ==
                       static_cast<std::int64_t>(image.size());
        return image;
    }

private:
    std::string path_;
    int handle_ = 0;
    // Becomes true only when both the zero fill and the resize succeed; every later step can only
    // clear it.
    bool ok_ = false;
};

// The failure result: callers detect failure by counts of -1 rather than by the image. The receive
// store is emptied as well.
WaveImage DumpFailedImage(std::int32_t& sampleCount, std::int32_t& waveCount) {
    sampleCount = -1;
    waveCount = -1;
    Reset_Sysex_Receive();
    return {};
}

// The file's bytes, read where it has them; false when missing or empty.
bool ReadWavSamps(WaveImage& image, std::size_t& length) {
    // length keeps the file's real size, but the image is always resized to WavSampsFileSize. A
    // longer file is truncated and a shorter one is zero-padded, so later comparisons can read the
    // full size.
    std::vector<Byte> bytes;
    if (!Sys().files->ReadWholeFile(WavSampsPath(), bytes) || bytes.empty()) return false;
    length = bytes.size();
    bytes.resize(WavSampsFileSize, 0);
    image = std::move(bytes);
    return true;
}

// Each name read in a run of whole messages of one table (from number 0).
void KnowSynthNames(int grid, const Byte* messages, std::size_t size, std::size_t count) {
    // Record i starts at messages + i * size, so the messages must be laid out back to back with
    // no gaps.
    for (std::size_t i = 0; i < count; ++i) Know_Synth_Name(grid, static_cast<int>(i), messages + i * size);
}

}  // namespace

WaveImage Dump_Wave_Samples_To_Temp(std::int32_t& sampleCount, std::int32_t& waveCount) {
    // Samples are requested first; a count of 0 or less, or an empty store, fails before the
    // scratch file is even created.
    const std::int32_t n = Request_Dump(DumpCode::SY99Samples, false);
    if (n <= 0 || StoreUsed() == 0) return DumpFailedImage(sampleCount, waveCount);
    sampleCount = n;

    WaveImage image;
    {
        ScratchFile scratch;
        scratch.WriteStore(0, WaveformAreaOffset);
        // The store is emptied before the waveform request so that the waveform messages start at
        // the store's beginning, which is where the second WriteStore reads them from.
        Reset_Sysex_Receive();
        if (!scratch.ok()) return DumpFailedImage(sampleCount, waveCount);

        std::int32_t m = 0;
        {
            // A table cut short by a time-out: what arrived makes the image
            // when the user keeps it at the time-out's dialog (or fetches it
            // again there). Given up there, nothing arrived that can be used.
            const KeepArrivedDumps keep;
            m = Request_Dump(DumpCode::AllWaveforms, false);
        }
        // The waveform area starts at WaveformAreaOffset and runs to the end of the image.
        if (m <= 0 || StoreUsed() == 0) return DumpFailedImage(sampleCount, waveCount);
        waveCount = m;
        scratch.WriteStore(WaveformAreaOffset, WavSampsFileSize);
        image = scratch.ReadBack();
        if (!scratch.ok()) return DumpFailedImage(sampleCount, waveCount);
    }
    // The scratch scope has closed by this point, so the file has already been deleted before the
    // status is set.
    Reset_Sysex_Receive();
    Sys().ui->SetStatus(ReadyText);
    return image;
}

// The file is read first, so a missing or empty file returns false with no download at all.
// changed is only ever set to true, never cleared, so callers start it at false.
bool Compare_Wave_Samples_File(bool& changed, WaveImage& fileImage, WaveImage& synthImage) {
    std::size_t length = 0;
    if (!ReadWavSamps(fileImage, length)) return false;
    std::int32_t sampleCount = 0, waveCount = 0;
    synthImage = Dump_Wave_Samples_To_Temp(sampleCount, waveCount);
    // On success ReadBack always yields the full size and on failure the image is empty, so this
    // size test also catches a failed dump.
    if (sampleCount == -1 || waveCount == -1 || synthImage.size() != WavSampsFileSize) return false;
    // std::equal is within bounds because ReadWavSamps padded fileImage to WavSampsFileSize. A
    // file shorter than that counts as changed even when its padded bytes match.
    if (length < WavSampsFileSize || !std::equal(synthImage.begin(), synthImage.end(), fileImage.begin()))
        changed = true;
    // The names the synthesizer holds now, whatever the file keeps.
    KnowSynthNames(SampleGrid, synthImage.data(), SampleHeader::Size, WaveTableRecords);
    KnowSynthNames(WaveGrid, synthImage.data() + WaveformAreaOffset, WaveformHeader::Size, WaveTableRecords);
    return true;
}

// Each loaded pitch offset is measured against a ceiling. For sample s, the ceiling is the pitch
// read back while its parameter is at PitchLowest, minus PitchBias. The offset is that ceiling
// minus the pitch as loaded. For example, a reading of PitchBias + 40 and a loaded pitch of 25
// give ceiling 40 and offset 15, before Clamp_Pitch.
int Read_Sample_Headers_From_Synth() {
    WaveSampleState& st = WaveSamples();
    // SampleCount is clamped to the table size, so a bad count can neither overrun the arrays nor
    // produce a negative loop bound.
    const int count = std::clamp<int>(st.SampleCount, 0, WaveTableRecords);
    // The pitch bytes of the records as loaded, before the reading's sends
    // (kept in the headers) change them.
    std::array<int, WaveTableRecords> loadedPitch{};
    for (int s = 0; s < count; ++s)
        loadedPitch[static_cast<std::size_t>(s)] = Sample_Pitch_Bytes(st.SampleHeaders[static_cast<std::size_t>(s)]);
    for (int s = 0; s < count; ++s) SendPitch(s, PitchLowest);

    std::int32_t timeout = PitchReadTimeoutMs;
    // With no samples, nothing is requested and received stays 0, so a count of 0 takes the
    // failure branch and returns -1.
    const std::int32_t received = count > 0 ? Request_And_Wait(count, DumpCode::SY99Samples, 1, BulkFormat, IdSample,
                                                               MemoryInternal, 0, count - 1, timeout, false)
                                            : 0;
    int result = 0;
    // All count headers must arrive, and the store must hold at least count whole records, before
    // any record is indexed.
    if (count > 0 && received == count && StoreUsed() >= static_cast<std::size_t>(count) * SampleHeader::Size) {
        for (int s = 0; s < count; ++s) {
            const Byte* m = StoreData() + static_cast<std::size_t>(s) * SampleHeader::Size;
            const std::size_t p = SampleHeader::Pitch;
            const int p0 = Pitch_Bytes_Value(m[p], m[p + 1], m[p + 2]);
            const auto i = static_cast<std::size_t>(s);
            st.PitchCeilings[i] = p0 - PitchBias;
            const int pf = loadedPitch[i];
            st.PitchOffsets[i] = Clamp_Pitch(st.PitchCeilings[i] - pf, st.PitchCeilings[i]);
        }
        KnowSynthNames(SampleGrid, StoreData(), SampleHeader::Size, static_cast<std::size_t>(count));
    } else {
        Reset_Sysex_Receive();
        Sys().ui->SetBusy(false);
        result = -1;
    }
    // The pitches are re-sent on both branches, so the synthesizer is never left at PitchLowest.
    // After a failed reading, the earlier offsets are sent again, clamped to the earlier ceilings.
    for (int s = 0; s < count; ++s) {
        const auto i = static_cast<std::size_t>(s);
        st.PitchOffsets[i] = Clamp_Pitch(st.PitchOffsets[i], st.PitchCeilings[i]);
        SendPitch(s, st.PitchOffsets[i]);
    }
    Reset_Sysex_Receive();
    return result;
}

// Marks the editor as downloading for the life of the object.
class WaveSampleEditor::Running {
public:
    // Guards nest: Initialise_Wave_Sample_Editor holds one while Load_Wave_Sample_Data holds
    // another, and depth_ returns to 0 only when the outer one ends.
    explicit Running(WaveSampleEditor& editor) : editor_(editor) { ++editor_.depth_; }
    ~Running() { --editor_.depth_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    WaveSampleEditor& editor_;
};

// The flag is cleared before Close_Window because that call runs Form_QueryUnload again, which
// must now go through.
void WaveSampleEditor::CloseIfAsked() {
    if (depth_ > 0 || !closeAsked_) return;
    closeAsked_ = false;
    window_.Close_Window();
}

void WaveSampleEditor::Initialise_Wave_Sample_Editor(int reset) {
    // A call made while another sequence is downloading is dropped without running.
    if (Downloading()) return;
    // A Reset reads the synthesizer: a name left unsent goes out first.
    if (reset != 0) window_.Wave_Send_Edited_Names();
    {
        const Running running(*this);
        WaveSampleState& st = WaveSamples();
        Ui& ui = *Sys().ui;
        // Load_Wave_Sample_Data returns the last valid record index, so r + 1 is the sample count.
        // An image whose first record is invalid also returns -1 and is reported as a failed
        // opening.
        const int r = Load_Wave_Sample_Data(reset);
        if (r == -1) {
            Tag = WaveTagFailed;
            ShowMessage(WaveInitFailedText, MsgIcon::Critical, MsgButtons::Ok);
        } else {
            ui.SetStatus(WaveInitialisingStatus);
            st.SampleCount = r + 1;
            st.FromToHighest = st.SampleCount;
            window_.Set_Sample_Row_Max(st.SampleCount);
            if (Read_Sample_Headers_From_Synth() != 0) {
                ShowMessage(WavePitchFailedText, MsgIcon::Exclamation, MsgButtons::Ok);
                Tag = WaveTagFailed;
            } else {
                // The controls are laid out only on the first opening, not on a Reset.
                if (reset == 0) window_.Wave_Layout_Editor();
                window_.Wave_Fill_Grids(st.SampleCount, 0);
                ValueCol = {2, 2};
                InitialSelection = -1;
                // GridEventsBusy is -1 only while Set_Grid_Column runs its cell-change event.
                // InitialSelection is -1 while the first cell is selected and then 0.
                GridEventsBusy = -1;
                window_.Set_Grid_Column(0, 2);
                GridEventsBusy = 0;
                window_.Wave_Select_Cell(0, InitialSelection);
                InitialSelection = 0;
                GridEventsBusy = 0;
                Tag = WaveTagShown;
                window_.Show_Window();
                ui.SetStatus(ReadyText);
            }
        }
    }
    // This runs after the guard has been released, so a close asked during the opening can take
    // effect now.
    CloseIfAsked();
}

// A Reset reads only the file. An opening compares the file with a fresh download and, if the user
// answers Yes, replaces the file with the download and reads it again. On No, the file's own bytes
// are loaded.
int WaveSampleEditor::Load_Wave_Sample_Data(int reset) {
    const Running running(*this);
    WaveImage image;
    bool changed = false;
    if (reset != 0) {
        std::size_t length = 0;
        if (!ReadWavSamps(image, length)) return -1;
    } else {
        WaveImage synthImage;
        if (!Compare_Wave_Samples_File(changed, image, synthImage)) return -1;
        if (changed &&
            ShowMessage(WaveUpdateQuestion, MsgIcon::Exclamation, MsgButtons::YesNo) == MsgAnswer::Yes) {
            const BusyPointer busy;
            // Written beside the file and renamed: a failed write keeps the old one.
            if (!Sys().files->ReplaceFileContents(WavSampsPath(), synthImage.data(), synthImage.size())) return -1;
            std::size_t length = 0;
            if (!ReadWavSamps(image, length)) return -1;
        }
    }

    WaveSampleState& st = WaveSamples();
    // Every record up to the first invalid one is taken as a sample. For example, records 0 to 4
    // valid and record 5 invalid give 4. The invalid record is still copied into SampleHeaders
    // before the loop stops.
    int result = WaveTableRecords - 1;
    for (int i = 0; i < WaveTableRecords; ++i) {
        const Byte* record = image.data() + static_cast<std::size_t>(i) * SampleHeader::Size;
        std::memcpy(st.SampleHeaders[static_cast<std::size_t>(i)].data(), record, SampleHeader::Size);
        if (!IsWaveRecordValid(record)) {
            result = i - 1;
            break;
        }
    }
    // All waveform headers are copied, whatever the sample records hold.
    for (int i = 0; i < WaveTableRecords; ++i)
        std::memcpy(st.WaveformHeaders[static_cast<std::size_t>(i)].data(),
                    image.data() + WaveformAreaOffset + static_cast<std::size_t>(i) * WaveformHeader::Size,
                    WaveformHeader::Size);

    // changed stays true when the update is declined, so the wave list is refilled after either
    // answer.
    if (changed) {
        // The opener may have closed while the download ran.
        WaveListOpener opener = window_.Wave_List_Opener(Loaded().CurVoiceMode == DrumVoiceMode);
        if (opener.window) Fill_Wave_Combo(*opener.window, Sy99UserWaveSource, opener.listIndex);
    }
    Sys().ui->SetBusy(false);
    return result;
}

int WaveSampleEditor::Wave_Send_Parameter_And_Reload(int waveform, int parameter, int value) {
    // Only a call made during this editor's own reload is kept; a call during any other download
    // is dropped. Either way, the caller gets WaveEditorBusy.
    if (Downloading()) {
        // A step of a drag while its reload runs: the last one is sent
        // when that reload ends.
        if (reloading_) pendingStep_ = PendingStep{waveform, parameter, value};
        return WaveEditorBusy;
    }
    window_.Wave_Send_Edited_Names();
    int result = 0;
    {
        const Running running(*this);
        reloading_ = true;
        std::optional<PendingStep> step = PendingStep{waveform, parameter, value};
        // Calls made while SendAndReload waits overwrite pendingStep_, so only the latest value is
        // sent next. The loop ends once a reload finishes with no new step, and result holds the
        // outcome of that last reload.
        while (step) {
            result = SendAndReload(step->waveform, step->parameter, step->value);
            // exchange empties pendingStep_ as it takes the step, so each step is sent only once.
            step = std::exchange(pendingStep_, std::nullopt);
        }
        reloading_ = false;
    }
    CloseIfAsked();
    return result;
}

int WaveSampleEditor::SendAndReload(int waveform, int parameter, int value) {
    WaveSampleState& st = WaveSamples();
    // The headers are what the synthesizer reported last: the value sent is
    // kept in its header only once the table read back holds it.
    const std::optional<WaveformHeader> before =
        waveform >= 0 && waveform < WaveTableRecords
            ? std::optional<WaveformHeader>(st.WaveformHeaders[static_cast<std::size_t>(waveform)])
            : std::nullopt;
    // A parameter with no waveform row sends nothing, but the table is still read back.
    if (const EditorCell* row = WaveformRowOf(parameter)) Send_Wave_Cell(*row, value, waveform);
    std::int32_t timeout = WaveReloadTimeoutMs;
    const std::int32_t received = Request_And_Wait(WaveTableRecords, DumpCode::WaveformReload, 1, BulkFormat,
                                                   IdWaveform, MemoryInternal, 0, WaveTableRecords - 1, timeout, false);
    Sys().ui->SetStatus(ReadyText);
    // The reload fails unless every header arrived and the store holds that many whole records.
    if (received != WaveTableRecords ||
        StoreUsed() < static_cast<std::size_t>(WaveTableRecords) * WaveformHeader::Size) {
        if (before) st.WaveformHeaders[static_cast<std::size_t>(waveform)] = *before;
        Reset_Sysex_Receive();
        Sys().ui->SetBusy(false);
        return -1;
    }
    // All headers are replaced from the store in table order, and the waveform grid alone is
    // refilled (mode 1).
    for (std::size_t i = 0; i < st.WaveformHeaders.size(); ++i)
        std::memcpy(st.WaveformHeaders[i].data(), StoreData() + i * WaveformHeader::Size, WaveformHeader::Size);
    KnowSynthNames(WaveGrid, StoreData(), WaveformHeader::Size, st.WaveformHeaders.size());
    Reset_Sysex_Receive();
    window_.Wave_Fill_Grids(st.SampleCount, 1);
    return 0;
}

bool WaveSampleEditor::Form_QueryUnload() {
    // The close is postponed while a download runs; CloseIfAsked carries it out once the outermost
    // guard ends.
    if (Downloading()) {
        closeAsked_ = true;
        return false;
    }
    closeAsked_ = false;
    // The closing download reads the synthesizer's names: a name left
    // unsent in a name box goes out first.
    window_.Wave_Send_Edited_Names();
    const Running running(*this);
    bool changed = false;
    WaveImage fileImage, synthImage;
    // If the comparison fails (for example, a missing file or a failed download), nothing is
    // offered and the window still closes.
    if (Compare_Wave_Samples_File(changed, fileImage, synthImage) && changed &&
        ShowMessage(WaveSaveQuestion, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes) {
        // A failed save is only reported; the window closes anyway.
        if (!Sys().files->ReplaceFileContents(WavSampsPath(), synthImage.data(), synthImage.size()))
            ShowMessage(WaveSaveFailedText, MsgIcon::Exclamation, MsgButtons::Ok);
    }
    // A close asked during this one's download is this close.
    closeAsked_ = false;
    return true;
}

}  // namespace corvane

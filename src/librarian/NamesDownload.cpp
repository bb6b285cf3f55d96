/*
 * Fetches the synth's name lists kind by kind through the MIDI request layer and records them in
 * three places. Store_Patch_Name, which handles received packets, puts each name into
 * PatchBuffer's first list at its memory-number row. After each memory type's wait,
 * Get_All_Patch_Names copies that list into the names file image held in NamesDownloadState. On an
 * SY99 rebuild, Write_Name_Record also appends raw sample and waveform headers to the WAVSAMPS
 * image. Update_PatchView drives the run: it prepares the images, builds each wanted kind's
 * request with Make_Names_Request, keeps it in the shared state, and writes the files through the
 * platform file service.
 */
#include "librarian/NamesDownload.h"

#include <algorithm>
#include <cstring>

#include "librarian/NamesFiles.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiReceive.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

constexpr std::size_t NameKindCount = NamesKinds.size();

// Type 1 is never requested, so 2 means preset 1 and every other value reads as preset 2.
const char* MemoryTypeName(int memoryType) {
    switch (memoryType) {
        case 0: return "internal";
        case 2: return "preset 1";
        default: return "preset 2";
    }
}

// The field block of a memory type: 0 internal, 1 preset 1, 2 preset 2.
int FieldBlock(int memoryType) { return memoryType > 1 ? memoryType - 1 : 0; }

std::string NamesFilePath() {
    return ProgramGlobals().ProgramDir + (Midi().SynthType == SynthSY99 ? Sy99NamesFileName : Sy77NamesFileName);
}

void WriteField(std::vector<std::uint8_t>& file, std::size_t at, const std::string& name, int width) {
    // Grows the image with zero bytes when a field ends past its end. Names longer than width are
    // cut and shorter ones are padded with spaces, so "Piano" at width 10 becomes "Piano     ".
    if (file.size() < at + width) file.resize(at + width, 0);
    for (int i = 0; i < width; ++i)
        file[at + i] = static_cast<std::uint8_t>(i < static_cast<int>(name.size()) ? name[i] : ' ');
}

bool KindWanted(NameKind kind, int what) {
    // NamesVoices to NamesWaveforms equal NameKind + 1, so a what of 2 selects only NameMultis. A
    // rebuild or a one-memory-type update takes all four kinds.
    if (what == NamesRebuild || what == NamesOneMemoryType) return true;
    return what == static_cast<int>(kind) + 1;
}

bool Replace(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return Sys().files->ReplaceFileContents(path, bytes.data(), bytes.size());
}

}  // namespace

NamesDownloadState& NamesDownload() { return ModuleState<NamesDownloadState>(); }

NamesDownloadRequest Make_Names_Request(NameKind kind, int what, int memoryType) {
    const NamesKindRow& row = NamesKinds[kind];
    // Any model other than the SY77 is treated as an SY99 here. For voices and multis,
    // packetsPerRequest then takes this model value.
    const int model = Midi().SynthType == SynthSY77 ? SynthSY77 : SynthSY99;
    NamesDownloadRequest r;
    r.DumpTypeCode = row.DumpTypeCode;
    r.NamesUpdateCode = what;
    // An SY77 falls back to the SY99 header id for any kind whose SY77 id is empty.
    r.DumpHeaderId = model == SynthSY77 && *row.sy77HeaderId ? row.sy77HeaderId : row.sy99HeaderId;
    r.packetsPerRequest = row.packetsPerModel ? model : 1;
    r.lastMemoryNumber = row.lastMemoryNumber;
    r.nameWidth = row.nameWidth;
    r.firstMemoryType = row.firstRebuildMemoryType;
    r.lastMemoryType = row.lastRebuildMemoryType;
    // A kind is never fetched at a memory type it lacks: multis have no
    // preset 2 and take preset 1, samples and waveforms only internal.
    r.chosenMemoryType = row.chosenMemoryType ? std::min(memoryType, row.lastRebuildMemoryType) : 0;
    // For multis, a caller's 3 becomes min(3, 2) = 2, which is preset 1, and a 1 becomes 0, which
    // is internal.
    if (r.chosenMemoryType == 1) r.chosenMemoryType = 0;
    r.sectionOffset = row.sectionOffset;
    r.kindText = row.kindText;
    r.timeoutMs = row.timeoutMs;
    return r;
}

int Update_PatchView(int what, int memoryType, std::int16_t& busy) {
    NamesDownloadState& st = NamesDownload();
    Ui& ui = *Sys().ui;
    // Clears leftover receive state before the first request and marks the caller's busy flag.
    // Both fail and the normal end set it back to 0.
    Reset_Sysex_Receive();
    busy = -1;
    // An answer that comes after its kind or memory type has ended belongs
    // to none of the later ones, and is no dump sent unasked either.
    const KeepLateRequests keepLate;
    const bool rebuild = what == NamesRebuild;
    const bool sy99 = Midi().SynthType == SynthSY99;
    const std::string path = NamesFilePath();
    // A failure leaves busy at 0 and the UI not busy. Files that an update has already replaced
    // stay replaced.
    const auto fail = [&] {
        busy = 0;
        ui.SetBusy(false);
        return -1;
    };

    st.namesFile.clear();
    st.wavSamps.clear();
    st.rebuildReceived = 0;
    if (rebuild) {
        // Made anew at its full size: a field no download writes stays zero
        // bytes, the end of the file included.
        st.namesFileWritable = true;
        st.namesFile.assign(static_cast<std::size_t>(sy99 ? Sy99NamesFileSize : Sy77NamesFileSize), 0);
    } else {
        // An update of single kinds rewrites its fields in the file there
        // is; with none yet it lists the names and writes nothing.
        st.namesFileWritable = Sys().files->FileExists(path);
        // A file that exists but cannot be read fails the whole update before any request is sent.
        if (st.namesFileWritable && !Sys().files->ReadWholeFile(path, st.namesFile)) return fail();
    }

    for (std::size_t k = 0; k < NameKindCount; ++k) {
        const auto kind = static_cast<NameKind>(k);
        if (!KindWanted(kind, what)) continue;
        // Samples and waveforms are skipped for any synth but the SY99, whatever was asked.
        if (!sy99 && (kind == NameSamples || kind == NameWaveforms)) continue;
        // The request is kept in the shared state because Store_Patch_Name reads its
        // NamesUpdateCode while packets arrive.
        st.request = Make_Names_Request(kind, what, memoryType);
        if (Get_All_Patch_Names(st.request) != 0) return fail();
        // An update replaces the file after each kind, so kinds fetched before a later failure are
        // kept.
        if (!rebuild && st.namesFileWritable && !Replace(path, st.namesFile)) return fail();
        ui.DoEvents();
    }

    // A rebuild replaces the files only when something came: else the old
    // ones stay (or none, and the first-run offer comes back).
    if (rebuild && st.rebuildReceived > 0) {
        if (!Replace(path, st.namesFile)) return fail();
        // WAVSAMPS is written only for an SY99, after the names file, so a failure here leaves the
        // new names file in place.
        if (sy99 && !Replace(ProgramGlobals().ProgramDir + WavSampsFileName, st.wavSamps)) return fail();
    }
    ui.SetStatus(NamesCompleteStatus);
    CallIfWired(ProgramWiring().Show_Memory_Usage);
    busy = 0;
    ui.SetBusy(false);
    return 0;
}

int Get_All_Patch_Names(const NamesDownloadRequest& r) {
    NamesDownloadState& st = NamesDownload();
    MidiState& ms = Midi();
    Ui& ui = *Sys().ui;
    // Fields per memory type are lastMemoryNumber + 1: 64 for voices, samples and waveforms, and
    // 16 for multis.
    const int fields = r.lastMemoryNumber + 1;
    ms.CurrentDumpType = r.DumpTypeCode;
    ms.DumpsExpected = fields;

    const bool rebuild = r.NamesUpdateCode == NamesRebuild;
    const int firstType = rebuild ? r.firstMemoryType : r.chosenMemoryType;
    const int lastType = rebuild ? r.lastMemoryType : r.chosenMemoryType;
    // The SampleNames pass zeroes the whole WAVSAMPS image and writes from position 0. The
    // LastNames pass only resizes it, so the bytes already there stay, and it writes from
    // WaveformAreaOffset.
    if (rebuild && ms.SynthType == SynthSY99) {
        if (r.DumpTypeCode == DumpCode::SampleNames) {
            st.wavSamps.assign(WavSampsFileSize, 0);
            st.wavSampsPosition = 0;
            st.WavSampsHandle = 1;
        } else if (r.DumpTypeCode == DumpCode::LastNames) {
            st.wavSamps.resize(WavSampsFileSize, 0);
            st.wavSampsPosition = WaveformAreaOffset;
            st.WavSampsHandle = 1;
        }
    }

    std::int16_t& eventsBusy = Loaded().EventsBusy;
    eventsBusy = -1;
    // Codes 50 to 53 give options 4 to 7, that is 4 + NameKind. Multis list in one column and the
    // other kinds in four.
    st.kindOption = r.DumpTypeCode - 46;
    st.listColumns = r.DumpTypeCode == NamesKinds[NameMultis].DumpTypeCode ? 1 : 4;
    PatchListModel& list = PatchBuffer().List1[0];
    // Voices and multis expect fields times SynthType messages, which matches packetsPerRequest.
    // Samples and waveforms expect one message per field.
    const bool perModel = r.DumpTypeCode < DumpCode::SampleNames;  // voices and multis

    for (int t = firstType; t <= lastType; ++t) {
        // Memory type 1 is skipped. A voices rebuild over 0..3 fetches 0, 2 and 3, and multis over
        // 0..2 fetch 0 and 2.
        if (t == 1) continue;
        ui.SetStatus(std::string("Getting all ") + MemoryTypeName(t) + r.kindText + " data - please wait");
        // The list is cleared for each memory type, so the rows copied below hold only this type's
        // names, placed there by Store_Patch_Name.
        list.Clear();
        st.memoryOption = t;
        ms.DumpsExpected = fields;
        ms.DumpsReceived = 0;
        const std::int32_t expected = perModel ? fields * ms.SynthType : fields;
        std::int32_t timeout = r.timeoutMs;
        const std::int32_t received =
            Request_And_Wait(expected, r.DumpTypeCode, r.packetsPerRequest, BulkFormat, r.DumpHeaderId,
                             static_cast<Byte>(t), 0, r.lastMemoryNumber, timeout, false);
        // A negative count is a MIDI read error. The WAVSAMPS handle is cleared and the whole kind
        // fails, even when earlier memory types succeeded.
        if (received < 0) {
            ui.SetStatus(MidiReadErrorStatus);
            st.WavSampsHandle = 0;
            eventsBusy = 0;
            return -1;
        }
        // This is counted whether or not the count is short, so partial data still lets a rebuild
        // replace the files.
        st.rebuildReceived += received;
        if (received < expected)
            ShowMessage("Only " + NumberText(received) + " patches  were received out of " + NumberText(expected) +
                            " expected.",
                        MsgIcon::Exclamation);
        if (st.namesFileWritable) {
            // Each memory type owns a block of fields × width bytes after the kind's section.
            // Voices preset 2 (type 3, block 2) starts at 2 × 64 × 10 = 1280. Multis blocks are
            // 320 bytes from 1920 and end at 2560, the SY77 file size. Samples (2560) and
            // waveforms (3072) take 512 bytes each, up to 3584.
            std::size_t at = r.sectionOffset + static_cast<std::size_t>(FieldBlock(t)) * fields * r.nameWidth;
            int written = 0;
            // At most fields rows are written, in list order, so extra rows are dropped.
            for (const std::string& name : list.rows) {
                if (written == fields) break;
                WriteField(st.namesFile, at, name, r.nameWidth);
                at += r.nameWidth;
                ++written;
            }
            // Sample fields without a listed name get dashes, while other kinds leave those fields
            // as they were.
            if (r.DumpTypeCode == DumpCode::SampleNames)
                for (; written < fields; ++written, at += r.nameWidth)
                    WriteField(st.namesFile, at, EmptySampleName, r.nameWidth);
        }
    }
    st.WavSampsHandle = 0;
    eventsBusy = 0;
    return 0;
}

void Store_Patch_Name(int length, int start, const std::string& kind, int memoryNumber, int packet) {
    // Only the first packet of a memory number carries the name to list; later packets for the
    // same memory number are ignored.
    if (packet != 1) return;
    const std::string& text = Midi().LastSysexText;
    std::string name;
    if (kind == NoSampleKind) {
        name = EmptySampleName;
    } else {
        // start is 1-based and is taken as 1 when it is 0 or less, and a negative length gives an
        // empty name. For example, start 5 with length 8 takes text[4..11], padded with spaces
        // when the message is shorter.
        const std::size_t from = start > 0 ? static_cast<std::size_t>(start - 1) : 0;
        name = from < text.size() ? text.substr(from, static_cast<std::size_t>(std::max(length, 0))) : "";
        name.resize(static_cast<std::size_t>(std::max(length, 0)), ' ');
    }
    for (char& c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code > 126) c = ' ';
    }
    // The whole message, not just the name, goes to WAVSAMPS, and only during a rebuild.
    if ((kind == "SA" || kind == "WV") && NamesDownload().request.NamesUpdateCode == NamesRebuild)
        Write_Name_Record(kind, memoryNumber, text);
    // The list holds one row a memory number: a name that came after its
    // request timed out takes the place listed empty for it then.
    PatchListModel& list = PatchBuffer().List1[0];
    const int row = std::max(memoryNumber, 0);
    while (list.ListCount() < row) list.InsertRow(list.ListCount(), EmptySampleName);
    if (row < list.ListCount()) list.RemoveRow(row);
    list.InsertRow(row, name);
}

void Write_Name_Record(const std::string& kind, int /*memoryNumber*/, const std::string& message) {
    NamesDownloadState& st = NamesDownload();
    // Does nothing unless a rebuild has set the handle and sized the image in full.
    if (st.WavSampsHandle == 0 || st.wavSamps.size() != WavSampsFileSize) return;
    const bool sample = kind == "SA";
    const std::size_t size = sample ? SampleHeader::Size : WaveformHeader::Size;
    const std::size_t areaStart = sample ? 0 : WaveformAreaOffset;
    // Samples may fill only [0, WaveformAreaOffset), and waveforms only [WaveformAreaOffset,
    // WavSampsFileSize).
    const std::size_t areaEnd = sample ? WaveformAreaOffset : WavSampsFileSize;
    if (!sample && kind != "WV") return;
    const auto* bytes = reinterpret_cast<const Byte*>(message.data());
    // The message must be exactly one header long, framed by the sysex start and end bytes, and
    // must carry the kind's identifier. Anything else is dropped without notice.
    if (message.size() != size || bytes[0] != SysexStart || bytes[size - 1] != SysexEnd ||
        !HasIdentifier(bytes, size, sample ? IdSample : IdWaveform))
        return;
    // A header that would cross its area's end is dropped and the position does not move, so no
    // later header of that kind fits either.
    if (st.wavSampsPosition < areaStart || st.wavSampsPosition + size > areaEnd) return;
    std::memcpy(st.wavSamps.data() + st.wavSampsPosition, bytes, size);
    st.wavSampsPosition += size;
}

}  // namespace corvane

#include "shell/TavroConversion.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

namespace {

// Every written line ends with CR LF; ReadTavroExitCode accepts this as well as a bare LF.
constexpr const char* IniLineEnd = "\r\n";
// The fifth line TavroIniText writes, "last exit code=", which carries the result.
constexpr int ResultLine = 5;

// Lines 6 to 36 of "Tavro.ini": what the settings mean, for a user who runs
// the utility on its own.
constexpr std::array<const char*, 31> TavroIniNotes{{
    "",
    "Note: the following information explains the above settings",
    "",
    "You can edit the settings if you are using Tavro as a standalone application",
    "but you are strongly advised to backup important files before editing the settings",
    "",
    "Format of Tavro.ini file",
    "",
    "Output file type : 0 for single file output,1 for multiple. ",
    "Input file type : this specifies the type of voice data contained in the DX7 format file :",
    "",
    "  0: voices are unpacked - without headers   :155 bytes per voice , 4960 bytes per bank of 32 voices",
    "  1: voices are unpacked -    with headers   :163 bytes per voice , 5216 bytes per bank of 32 voices",
    "  2: voices are packed   -  without headers  :128 bytes per voice , 4096 bytes per bank of 32 voices",
    "  3: voices are packed   -      with header  :128 bytes per voice , 4104 bytes per bank of 32 voices (128*32)+ 8",
    "",
    "  Tavro recognises type 0-2  DX7 files that have any number of voices, but will only recognise",
    "  type 3 files that contain an exact multiple of 32 voices, ie 4104 bytes.",
    "",
    "Input File Name : the full filename in 8.3 format - no quotes.",
    "Output File Name : the full filename in 8.3 format - no quotes.",
    "",
    "Exit codes are set when Tavro completes as follows :",
    "0  Tavro completed with no errors",
    "1  Tavro couldn't find or open tavro.ini",
    "2  Tavro couldn't get the source or output filename from tavro.ini",
    "3  Tavro couldn't find syinit.dat file",
    "4  Tavro couldn't open source or dest file",
    "5  An error occured whilst Tavro was converting voices",
    "The following code indicates Corvane could not locate or load Tavro :",
    "6  Error locating or loading Tavro.com",
}};

std::string IniPath() {
    // No separator is added, so the path is ProgramDir followed directly by TavroIniName.
    return ProgramGlobals().ProgramDir + TavroIniName;
}

// A number with at most `decimals` decimals, rounded half away from zero,
// trailing zeros kept to `minDecimals` ("#0.##": minDecimals 0, "###0.0": 1).
// A whole number shows no point.
std::string Decimals(double value, int decimals, int minDecimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    char text[64];
    // For example, Decimals(3.0, 2, 0) prints "3.00", trims it to "3." and then returns "3";
    // Decimals(12.5, 1, 1) stays "12.5".
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    std::string s = text;
    const std::size_t point = s.find('.');
    // With decimals of 0, printf writes no point and the text is returned as it is.
    if (point == std::string::npos) return s;
    while (s.size() > point + 1 + static_cast<std::size_t>(minDecimals) && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// Only the first 2 * VoiceModeCount entries and the four named entries are taken from a fresh
// table. Entries 32 and 33 are zeroed, and every other entry keeps its current value.
void RefillVoiceLengthTable() {
    const VoiceLengthArray lengths = MakeVoiceLengthTable();
    VoiceLengthArray& table = ProgramGlobals().VoiceLengthTable;
    for (int entry = 0; entry < 2 * VoiceModeCount; ++entry) table[static_cast<std::size_t>(entry)] = lengths[static_cast<std::size_t>(entry)];
    for (const int entry : {MultiLengthEntry, SY99MultiAdditionEntry, SampleLengthEntry, WaveformLengthEntry})
        table[static_cast<std::size_t>(entry)] = lengths[static_cast<std::size_t>(entry)];
    table[32] = 0;
    table[33] = 0;
}

std::int32_t LastVoiceSetNumber(std::int64_t length, int dx7FileType) {
    if (dx7FileType < 0 || dx7FileType > 3 || length <= 0) return 0;
    const auto t = static_cast<std::size_t>(dx7FileType);
    // Only whole units count, so a trailing partial unit adds no voices.
    const std::int64_t voices = length / Dx7UnitBytes[t] * Dx7UnitVoices[t];
    // Rounds up to whole sets, and the result is the zero-based index of the last set. A voice
    // count of exactly VoicesPerSY77Set gives set 0; one voice more gives set 1.
    const std::int64_t sets = (voices + VoicesPerSY77Set - 1) / VoicesPerSY77Set;
    return static_cast<std::int32_t>(sets > 0 ? sets - 1 : 0);
}

// Returns a Dx7File code on failure or the DX7 type found; lastVoiceSet is written only on
// success.
int CheckFileType(const std::string& DXFile, std::int32_t& lastVoiceSet) {
    Files& files = *Sys().files;
    if (!files.FileExists(DXFile)) return Dx7FileNotFound;
    const std::int64_t length = files.FileLength(DXFile);
    if (length <= 0) return Dx7FileEmpty;

    int type = Dx7FileUnknownSize;
    for (const Dx7FileSize& s : Dx7FileSizes) {
        // The first table size that divides the length wins, so the table's order decides between
        // sizes that both fit.
        if (length % s.size == 0) {
            type = s.type;
            break;
        }
    }
    if (type == Dx7FileUnknownSize) return Dx7FileUnknownSize;

    std::int16_t model = 0;
    // A file that CheckVoiceFileType recognises (result above 0) is refused, even when its length
    // fits a DX7 size.
    if (CheckVoiceFileType(DXFile, model) > 0) return Dx7FileIsSYSet;

    Sys().ui->SetStatus("Input file checked OK");
    lastVoiceSet = LastVoiceSetNumber(length, type);
    return type;
}

std::string TavroIniText(int TargetFileType, int SourceFileType, const std::string& DXinputFileName,
                         const std::string& SYOutputFileName) {
    std::string text;
    const auto line = [&text](const std::string& s) { text += s + IniLineEnd; };
    line("output file type=" + std::to_string(TargetFileType));
    line("input file type=" + std::to_string(SourceFileType));
    line("input file name=" + DXinputFileName);
    line("output file name=" + SYOutputFileName);
    // TavroNotRunCode stays on this line until the converter rewrites it.
    line("last exit code=" + std::to_string(TavroNotRunCode));
    for (const char* note : TavroIniNotes) line(note);
    return text;
}

bool Build_Tavroini(int TargetFileType, int SourceFileType, const std::string& DXinputFileName,
                    const std::string& SYOutputFileName) {
    Files& files = *Sys().files;
    const std::string path = IniPath();
    // Any old file is deleted first, and CreateAlways then starts a new one.
    files.DeleteFile(path);
    const std::string text = TavroIniText(TargetFileType, SourceFileType, DXinputFileName, SYOutputFileName);
    const int handle = files.OpenFileHandle(path, AccessReadWrite, 0, CreateAlways, 0);
    // A handle of 0 means the open failed and nothing is written.
    if (handle == 0) return false;
    const bool written = files.WriteAt(handle, 0, text.data(), text.size());
    // The handle is closed even after a failed write, and a close result of -1 counts as success
    // here.
    return files.CloseFileHandle(handle) == -1 && written;
}

int TavroLineCode(std::string_view line) {
    const std::size_t eq = line.find('=');
    // Only the single character after the first '=' is read: "last exit code=4" gives 4 and "=12"
    // gives 1. A missing '=', an empty value or a non-digit gives TavroUnknownCode.
    if (eq == std::string_view::npos || eq + 1 >= line.size()) return TavroUnknownCode;
    const char c = line[eq + 1];
    return c >= '0' && c <= '9' ? c - '0' : TavroUnknownCode;
}

std::string TavroResultText(int code) {
    // Codes inside the TavroExitCode table get "Conversion " and their text; other digits 0 to 9
    // get the invalid-code message, and any other value gets TavroUnknownErrorText.
    if (code >= 0 && code < static_cast<int>(TavroExitCode.size()))
        return std::string("Conversion ") + TavroExitCode[static_cast<std::size_t>(code)];
    if (code >= 0 && code <= 9) return "Conversion failed - invalid exit code (" + std::to_string(code) + ")";
    return TavroUnknownErrorText;
}

int ReadTavroExitCode() {
    std::vector<std::uint8_t> bytes;
    if (!Sys().files->ReadWholeFile(IniPath(), bytes)) return TavroUnknownCode;
    // Lines end with CR LF; a bare LF ends one too.
    std::size_t start = 0;
    // Letting start reach bytes.size() allows a final line with no line end to be read.
    for (int n = 1; start <= bytes.size(); ++n) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        // A file with fewer than five lines reads as TavroUnknownCode.
        if (end == bytes.size() && n < ResultLine) return TavroUnknownCode;
        if (n == ResultLine) {
            std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                             bytes.begin() + static_cast<std::ptrdiff_t>(end));
            // Drops the CR of a CR LF line end.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return TavroLineCode(line);
        }
        start = end + 1;
    }
    return TavroUnknownCode;
}

std::string GetTavroExitCode() {
    const std::string text = TavroResultText(ReadTavroExitCode());
    Sys().ui->SetStatus(text);
    return text;
}

std::string NumberedName(const std::string& name, int number) {
    // Replaces the last three characters with the number in three digits: ("BANK.SYX", 7) gives
    // "BANK.007". Names shorter than three characters, and numbers outside 0 to 999, give "".
    if (name.size() < 3 || number < 0 || number > 999) return "";
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return name.substr(0, name.size() - 3) + digits;
}

bool TavroReadablePath(std::string_view path) {
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        // Control bytes and DEL would break or split a line of the ini file, and '=' is refused as
        // well, because each settings line is parsed at its '='.
        if (b < 0x20 || b == 0x7F || c == '=') return false;
    }
    return true;
}

std::string TavroWaitText(std::uint32_t elapsedMs, const std::string& watchedFile, std::int64_t size) {
    // For example, (2500, "X.SYX", 12345) gives "2.5 secs elapsed. X.SYX is now 12.3 kb".
    return Decimals(elapsedMs / 1000.0, 2, 0) + " secs elapsed. " + watchedFile + " is now " +
           Decimals(static_cast<double>(size) / 1000.0, 1, 1) + " kb";
}

}  // namespace corvane

#pragma once
// The DX7 conversion's files: the check of a DX7 voice file by its size, the
// conversion utility's settings file "Tavro.ini" and the result the utility
// writes back into it, and the texts of the wait and of the result.
//
// The utility "tavro.com" is a separate program in the program folder; it
// does not come with this program. Started with no arguments in the program
// folder, it reads lines 1 to 4 of "Tavro.ini", writes the output file (or
// one file per voice set, named by the output path with its last three
// characters replaced by "000", "001", ...) and replaces line 5 with
// "last exit code=" and one digit 0 to 5.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

constexpr const char* TavroIniName = "Tavro.ini";
constexpr const char* TavroProgramName = "tavro.com";

// CheckFileType's refusals.
constexpr int Dx7FileNotFound = -1;
constexpr int Dx7FileEmpty = -2;
constexpr int Dx7FileUnknownSize = -3;
constexpr int Dx7FileIsSYSet = -5;

// The DX7 file sizes CheckFileType knows, in the order it tries them: a file
// qualifies when its length is a whole multiple of the size.
struct Dx7FileSize {
    std::int64_t size;
    std::int16_t type;  // DX7 file type 0-3
};
inline constexpr std::array<Dx7FileSize, 7> Dx7FileSizes{{
    {4960, 0},  // unpacked voices without headers, banks of 32
    {5216, 1},  // unpacked voices with headers, banks of 32
    {4096, 2},  // packed voices without headers, banks of 32
    {4104, 3},  // packed voices with a header, banks of 32
    {128, 2},
    {155, 0},
    {163, 1},
}};

// A DX7 file of type t is whole units of Dx7UnitBytes[t] bytes holding
// Dx7UnitVoices[t] voices each; the utility writes 64 voices to a set.
inline constexpr std::array<std::int64_t, 4> Dx7UnitBytes{155, 163, 128, 4104};
inline constexpr std::array<std::int64_t, 4> Dx7UnitVoices{1, 1, 1, 32};
constexpr std::int64_t VoicesPerSY77Set = 64;

// The texts that follow "Conversion " for the exit codes 0-6. Code 6 is the
// one "Tavro.ini" holds when the utility never ran.
inline constexpr std::array<const char*, 7> TavroExitCode{{
    "succeeded - all voices converted",
    "failed - couldn't find or open tavro.ini",
    "failed - couldn't get source or output filename from tavro.ini",
    "failed - couldn't find syinit.dat file",
    "failed - couldn't open source or dest file",
    "failed - an error occured whilst converting voices",
    "failed - Tavro couldn't be located or loaded",
}};
constexpr int TavroNotRunCode = 6;
// A result line that carries no exit code.
constexpr int TavroUnknownCode = -1;

constexpr const char* TavroUnknownErrorText = "Conversion failed - unknown error";
// The run's own failures: the utility still ran at the limit (it was ended),
// or it reported success without writing anything, or "Tavro.ini" could not
// be written (the utility is then not started).
constexpr const char* TavroTimedOutText = "Conversion failed - Tavro didn't finish in time";
constexpr const char* TavroNoOutputText = "Conversion failed - no output file was written";
constexpr const char* TavroIniNotWrittenText = "Conversion failed - couldn't write Tavro.ini";

// The dialog's load stores the voice lengths again (entries 0-21, 31 and
// 41-43, with 0 at 32 and 33), the values start-up stores.
void RefillVoiceLengthTable();

// The file's DX7 file type 0-3, or Dx7FileNotFound (no such plain file),
// Dx7FileEmpty, Dx7FileUnknownSize (its length is a multiple of none of the
// sizes) or Dx7FileIsSYSet (an SY77 or SY99 voice set). On success it
// writes "Input file checked OK" into the status line and sets
// lastVoiceSet to the number of the last SY77 set the conversion writes.
int CheckFileType(const std::string& DXFile, std::int32_t& lastVoiceSet);

// The number of the last 64-voice set that a DX7 file of this length and
// type gives, counting from 0 (sets less 1: 1, 5 and 9 banks of 32 give 0,
// 2 and 4).
std::int32_t LastVoiceSetNumber(std::int64_t length, int dx7FileType);

// The content of "Tavro.ini": 36 lines, each ended by CR LF.
std::string TavroIniText(int TargetFileType, int SourceFileType, const std::string& DXinputFileName,
                         const std::string& SYOutputFileName);
// Writes "Tavro.ini" in the program folder, deleting any old one first.
// False when the new file could not be written whole.
bool Build_Tavroini(int TargetFileType, int SourceFileType, const std::string& DXinputFileName,
                    const std::string& SYOutputFileName);

// The exit code a result line ("last exit code=N") carries: the digit right
// after its first "=", or TavroUnknownCode when there is no "=" or no digit
// follows it.
int TavroLineCode(std::string_view line);
// The status text of an exit code (0-9, or TavroUnknownCode).
std::string TavroResultText(int code);
// Reads the exit code from line 5 of "Tavro.ini" in the program folder;
// TavroUnknownCode when the file cannot be read or has fewer than 5 lines.
int ReadTavroExitCode();
// Reads the result from "Tavro.ini", writes its text into the status line
// and returns that text.
std::string GetTavroExitCode();

// The name with its last three characters replaced by `number` written with
// three digits ("SY77.DAT", 2 -> "SY77.002"); "" for a name shorter than 3.
std::string NumberedName(const std::string& name, int number);

// True when the path can stand on a line of "Tavro.ini" and be read back as
// it is: no control character (line breaks among them) and no "=".
bool TavroReadablePath(std::string_view path);

// The status line while the utility runs: the elapsed seconds ("#0.##"),
// " secs elapsed. ", the watched file, " is now ", its size in kilobytes
// ("###0.0") and " kb".
std::string TavroWaitText(std::uint32_t elapsedMs, const std::string& watchedFile, std::int64_t size);

}  // namespace corvane

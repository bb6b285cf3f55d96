#pragma once
// The files of the conversion utility: the lines of its settings file
// "Tavro.ini" (lines end with CR LF, a bare LF is read too; every byte outside
// a replaced line stays as it was) and the SY77 voice sets it writes.
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane::test {

// Line n (from 1) without its line end. False when the text has no line n.
bool IniLine(const std::vector<Byte>& ini, int n, std::string& line);

// Replaces the text of line n, keeping its line end. A text that ends right
// after line n - 1 gets line n with CR LF. False, changing nothing, when the
// text has fewer lines than that.
bool ReplaceIniLine(std::vector<Byte>& ini, int n, const std::string& text);

// The text after the first "=" of line n; false when there is no line n or
// it has no "=".
bool IniValue(const std::vector<Byte>& ini, int n, std::string& value);

// The voices of one set, and the name of the initial voices that fill it.
constexpr int TavroSetVoices = 64;
constexpr const char* TavroInitVoiceName = "INIT VOICE";

// Set `set` (from 0) of the DX7 voices named `names`: 64 SY77 voices of mode
// 0 built by the fixture builder, voice i of the file named names[i] with
// seed i + 1, the voices past the last named TavroInitVoiceName with seed 0.
std::vector<Byte> TavroVoiceSet(const std::vector<std::string>& names, int set);

}  // namespace corvane::test

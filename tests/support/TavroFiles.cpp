/*
 * Reads and rewrites numbered lines of a settings text held as bytes, and builds one set of voices
 * with the fixture builder. FindLine is the one place that locates a line. IniLine copies the line
 * it finds, ReplaceIniLine splices new text over it, and IniValue splits IniLine's result at its
 * first "=". TavroVoiceSet joins 64 built voices into one buffer.
 */
#include "support/TavroFiles.h"

#include <algorithm>

#include "support/VoiceBuilder.h"

namespace corvane::test {

namespace {

// Where line n begins and where its text ends (before CR LF or LF); false
// when the text has fewer than n - 1 line ends. A missing line n is empty,
// at the end of the text.
bool FindLine(const std::vector<Byte>& ini, int n, std::size_t& begin, std::size_t& end, bool& exists) {
    // Lines count from 1, so n of 0 or less names no line.
    if (n < 1) return false;
    begin = 0;
    // Each pass moves begin just past one LF. Example: in "a\r\nb", for n = 2 the LF is found at
    // 2, so begin becomes 3.
    for (int line = 1; line < n; ++line) {
        const auto lf = std::find(ini.begin() + static_cast<std::ptrdiff_t>(begin), ini.end(), Byte{'\n'});
        if (lf == ini.end()) return false;
        begin = static_cast<std::size_t>(lf - ini.begin()) + 1;
    }
    // Begin equals the size when the text ends right after the LF of line n - 1: line n is then
    // empty and missing, and end stays at begin.
    exists = begin < ini.size();
    end = static_cast<std::size_t>(std::find(ini.begin() + static_cast<std::ptrdiff_t>(begin), ini.end(), Byte{'\n'}) -
                                   ini.begin());
    // Only a CR directly before the LF, or at the very end of the text, is dropped from the line.
    if (end > begin && ini[end - 1] == '\r') --end;
    return true;
}

}  // namespace

bool IniLine(const std::vector<Byte>& ini, int n, std::string& line) {
    std::size_t begin = 0, end = 0;
    bool exists = false;
    if (!FindLine(ini, n, begin, end, exists) || !exists) return false;
    line.assign(ini.begin() + static_cast<std::ptrdiff_t>(begin), ini.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
}

bool ReplaceIniLine(std::vector<Byte>& ini, int n, const std::string& text) {
    std::size_t begin = 0, end = 0;
    bool exists = false;
    if (!FindLine(ini, n, begin, end, exists)) return false;
    std::vector<Byte> replacement(text.begin(), text.end());
    // Only [begin, end) is erased, so an existing line keeps its own CR LF or LF. A missing line
    // is added at the end of the text, where nothing follows it, so it needs its own CR LF.
    if (!exists) replacement.insert(replacement.end(), {'\r', '\n'});
    ini.erase(ini.begin() + static_cast<std::ptrdiff_t>(begin), ini.begin() + static_cast<std::ptrdiff_t>(end));
    ini.insert(ini.begin() + static_cast<std::ptrdiff_t>(begin), replacement.begin(), replacement.end());
    return true;
}

bool IniValue(const std::vector<Byte>& ini, int n, std::string& value) {
    std::string line;
    if (!IniLine(ini, n, line)) return false;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    // Everything after the first "=" is kept, including any further "="; the value may be empty.
    value = line.substr(eq + 1);
    return true;
}

std::vector<Byte> TavroVoiceSet(const std::vector<std::string>& names, int set) {
    std::vector<Byte> out;
    for (int i = 0; i < TavroSetVoices; ++i) {
        // Voice index across all sets: set 1, i 0 gives voice 64.
        const int voice = set * TavroSetVoices + i;
        VoiceSpec spec;
        spec.mode = 0;
        spec.model = 1;
        spec.memoryNumber = i;
        if (voice < static_cast<int>(names.size())) {
            spec.name = names[static_cast<std::size_t>(voice)];
            // Seeds start at 1; the filler voices keep the spec's default seed.
            spec.seed = voice + 1;
        } else {
            spec.name = TavroInitVoiceName;
        }
        const Bytes v = BuildVoice(spec);
        // Voices are appended in memory order 0 to 63.
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

}  // namespace corvane::test

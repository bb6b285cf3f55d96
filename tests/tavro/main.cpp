// A stand-in for the DX7 conversion utility "tavro.com", for the tests only:
// what it reads and writes, and how TAVRO_STANDIN steers it, stands in
// support/TavroStandIn.h. It converts no sound: each DX7 voice becomes a
// fixture-builder SY77 voice that carries its name.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "support/Dx7Voices.h"
#include "support/TavroFiles.h"
#include "support/TavroStandIn.h"

namespace corvane::test {
namespace {

constexpr const char* IniName = "Tavro.ini";
constexpr const char* ExitCodeKey = "last exit code=";
constexpr int ExitCodeLine = 5;
constexpr int VoicesPerWrite = 16;  // a slow writer's piece

// The exit codes of the settings file's own list.
constexpr int CodeOk = 0;
constexpr int CodeNoIni = 1;
constexpr int CodeNoNames = 2;
constexpr int CodeCannotOpen = 4;
constexpr int CodeConversion = 5;
// The stand-in's own: TAVRO_STANDIN holds a choice it does not know.
constexpr int CodeBadChoice = 99;

struct Behaviour {
    int exitCode = CodeOk;  // after a conversion
    int failCode = 0;       // no output, this code
    bool damaged = false;
    int slowMs = 0;
    int longMs = 0;
    bool noOutput = false;
};

bool ParseDigit(const std::string& text, int low, int high, int& out) {
    if (text.size() != 1 || text[0] < '0' + low || text[0] > '0' + high) return false;
    out = text[0] - '0';
    return true;
}

bool ParseMs(const std::string& text, int fallback, int& out) {
    if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 7) return false;
    out = text.empty() ? fallback : std::stoi(text);
    return true;
}

// A choice without a value.
bool Flag(const std::string& value, bool& out) {
    out = value.empty();
    return out;
}

bool ParseBehaviour(const char* text, Behaviour& b) {
    std::stringstream list(text ? text : "");
    std::string item;
    while (std::getline(list, item, ',')) {
        const std::size_t eq = item.find('=');
        const std::string key = item.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : item.substr(eq + 1);
        bool ok = false;
        if (key == "exit") ok = ParseDigit(value, 0, 9, b.exitCode);
        else if (key == "fail") ok = ParseDigit(value, 1, 5, b.failCode);
        else if (key == "damaged") ok = Flag(value, b.damaged);
        else if (key == "slow") ok = ParseMs(value, 300, b.slowMs);
        else if (key == "long") ok = ParseMs(value, 12000, b.longMs);
        else if (key == "noout") ok = Flag(value, b.noOutput);
        else ok = item.empty();
        if (!ok) {
            std::fprintf(stderr, "tavro stand-in: unknown choice \"%s\"\n", item.c_str());
            return false;
        }
    }
    return true;
}

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Writes the file whole, or a slow writer's way: a piece at a time with a
// pause between. A reader must see the file only ever a whole number of
// pieces long, and an append can show half done, so each step replaces the
// file whole with what is done so far (written beside it, then renamed).
bool WriteFile(const std::string& path, const std::vector<Byte>& bytes, const Behaviour& b, std::size_t piece) {
    if (b.slowMs <= 0) {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        f.close();
        return static_cast<bool>(f);
    }
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        if (at > 0) Pause(b.slowMs);
        if (!Files().ReplaceFileContents(path, bytes.data(), std::min(at + piece, bytes.size()))) return false;
    }
    return true;
}

int Convert(const std::vector<Byte>& ini, const Behaviour& b) {
    std::string outputType, inputType, input, output;
    if (!IniValue(ini, 1, outputType) || !IniValue(ini, 2, inputType) || !IniValue(ini, 3, input) ||
        !IniValue(ini, 4, output))
        return CodeNoNames;
    int outType = 0, inType = 0;
    if (!ParseDigit(outputType, 0, 1, outType) || !ParseDigit(inputType, 0, 3, inType) || input.empty() ||
        output.empty() || (outType == 1 && output.size() < 3))
        return CodeNoNames;

    std::vector<Byte> source;
    if (!Files().ReadWholeFile(input, source)) return CodeCannotOpen;
    std::vector<std::string> names;
    if (!ReadDx7Names(inType, source, names) || names.empty()) return CodeConversion;
    if (b.noOutput) return CodeOk;

    const int sets = (static_cast<int>(names.size()) + TavroSetVoices - 1) / TavroSetVoices;
    std::vector<std::vector<Byte>> voiceSets;
    for (int s = 0; s < sets; ++s) voiceSets.push_back(TavroVoiceSet(names, s));
    const std::size_t piece = voiceSets[0].size() / TavroSetVoices * VoicesPerWrite;
    if (outType == 0) {
        std::vector<Byte> all;
        for (const auto& set : voiceSets) all.insert(all.end(), set.begin(), set.end());
        return WriteFile(output, all, b, piece) ? CodeOk : CodeCannotOpen;
    }
    for (int s = 0; s < sets; ++s) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", s);
        if (s > 0) Pause(b.slowMs);
        if (!WriteFile(output.substr(0, output.size() - 3) + number, voiceSets[static_cast<std::size_t>(s)], b, piece))
            return CodeCannotOpen;
    }
    return CodeOk;
}

int Run(int argc, char** argv) {
    Behaviour b;
    if (!ParseBehaviour(std::getenv(TavroBehaviourVariable), b)) return CodeBadChoice;
    if (argc > 1) {
        std::ofstream args(TavroArgumentsFile, std::ios::binary | std::ios::trunc);
        for (int i = 1; i < argc; ++i) args << argv[i] << '\n';
    }
    if (b.longMs > 0) Pause(b.longMs);

    std::vector<Byte> ini;
    if (!Files().ReadWholeFile(IniName, ini)) return CodeNoIni;
    const int converted = b.failCode != 0 ? b.failCode : Convert(ini, b);
    const int code = converted == CodeOk ? b.exitCode : converted;
    const std::string line = b.damaged ? ExitCodeKey : ExitCodeKey + std::to_string(code);
    if (ReplaceIniLine(ini, ExitCodeLine, line)) {
        std::ofstream f(IniName, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(ini.data()), static_cast<std::streamsize>(ini.size()));
    }
    return code;
}

}  // namespace
}  // namespace corvane::test

int main(int argc, char** argv) {
    return corvane::test::Run(argc, argv);
}

#pragma once
// DX7 voice files as the conversion utility reads them, by their input file
// type: 0 unpacked voices of 155 bytes, 1 unpacked voices each in its
// single-voice message (163 bytes), 2 packed voices of 128 bytes, 3 banks of
// 32 packed voices in their bulk message (4104 bytes).
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane::test {

struct Dx7Layout {
    std::size_t unitSize;    // a file is a whole number of these
    int voicesPerUnit;
    std::size_t voiceSize;   // one voice's data
    std::size_t dataOffset;  // of the first voice in a unit (after the message header)
    std::size_t nameOffset;  // of the name in a voice's data
};

constexpr std::array<Dx7Layout, 4> Dx7Layouts{{
    {155, 1, 155, 0, 145},
    {163, 1, 155, 6, 145},
    {128, 1, 128, 0, 118},
    {4104, 32, 128, 6, 118},
}};
constexpr std::size_t Dx7NameLength = 10;

// A DX7 file of the given type holding `voices` voices (type 3: a whole
// number of banks), named "DX7 #001", "DX7 #002", ... with messages framed
// and checksummed.
std::vector<Byte> BuildDx7File(int inputType, int voices);

// The names of the voices of a DX7 file of that type, a character outside
// 32-126 read as a blank. False when the type is not 0-3 or the file is not a
// whole number of its units.
bool ReadDx7Names(int inputType, const std::vector<Byte>& file, std::vector<std::string>& names);

}  // namespace corvane::test

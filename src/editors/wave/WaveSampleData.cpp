/*
 * Converts sample header fields between their stored bytes and values: key codes to key numbers
 * and back, three pitch bytes to one sum, and a pitch into its sendable range.
 */
#include "editors/wave/WaveSampleData.h"

#include <algorithm>
#include <cmath>

namespace corvane {

int Key_Code_To_Number(Byte b0, Byte b1, Byte b2) {
    // The codes round-trip: key 3 is stored as (0, 1, 43), and (127 + 43) / 85 + 1 = 3.
    const double n = 3.0 * b0 + (127.0 * b1 + b2) / 85.0 + 1.0;
    return static_cast<int>(std::lround(n));
}

std::array<Byte, 3> Key_Number_To_Code(int key) {
    // A key below 1 is coded as key 1, and b0 stops at 127.
    const int k = std::max(key, 1) - 1;
    static constexpr std::array<std::array<Byte, 2>, 3> Steps{{{0, 0}, {0, 85}, {1, 43}}};
    const auto& step = Steps[static_cast<std::size_t>(k % 3)];
    return {static_cast<Byte>(std::min(k / 3, 127)), step[0], step[1]};
}

int Pitch_Bytes_Value(Byte b46, Byte b47, Byte b48) {
    return b46 * 256 + b47 * 128 + b48;
}

int Sample_Pitch_Bytes(const SampleHeader& header) {
    const std::size_t p = SampleHeader::Pitch;
    return Pitch_Bytes_Value(header[p], header[p + 1], header[p + 2]);
}

int Clamp_Pitch(int pitch, int ceiling) {
    // A ceiling below PitchLowest still leaves the single value PitchLowest, so the clamp bounds
    // never cross.
    const int highest = std::max(PitchLowest, std::min(ceiling, PitchHighest));
    return std::clamp(pitch, PitchLowest, highest);
}

}  // namespace corvane

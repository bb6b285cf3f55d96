/*
 * Builds synthetic DX7 voice files of each input type and reads the voice names back from such
 * files. BuildDx7File frames voices as the type asks, while ReadDx7Names finds each name only
 * through the offsets in Dx7Layouts. The two agree only while those offsets match the framing done
 * here.
 */
#include "support/Dx7Voices.h"

#include <cstdio>

namespace corvane::test {

namespace {

// The message headers after F0 43: channel 0, then format and byte count.
constexpr std::array<Byte, 4> Dx7SingleVoiceFormat{0x00, 0x00, 0x01, 0x1B};  // 155 bytes
constexpr std::array<Byte, 4> Dx7BankFormat{0x00, 0x09, 0x20, 0x00};          // 4096 bytes

// Frames `data` as a DX7 bulk message: F0 43, the format, data, checksum, F7.
void AppendMessage(std::vector<Byte>& out, const std::array<Byte, 4>& format, const std::vector<Byte>& data) {
    out.push_back(SysexStart);
    out.push_back(YamahaId);
    out.insert(out.end(), format.begin(), format.end());
    int sum = 0;
    for (Byte b : data) sum += b;
    out.insert(out.end(), data.begin(), data.end());
    // The checksum makes the 7-bit sum of data plus checksum zero: a data sum of 200 gives -200 &
    // 0x7F = 56, and 200 + 56 = 256 has its low seven bits 0.
    out.push_back(static_cast<Byte>(-sum & 0x7F));
    out.push_back(SysexEnd);
}

std::vector<Byte> Voice(const Dx7Layout& layout, int number) {
    std::vector<Byte> v(layout.voiceSize);
    // Every byte stays below 100, so within 7 bits; voice 1 starts 7, 10, 13.
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<Byte>((number * 7 + static_cast<int>(i) * 3) % 100);
    char name[32];
    std::snprintf(name, sizeof name, "DX7 #%03d", number);
    // The padding leaves at least ten characters to copy: voice 1 is named "DX7 #001" followed by
    // two blanks.
    const std::string text = std::string(name) + std::string(Dx7NameLength, ' ');
    for (std::size_t i = 0; i < Dx7NameLength; ++i) v[layout.nameOffset + i] = static_cast<Byte>(text[i]);
    return v;
}

}  // namespace

std::vector<Byte> BuildDx7File(int inputType, int voices) {
    const Dx7Layout& layout = Dx7Layouts.at(static_cast<std::size_t>(inputType));
    std::vector<Byte> file;
    std::vector<Byte> bank;
    for (int n = 1; n <= voices; ++n) {
        const std::vector<Byte> v = Voice(layout, n);
        if (inputType == 1) {
            AppendMessage(file, Dx7SingleVoiceFormat, v);
        } else if (inputType == 3) {
            bank.insert(bank.end(), v.begin(), v.end());
            // A bank is framed only when its 32nd voice arrives, so voices after the last whole
            // bank never reach the file.
            if (n % layout.voicesPerUnit == 0) {
                AppendMessage(file, Dx7BankFormat, bank);
                bank.clear();
            }
        } else {
            file.insert(file.end(), v.begin(), v.end());
        }
    }
    return file;
}

bool ReadDx7Names(int inputType, const std::vector<Byte>& file, std::vector<std::string>& names) {
    names.clear();
    if (inputType < 0 || inputType > 3) return false;
    const Dx7Layout& layout = Dx7Layouts[static_cast<std::size_t>(inputType)];
    // An empty file passes this test and gives true with no names.
    if (file.size() % layout.unitSize != 0) return false;
    for (std::size_t unit = 0; unit < file.size(); unit += layout.unitSize) {
        for (int v = 0; v < layout.voicesPerUnit; ++v) {
            // For type 3, the second voice of the first bank has its name at 6 + 128 + 118 = 252.
            const Byte* at = file.data() + unit + layout.dataOffset + static_cast<std::size_t>(v) * layout.voiceSize +
                             layout.nameOffset;
            std::string name;
            for (std::size_t i = 0; i < Dx7NameLength; ++i) name += at[i] >= 32 && at[i] <= 126 ? char(at[i]) : ' ';
            names.push_back(name);
        }
    }
    return true;
}

}  // namespace corvane::test

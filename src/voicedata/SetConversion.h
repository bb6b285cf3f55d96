#pragma once
// Converting a voice set between the SY77 form (voice messages back to back)
// and the SY99 form (each voice message followed by its "LM  0040VC" extra
// message). To SY77 the extra messages are dropped; to SY99 an extra message
// is built for each voice from a template in "Extra.dat", with effect settings
// derived from the voice's SY77 effect block, effect inputs preset and the
// wave choices of its AWM elements (or drum keys) mapped to SY99 waves.
//
// Every voice message is copied unchanged in both directions.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "voicedata/VoiceRecords.h"

namespace corvane {

constexpr const char* ExtraDatName = "Extra.dat";

constexpr int SY77ReverbTypes = 41;      // reverb unit type bytes 0-40
constexpr int EffectTypeMapColumns = 4;  // modulation unit type bytes 0-3 (type 4 has no column)
constexpr int SY77WaveCount = 112;       // SY77 wave numbers 0-111
// SY99 wave numbers from here on are wave (number - 160) of wave source 4.
constexpr int SY99Source4Base = 160;

// Rows of a reverb type, one column per modulation type: the SY99 effect type
// that replaces the pair, plus 1; 0 means the pair has no SY99 equivalent.
using EffectTypeMapTable = std::array<std::array<std::int16_t, EffectTypeMapColumns>, SY77ReverbTypes>;
// By SY77 wave number: the SY99 wave number plus 1.
using WaveNumberMapTable = std::array<std::int16_t, SY77WaveCount>;
// By VoiceMode: byte offset and length of the template extra message in "Extra.dat".
using ExtraDatOffsetTable = std::array<std::array<std::int16_t, 2>, VoiceModeCount>;

// The conversion's own tables. The SY99 effect parameters it writes come from
// the effect editors' default values (EffectTables().EffectDefaultValues, the
// one copy), refilled before every conversion to SY99; rows 50-112 (SY99
// types 0-62), slots 1-10 are read.
struct SetConversionState {
    EffectTypeMapTable EffectTypeMap{};
    WaveNumberMapTable WaveNumberMap{};
    ExtraDatOffsetTable ExtraDatOffsets{};
};

SetConversionState& Conversion();

// Converts the voice set file at path to model target (1 SY77, 2 SY99) and
// returns the target, or -1 after showing why it could not. The file's voice
// count is read from VoiceSet().VoiceIndex row 0, which must describe this file in
// its present form. Any failure leaves the file exactly as it was: the new
// content replaces it only whole, once every voice has been converted.
int ConvertVoiceFileFormat(const std::string& path, int target);

// Turns the template extra message (in place) into the SY99 extra message of
// the SY77 voice message `voice` of VoiceMode mode. The template must be the
// length of that mode's extra message; nothing outside either span is touched.
void BuildSY99ExtraMessage(std::span<const Byte> voice, std::span<Byte> extra, int mode);

// Writes the SY99 effect settings derived from the voice's SY77 effect block
// into the first 99 bytes of the extra message and returns the link mode
// (0, 1 or 2). Returns -1 without writing anything when the voice's effects
// have no SY99 equivalent (or the spans are too short to hold them).
int DeriveSY99Extras(std::span<const Byte> voice, std::span<Byte> extra);

// Fill EffectTypeMap and WaveNumberMap, and an offset table, with their values.
void InitConversionTables();
void InitExtraDatOffsets(ExtraDatOffsetTable& table);

// Lookups that never read outside their tables:
// the SY99 effect type code (type + 1, 0 none) of a reverb type and a column
// 1-4 (modulation type + 1); 0 for a reverb type or column outside the table.
int EffectTypeCode(int reverbType, int column);
// The SY99 wave number of an SY77 wave, -1 for a wave number outside 0-111.
int SY99WaveNumber(int sy77Wave);

}  // namespace corvane

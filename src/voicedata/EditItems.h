#pragma once
// The items of an edited stream (the working copy or PatchView's patch
// buffer): voices, multis, waveforms and Sample Dump Standard samples.
#include <cstdint>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// Splits a stream into whole items. Returns the item count, or -1 when the
// stream does not parse into whole items (an unknown kind, a voice mode above
// 10, or an item that runs past the end). offsets receives each item's start;
// texts its buffer-list entry text. model: 1 SY77, 2 SY99 (for the lengths of
// voices and multis).
int ParseSysexItems(const Byte* stream, std::size_t length, int model, std::vector<std::int32_t>& offsets,
                    std::vector<std::string>& texts);

// Counts the whole voices of a stream of the given model: the count, -1 when
// an item is not a voice, -2 when a voice has a mode above 10 or runs past
// the end. Shows nothing.
int CountVoicesIn(const Byte* store, std::size_t count, int model);

// The length of a stream of voices without the voice at its end that runs
// past the end (its last message cut off); the whole length when no voice
// does. An item that is not a voice, or a voice mode above 10, ends the
// measuring there and counts as whole: the insert that takes the stream
// refuses it with its own message.
std::size_t WholeVoicesLength(const Byte* store, std::size_t count, int model);

// Shows "Please change your selection so that it only includes voice data"
// in the status line for 2 seconds, then "Ready".
void ShowNotVoiceData();

// Counts the voices of a clip about to be pasted into a voice set. A clip
// holding anything but whole voices is refused: -1, after the status line
// says "Please change your selection so that it only includes voice data"
// for 2 seconds.
int CountClipVoices(const Byte* store, std::size_t count, int model);

}  // namespace corvane

#pragma once
// Changing the VoiceMode of the loaded voice: elements both shapes have keep
// their data, new elements (or the drum blocks) are filled from the program
// data files, and the voice is rebuilt in its new shape. The new shape
// reaches the working copy when the voice is stored (VoiceStore.h).
#include <cstdint>

namespace corvane {

// The program data files read here, in the program folder.
constexpr const char* AllInitFileName = "Allinit.dat";   // one initial voice of each mode 0-10, in mode order
constexpr const char* SY99DrumFileName = "$99Drum.dat";  // an SY99 drum voice and its extra message

// Where the data files hold what is taken from them.
constexpr std::int64_t AllInitMode8At = 5307;  // the mode 8 voice (one AFM and one AWM element), 587 bytes
constexpr std::int64_t AllInitDrumAt = 6968;   // the drum voice, 588 bytes; its 61 drum keys from 7066
constexpr std::int64_t SY99DrumExtraAt = 588;  // the SY99 drum extra message, 632 bytes; its key data from 687

// Element mask: bits 0-3 AFM elements 1-4, bits 4-7 AWM elements 1-4; 255
// makes a drum voice.
constexpr int DrumElementMask = 255;
// SY99 mask: bits 0-3 element numbers 1-4 of the SY99 per-element data (by
// slot); 255 a drum voice; -1 an SY77 set.
constexpr int SY77SetMask = -1;

// Defaults of the SY99 data of a new element: all four sends on at input
// level 127, no scaling; wave source 4, wave number 63.
constexpr std::uint8_t SY99DefaultInput[4] = {15, 127, 0, 0};
constexpr std::uint8_t SY99DefaultWave[3] = {4, 0, 63};

// The elements the new mode has and the old one lacks (a drum voice lacks
// all); 255 when the new mode is the drum voice.
int ElementMaskOfChange(int newMode, int oldMode);
// The SY99 element numbers beyond the old mode's element count up to the new
// mode's (a drum voice counts none); 255 to a drum voice; -1 in an SY77 set.
int SY99MaskOfChange(int newMode, int oldMode, int fileSynthType);

// Fills the new elements of the loaded voice (element mask) or its drum
// blocks (mask 255) from the data files, and the SY99 data of the SY99
// mask's element numbers with the defaults. Both files are read before
// anything is written: 0 done, -1 when a file cannot be read (after its
// message), the loaded voice then as it was.
int Load_Mode_Init_Data(int newMode, int elementMask, int sy99Mask);

// Rebuilds the loaded voice (in oldMode) in newMode. 0 done, -1 not done (a
// mode outside 0-10, or a data file missing): the voice then keeps its old
// mode in every buffer.
int Change_Voice_Mode(int newMode, int oldMode);

}  // namespace corvane

#pragma once
// SynthTypeCode: the model of the connected synthesizer (MidiState::SynthType)
// and of a voice set (VoiceSetState::FileSynthType).
namespace corvane {

constexpr int SynthNone = 0;
constexpr int SynthSY77 = 1;
constexpr int SynthSY99 = 2;

}  // namespace corvane

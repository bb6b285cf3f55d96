#pragma once
// The wave and sample editor as the AWM element editor and the drum editor
// open it from their "Edit" button, beside their wave list.
namespace corvane {

constexpr const char* WaveSampleEditorName = "Wave_Sample_Editor";
// What the wave and sample editor's Tag reads after its opening failed (it
// has told the user why by then).
constexpr const char* WaveEditorFailedTag = "True";

// Loads the wave and sample editor, whose opening runs as it loads; shows it,
// or unloads it again when its Tag then reads "True". Nothing when no window
// host is wired or the load is refused.
void Open_Wave_Sample_Editor();

}  // namespace corvane

#pragma once

#include <cstddef>
#include <cstdint>

// Small helpers that several of the graph editor's files use.
namespace corvane::graphshared {

// A graph kind as an index into the per-kind state arrays.
inline std::size_t K(int kind) {
    return static_cast<std::size_t>(kind);
}

// Value boxes on one graph of a window.
inline constexpr int BoxesPerGraph = 16;
// Point markers on one graph of a window.
inline constexpr int MarkersPerGraph = 8;
// A parameter change sent with the audition note, or without it.
inline constexpr std::int16_t Audition = -1;
inline constexpr std::int16_t NoAudition = 0;
// The highest MIDI note number.
inline constexpr int LastNote = 127;

}  // namespace corvane::graphshared

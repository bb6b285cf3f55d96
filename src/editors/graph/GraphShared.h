#pragma once

#include <cstddef>

// Small helpers that several of the graph editor's files use.
namespace corvane::graphshared {

// A graph kind as an index into the per-kind state arrays.
inline std::size_t K(int kind) {
    return static_cast<std::size_t>(kind);
}

// Value boxes on one graph of a window.
inline constexpr int BoxesPerGraph = 16;
// The highest MIDI note number.
inline constexpr int LastNote = 127;

}  // namespace corvane::graphshared

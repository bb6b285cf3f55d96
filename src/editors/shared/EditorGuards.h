#pragma once
// The editors' guards as scoped objects. A window that fills its own controls
// raises a guard so that the change events its filling raises send nothing,
// and must lower it on every way out of the fill, an early return or an
// exception included: the object lowers it when it goes.
//
//   PageLoading loading;                     // EditorPageLoading -1, then 0
//   CellsIdle idle(window.SelectedCell);     // SelectedCell -1, then as it was
//   idle.EndWith(0);                         // ... or 0 once the page stands
#include <cstdint>

#include "voicedata/LoadedVoice.h"

namespace corvane {

// Holds `flag` at `raised` for the life of the object, then sets it to the
// value it ends with: `lowered`, the value it had before when none is given,
// or what EndWith chose.
template <class T>
class ScopedFlag {
public:
    ScopedFlag(T& flag, T raised, T lowered) : flag_(flag), end_(lowered) { flag_ = raised; }
    ScopedFlag(T& flag, T raised) : ScopedFlag(flag, raised, flag) {}
    ~ScopedFlag() { flag_ = end_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

    // The value the flag takes when the object goes.
    void EndWith(T value) { end_ = value; }

private:
    T& flag_;
    T end_;
};

constexpr std::int16_t FlagRaised = -1;
constexpr std::int16_t FlagLowered = 0;
constexpr std::int16_t NoSelectedCell = -1;

// EditorPageLoading (shared by the common and drum editors) while a page is
// filled: -1, then 0.
class PageLoading : public ScopedFlag<std::int16_t> {
public:
    PageLoading() : ScopedFlag(Loaded().EditorPageLoading, FlagRaised, FlagLowered) {}
};

// ResetInProgress while an editor reloads and resends its values: -1, then 0.
class ResetRunning : public ScopedFlag<std::int16_t> {
public:
    ResetRunning() : ScopedFlag(Loaded().ResetInProgress, FlagRaised, FlagLowered) {}
};

// A window's own reset flag (the common editor's ResettingPage): -1, then 0.
class ResettingFlag : public ScopedFlag<std::int16_t> {
public:
    explicit ResettingFlag(std::int16_t& flag) : ScopedFlag(flag, FlagRaised, FlagLowered) {}
};

// A window's SelectedCell while it sets up a page or a cell: -1, then the
// value it had (or what EndWith chose: 0, or the cell selected).
class CellsIdle : public ScopedFlag<std::int16_t> {
public:
    explicit CellsIdle(std::int16_t& selectedCell) : ScopedFlag(selectedCell, NoSelectedCell) {}
};

}  // namespace corvane

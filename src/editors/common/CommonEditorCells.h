#pragma once
// Every value the voice common editor sends through Send_Common_Parameter, as
// EditorCell rows: the call (tab, element or effect unit, control kind,
// control index), where the value lands, its range, its sign and its text.
// The SY99 effects window's cells of ParamNumberTable (tab 9, element 4) are
// that window's own and have no row here.
#include <span>

#include "editors/shared/EditorCells.h"

namespace corvane {

std::span<const EditorCell> CommonEditorCells();

// The common editor's text rules (CommonTextTables.h): pan names, the output
// group words and the micro-tune words of OutputWords, micro tuning table
// names, controller names.
std::optional<std::string> PanCellText(int pan);
std::optional<int> PanCellValue(std::string_view text);
std::optional<std::string> OutputWordText(int group);
std::optional<int> OutputWordValue(std::string_view text);
std::optional<std::string> MicrotuneWordText(int on);
std::optional<int> MicrotuneWordValue(std::string_view text);
std::optional<std::string> MicroTuningNameText(int table);
std::optional<int> MicroTuningNameValue(std::string_view text);
std::optional<std::string> ControllerNameText(int controller);
std::optional<int> ControllerNameValue(std::string_view text);
constexpr CellTextRule PanNameRule{&PanCellText, &PanCellValue};
constexpr CellTextRule OutputWordRule{&OutputWordText, &OutputWordValue};
constexpr CellTextRule MicrotuneWordRule{&MicrotuneWordText, &MicrotuneWordValue};
constexpr CellTextRule MicroTuningNameRule{&MicroTuningNameText, &MicroTuningNameValue};
constexpr CellTextRule ControllerNameRule{&ControllerNameText, &ControllerNameValue};

// The row of a call of Send_Common_Parameter; null when none has it.
const EditorCell* CommonCellOfCall(int tab, int element, int kind, int index);

}  // namespace corvane

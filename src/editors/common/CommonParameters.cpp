#include "editors/common/CommonParameters.h"

#include "editors/common/CommonEditorCells.h"
#include "platform/ModuleState.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

using G = std::int16_t;
constexpr G GroupCommon = ParamGroup::VoiceCommon;
constexpr G GroupElement = ParamGroup::ElementHeader;
constexpr G DrumKey = ParamGroup::DrumKey;
constexpr G GroupEffects = ParamGroup::Effects;

// Steps of a run: the next element with the next control index (one marker
// or cell per element), or the next control index alone.
constexpr DescriptorAt PerElement{0, 1, 0, 1};
constexpr DescriptorAt PerIndex{0, 0, 0, 1};
constexpr std::int16_t ElementsCount = 4;

// clang-format off
constexpr ParamDescriptorRun ParamNumberRows[] = {
    // tab, element, kind, index                                  parameter, step, group
    {{0, 0, 0, 0}, {}, 1,                  63, 0, GroupCommon},   // voice volume cell
    {{0, 0, 2, 0}, PerElement, ElementsCount,    0, 0, GroupElement},  // level markers
    {{1, 0, 2, 0}, PerElement, ElementsCount,    1, 0, GroupElement},  // detune markers
    {{2, 0, 2, 0}, PerElement, ElementsCount,    2, 0, GroupElement},  // note shift markers
    {{3, 0, 2, 0}, PerElement, ElementsCount,    4, 0, GroupElement},  // upper note limit markers
    {{3, 0, 2, 4}, PerElement, ElementsCount,    3, 0, GroupElement},  // lower note limit markers
    {{4, 0, 2, 0}, PerElement, ElementsCount,    6, 0, GroupElement},  // upper velocity limit markers
    {{4, 0, 2, 4}, PerElement, ElementsCount,    5, 0, GroupElement},  // lower velocity limit markers
    {{5, 0, 0, 0}, PerElement, ElementsCount,    7, 0, GroupElement},  // pan cells
    {{6, 0, 0, 0}, PerElement, ElementsCount,    8, 0, GroupElement},  // output select cells
    {{7, 0, 0, 0}, {}, 1,                  59, 0, GroupCommon},   // random pitch depth cell
    {{8, 0, 0, 0}, {}, 1,                  61, 0, GroupCommon},   // portamento time cell
    {{8, 0, 4, 0}, PerIndex, 2,            60, 0, GroupCommon},   // portamento mode buttons
    // The SY77 effects page: the mode cell, then each unit's type list and
    // cells (balance, level, parameters 1-4; 1-3 on the reverb units).
    {{9, 0, 0, 4}, {}, 1,                   0, 0, GroupEffects},
    {{9, 0, 1, 2}, {}, 1,                   1, 0, GroupEffects},
    {{9, 0, 0, 5}, PerIndex, 6,             2, 1, GroupEffects},
    {{9, 1, 1, 2}, {}, 1,                   8, 0, GroupEffects},
    {{9, 1, 0, 5}, PerIndex, 6,             9, 1, GroupEffects},
    {{9, 2, 1, 2}, {}, 1,                  15, 0, GroupEffects},
    {{9, 2, 0, 5}, PerIndex, 5,            16, 1, GroupEffects},
    {{9, 3, 1, 2}, {}, 1,                  21, 0, GroupEffects},
    {{9, 3, 0, 5}, PerIndex, 5,            22, 1, GroupEffects},
    {{9, 0, 3, 0}, PerIndex, 2,            27, 1, GroupEffects},  // Stereo Mix 1 and 2
    // The SY99 effects window (element 4).
    {{9, 4, 7, 0}, {}, 1,                  32, 0, GroupEffects},  // link mode
    {{9, 4, 1, 5}, {}, 1,                  33, 0, GroupEffects},  // EFFECT 1 type list
    {{9, 4, 8, 0}, PerIndex, 10,           34, 2, GroupEffects},  // EFFECT 1 grid rows
    {{9, 4, 2, 10}, PerIndex, 2,           54, 1, GroupEffects},  // sliders beside EFFECT 1
    {{9, 4, 1, 6}, {}, 1,                  56, 0, GroupEffects},  // EFFECT 2 type list
    {{9, 4, 9, 0}, PerIndex, 10,           57, 2, GroupEffects},  // EFFECT 2 grid rows
    {{9, 4, 2, 12}, PerIndex, 5,           77, 1, GroupEffects},  // mix, EFFECT 2 and output sliders
    {{9, 4, 6, 0}, {}, 1,                   9, 0, GroupElement},  // send matrix of an element
    {{9, 4, 2, 3}, PerIndex, 3,            10, 1, GroupElement},  // effect input of an element
    {{9, 4, 6, 3}, {}, 1,                   7, 0, DrumKey},  // send matrix of a drum key
    {{9, 4, 2, 6}, PerIndex, 2,             8, 1, DrumKey},  // effect input of a drum key
    {{10, 0, 0, 0}, PerElement, ElementsCount,   8, 0, GroupElement},  // micro-tune switch cells
    {{10, 0, 1, 1}, {}, 1,                 58, 0, GroupCommon},   // micro tuning table list
    // Controllers: rows 1 and 2, the depth cells of rows 3-10 (23-30), their
    // controller cells (33-40).
    {{11, 0, 0, 21}, {}, 1,                40, 0, GroupCommon},
    {{11, 0, 0, 22}, {}, 1,                41, 0, GroupCommon},
    {{11, 0, 0, 23}, PerIndex, 8,          43, 2, GroupCommon},
    {{11, 0, 0, 33}, PerIndex, 8,          42, 2, GroupCommon},
};
// clang-format on

constexpr ParamNumberCells FilledParamNumbers = BuildDescriptorTable<ParamNumberCells>(ParamNumberRows);

struct ParamNumberTableState {
    bool built = false;
};

ParamNumberTableState& TableState() {
    return ModuleState<ParamNumberTableState>();
}

}  // namespace

std::span<const ParamDescriptorRun> ParamNumberRuns() {
    return ParamNumberRows;
}

std::int16_t ParamNumberTable(int tab, int element, int kind, int index) {
    const std::int16_t p = FilledParamNumbers(tab, element, kind, index);
    return p == NoParamNumber || TableState().built ? p : std::int16_t{0};
}

void Build_Param_Number_Table() {
    TableState().built = true;
}

ParamChangeFields CommonParameterChange(int tab, int element, int kind, int index, int value, int headerByte8) {
    ParamChangeFields f;
    const EditorCell* row = CommonCellOfCall(tab, element, kind, index);
    if (!row) {
        // No cell: nothing is sent for the call.
        f.parameter = NoParamNumber;
        return f;
    }
    // The output group and the micro-tune switch merge into byte 8.
    const StoredValue v = EncodeCell(row->codec, value, headerByte8);
    f.group = row->address.group;
    f.sub1 = row->address.sub1;
    f.sub2 = row->address.sub2;
    f.parameter = row->address.parameter;
    f.high = v.high;
    f.low = v.low;
    return f;
}

std::int16_t Send_Common_Cell(const CommonEditorState& window, const EditorCell& row, int value) {
    if (Loaded().EditorPageLoading != 0 && window.SelectedCell == -1 && window.ResettingPage == 0) return 0;
    Send_Cell(row, value, window.ResettingPage != 0 ? 0 : -1);
    return 0;
}

std::int16_t Send_Common_Parameter(const CommonEditorState& window, std::int16_t tab, std::int16_t element,
                                   std::int16_t kind, std::int16_t index, std::int16_t value) {
    if (const EditorCell* row = CommonCellOfCall(tab, element, kind, index))
        return Send_Common_Cell(window, *row, value);
    return 0;
}

}  // namespace corvane

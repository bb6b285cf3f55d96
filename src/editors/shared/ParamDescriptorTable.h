#pragma once
// Parameter descriptor tables: how an editor control that names itself by a
// few small numbers (page, element or unit, control kind, control index)
// finds the number of the parameter it sends. Each table is declared once as
// rows of data in the order the layout gives them and is read by one packer
// (the window's sender), which adds the group, the sub-address and the value
// form.
//
// A row is a run of cells: its first cell's subscripts, what each next cell
// adds to them, and the parameter of the first cell with what each next cell
// adds to it; a single cell is a run of one. The group is the ParamGroup in
// which the packer uses the number, kept with the row so that a test can
// hold the packer to it.
#include <array>
#include <cstdint>
#include <span>

#include "base/BoundedTable.h"

namespace corvane {

// The ParamGroups the editors of voice common, element headers, drum keys
// and effects send in.
namespace ParamGroup {
constexpr std::int16_t VoiceCommon = 2;
constexpr std::int16_t ElementHeader = 3;
constexpr std::int16_t DrumKey = 4;
constexpr std::int16_t Effects = 8;
}  // namespace ParamGroup

constexpr int DescriptorSubscripts = 4;
using DescriptorAt = std::array<std::int16_t, DescriptorSubscripts>;

struct ParamDescriptorRun {
    DescriptorAt first;      // subscripts of the first cell
    DescriptorAt step{};     // added to the subscripts for each next cell
    std::int16_t count = 1;  // cells in the run
    std::int16_t parameter;  // of the first cell
    std::int16_t parameterStep = 0;
    std::int16_t group;

    constexpr DescriptorAt CellAt(int i) const {
        DescriptorAt at{};
        for (int d = 0; d < DescriptorSubscripts; ++d)
            at[static_cast<std::size_t>(d)] =
                static_cast<std::int16_t>(first[static_cast<std::size_t>(d)] + i * step[static_cast<std::size_t>(d)]);
        return at;
    }
    constexpr std::int16_t ParameterAt(int i) const { return static_cast<std::int16_t>(parameter + i * parameterStep); }
};

// The parameter number of a cell outside a table's subscripts: no cell, so
// nothing can be sent for it.
constexpr std::int16_t NoParamNumber = -1;

// A table of parameter numbers under four subscripts: every cell 0 (a cell
// not listed reads parameter 0), NoParamNumber outside the subscripts.
template <IndexRange A, IndexRange B, IndexRange C, IndexRange D>
using ParamDescriptorTable = BoundedTable<std::int16_t, A, B, C, D>;

// Fills a table from its runs; a run leaving the subscripts fails the build.
template <class Table>
constexpr Table BuildDescriptorTable(std::span<const ParamDescriptorRun> runs) {
    Table t(0, NoParamNumber);
    for (const ParamDescriptorRun& run : runs)
        for (int i = 0; i < run.count; ++i) {
            const DescriptorAt at = run.CellAt(i);
            t.At(at[0], at[1], at[2], at[3]) = run.ParameterAt(i);
        }
    return t;
}

}  // namespace corvane

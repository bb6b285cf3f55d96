#include "editors/algorithm/RoutingEdits.h"

#include <algorithm>
#include <cstdlib>

#include "base/NumberText.h"
#include "editors/algorithm/AlgorithmCells.h"
#include "editors/algorithm/AlgorithmTable.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"

namespace corvane {

using namespace GridCells;

const std::array<const char*, 16> ValueNames = {
    "Feedback", "OP1", "OP2", "OP3", "OP4", "OP5", "OP6", "Destination", "off", "in1", "in2", "", "", "", "", "",
};

namespace {

constexpr const char* InvalidDataText = " is not valid data, please re-enter ";
constexpr int LastSectionCell = 56;
constexpr int LastDestinationCell = 35;
constexpr int FirstLevelCell = 36;
constexpr int LastLevelCell = 53;
constexpr int RoutingBitsMask = 0x7C;
constexpr int KeptVolumeBit = 0x40;

// The input a routing text names by its last character: 1, 2 or 0.
int NamedInput(std::string_view text) {
    const int d = LastDigit(text);
    return d == 1 || d == 2 ? d : 0;
}

bool IsLevelCell(int cell) {
    return cell >= FirstLevelCell && cell <= LastLevelCell && (cell <= 41 || cell >= 48);
}

// The sub-address the element AfmEditBuffer holds is sent with.
std::optional<int> ElementOffset() {
    return ElementSubAddress(Loaded(), ElementKind::Afm);
}

// A value of the table of parameter changes sent for the AFM element being
// edited; nothing while the edit buffer holds none.
void SendRow(const EditorCell& row, int value, bool audition) {
    if (const auto offset = ElementOffset()) Send_Cell(row, value, audition ? -1 : 0, *offset);
}

void MarkStructureChanged() {
    std::int16_t& mark = Loaded().ChecksumTable[ChecksumRowStructure][ChecksumColStructure];
    if (mark >= 0) mark = -1;
}

void ReleaseInput(RoutingGrid& g, int input, int n) {
    g.Show(Source(input, n), OffText);
    g.Show(Level(input, n), NoLevelText);
}

bool InputFree(const RoutingGrid& g, int input, int n) {
    return g.Text(Source(input, n)) == OffText;
}

// Rule "off": the input the cell's text named is released, and every
// routing cell of the operator left "use", with the cell itself, is free.
CellShown Disconnect(RoutingGrid& g, int cell, int n, int previous) {
    if (previous != 0) ReleaseInput(g, previous, n);
    for (int row = 0; row < RoutingRows; ++row)
        if (g.Text(Routing(row, n)) == UseText) g.Show(Routing(row, n), OffText, true);
    g.Show(cell, OffText, true);
    return {OffText, 0};
}

// Input `input` of operator n takes the source of routing row `row`; with
// the operator full its other free routing cells show "use".
CellShown TakeInput(RoutingGrid& g, int row, int n, int input, bool full) {
    std::string source = row <= RowFeedback3 ? FeedbackRoutingText(row + 1) : row == RowNoise ? NoiseText : AwmText;
    g.Show(Source(input, n), std::move(source));
    for (int other = 0; other < RoutingRows; ++other) {
        if (other == row) continue;
        const int c = Routing(other, n);
        if (full && g.Text(c) == OffText)
            g.Show(c, UseText, false);
        else if (!full && g.Text(c) == UseText)
            g.Show(c, OffText, true);
    }
    g.Show(Level(input, n), "0");
    return {input == 1 ? In1Text : In2Text, static_cast<std::int16_t>(input)};
}

// Rule "in1": input 1 when free, else input 2 when free, else "off".
CellShown ConnectInput1(RoutingGrid& g, int cell, int row, int n, int previous) {
    if (previous == 2) {
        ReleaseInput(g, 2, n);
        if (InputFree(g, 1, n)) return TakeInput(g, row, n, 1, false);
        return Disconnect(g, cell, n, previous);
    }
    if (InputFree(g, 1, n)) return TakeInput(g, row, n, 1, !InputFree(g, 2, n));
    if (InputFree(g, 2, n)) return TakeInput(g, row, n, 2, true);
    return Disconnect(g, cell, n, previous);
}

// The output destination bytes from the feedback source cells: each
// operator feeds the highest bus whose cell names it, or none.
void StoreFeedbackBuses(RoutingGrid& g) {
    for (int m = 1; m <= OperatorCount; ++m) {
        int bus = 0;
        for (int b = 1; b <= 3; ++b)
            if (LastDigit(g.Text(FeedbackSource(b))) == m) bus = b;
        g.ShowOperatorByte(RoutingByte::OutputDestination, m,
                           (g.OperatorByte(RoutingByte::OutputDestination, m) & RoutingBitsMask) + bus);
    }
}

void ApplyRouting(RoutingGrid& g, int cell) {
    const int n = cell % 6 + 1;
    struct RowCode {
        int u, t, h;
    };
    // Per row: the input 1 code, the input 2 code's low bits, and byte 19.
    static constexpr RowCode Codes[RoutingRows] = {{6, 0x60, 0}, {7, 0x70, 0}, {8, 0, 1}, {10, 0x20, 1}, {2, 0x20, 0}};
    int u = 0, t = 0, h = 0;
    bool input2Routed = false;
    for (int row = 0; row < RoutingRows; ++row) {
        switch (NamedInput(g.Text(Routing(row, n)))) {
            case 1: u = Codes[row].u; break;
            case 2:
                t = Codes[row].t;
                if (Codes[row].h != 0) h = 1;
                input2Routed = true;
                break;
            default: break;
        }
    }
    if (g.Text(Source(1, n)).starts_with("OP")) ++u;
    // The algorithm's second operator connection keeps its code (9: 10h with
    // byte 19 set), as the algorithm change wrote it.
    if (!input2Routed && g.Text(Source(2, n)) == OpaText) {
        t = 0x10;
        h = 1;
    }
    g.ShowOperatorByte(RoutingByte::InputSource, n, u + t);
    g.ShowOperatorByte(RoutingByte::InputSourceHigh, n, h);
    SendRow(InputSourceRow(n), 128 * h + u + t, true);
}

// Byte 22 anew from what the operator's two level cells show (a "-" counts
// 0: an input without a source keeps no level), with its bit 6 as the byte
// cell holds it; sent whole.
void ApplyLevel(RoutingGrid& g, int cell) {
    const int n = cell % 6 + 1;
    int volume = g.OperatorByte(RoutingByte::InputVolume, n) & KeptVolumeBit;
    for (int input = 1; input <= 2; ++input) {
        const int level = std::clamp(CellNumber(g.Text(Level(input, n))), 0, 7);
        volume = EncodeCell(InputLevelRow(input, n).codec, level, volume).low;
    }
    g.ShowOperatorByte(RoutingByte::InputVolume, n, volume);
    SendRow(InputVolumeRow(n), volume, true);
}

void ApplyFeedbackSource(RoutingGrid& g, int cell) {
    StoreFeedbackBuses(g);
    for (const int m : {static_cast<int>(g.PreviousFeedbackSource), LastDigit(g.Text(cell))})
        if (m >= 1 && m <= OperatorCount)
            SendRow(OutputDestinationRow(m), g.OperatorByte(RoutingByte::OutputDestination, m), true);
    MarkStructureChanged();
}

void ApplyAlgorithm(RoutingGrid& g) {
    const int a = std::clamp(CellNumber(g.Text(Algorithm)), 1, AlgorithmCount);
    g.Algorithm = static_cast<std::int16_t>(a);
    for (int cell = 0; cell <= LastRoutingCell; ++cell) g.Show(cell, OffText, true);
    for (int n = OperatorCount; n >= 1; --n) {
        g.ShowOperatorByte(RoutingByte::OutputDestination, n, AlgorithmOutputDestination(a, n));
        g.Show(Structure(n), NumberText(AlgorithmInputCode(a, n)));
    }
    Show_Feedback_Sources(g);
    Walk_Algorithm_Connections(g, a, true);
    for (int n = 1; n <= OperatorCount; ++n) {
        int volume = 0;
        for (int input = 1; input <= 2; ++input) {
            const bool connected = g.Text(Source(input, n)) != OffText;
            g.Show(Level(input, n), connected ? NumberText(7) : std::string(NoLevelText));
            if (connected) volume += input == 1 ? 7 : 7 * 8;
        }
        g.ShowOperatorByte(RoutingByte::InputVolume, n, volume);
    }
    SendRow(AlgorithmRow(), a, true);
    // No structure mark: the new algorithm and its routing change the
    // element's bytes, so its checksums tell the next save to store it.
}

}  // namespace

int CellSection(int cell) {
    if (cell >= 0 && cell <= LastDestinationCell) return DestinationSection;
    if (cell >= FeedbackSource(1) && cell <= FeedbackSource(3)) return FeedbackSection;
    return NoSection;
}

std::int16_t CellMax(int cell) {
    if (cell >= 0 && cell <= LastRoutingCell) return 2;
    if (cell > LastRoutingCell && cell <= LastLevelCell) return 7;
    if (cell >= FeedbackSource(1) && cell <= FeedbackSource(3)) return 5;
    return 0;
}

std::int16_t CellMin(int) {
    return 0;
}

CellShown Algorithm_Value_To_Text(RoutingGrid& g, int v, int cell) {
    const int value = std::clamp(v, static_cast<int>(CellMin(cell)), static_cast<int>(CellMax(cell)));
    switch (CellSection(cell)) {
        case DestinationSection:
            if (cell > LastRoutingCell) return {g.Text(cell), std::nullopt};  // an input source cell
            return Set_Algorithm_Connection(g, ValueNames[static_cast<std::size_t>(DestinationSection + 1 + value)],
                                            cell);
        case FeedbackSection: {
            const std::int16_t r =
                Next_Feedback_Source(g, ValueNames[static_cast<std::size_t>(FeedbackSection + 1 + value)], cell);
            return {FeedbackSourceText(r), static_cast<std::int16_t>(r - 1)};
        }
        default: return {NumberText(value), std::nullopt};
    }
}

std::int16_t Algorithm_Text_To_Value(RoutingGrid& g, const std::string& text, int cell) {
    if (!Exists(cell) || cell > LastSectionCell) return -1;
    const std::string trimmed = Trimmed(text);
    const int section = CellSection(cell);
    if (section != NoSection) {
        int base = 0;
        for (int i = 0; i < static_cast<int>(ValueNames.size()); ++i) {
            const std::string_view name = ValueNames[static_cast<std::size_t>(i)];
            if (i == section)
                base = i + 1;
            else if (name == trimmed)
                return static_cast<std::int16_t>(i - base);
        }
        ShowMessage(trimmed + InvalidDataText, MsgIcon::Exclamation, MsgButtons::Ok);
        return -1;
    }
    if (!std::all_of(trimmed.begin(), trimmed.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }))
        return -1;
    const int value = CellNumber(trimmed);
    const int held = std::clamp(value, static_cast<int>(CellMin(cell)), static_cast<int>(CellMax(cell)));
    if (held != value) g.Show(cell, NumberText(held));
    return static_cast<std::int16_t>(held);
}

CellShown Set_Algorithm_Connection(RoutingGrid& g, std::string_view text, int cell) {
    if (cell < 0 || cell > LastRoutingCell) return {std::string(text), std::nullopt};
    const int n = cell % 6 + 1;
    const int row = cell / 6;
    const int previous = NamedInput(g.Text(cell));
    if (text == In1Text) {
        if (previous == 1) return {In1Text, 1};
        return ConnectInput1(g, cell, row, n, previous);
    }
    if (text == In2Text) {
        if (previous == 2) return {In2Text, 2};
        if (InputFree(g, 2, n)) {
            if (previous == 1) ReleaseInput(g, 1, n);
            return TakeInput(g, row, n, 2, !InputFree(g, 1, n));
        }
        // Input 2 is taken: a cell routed into input 1 stays there; a free
        // cell (a large step from "off") takes input 1 as "in1" would.
        if (previous == 1) return {In1Text, 1};
        return ConnectInput1(g, cell, row, n, previous);
    }
    return Disconnect(g, cell, n, previous);
}

std::int16_t Next_Feedback_Source(RoutingGrid& g, std::string_view text, int cell) {
    const int x = LastDigit(g.Text(cell));
    const int a = LastDigit(text);
    int others[2] = {0, 0};
    int k = 0;
    for (int b = 1; b <= 3; ++b)
        if (FeedbackSource(b) != cell && k < 2) others[k++] = LastDigit(g.Text(FeedbackSource(b)));
    const int o1 = others[0], o2 = others[1];
    g.PreviousFeedbackSource = static_cast<std::int16_t>(x);
    const auto taken = [&](int op) { return op == o1 || op == o2; };
    if (!taken(a)) return static_cast<std::int16_t>(a);

    int r = 0;
    if (x < a)
        r = o1 + o2 == 2 * a + 1 && a <= 4 ? a + 2 : !taken(6) ? a + 1 : a - 1;
    else
        r = o1 + o2 == 2 * a - 1 && a >= 3 ? a - 2 : !taken(1) ? a - 1 : a + 1;
    if (r >= 1 && r <= OperatorCount && !taken(r)) return static_cast<std::int16_t>(r);

    // After a large step the rule can land on an operator another bus shows:
    // the free operator nearest the proposed one instead, nearer the one
    // shown now on a tie.
    for (int d = 1; d < OperatorCount; ++d) {
        const int below = a - d, above = a + d;
        const bool belowFree = below >= 1 && !taken(below);
        const bool aboveFree = above <= OperatorCount && !taken(above);
        if (belowFree && aboveFree)
            return static_cast<std::int16_t>(std::abs(below - x) <= std::abs(above - x) ? below : above);
        if (belowFree) return static_cast<std::int16_t>(below);
        if (aboveFree) return static_cast<std::int16_t>(above);
    }
    return static_cast<std::int16_t>(x);
}

void Apply_Algorithm_Cell(RoutingGrid& g) {
    const int cell = g.CurrentCell;
    if (cell >= 0 && cell <= LastRoutingCell)
        ApplyRouting(g, cell);
    else if (IsLevelCell(cell))
        ApplyLevel(g, cell);
    else if (cell >= FeedbackSource(1) && cell <= FeedbackSource(3))
        ApplyFeedbackSource(g, cell);
    else if (cell == Algorithm)
        ApplyAlgorithm(g);
}

void Send_Operator_Routing(RoutingGrid& g) {
    if (Loaded().ResetInProgress == 0 && g.CurrentCell != Algorithm) return;
    for (int n = OperatorCount; n >= 1; --n)
        SendRow(InputSourceRow(n),
                128 * g.OperatorByte(RoutingByte::InputSourceHigh, n) + g.OperatorByte(RoutingByte::InputSource, n),
                false);
    for (int n = OperatorCount; n >= 1; --n)
        SendRow(OutputDestinationRow(n), g.OperatorByte(RoutingByte::OutputDestination, n), false);
    for (int n = OperatorCount; n >= 1; --n)
        SendRow(InputVolumeRow(n), g.OperatorByte(RoutingByte::InputVolume, n), false);
}

std::optional<std::int16_t> Take_Cell(RoutingGrid& g, int cell) {
    if (cell == Algorithm || !Exists(cell) || !g.Enabled(cell) || cell == g.CurrentCell) return std::nullopt;
    g.CurrentCell = -1;
    const std::int16_t v = Algorithm_Text_To_Value(g, g.Text(cell), cell);
    if (v == -1) return std::nullopt;
    g.CurrentCell = static_cast<std::int16_t>(cell);
    return v;
}

std::optional<std::int16_t> Spinner_Change(RoutingGrid& g, int v) {
    const int cell = g.CurrentCell;
    if (cell < 0 || !Exists(cell) || !g.Enabled(cell)) return std::nullopt;
    CellShown shown = Algorithm_Value_To_Text(g, v, cell);
    g.Show(cell, std::move(shown.text));
    Apply_Algorithm_Cell(g);
    return shown.spinner;
}

void Algorithm_Scroll_Change(RoutingGrid& g, int a) {
    if (g.CurrentCell == -1 && Loaded().ResetInProgress == 0) return;
    Change_Algorithm(g, a);
}

void Send_Opening_Algorithm(const RoutingGrid& g) {
    SendRow(AlgorithmRow(), g.ElementCopy[AfmElement::Common] + 1, false);
}

void Change_Algorithm(RoutingGrid& g, int a) {
    g.Show(Algorithm, NumberText(a));
    const std::int16_t remembered = g.CurrentCell;
    g.CurrentCell = Algorithm;
    Apply_Algorithm_Cell(g);
    Send_Operator_Routing(g);
    g.CurrentCell = remembered;
}

}  // namespace corvane

#include "editors/algorithm/RoutingGrid.h"

#include <algorithm>

#include "base/NumberText.h"
#include "editors/algorithm/AlgorithmTable.h"
#include "editors/algorithm/RoutingEdits.h"

namespace corvane {

using namespace GridCells;

namespace {

constexpr int BusMask = 3;

// Byte texts an algorithm change writes as they stand, without the blank of
// a number.
void ShowPlainByte(RoutingGrid& g, int byte, int n, const char* text) {
    g.Show(ByteCell(byte, n), text);
}

// Step 7 of the filling: the user's routings read from bytes 20 and 19, first
// input 1 of every operator, then input 2 (a later text replaces an earlier
// one in the same cell). Codes naming no routable source put nothing.
void ShowUserRoutings(RoutingGrid& g) {
    for (int n = 1; n <= OperatorCount; ++n) {
        int row = -1;
        switch (g.OperatorByte(RoutingByte::InputSource, n) & 0x0F) {
            case 2: row = RowAwm; break;
            case 6: row = RowFeedback1; break;
            case 7: row = RowFeedback2; break;
            case 8: row = RowFeedback3; break;
            case 10: row = RowNoise; break;
            default: break;
        }
        if (row >= 0) g.Show(Routing(row, n), In1Text);
    }
    for (int n = 1; n <= OperatorCount; ++n) {
        const int code = (g.OperatorByte(RoutingByte::InputSource, n) & 0x70) / 16;
        const int high = g.OperatorByte(RoutingByte::InputSourceHigh, n);
        int row = -1;
        if (code == 0 && high == 1)
            row = RowFeedback3;
        else if (code == 2 && high == 1)
            row = RowNoise;
        else if (code == 2 && high == 0)
            row = RowAwm;
        else if (code == 6)
            row = RowFeedback1;
        else if (code == 7)
            row = RowFeedback2;
        if (row >= 0) g.Show(Routing(row, n), In2Text);
    }
}

// The walk's remembered operators: A, named by inputs 1 of modes 3 and 4, and
// B, named by inputs 2 of those modes; 0 while unset.
struct Remembered {
    int a = 0;
    int b = 0;
};

// A self-feedback input (modes 6 and 7) of operator n: through the bus the
// operator feeds. An input 2 beside a self-feedback input 1 is the
// operator's second one: an algorithm change shows it on the bus after the
// operator's own, when there is one (past bus 3 there is none: it stays on
// the operator's own bus, the bus the bytes written route it through); the
// opening shows it on the operator's own bus, as the bytes route it. Either
// way the operator is then the one later inputs 2 of modes 3 and 4 name.
void ShowSelfFeedback(RoutingGrid& g, int n, int input, Remembered& r, bool algorithmChange) {
    const int source = Source(input, n);
    bool found = false;
    for (int bus = 1; bus <= 3; ++bus) {
        if (LastDigit(g.Text(FeedbackSource(bus))) != n) continue;
        found = true;
        const bool second = input == 2 && g.Text(Source(1, n)).starts_with("FBF");
        const int shown = second && algorithmChange && bus < 3 ? bus + 1 : bus;
        g.Show(source, SelfFeedbackText(shown));
        g.Show(Routing(shown - 1, n), AlgorithmInputText(input), false);
        if (second)
            r.b = n;
        else
            r.a = n;
        g.Enable(FeedbackSource(bus), false);
    }
    if (!found) {
        // The operator feeds no bus (an element whose bus was moved away from
        // it elsewhere): the input has no feedback to show, and the
        // operator is still the one later inputs of modes 3 and 4 name.
        g.Show(source, OffText);
        r.a = n;
    }
    if (!algorithmChange) return;
    const int f = g.OperatorByte(RoutingByte::OutputDestination, n) & BusMask;
    if (input == 1) {
        g.ShowOperatorByte(RoutingByte::InputSource, n, f + 5);
        ShowPlainByte(g, RoutingByte::InputSourceHigh, n, "0");
    } else if (f == 1 || f == 2) {
        g.ShowOperatorByte(RoutingByte::InputSource, n,
                           g.OperatorByte(RoutingByte::InputSource, n) + (f == 1 ? 0x60 : 0x70));
        ShowPlainByte(g, RoutingByte::InputSourceHigh, n, "0");
    } else {
        ShowPlainByte(g, RoutingByte::InputSourceHigh, n, "1");
    }
}

// The user's routings named in the operator's source cells, then its free
// routing cells.
void ShowRoutedSources(RoutingGrid& g, int n) {
    for (int bus = 1; bus <= 3; ++bus) {
        const std::string& t = g.Text(Routing(bus - 1, n));
        if (t == In1Text && !g.Text(Source(1, n)).starts_with("FBF"))
            g.Show(Source(1, n), FeedbackRoutingText(bus));
        else if (t == In2Text && !g.Text(Source(2, n)).starts_with("FBF"))
            g.Show(Source(2, n), FeedbackRoutingText(bus));
    }
    const std::pair<int, const char*> named[] = {{RowNoise, NoiseText}, {RowAwm, AwmText}};
    for (const auto& [row, name] : named) {
        const std::string& t = g.Text(Routing(row, n));
        if (t.starts_with("in") && t.size() > 2 && (t[2] == '1' || t[2] == '2')) g.Show(Source(t[2] - '0', n), name);
    }
    const bool full = g.Text(Source(1, n)) != OffText && g.Text(Source(2, n)) != OffText;
    const char* s = full ? UseText : OffText;
    for (int row = 0; row < RoutingRows; ++row) {
        const int cell = Routing(row, n);
        if (!g.Text(cell).starts_with("in") && !g.Text(cell).starts_with("IN")) g.Show(cell, s, !full);
    }
}

}  // namespace

RoutingGrid::RoutingGrid() {
    // The input source cells never take a click.
    for (int n = 1; n <= OperatorCount; ++n) {
        Enable(Source(1, n), false);
        Enable(Source(2, n), false);
    }
}

int RoutingGrid::OperatorByte(int byte, int n) const {
    return CellNumber(Text(ByteCell(byte, n)));
}

void RoutingGrid::ShowOperatorByte(int byte, int n, int value) {
    Show(ByteCell(byte, n), NumberText(value));
}

int CellNumber(std::string_view text) {
    return RoundHalfEven(LeadingNumber(text));
}

int LastDigit(std::string_view text) {
    if (text.empty()) return 0;
    const char c = text.back();
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string OperatorText(int n) {
    return "OP" + NumberText(n);
}

std::string SelfFeedbackText(int b) {
    return "FBF" + NumberText(b);
}

std::string FeedbackRoutingText(int b) {
    return "FBS" + NumberText(b);
}

std::string AlgorithmInputText(int i) {
    return "IN" + NumberText(i);
}

std::string FeedbackSourceText(int n) {
    return "OP" + std::to_string(n);
}

void Show_Feedback_Sources(RoutingGrid& g) {
    for (int bus = 1; bus <= 3; ++bus) g.Show(FeedbackSource(bus), UnusedText, false);
    for (int n = OperatorCount; n >= 1; --n) {
        const int bus = g.OperatorByte(RoutingByte::OutputDestination, n) & BusMask;
        if (bus > 0) g.Show(FeedbackSource(bus), FeedbackSourceText(n), true);
    }
}

void Walk_Algorithm_Connections(RoutingGrid& g, int algorithm, bool algorithmChange) {
    Remembered r;
    for (int n = OperatorCount; n >= 1; --n) {
        const std::int16_t code = AlgorithmInputCode(algorithm, n);
        for (int input = 1; input <= 2; ++input) {
            const int source = Source(input, n);
            switch (InputMode(code, input)) {
                case 1:
                    g.Show(source, OperatorText(n + 1));
                    if (!algorithmChange) break;
                    if (input == 1) {
                        ShowPlainByte(g, RoutingByte::InputSource, n, "1");
                        ShowPlainByte(g, RoutingByte::InputSourceHigh, n, "0");
                    } else if (g.Text(ByteCell(RoutingByte::InputSource, n)) == "1") {
                        ShowPlainByte(g, RoutingByte::InputSource, n, "17");
                        ShowPlainByte(g, RoutingByte::InputSourceHigh, n, "1");
                    }
                    break;
                case 3:
                case 4:
                    // An input 2 whose B is unset names A, as the operator it
                    // takes in the algorithm's chart.
                    g.Show(source, OperatorText(input == 1 || r.b == 0 ? r.a : r.b));
                    if (algorithmChange) {
                        ShowPlainByte(g, RoutingByte::InputSource, n, "1");
                        ShowPlainByte(g, RoutingByte::InputSourceHigh, n, "0");
                    }
                    break;
                case 6:
                case 7: ShowSelfFeedback(g, n, input, r, algorithmChange); break;
                default:
                    g.Show(source, OffText);
                    if (algorithmChange && input == 1) {
                        ShowPlainByte(g, RoutingByte::InputSource, n, "0");
                        ShowPlainByte(g, RoutingByte::InputSourceHigh, n, "0");
                    }
                    break;
            }
        }
        if (code == OpaInputCode) {
            g.Show(Source(2, n), OpaText);
            if (algorithmChange) {
                ShowPlainByte(g, RoutingByte::InputSource, n, "17");
                ShowPlainByte(g, RoutingByte::InputSourceHigh, n, "1");
            }
        }
        ShowRoutedSources(g, n);
    }
}

void Load_AFMAlgorithm_Grid(RoutingGrid& g) {
    g.CurrentCell = -1;
    for (int n = 1; n <= OperatorCount; ++n)
        for (int byte = RoutingByte::InputSourceHigh; byte <= RoutingByte::InputVolume; ++byte)
            g.ShowOperatorByte(byte, n, g.ElementCopy[AfmElement::Operator(n) + static_cast<std::size_t>(byte)]);
    // A Reset sends the element's routing as it opened.
    Send_Operator_Routing(g);

    // Every routing cell free and clickable again before the routings are
    // read: a cell a previous fill left "use" may take a routing now.
    for (int cell = 0; cell <= LastRoutingCell; ++cell) g.Show(cell, OffText, true);

    // An algorithm byte above 44 is read as 45, while cell 90 shows it as read.
    const int read = g.ElementCopy[AfmElement::Common] + 1;
    g.Show(GridCells::Algorithm, NumberText(read));
    g.Algorithm = static_cast<std::int16_t>(std::clamp(read, 1, AlgorithmCount));
    for (int n = 1; n <= OperatorCount; ++n) g.Show(Structure(n), NumberText(AlgorithmInputCode(g.Algorithm, n)));

    Show_Feedback_Sources(g);
    ShowUserRoutings(g);
    Walk_Algorithm_Connections(g, g.Algorithm, false);

    for (int n = 1; n <= OperatorCount; ++n) {
        const int volume = g.OperatorByte(RoutingByte::InputVolume, n);
        const int levels[] = {volume & 7, (volume & 0x38) / 8};
        for (int input = 1; input <= 2; ++input)
            g.Show(Level(input, n),
                   g.Text(Source(input, n)) != OffText ? NumberText(levels[input - 1]) : std::string(NoLevelText));
    }
}

}  // namespace corvane

#include "voicedata/effecttables/EffectValueDisplay.h"

#include <cmath>

#include "base/NumberText.h"
#include "voicedata/effecttables/EffectTypeIndex.h"
#include "voicedata/effecttables/EffectValueFormats.h"
#include "voicedata/effecttables/EffectValueTexts.h"

namespace corvane {

namespace {

namespace Code = EffectDisplayCode;

// The steps of the 0.05 and 0.1 codes, in double precision as the shown values
// are computed.
constexpr double Twentieth = 0.05;
constexpr double Tenth = 0.1;

enum class Rule { NoRule, SY99List, Twentieths, Tenths, Positions, RawValues, EvenGain, Centred };

constexpr bool Within(int code, int first, int last) {
    return code >= first && code <= last;
}

Rule RuleOf(int code) {
    if (Within(code, Code::FirstSY99List, Code::LastSY99List)) return Rule::SY99List;
    if (Within(code, Code::FirstTwentieths, Code::LastTwentieths)) return Rule::Twentieths;
    if (Within(code, Code::FirstTenths, Code::LastTenths)) return Rule::Tenths;
    if (Within(code, Code::FirstPositions, Code::LastPositions)) return Rule::Positions;
    if (Within(code, Code::FirstRawValues, Code::LastRawValues)) return Rule::RawValues;
    if (code == Code::EvenGain) return Rule::EvenGain;
    if (Within(code, Code::FirstCentred, Code::LastCentred)) return Rule::Centred;
    return Rule::NoRule;
}

// The text of a list row; the empty text below row 0 (row -1 is the list's
// top, not a value) and past the list's last row.
std::string_view ListText(int list, std::int64_t row) {
    if (row < 0 || row > LastValueTextRow) return {};
    return EffectValueText(list, static_cast<int>(row));
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// The text of position p of an SY99 code of n steps.
std::string SY99Text(int code, int n, std::int64_t p) {
    const auto value = static_cast<double>(p);
    switch (RuleOf(code)) {
        case Rule::SY99List: return std::string(ListText(code, p - 1));
        case Rule::Twentieths: return NumberText(value * Twentieth);
        case Rule::Tenths: return NumberText(value * Tenth);
        case Rule::Positions: return NumberText(value);
        case Rule::RawValues: return NumberText(value - 1);
        case Rule::EvenGain: return NumberText(static_cast<double>(2 * p - n - 1));
        case Rule::Centred: return NumberText(static_cast<double>(p - n / 2 - 1));
        case Rule::NoRule: break;
    }
    return {};
}

// The position a text of an SY99 code of n steps stands for; nothing when a
// list holds no such text.
std::optional<int> SY99Position(int code, int n, std::string_view text) {
    const double number = LeadingNumber(text);
    switch (RuleOf(code)) {
        case Rule::SY99List: {
            // The first row that equals the text wins: list 22 holds 5.4 and 10.4 twice.
            const std::string_view wanted = WithoutLeadingBlanks(text);
            for (int row = 0; row < n; ++row) {
                if (ListText(code, row) == wanted) return row + 1;
            }
            return std::nullopt;
        }
        case Rule::Twentieths: return RoundHalfEven(number / Twentieth);
        case Rule::Tenths: return RoundHalfEven(number / Tenth);
        case Rule::Positions: return RoundHalfEven(number);
        case Rule::RawValues: return RoundHalfEven(number + 1);
        // The shown value halved toward zero, then centred.
        case Rule::EvenGain: return RoundHalfEven(number) / 2 + n / 2 + 1;
        case Rule::Centred: return RoundHalfEven(number + n / 2 + 1);
        case Rule::NoRule: break;
    }
    return std::nullopt;
}

}  // namespace

std::int16_t SY99_Effect_Value_Steps(std::int16_t code) {
    if (code == Code::NoParameter) return -1;
    const double s = EffectValueScale(code);  // the 32-bit value, widened exactly
    int steps = 0;
    switch (RuleOf(code)) {
        case Rule::SY99List: steps = RoundHalfEven(LeadingNumber(EffectValueText(code, ValueTextTopRow)) + 1); break;
        case Rule::Twentieths: steps = RoundHalfEven(s / Twentieth); break;
        case Rule::Tenths: steps = RoundHalfEven(s / Tenth); break;
        case Rule::Positions: steps = RoundHalfEven(s); break;
        case Rule::RawValues: steps = RoundHalfEven(s + 1); break;
        case Rule::EvenGain:
        case Rule::Centred: steps = RoundHalfEven(2 * s + 1); break;
        case Rule::NoRule: break;
    }
    return static_cast<std::int16_t>(steps);
}

SY99ValueConversion Convert_SY99_Effect_Value(int row, int slot, SY99ValueMode mode, int position,
                                              std::string_view cellText) {
    SY99ValueConversion out;
    out.position = position;
    const bool inTable = row >= FirstSY99Row && row <= LastSY99Row && slot >= 1 && slot <= SY99ParamSlots;
    const std::int16_t code = inTable ? EffectValueFormat(row, slot) : static_cast<std::int16_t>(Code::NoParameter);
    const int n = SY99_Effect_Value_Steps(code);
    if (n <= 0) return out;  // no parameter, or a code without steps: nothing to show or set

    if (mode != SY99ValueMode::New) out.sliderMin = n;
    if (mode == SY99ValueMode::Out) {
        const std::optional<int> p = SY99Position(code, n, cellText);
        if (p && *p >= 1 && *p <= n) {
            out.position = *p;
            out.text = std::string(cellText);
        } else {
            out.position = -1;
            out.text = "Error";
        }
        return out;
    }
    out.text = SY99Text(code, n, position);
    if (mode == SY99ValueMode::In) out.panelCaption = "  " + out.text;
    out.cellText = out.text;
    return out;
}

std::string SY77EffectValueText(int code, int raw) {
    if (code < Code::FirstSY77List) return {};
    if (code <= Code::LastSY77List) return std::string(ListText(code, raw));
    return NumberText(raw);
}

int SY77EffectValueTop(int code) {
    if (code < Code::FirstSY77List) return 0;
    if (code <= Code::LastSY77List) return RoundHalfEven(LeadingNumber(EffectValueText(code, ValueTextTopRow)));
    return code;
}

std::optional<int> SY77EffectTextValue(int code, std::string_view text) {
    if (code < Code::FirstSY77List) return std::nullopt;
    if (code <= Code::LastSY77List) {
        const int top = SY77EffectValueTop(code);
        for (int row = 0; row <= top; ++row) {
            if (ListText(code, row) == text) return row;
        }
        return std::nullopt;
    }
    // Blanks before the number are skipped and those after it end it.
    return RoundHalfEven(LeadingNumber(text));
}

}  // namespace corvane

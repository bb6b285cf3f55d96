// The select and settings half of the SY77 effects page, in Picture3's scale
// (0,0)-(200,100): the headings, the settings rows of a type (their number
// and tops by type row, each row's name, value label and unit), the values'
// captions by display code, the label the value slider goes beside, and
// what the end of a Reset sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editors/common/sy77effects/SY77EffectSettings.h"

namespace corvane {
namespace {

TEST(SY77EffectSettings, TheHeadingsStandAboveTheListAndBesideTheBalanceAndLevel) {
    EXPECT_EQ(SY77EffectSelectHeading(), TextAt(65, 2, "EFFECT SELECT"));
    EXPECT_EQ(SY77EffectSettingsHeadings(),
              (Drawing{TextAt(0, 55, "Effect Balance"), TextAt(70, 55, "%"), TextAt(0, 65, "Output Level"),
                       TextAt(70, 65, "%"), TextAt(2, 40, "EFFECT SETTINGS")}));
    EXPECT_EQ(SY77TypeListPlace, (UserPlace{40, 15, 120}));
    EXPECT_EQ(SY77BalanceLabelPlace, (UserPlace{45, 55, 15}));
    EXPECT_EQ(SY77LevelLabelPlace, (UserPlace{45, 65, 15}));
}

TEST(SY77EffectSettings, ReverbHallShowsItsThreeRowsWithTheirTextsNamesAndUnits) {
    // Reverb Effect 1, type 01: bytes 18-20 hold 20, 9, 29.
    const EffectUnitWork values = {1, 100, 80, 20, 9, 29};
    const SY77EffectSettings s = SY77EffectSettingsOf(1, values);
    EXPECT_EQ(s.drawing, (Drawing{FilledBoxOf(0, 20, 200, 100, 0xC0C0C0u), TextAt(80, 55, "Reverb Time"),
                                  TextAt(180, 55, "sec"), TextAt(80, 65, "L.P.F."), TextAt(180, 65, "KHz"),
                                  TextAt(80, 75, "Initial Delay"), TextAt(180, 75, "ms")}));
    ASSERT_EQ(s.labels.size(), 3u);
    const char* captions[] = {" 2.6", " 8.0", " 29"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.labels[i].label, 7 + static_cast<int>(i));
        EXPECT_EQ(s.labels[i].place, (UserPlace{149, 55 + 10.0 * static_cast<double>(i), 20}));
        EXPECT_TRUE(s.labels[i].shown);
        EXPECT_EQ(s.labels[i].caption, captions[i]);
    }
}

TEST(SY77EffectSettings, StereoFlangeHasFourRowsFromFortyFiveSymphonicTwoAndTheOthersThree) {
    struct Case {
        int row;
        std::vector<double> tops;
    };
    const Case cases[] = {{42, {45, 55, 65, 75}}, {43, {55, 65}}, {41, {55, 65, 75}}, {44, {55, 65, 75}},
                          {40, {55, 65, 75}},     {0, {}},         {45, {}}};
    const EffectUnitWork values{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const SY77EffectSettings s = SY77EffectSettingsOf(c.row, values);
        ASSERT_EQ(s.labels.size(), c.tops.size());
        for (std::size_t i = 0; i < c.tops.size(); ++i) EXPECT_EQ(s.labels[i].place.top, c.tops[i]) << i;
        EXPECT_EQ(s.drawing.size(), 1 + 2 * c.tops.size()) << "the erase, then a name and a unit a row";
    }
}

TEST(SY77EffectSettings, ValuesShowTheirListTextOrTheirNumber) {
    // Tremolo (row 44): its phase (slot 3) is a text list, raw 3 "-5"; its
    // depth (slot 2) a number, 0 " 0".
    const SY77EffectSettings tremolo = SY77EffectSettingsOf(44, EffectUnitWork{4, 0, 0, 0, 0, 3});
    ASSERT_EQ(tremolo.labels.size(), 3u);
    EXPECT_EQ(tremolo.labels[1].caption, " 0");
    EXPECT_EQ(tremolo.labels[2].caption, "-5");
}

TEST(SY77EffectSettings, TheSliderGoesBesideTheSelectedLabelOrTheFirstParameterWhenThatShowsNoSlot) {
    struct Case {
        int selected, row, expected;
    };
    const Case cases[] = {
        {4, 1, 5},   {0, 1, 5},  {5, 1, 5},  {6, 1, 6},   {7, 1, 7},   {9, 1, 9},
        {10, 1, 7},  // a three-row type: Label1(10) shows nothing
        {10, 42, 10}, {9, 43, 7}, {8, 43, 8}, {19, 42, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(SY77SliderLabel(c.selected, c.row), c.expected) << c.selected << " " << c.row;
}

// The end of a Reset: every unit not shown goes whole, type first, in unit
// order; then of the shown unit each byte the voice holds otherwise, as
// read; all of it after its type when that is what differs.
TEST(SY77EffectSettings, AResetSendsTheUnitsNotShownWholeAndOfTheShownOneWhatTheVoiceHoldsOtherwise) {
    // Byte n of the block as read holds n + 1 (the type bytes 1, 8, 15 and
    // 21 hold 2, 9, 16 and 22).
    std::vector<std::uint8_t> block(29, 0);
    for (std::size_t n = 1; n < 27; ++n) block[n] = static_cast<std::uint8_t>(n + 1);
    // The unit's bytes n as the controls send them: the type list, then the
    // labels 5 on.
    const auto whole = [&](int unit) {
        const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(unit)];
        std::vector<SY77UnitSend> sends{{unit, true, SY77TypeListIndex, at.first + 1}};
        for (int i = 1; i < at.count; ++i) sends.push_back({unit, false, 4 + i, at.first + i + 1});
        return sends;
    };
    const auto join = [](std::initializer_list<std::vector<SY77UnitSend>> parts) {
        std::vector<SY77UnitSend> out;
        for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    struct Case {
        const char* what;
        int shown;
        std::vector<std::pair<int, int>> held;  // the voice's bytes that differ from the block
        std::vector<SY77UnitSend> expected;
    };
    const std::vector<Case> cases = {
        {"no unit shown (mode 0)", -1, {{9, 0}}, join({whole(0), whole(1), whole(2), whole(3)})},
        {"unit 1 shown as the voice holds it", 1, {{3, 0}}, join({whole(0), whole(2), whole(3)})},
        {"unit 1 shown, its balance and parameter 3 otherwise",
         1,
         {{9, 0}, {13, 77}},
         join({whole(0), whole(2), whole(3), {{1, false, 5, 10}, {1, false, 9, 14}}})},
        {"unit 1 shown, its type otherwise (Through)", 1, {{8, 0}}, join({whole(0), whole(2), whole(3), whole(1)})},
        {"unit 3 shown (a reverb unit), its type otherwise",
         3,
         {{21, 1}, {25, 0}},
         join({whole(0), whole(1), whole(2), whole(3)})},
        {"unit 0 shown, its last parameter otherwise",
         0,
         {{7, 0}},
         join({whole(1), whole(2), whole(3), {{0, false, 10, 8}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> held = block;
        for (auto [n, value] : c.held) held[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(SY77ResetSends(block, held, c.shown), c.expected);
    }
}

}  // namespace
}  // namespace corvane

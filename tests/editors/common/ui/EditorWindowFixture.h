#pragma once
// The editor window fixture of the kit (editors/shared/ui/EditorWindowFixture.h)
// with the SY77 effects page scenarios that the common and the drum editor,
// which draw that page with the same procedures, both pass.
#include <array>
#include <string>

#include "editors/common/CommonEditor.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "voicedata/effecttables/EffectTables.h"

namespace corvane {
namespace test {

class EffectsPageWindowTest : public EditorWindowTest {
protected:
    static MidiBytes EffectChange(int parameter, int value) { return Change(0x08, parameter, value); }

    template <class Window>
    static void ClickCell(Window* w, int cell) {
        QTest::mouseClick(w->Label1(cell), Qt::LeftButton);
    }
    template <class Window>
    static void Press(Window* w, int unit) {
        QTest::mouseClick(w->GroupPush3D1[static_cast<std::size_t>(unit)], Qt::LeftButton);
    }

    // The effects page shown for a block of mode 1 with unit 1 Chorus
    // (balance 20) and unit 2 of type 2 (balance 40, level 50): the units'
    // status texts end with `unitEnding`; each unit sends to its own
    // parameters, type 0 clears the panel and sends alone, the boxes send
    // 1Bh and 1Ch, and a unit pressed again shows its edited values.
    template <class Window>
    void ExpectEachUnitSendsToItsOwnParameters(Window* w, const std::string& unitEnding) {
        Press(w, 3);
        EXPECT_EQ(ui().status, "Reverb Effect 2" + unitEnding);
        EXPECT_EQ(w->Combo1[2]->ListCount(), 41);

        // Unit 2's balance goes to parameter 10h.
        Press(w, 2);
        Forget();
        ClickCell(w, CommonCell::EffectBalance);
        w->VScroll1[1]->SetValue(41);
        EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x10, 41)}));
        EXPECT_EQ(w->State().EffectUnitValues[1], 41);

        // Type 0 for unit 1 clears its panel and sends parameter 08h value 0.
        Press(w, 1);
        Forget();
        w->Combo1[2]->SetListIndex(0);
        EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x08, 0)}));
        for (int c = CommonCell::EffectBalance; c <= CommonCell::LastEffectParameter; ++c)
            EXPECT_FALSE(w->Label1(c)->isVisible()) << c;
        EXPECT_FALSE(w->VScroll1[1]->isVisible());

        // Stereo Mix 1 to 1Bh, Stereo Mix 2 to 1Ch.
        Forget();
        QTest::mouseClick(w->Check1[0], Qt::LeftButton);
        QTest::mouseClick(w->Check1[1], Qt::LeftButton);
        EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x1B, 1), EffectChange(0x1C, 1)}));

        // Unit 2 shows its edited balance again.
        Press(w, 2);
        EXPECT_EQ(w->Label1(CommonCell::EffectBalance)->CaptionText(), " 41");
        ExpectSameEditBuffers();
    }

    // The unit shown is a modulation unit: choosing Stereo Flange (row 42,
    // four parameters) sends the type, then the defaults the panel now
    // shows without another note, and leaves `selectedAfter` the selected
    // effect cell. Result: the defaults, by slot 1-4.
    template <class Window>
    std::array<int, 5> ExpectStereoFlangeSendsItsDefaults(Window* w, int selectedAfter) {
        Forget();
        w->Combo1[2]->SetListIndex(2);
        const auto& row = EffectTables().EffectDefaultValues[42];
        std::array<int, 5> defaults{};
        std::vector<MidiBytes> expected{EffectChange(1, 2)};
        for (int slot = 1; slot <= 4; ++slot) {
            defaults[static_cast<std::size_t>(slot)] = row[static_cast<std::size_t>(slot)];
            expected.push_back(EffectChange(3 + slot, row[static_cast<std::size_t>(slot)]));
            EXPECT_EQ(w->State().EffectUnitValues[static_cast<std::size_t>(slot + 2)],
                      row[static_cast<std::size_t>(slot)]);
        }
        EXPECT_EQ(ParameterChanges(), expected);
        EXPECT_EQ(Notes(), Audition());
        EXPECT_TRUE(w->Label1(CommonCell::LastEffectParameter)->isVisible());
        EXPECT_EQ(w->State().SelectedEffectCell, selectedAfter);
        return defaults;
    }
};

}  // namespace test
}  // namespace corvane

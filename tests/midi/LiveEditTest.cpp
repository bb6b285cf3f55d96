// A live edit: a voice loaded for editing and held in the simulated
// synthesizer's edit buffer takes a change of every parameter group through
// Send_Parameter_Change, which writes it into the loaded voice and sends it to
// the synthesizer on the virtual bus. After every change the loaded voice
// packed back into its bulk messages equals the synthesizer's edit buffer
// byte for byte: the synthesizer files each change through an addressing
// table of its own, so a parameter the program files or sends in the wrong
// place shows here.
#include <sstream>
#include <string>
#include <vector>

#include "midi/LiveEditSupport.h"
#include "midi/MidiSenders.h"

namespace corvane {
namespace {

using namespace test;

struct Change {
    int group, sub1, parameter;
    bool twoBytes;
};

std::string Describe(const Change& c) {
    std::ostringstream s;
    s << "group " << c.group << " sub-address " << c.sub1 << " parameter " << c.parameter;
    return s.str();
}

// AFM operator o (1-6) is group 6 + 16 x (6 - o).
int OperatorGroup(int o) {
    return 6 + 16 * (6 - o);
}

// The changes of the common editor: the voice name and common block, every
// element slot's header and SY99 effect input, and the effects.
std::vector<Change> CommonChanges(int model, int slots) {
    std::vector<Change> c = {{2, 0, 3, false}, {2, 0, 11, false}, {2, 0, 45, false}, {2, 0, 65, false}};
    for (int s = 1; s <= slots; ++s) {
        const int a = 32 * (s - 1);
        for (int p : {0, 8, 9, 12}) c.push_back({3, a, p, false});
    }
    if (model == 1) {
        c.insert(c.end(), {{8, 0, 0, false}, {8, 0, 28, false}});
    } else {
        c.insert(c.end(), {{8, 0, 32, false},
                           {8, 0, 34, true},
                           {8, 0, 52, true},
                           {8, 0, 56, false},
                           {8, 0, 57, true},
                           {8, 0, 75, true},
                           {8, 0, 93, false}});
    }
    return c;
}

// The changes of an element editor for slot s: every operator, both filters
// and the filter common bytes of an AFM element; the wave, the two-byte
// values and the filters of an AWM element.
std::vector<Change> ElementChanges(bool afm, int slot) {
    const int a = 32 * (slot - 1);
    std::vector<Change> c;
    if (afm) {
        c.push_back({5, a, 0, false});
        c.push_back({5, a, 25, false});
        const int twoByte[] = {19, 25, 32, 33, 34, 35};
        const int oneByte[] = {0, 18, 20, 24, 31, 38};
        for (int o = 1; o <= 6; ++o) {
            c.push_back({OperatorGroup(o), a, twoByte[o - 1], true});
            c.push_back({OperatorGroup(o), a, oneByte[o - 1], false});
        }
        c.insert(c.end(), {{9, a + 0, 21, true},
                           {9, a + 0, 0, false},
                           {9, a + 1, 24, true},
                           {9, a + 1, 20, false},
                           {9, a + 2, 50, false},
                           {9, a + 2, 52, false}});
    } else {
        for (int p : {0, 2, 24, 79, 91, 96, 98}) c.push_back({7, a, p, false});
        for (int p : {1, 92, 95}) c.push_back({7, a, p, true});
        c.insert(c.end(), {{9, a + 3, 22, true},
                           {9, a + 3, 5, false},
                           {9, a + 4, 23, true},
                           {9, a + 4, 20, false},
                           {9, a + 5, 51, false}});
    }
    return c;
}

// The changes of the drum editor: its common bytes, the effects, and drum
// keys of the voice message and of the SY99 key extension.
std::vector<Change> DrumChanges(int model) {
    std::vector<Change> c = {{2, 0, 3, false},  {2, 0, 39, false}, {2, 0, 56, false},
                             {2, 0, 62, false}, {2, 0, 63, false}, {2, 0, 64, false}};
    if (model == 1)
        c.insert(c.end(), {{8, 0, 0, false}, {8, 0, 28, false}});
    else
        c.insert(c.end(), {{8, 0, 33, false}, {8, 0, 36, true}, {8, 0, 59, true}, {8, 0, 82, false}});
    c.insert(c.end(), {{4, 36, 0, false}, {4, 60, 1, false}, {4, 60, 2, true}, {4, 60, 3, false}, {4, 96, 6, false}});
    if (model == 2)
        c.insert(c.end(), {{4, 40, 7, false},
                           {4, 40, 9, false},
                           {4, 28, 2, true},
                           {4, 35, 9, false},
                           {4, 97, 0, false},
                           {4, 103, 2, true},
                           {4, 103, 8, false}});
    return c;
}

class LiveEditTest : public LiveEditFixture {
protected:
    void Start(int model, int mode) { LiveEditFixture::Start(model, mode, -1); }

    // A toolbar button pressed: the editor chosen before is committed, an
    // element button (2-5, element slots 1-4) puts its slot's element into the element edit buffer.
    void Press(int button) {
        CommitEditorBuffers(mode_);
        if (button > CommonEditorButton) {
            Select_Element_Buffer(mode_, button - 1);
            Loaded().CurrentElement = static_cast<std::int16_t>(button - 1);
        }
        ProgramGlobals().LastEditorButton = static_cast<std::int16_t>(button);
    }

    // The change with value bytes h and v, without an audition note.
    void Send(const Change& c, int h, int v) {
        std::int16_t high = static_cast<std::int16_t>(h), low = static_cast<std::int16_t>(v);
        Send_Parameter_Change(static_cast<std::int16_t>(c.group), static_cast<std::int16_t>(c.sub1), 0,
                              static_cast<std::int16_t>(c.parameter), high, low, 0);
    }

    // Sends each change with two different values (a byte that the program
    // misplaces could hold one of them already, not both), and a two-byte
    // value also given whole in the low byte, and compares the two edit
    // buffers after each.
    void SendAndCompare(const std::vector<Change>& changes) {
        for (const Change& c : changes) {
            SCOPED_TRACE(Describe(c));
            std::vector<std::pair<int, int>> values = {{c.twoBytes ? 1 : 0, 0x55}, {0, 0x2A}};
            if (c.twoBytes) values.emplace_back(0, 200);
            for (const auto& [h, v] : values) {
                SCOPED_TRACE(testing::Message() << "value " << h << "," << v);
                Send(c, h, v);
                ExpectSameEditBuffers();
            }
        }
    }
};

TEST_F(LiveEditTest, EveryGroupOfAVoiceWithElementsReachesBothEditBuffersAlike) {
    for (int model : {1, 2}) {
        for (int mode = 0; mode < DrumMode; ++mode) {
            SCOPED_TRACE(testing::Message() << "model " << model << " mode " << mode);
            ASSERT_NO_FATAL_FAILURE(Start(model, mode));
            // The element slots as the toolbar shows them.
            std::vector<bool> afmSlots;
            for (int button = 2; button <= 5; ++button) {
                const std::string caption = ui().EditorButtonCaption(button);
                if (caption.starts_with("Afm") || caption.starts_with("Awm")) afmSlots.push_back(caption[1] == 'f');
            }
            ASSERT_FALSE(afmSlots.empty());
            Press(CommonEditorButton);
            SendAndCompare(CommonChanges(model, static_cast<int>(afmSlots.size())));
            for (std::size_t s = 1; s <= afmSlots.size(); ++s) {
                SCOPED_TRACE(testing::Message() << "slot " << s);
                Press(static_cast<int>(s) + 1);
                SendAndCompare(ElementChanges(afmSlots[s - 1], static_cast<int>(s)));
            }
            const VoiceSpec unchanged{
                .mode = mode, .model = model, .name = "LIVE EDIT", .seed = 7, .memoryType = SimEditBuffer};
            EXPECT_NE(sim->EditBuffer(), BuildVoice(unchanged));
        }
    }
}

TEST_F(LiveEditTest, EveryGroupOfADrumVoiceReachesBothEditBuffersAlike) {
    for (int model : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "model " << model);
        ASSERT_NO_FATAL_FAILURE(Start(model, DrumMode));
        Press(CommonEditorButton);
        SendAndCompare(DrumChanges(model));
    }
}

}  // namespace
}  // namespace corvane

/*
 * Checks how SY77 and SY99 wave names are made and shown: Initialise_Wave_Names builds the preset
 * and placeholder tables, Load_Internal_Wave_Names reads user waveform names from WAVSAMPS.DAT,
 * Check_SY99_Name_Files checks the names files and may offer a download, and Fill_Wave_Combo picks
 * a list by the set's model, the source and the connected synthesizer, passing it to the window
 * through Show_Wave_List. The fixture resets global state before and after each test and builds
 * the start tables in SetUp, so each test begins from them. A fake window records what it was
 * given, and the wave index is read back after each fill because Fill_Wave_Combo can change it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "librarian/ExpectedWaveNames.h"
#include "librarian/NamesFiles.h"
#include "librarian/WaveNames.h"
#include "platform/ModuleState.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::Bytes;

// An editor window's wave controls as Fill_Wave_Combo leaves them; a pick
// in the list is recorded with the index selected.
class FakeWaveWindow final : public WaveComboWindow {
public:
    // Unset until Fill_Wave_Combo switches them: -1 unknown, 0 off, 1 on.
    int option3[5] = {-1, -1, -1, -1, -1};
    // Each control stays -1 until Show_Wave_List is given a value for it, so a test can tell a
    // control switched off from one never touched.
    int edit = -1;
    std::vector<std::string> items;
    int listIndex = -1;
    std::vector<int> clicks;  // the selected index at each Combo2_Click

    // Only the settings present in `fill` are recorded; without `listed` the earlier items and
    // index stay, which the unreadable-data test relies on.
    void Show_Wave_List(const WaveListFill& fill) override {
        if (fill.userWaves) option3[3] = *fill.userWaves ? 1 : 0;
        if (fill.preset2) option3[4] = *fill.preset2 ? 1 : 0;
        if (fill.edit) edit = *fill.edit ? 1 : 0;
        if (!fill.listed) return;
        items = fill.items;
        listIndex = fill.selected;
        if (listIndex >= 0) clicks.push_back(listIndex);
    }
};

// Blank-padded or cut to the SY99 entry length, as every SY99 table entry is.
std::string Padded(std::string s) {
    s.resize(Sy99WaveNameLength, ' ');
    return s;
}

// "WAVSAMPS.DAT" with the waveform records named as given (an empty name
// leaves the record's bytes zero), one sample record at 0.
Bytes WavSamps(const std::vector<std::string>& waveNames) {
    // Waveform record i starts 44 * i bytes into the waveform area; an empty name leaves that
    // record zero, which shows as its placeholder.
    Bytes file(WavSampsFileSize, 0);
    const Bytes sample = test::BuildSample(0, "SAMPLE 1");
    std::copy(sample.begin(), sample.end(), file.begin());
    for (std::size_t i = 0; i < waveNames.size(); ++i) {
        if (waveNames[i].empty()) continue;
        const Bytes w = test::BuildWaveform(static_cast<int>(i), waveNames[i], 0, 0);
        std::copy(w.begin(), w.end(), file.begin() + static_cast<std::ptrdiff_t>(WaveformAreaOffset + 44 * i));
    }
    return file;
}

class WaveNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        ProgramGlobals().ProgramDir = dir.path();
        Initialise_Wave_Names();
    }
    void TearDown() override { ResetAllState(); }
    // An SY99 set open, an SY99 connected with its MIDI on, both names files.
    void ConnectedSy99(const Bytes& wavSamps) {
        VoiceSet().FileSynthType = SynthSY99;
        Midi().SynthType = SynthSY99;
        Midi().MidiInputOn = -1;
        Midi().MidiOutputOn = -1;
        dir.Write(Sy99NamesFileName, Bytes(3584, ' '));
        dir.Write(WavSampsFileName, wavSamps);
    }
    // A new window each time so nothing is left from the last fill; Fill_Wave_Combo can change
    // `index`, and lastIndex keeps the value it leaves.
    std::vector<std::string> Fill(int source, int index) {
        window = FakeWaveWindow{};
        Fill_Wave_Combo(window, source, index);
        lastIndex = index;
        return window.items;
    }

    test::ScopedServices services;
    test::TempDir dir;
    FakeWaveWindow window;
    int lastIndex = 0;
};

TEST_F(WaveNamesTest, TablesHoldTheListsAsWrittenAndTheMadeEntries) {
    const WaveNameTables& t = WaveNames();
    // Every preset entry as the lists give it.
    for (std::size_t i = 0; i < test::ExpectedSy77PresetWaves.size(); ++i)
        EXPECT_EQ(t.Sy77WaveNames[i], test::ExpectedSy77PresetWaves[i]) << i;
    for (std::size_t n = 1; n <= test::ExpectedSy99Preset1Waves.size(); ++n)
        EXPECT_EQ(t.Sy99WaveNames[0][n], Padded(std::string(test::ExpectedSy99Preset1Waves[n - 1]))) << n;
    for (std::size_t n = 1; n <= test::ExpectedSy99Preset2Waves.size(); ++n)
        EXPECT_EQ(t.Sy99WaveNames[4][n], Padded(std::string(test::ExpectedSy99Preset2Waves[n - 1]))) << n;
    EXPECT_EQ(t.Sy77WaveNames[0], "Preset   01  Piano ");
    EXPECT_EQ(t.Sy77WaveNames[99], "Preset   100  Snare Drum Roll");
    EXPECT_EQ(t.Sy77WaveNames[111], "Preset   112  Analog Percussion");
    // Entries 112-120 of the SY77 table are empty.
    for (int i = 112; i <= 120; ++i) EXPECT_EQ(t.Sy77WaveNames[static_cast<std::size_t>(i)], "") << i;

    for (const auto& row : t.Sy99WaveNames)
        for (const std::string& entry : row) EXPECT_EQ(entry.size(), Sy99WaveNameLength);
    const auto& s = t.Sy99WaveNames;
    EXPECT_EQ(s[0][1], Padded("Preset 1   01  Piano "));
    EXPECT_EQ(s[0][100], Padded("Preset 1   100 SD 7"));
    EXPECT_EQ(s[0][119], Padded("Preset 1   119  Choke"));
    EXPECT_EQ(s[0][155], Padded("Preset 1   155  Drums Wave"));
    EXPECT_EQ(s[1][1], Padded("Card   1"));
    EXPECT_EQ(s[1][64], Padded("Card   64"));
    EXPECT_EQ(s[2][1], Padded("AFM"));
    EXPECT_EQ(s[3][1], Padded("INT_WAVE     1"));
    EXPECT_EQ(s[3][64], Padded("INT_WAVE     64"));
    EXPECT_EQ(s[4][1], Padded("Preset 2   01  Piano Np "));
    EXPECT_EQ(s[4][112], Padded("Preset 2   112 Stuff 47"));

    // Running it again after a load gives the start tables back.
    ConnectedSy99(WavSamps(std::vector<std::string>(64, "USERWAVE")));
    // The load replaces the placeholder names of row 3; Initialise_Wave_Names must put them back.
    ASSERT_EQ(Load_Internal_Wave_Names(), 0);
    const WaveNameTables before = WaveNames();
    Initialise_Wave_Names();
    EXPECT_EQ(WaveNames().Sy99WaveNames[3][1], Padded("INT_WAVE     1"));
    EXPECT_NE(before.Sy99WaveNames[3][1], WaveNames().Sy99WaveNames[3][1]);
}

// Every preset entry: the source word, three blanks, its number from 1 (two
// digits below 10), a blank, then the name: so no entry is missing or moved.
TEST_F(WaveNamesTest, PresetEntriesRunInWaveNumberOrder) {
    // prefix("Preset", 1) gives "Preset   01 " and prefix("Preset", 100) gives "Preset   100 ".
    auto prefix = [](const std::string& word, int n) {
        return word + "   " + (n < 10 ? "0" : "") + std::to_string(n) + " ";
    };
    const WaveNameTables& t = WaveNames();
    for (int i = 0; i < 112; ++i)
        EXPECT_EQ(t.Sy77WaveNames[static_cast<std::size_t>(i)].rfind(prefix("Preset", i + 1), 0), 0u) << i;
    const std::pair<int, int> lists[] = {{0, 155}, {4, 112}};
    for (const auto& [source, count] : lists)
        for (int n = 1; n <= count; ++n) {
            const std::string& entry = t.Sy99WaveNames[static_cast<std::size_t>(source)][static_cast<std::size_t>(n)];
            const std::string start = prefix(source == 0 ? "Preset 1" : "Preset 2", n);
            EXPECT_EQ(entry.rfind(start, 0), 0u) << entry;
            // After the prefix at most one more blank may come before the name: in "Preset 1   01
            // Piano " the name starts at position 15, one past the 14-character prefix.
            EXPECT_LE(entry.find_first_not_of(' ', start.size()), start.size() + 1) << entry;  // a name follows
        }
}

TEST_F(WaveNamesTest, Sy77SetListsPresetsOrCardsAndDisablesTheSy99Controls) {
    VoiceSet().FileSynthType = SynthSY77;
    // With an SY99 connected, an SY77 set still lists only SY77 sources and switches the SY99
    // controls off.
    Midi().SynthType = SynthSY99;  // the set's model decides
    struct Case {
        int source, index;
        std::size_t count;
        std::string first, last;
        int selected;
    };
    // An index past the list is clamped to the last entry (200 to 111); source 63 lists the cards
    // like source 1, index 7 becoming 1; sources 2 and 4 give an empty list and leave -1.
    const Case cases[] = {
        {0, 5, 112, "Preset   01  Piano ", "Preset   112  Analog Percussion", 5},
        {0, 200, 112, "Preset   01  Piano ", "Preset   112  Analog Percussion", 111},
        {1, 0, 2, "Card     1", "Card     2", 0},
        {63, 7, 2, "Card     1", "Card     2", 1},
        {2, 3, 0, "", "", -1},
        {4, 0, 0, "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const auto items = Fill(c.source, c.index);
        ASSERT_EQ(items.size(), c.count);
        if (c.count) {
            EXPECT_EQ(items.front(), c.first);
            EXPECT_EQ(items.back(), c.last);
        }
        EXPECT_EQ(window.listIndex, c.selected);
        EXPECT_EQ(lastIndex, c.selected);
        EXPECT_EQ(window.clicks, c.selected >= 0 ? std::vector<int>{c.selected} : std::vector<int>{});
        EXPECT_EQ(window.option3[3], 0);
        EXPECT_EQ(window.option3[4], 0);
        EXPECT_EQ(window.edit, 0);
    }
    EXPECT_TRUE(services.ui.boxes.empty());
}

TEST_F(WaveNamesTest, Sy99SetWithoutSynthesizerListsEverySourceAndPlaceholders) {
    VoiceSet().FileSynthType = SynthSY99;
    Midi().SynthType = SynthNone;
    // Sources outside 0-4 give an empty list and the index -1.
    const std::pair<int, std::size_t> counts[] = {{0, 155}, {1, 2}, {2, 1}, {3, 64}, {4, 112}, {5, 0}, {63, 0}, {-1, 0}};
    for (const auto& [source, count] : counts) {
        SCOPED_TRACE(source);
        EXPECT_EQ(Fill(source, 0).size(), count);
        EXPECT_EQ(lastIndex, count ? 0 : -1);
        EXPECT_EQ(window.option3[3], 0);
        EXPECT_EQ(window.option3[4], -1);  // left as the window has it
        EXPECT_EQ(window.edit, 0);
    }
    // Without a connected synthesizer the user source lists its 64 placeholders.
    const auto user = Fill(3, 63);
    EXPECT_EQ(user.front(), Padded("INT_WAVE     1"));
    EXPECT_EQ(user.back(), Padded("INT_WAVE     64"));
    EXPECT_EQ(Fill(1, 0), (std::vector<std::string>{Padded("Card   1"), Padded("Card   2")}));
    // The one-entry list clamps index 40 to 0.
    EXPECT_EQ(Fill(2, 40), std::vector<std::string>{Padded("AFM")});
    EXPECT_EQ(lastIndex, 0);
}

TEST_F(WaveNamesTest, WaveNumberBeyondTheListSelectsTheLastEntryAndRunsTheClickOnce) {
    VoiceSet().FileSynthType = SynthSY99;
    const auto items = Fill(0, 200);
    ASSERT_EQ(items.size(), 155u);
    EXPECT_EQ(items[154], Padded("Preset 1   155  Drums Wave"));
    EXPECT_EQ(window.listIndex, 154);
    EXPECT_EQ(lastIndex, 154);
    // The selection is passed to the click only once.
    EXPECT_EQ(window.clicks, std::vector<int>{154});
}

TEST_F(WaveNamesTest, ConnectedSy99ListsTheUserWaveformNamesAndEnablesEdit) {
    std::vector<std::string> names(64);
    for (int i = 0; i < 64; ++i) names[static_cast<std::size_t>(i)] = "WAVE" + std::to_string(1000 + i);
    // Control and high bytes in a name show as blanks; a zero record shows its placeholder.
    names[2] = std::string("A\x01") + "B\x7F" + "C" + "\xC1" + "DE";  // control and high bytes
    names[5] = "";                                                   // no message in that record
    ConnectedSy99(WavSamps(names));

    const auto items = Fill(3, 0);
    ASSERT_EQ(items.size(), 64u);
    // Each user entry is the name, five blanks, then its number from 1.
    EXPECT_EQ(items[0], Padded("WAVE1000     1"));
    EXPECT_EQ(items[2], Padded("A B C DE     3"));
    EXPECT_EQ(items[5], Padded("INT_WAVE     6"));
    EXPECT_EQ(items[63], Padded("WAVE1063     64"));
    EXPECT_EQ(window.option3[3], 1);
    EXPECT_EQ(window.edit, 1);
    EXPECT_EQ(window.clicks, std::vector<int>{0});

    // Any other source: "Edit" off, the list of that source.
    EXPECT_EQ(Fill(0, 0).size(), 155u);
    EXPECT_EQ(window.edit, 0);
    EXPECT_EQ(window.option3[3], 1);

    // A rewritten file: a record now empty shows its placeholder again.
    names[0] = "";
    names[5] = "NEWNAME5";
    dir.Write(WavSampsFileName, WavSamps(names));
    const auto again = Fill(3, 0);
    EXPECT_EQ(again[0], Padded("INT_WAVE     1"));
    EXPECT_EQ(again[5], Padded("NEWNAME5     6"));
    EXPECT_TRUE(services.ui.boxes.empty());
}

TEST_F(WaveNamesTest, UnreadableWaveDataWarnsAndLeavesListAndIndexAlone) {
    const std::string warning = "Can't locate internal waveform data - try re-initialising SY_Buffer on startup";
    // An empty file and one a byte short are both refused with the same warning.
    for (const Bytes& file : {Bytes{}, Bytes(WavSampsFileSize - 1, 0xF0)}) {
        SCOPED_TRACE(file.size());
        ConnectedSy99(file);
        services.ui.boxes.clear();
        FakeWaveWindow w;
        w.items = {"earlier"};
        w.listIndex = 0;
        // The index must come back unchanged, 12 here.
        int index = 12;
        Fill_Wave_Combo(w, 3, index);
        EXPECT_EQ(w.items, std::vector<std::string>{"earlier"});
        EXPECT_EQ(index, 12);
        EXPECT_TRUE(w.clicks.empty());
        EXPECT_EQ(w.edit, 0);
        ASSERT_EQ(services.ui.boxes.size(), 1u);
        EXPECT_EQ(services.ui.boxes[0].text, warning);
        EXPECT_EQ(services.ui.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(WaveNames().Sy99WaveNames[3][1], Padded("INT_WAVE     1"));
    }
    // With the file gone the load reports -1.
    std::remove(dir.File(WavSampsFileName).c_str());
    EXPECT_EQ(Load_Internal_Wave_Names(), -1);
}

// With MIDI off the check fails quietly; with a names file gone the first-run offer is shown and
// deferred. In each case the user source falls back to placeholders with "Edit" off.
TEST_F(WaveNamesTest, NamesFilesMissingOrMidiOffListPlaceholdersAfterAnyDeferredOffer) {
    ConnectedSy99(WavSamps(std::vector<std::string>(64, "USERWAVE")));
    struct Case {
        const char* what;
        std::function<void()> change;
        bool offered;  // the first-run offer comes, and the user defers it
    };
    const Case cases[] = {
        {"input off", [] { Midi().MidiInputOn = 0; }, false},
        {"output off", [] { Midi().MidiOutputOn = 0; }, false},
        {"no SY99NAMS.DAT", [this] { std::remove(dir.File(Sy99NamesFileName).c_str()); }, true},
        {"no WAVSAMPS.DAT", [this] { std::remove(dir.File(WavSampsFileName).c_str()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectedSy99(WavSamps(std::vector<std::string>(64, "USERWAVE")));
        Initialise_Wave_Names();
        c.change();
        services.ui.boxes.clear();
        // Four answers: the offer and its deferred notice, two of each.
        if (c.offered) services.ui.answers = {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::No, MsgAnswer::Ok};
        EXPECT_EQ(Check_SY99_Name_Files(), -1);
        const auto items = Fill(3, 0);
        EXPECT_EQ(items.front(), Padded("INT_WAVE     1"));
        EXPECT_EQ(window.edit, 0);
        EXPECT_EQ(window.option3[3], 1);
        if (c.offered) {
            ASSERT_EQ(services.ui.boxes.size(), 4u);
            EXPECT_EQ(services.ui.boxes[0].title, InitTitle);
            EXPECT_EQ(services.ui.boxes[1].title, DeferredTitle);
        } else {
            EXPECT_TRUE(services.ui.boxes.empty());
        }
    }
    // Both files present, even with no waveform names in WAVSAMPS.DAT, pass the check.
    ConnectedSy99(WavSamps({}));
    EXPECT_EQ(Check_SY99_Name_Files(), 0);
}

// With an SY77 connected the check offers no download: SY99NAMS.DAT alone passes it, and a missing
// WAVSAMPS.DAT only shows the warning when the list is filled.
TEST_F(WaveNamesTest, WithAnSY77ConnectedTheSY99FilesLeftBehindAreUsedAndNoDownloadIsOffered) {
    const std::string warning = "Can't locate internal waveform data - try re-initialising SY_Buffer on startup";
    std::vector<std::string> names(64, "USERWAVE");
    struct Case {
        const char* what;
        bool namesFile, wavSamps;
        int check;
        const char* box;  // the one box shown, or none
    };
    const Case cases[] = {
        {"both files", true, true, 0, nullptr},
        {"no WAVSAMPS.DAT", true, false, 0, "missing"},
        {"no SY99NAMS.DAT", false, true, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectedSy99(WavSamps(names));
        Midi().SynthType = SynthSY77;
        // An SY77 names file of 2560 blanks.
        dir.Write(Sy77NamesFileName, Bytes(2560, ' '));
        Initialise_Wave_Names();
        if (!c.namesFile) std::remove(dir.File(Sy99NamesFileName).c_str());
        if (!c.wavSamps) std::remove(dir.File(WavSampsFileName).c_str());
        services.ui.boxes.clear();
        EXPECT_EQ(Check_SY99_Name_Files(), c.check);
        EXPECT_TRUE(services.ui.boxes.empty()) << "no names download offered";

        FakeWaveWindow w;
        w.items = {"earlier"};
        int index = 0;
        Fill_Wave_Combo(w, 3, index);
        if (c.box) {
            ASSERT_EQ(services.ui.boxes.size(), 1u);
            EXPECT_EQ(services.ui.boxes[0].text, warning);
            EXPECT_EQ(services.ui.boxes[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(w.items, std::vector<std::string>{"earlier"});
            // With the warning shown the list is left as it was, so nothing more is checked for
            // this case.
            continue;
        }
        EXPECT_TRUE(services.ui.boxes.empty());
        ASSERT_EQ(w.items.size(), 64u);
        EXPECT_EQ(w.items.front(), Padded(c.check == 0 ? "USERWAVE     1" : "INT_WAVE     1"));
        // User names and "Edit" appear only when the check passed.
        EXPECT_EQ(w.edit, c.check == 0 ? 1 : 0);
    }
}

// After ResetAllState no set is open, so Fill_Wave_Combo calls nothing on the window and leaves
// the index alone.
TEST_F(WaveNamesTest, NoSetOpenLeavesTheWindowUntouched) {
    int index = 4;
    FakeWaveWindow w;
    Fill_Wave_Combo(w, 0, index);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(w.edit, -1);
    EXPECT_TRUE(w.items.empty() && w.clicks.empty());
}

TEST(WaveSourceButton, SourceOrItsCardButton) {
    struct Case {
        int set, source, button;
    };
    // On an SY77 set source 63 maps to the card button 1; on an SY99 set it has none, nor has
    // source 5 or a negative source.
    const Case cases[] = {{SynthSY77, 0, 0}, {SynthSY77, 1, 1}, {SynthSY77, 63, 1}, {SynthSY99, 63, -1},
                          {SynthSY99, 3, 3}, {SynthSY99, 4, 4},  {SynthSY99, 5, -1}, {SynthSY77, -1, -1}};
    for (const Case& c : cases) EXPECT_EQ(WaveSourceButton(c.set, c.source), c.button) << c.set << " " << c.source;
}

}  // namespace
}  // namespace corvane

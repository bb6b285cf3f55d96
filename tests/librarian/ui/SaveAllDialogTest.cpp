// The get-all dialog against the simulated synthesizer on the virtual bus,
// with the fake clock: its items, the questions of its boxes, and the run
// that fetches every ticked item and offers the store for saving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ui/MidiWindowsFixture.h"
#include "librarian/GetAllData.h"
#include "librarian/ui/SaveAll_Dialog.h"
#include "midi/DumpComplete.h"
#include "midi/DumpFormats.h"
#include "midi/MidiMonitor.h"
#include "shell/FileSend.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "voicedata/Messages.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;

// Holds the dialog under test in a unique_ptr, so each test reaches its widgets through the same
// pointer after a run. The simulated synthesizer, the bus, the MIDI state and the recorded user
// interface (s.ui) come from SimSynthBusTest.
class SaveAllDialogTest : public test::SimSynthBusTest {
protected:
    // The dialog is destroyed in the destructor's body, which C++ runs before the base class's
    // members and destructor, so the dialog never outlives the simulated bus and services it was
    // built against.
    ~SaveAllDialogTest() override { dialog.reset(); }

    // Assigning a new unique_ptr destroys any earlier dialog first, so a test that opens the
    // dialog several times, as the model loop does, always works on a fresh one.
    SaveAll_Dialog& Open() {
        dialog = std::make_unique<SaveAll_Dialog>();
        dialog->show();
        return *dialog;
    }
    // Connects a simulator and records every message it sends.
    void ConnectRecorded(int model) {
        // Connects the simulator for the given model before wrapping its sender, so the wrapper
        // sees every reply the model sends.
        Connect({.model = model});
        // The old sender is copied out before sim->send is replaced. Calling sim->send inside the
        // lambda would call the wrapper itself again.
        auto send = sim->send;
        // Appends every reply to replies in the order sent, with messages laid end to end, before
        // forwarding it. The tests then compare the saved file with replies byte for byte.
        sim->send = [this, send](const MidiBytes& m) {
            replies.insert(replies.end(), m.begin(), m.end());
            send(m);
        };
    }
    // The dump requests sent, as identifier and memory number.
    std::vector<std::pair<std::string, int>> Requests() {
        // Bytes 4 to 13 of a request hold its ten-character identifier. Full-size requests also
        // carry a memory number at DumpRequestMessage::MemoryNumber. Other lengths are left out.
        std::vector<std::pair<std::string, int>> r;
        for (const auto& m : bus().Sent(Device)) {
            // The sequencer setup's request is the short one, without a memory.
            if (m.size() == DumpRequestMessage::Size)
                r.emplace_back(std::string(m.begin() + 4, m.begin() + 14), m[DumpRequestMessage::MemoryNumber]);
            else if (m.size() == 15)
                r.emplace_back(std::string(m.begin() + 4, m.begin() + 14), -1);
        }
        // A 15-byte message is the header of four bytes, ten identifier characters and F7. The
        // song request of the SY99 test has that length too, so it also appears here with -1.
        return r;
    }
    // The titles of every message box shown so far, in the order shown; tests clear s.ui.boxes
    // first when they want only the boxes of one step.
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& b : s.ui.boxes) t.push_back(b.title);
        return t;
    }
    // Setting the check state by code is enough to raise the dialog's questions, as the sample and
    // song tests show. Callers therefore put the answers in s.ui.answers before ticking.
    void Tick(int code, bool ticked) { dialog->Check1[code]->setChecked(ticked); }
    bool Ticked(int code) { return dialog->Check1[code]->isChecked(); }

    std::unique_ptr<SaveAll_Dialog> dialog;
    MidiBytes replies;
};

// Opens a new dialog for each of models 0, 1 and 2. It checks the captions, the start ticks and
// the hidden result labels of all eleven items, in table order.
TEST_F(SaveAllDialogTest, TheItemsTheirStartTicksAndTheSY99OnlyItemsByModel) {
    const std::vector<std::pair<int, const char*>> expected = {
        {5, "     All Internal Voices"},      {6, "     All Internal Multis"},
        {3, "     All Internal Pan"},         {4, "     All Internal Microtuning"},
        {33, "     All SDS Format Samples"},  {34, "     All SY99 Format Samples"},
        {31, "     All Internal Waveforms"},  {9, "     Master Control"},
        {10, "     Song and Pattern Data "},  {11, "     Sequencer Setup"},
        {2, "     System Setup"}};
    // The four items that only model 1 disables. Models 0 and 2 leave them enabled.
    const std::set<int> sy99Only = {33, 34, 31, 9};
    // The items ticked when the dialog opens: voices, multis, sequencer setup and system setup.
    const std::set<int> startTicked = {5, 6, 11, 2};
    for (int model : {0, 1, 2}) {
        Midi().SynthType = static_cast<std::int16_t>(model);
        SaveAll_Dialog& d = Open();
        EXPECT_EQ(d.windowTitle().toStdString(), "Get all SY data");
        const auto* frame = d.findChild<QGroupBox*>();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title().toStdString(), "Please select items to download:   ");
        const char* buttons[3] = {"OK", "Cancel", "Help"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Command1[i]->text().toStdString(), buttons[i]);
        ASSERT_EQ(d.Check1.size(), expected.size());
        // Starts below any real position, so the first box passes at y 0; each later box must then
        // stand lower than the one before.
        int previousY = -1;
        for (const auto& [code, caption] : expected) {
            QCheckBox* box = d.Check1[code];
            EXPECT_EQ(box->text().toStdString(), caption);
            EXPECT_GT(box->y(), previousY) << code << ": the items stand in the table's order";
            previousY = box->y();
            EXPECT_EQ(box->isChecked(), startTicked.count(code) == 1) << code;
            // Disabled exactly when the model is 1 and the code is one of the four SY99-only
            // items.
            EXPECT_EQ(box->isEnabled(), !(model == 1 && sy99Only.count(code))) << "model " << model << " " << code;
            EXPECT_FALSE(d.Label1[code]->isVisible());
            EXPECT_EQ(d.Label1[code]->text().toStdString(), "patches received");
            EXPECT_FALSE(d.Label2[code]->isVisible());
        }
    }
    // Opening the dialog, even three times with items ticked, raises no message box.
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(SaveAllDialogTest, TheSizeCaptionAndTheResultTexts) {
    // Up to 1000 bytes the count is given in bytes. Above that it is given in Kbytes: 1001 gives 1
    // and 1500 gives 2. The number of messages follows two spaces.
    EXPECT_EQ(Get_All_Size_Caption(1000, 12), "1000 bytes downloaded in  12 sysex messages");
    EXPECT_EQ(Get_All_Size_Caption(1001, 12), "1 Kbytes downloaded in  12 sysex messages");
    EXPECT_EQ(Get_All_Size_Caption(1500, 3), "2 Kbytes downloaded in  3 sysex messages");
    EXPECT_EQ(Get_All_Result_Text(128, 4096), " 128  sysex received (4096 bytes)");
    // With zero bytes the byte count is left empty, giving "( bytes)" rather than "(0 bytes)".
    EXPECT_EQ(Get_All_Result_Text(0, 0), " 0  sysex received ( bytes)");
    EXPECT_EQ(Get_All_Result_Text(10, 2030, true), " 10  sysex received (2030 bytes) - timed out");
}

// An SY99 (model 2) with the start ticks. Yes to the save question and one file path for the save
// dialog, so the run ends by writing all.syx.
TEST_F(SaveAllDialogTest, TheDefaultRunOfAnSY99FetchesEachTickedItemInOrderAndSavesWhatArrived) {
    ConnectRecorded(2);
    test::TempDir dir;
    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("all.syx")};
    Open().Command1[0]->click();

    const auto requests = Requests();
    // 82 requests: 64 voices, 16 multis, then one sequencer setup and one system setup, in that
    // order.
    ASSERT_EQ(requests.size(), 64u + 16u + 1u + 1u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(requests[static_cast<std::size_t>(i)], std::make_pair(std::string("LM  0040VC"), i));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(requests[static_cast<std::size_t>(64 + i)].first, "LM  0040MU");
    EXPECT_EQ(requests[80].first, "LM  8101SS");
    EXPECT_EQ(requests[81].first, "LM  8101SY");
    // Looked for in the raw sent messages, not through Requests, to check the short request's
    // exact form: 15 bytes, header F0 43 20 7E, and F7 at the end.
    std::vector<MidiBytes> sequencer;
    for (const auto& m : bus().Sent(Device))
        if (m.size() > 14 && std::string(m.begin() + 4, m.begin() + 14) == "LM  8101SS") sequencer.push_back(m);
    ASSERT_EQ(sequencer.size(), 1u);
    EXPECT_EQ(sequencer[0].size(), 15u);
    EXPECT_EQ(MidiBytes(sequencer[0].begin(), sequencer[0].begin() + 4), (MidiBytes{0xF0, 0x43, 0x20, 0x7E}));
    EXPECT_EQ(sequencer[0].back(), 0xF7);

    // One box: the save question; no pan question, no time-out.
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    const std::string& question = s.ui.boxes[0].text;
    // The question must start with the success line and the save offer; its size part varies with
    // the data, so only its start and its end are compared.
    EXPECT_EQ(question.rfind("Download of selected data completed successfully  " + NL() + "Do you want to save this data (", 0), 0u)
        << question;
    EXPECT_EQ(question.substr(question.size() - 5), " ) ? ");
    std::ifstream in(dir.File("all.syx"), std::ios::binary);
    const MidiBytes saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file holds exactly what the simulator sent, in the order it arrived, so the store kept
    // every reply of the run.
    EXPECT_TRUE(saved == replies) << saved.size() << " bytes saved, " << replies.size() << " sent";

    const auto messages = test::SplitSysex(replies);
    // After the run the window title becomes the size caption, built from the total reply bytes
    // and the number of messages split out of them.
    EXPECT_EQ(dialog->windowTitle().toStdString(),
              Get_All_Size_Caption(static_cast<std::int32_t>(replies.size()), static_cast<std::int32_t>(messages.size())));
    // On the SY99 the 64 voice requests count 128 messages in the result; the SY77 test below
    // counts 64.
    EXPECT_EQ(dialog->Label1[5]->text().toStdString().rfind(" 128  sysex received (", 0), 0u);
    for (int code : {5, 6, 11, 2}) {
        EXPECT_FALSE(dialog->Label2[code]->isHidden()) << code;
        EXPECT_FALSE(dialog->Label1[code]->isHidden()) << code;
        EXPECT_FALSE(dialog->Label1[code]->text().contains("timed out")) << code;
    }
    EXPECT_TRUE(s.ui.StatusShown("Download completed successfully"));
    EXPECT_EQ(dialog->Label1[11]->text().toStdString().rfind(" 1  sysex received (", 0), 0u);
    // The pan item was not ticked, so its result label stays hidden.
    EXPECT_TRUE(dialog->Label1[3]->isHidden());
    EXPECT_FALSE(dialog->isVisible());
    // After saving, collecting is off and the store is empty, so a later download starts from
    // nothing.
    EXPECT_EQ(Midi().SysexCollectState, 0);
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
}

// Multi 5 of an SY77 held back past the multis' time-out: the multis end
// there and the run goes on. The multis' result says that their wait timed
// out, whole in its row; the others read as ever. The save question says
// that the download ended short, names the multis and offers what came.
TEST_F(SaveAllDialogTest, AnItemWhoseWaitTimedOutSaysSoAndTheRunEndsShort) {
    // Model 1. The third field of heldAnswers is how long the simulator holds back the answer to
    // multi 5, which the test sets longer than the multis' wait.
    ConnectRecorded(1);
    sim->heldAnswers = {{"MU", 5, 2.5}};
    test::TempDir dir;
    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("all.syx")};
    SaveAll_Dialog& d = Open();
    d.Command1[0]->click();

    const std::string multis = d.Label1[6]->text().toStdString();
    // Only multis 0 to 4 came, so the count is 5 and the result ends with the time-out mark.
    EXPECT_EQ(multis.rfind(" 5  sysex received (", 0), 0u) << multis;
    EXPECT_EQ(multis.substr(multis.find(" bytes)")), " bytes) - timed out") << multis;
    EXPECT_FALSE(d.Label1[6]->isHidden());
    // Lays the dialog out again so the label's width reflects its longer text before it is
    // compared with its size hint.
    d.layout()->activate();
    EXPECT_GE(d.Label1[6]->width(), d.Label1[6]->sizeHint().width()) << "the whole text shows";
    const std::pair<int, const char*> others[] = {
        {5, " 64  sysex received ("}, {11, " 2  sysex received ("}, {2, " 1  sysex received ("}};
    for (const auto& [code, start] : others) {
        const std::string text = d.Label1[code]->text().toStdString();
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 7), " bytes)") << text;
    }

    ASSERT_EQ(s.ui.boxes.size(), 1u) << "no time-out dialog during the run";
    // The same size split into value and unit that the question shows, taken from the total bytes
    // of the replies.
    const DumpSize size = Dump_Size(static_cast<std::int32_t>(replies.size()));
    EXPECT_EQ(s.ui.boxes[0].text, "Download of selected data ended short - timed out: All Internal Multis" + NL() +
                                      "Do you want to save the data that came (" + std::to_string(size.value) + " " +
                                      size.unit + " ) ? ");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(s.ui.StatusShown("Download ended short - timed out"));
    EXPECT_FALSE(s.ui.StatusShown("Download completed successfully"));
    std::ifstream in(dir.File("all.syx"), std::ios::binary);
    const MidiBytes saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(saved == replies) << saved.size() << " bytes saved, " << replies.size() << " sent";
    // 72 messages saved, which equals the four results shown added up: 64 + 5 + 2 + 1.
    EXPECT_EQ(test::SplitSysex(saved).size(), 64u + 6u + 1u + 1u);
    EXPECT_FALSE(d.isVisible());
}

// An SY99 whose current song is three bulk messages. One request fetches the song, and the run
// goes on to the sequencer setup when the song's messages stop.
TEST_F(SaveAllDialogTest, TheSongOfAnSY99ComesFromOneRequestUntilItsMessagesStop) {
    ConnectRecorded(2);
    // The current song as the synthesizer sends it: messages of its own
    // format, as many as the song needs.
    std::vector<MidiBytes> song;
    MidiBytes songBytes;
    for (std::size_t i = 0; i < 3; ++i) {
        // Data sizes are 400, 500 and 600 bytes for i = 0, 1 and 2.
        MidiBytes data(400 + 100 * i);
        // Taking the value modulo 128 keeps every data byte below 0x80, as MIDI requires inside a
        // system exclusive message.
        for (std::size_t k = 0; k < data.size(); ++k) data[k] = static_cast<std::uint8_t>((k * 3 + i) % 128);
        song.push_back(test::BuildBulkMessage("LM  KSEQ  ", 0, static_cast<int>(i), data, 0x0A));
        songBytes.insert(songBytes.end(), song.back().begin(), song.back().end());
    }
    sim->SetSequencerData("LM  KSEQ  ", song);
    test::TempDir dir;
    SaveAll_Dialog& d = Open();
    // Unticks everything but the sequencer setup first, so ticking the song item next raises its
    // warning alone.
    for (const auto& item : GetAllItems) Tick(item.code, item.code == 11);
    Tick(10, true);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"SY99 Song and Pattern download"}));
    EXPECT_EQ(s.ui.boxes[0].text,
              "Please Note that only one Song can be downloaded - the one currently selected on your SY99." + NL() +
                  NL() + "Please check that you have the correct song selected before starting the download");
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
    // Clears the warning so that after the run the only box counted is the save question.
    s.ui.boxes.clear();

    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("song.syx")};
    d.Command1[0]->click();

    // One short request for the song, before the sequencer setup's.
    std::vector<MidiBytes> sent = bus().Sent(Device);
    // Two messages: the song request, then the sequencer setup's. No other item is requested.
    ASSERT_EQ(sent.size(), 2u);
    // The song request has no memory number: header F0 43 20 0A, the ten identifier characters,
    // then F7.
    MidiBytes songRequest = {0xF0, 0x43, 0x20, 0x0A};
    for (char c : std::string("LM  KSEQ  ")) songRequest.push_back(static_cast<std::uint8_t>(c));
    songRequest.push_back(0xF7);
    EXPECT_EQ(sent[0], songRequest);
    // Index 1 because the song request, also 15 bytes long, is entry 0 of Requests.
    EXPECT_EQ(Requests()[1].first, "LM  8101SS");

    EXPECT_EQ(d.Label1[10]->text().toStdString(),
              " 3  sysex received (" + std::to_string(songBytes.size()) + " bytes)");
    EXPECT_EQ(d.Label1[11]->text().toStdString().rfind(" 1  sysex received (", 0), 0u);
    // The song's end is found by its time-out, which raises no dialog: the
    // one box is the save question.
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text.rfind("Download of selected data completed successfully", 0), 0u);
    std::ifstream in(dir.File("song.syx"), std::ios::binary);
    const MidiBytes saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Four messages: the three song messages, then the one of the sequencer setup, with the song's
    // bytes first.
    ASSERT_EQ(test::SplitSysex(replies).size(), 4u);
    EXPECT_EQ(MidiBytes(replies.begin(), replies.begin() + static_cast<long>(songBytes.size())), songBytes);
    EXPECT_TRUE(saved == replies) << saved.size() << " bytes saved, " << replies.size() << " sent";
    EXPECT_FALSE(d.isVisible());
}

// A connected SY99 while SynthType is 0. The SY99-only items can be ticked, yet the run requests
// only the system setup.
TEST_F(SaveAllDialogTest, WithNoKnownModelTheSY99ItemsCanBeTickedButAreNeverRequested) {
    ConnectRecorded(2);
    Midi().SynthType = 0;
    SaveAll_Dialog& d = Open();
    for (const auto& item : GetAllItems) Tick(item.code, item.code == 2);
    // The single Yes answers the SDS question raised by ticking 33. Item 34 is never ticked
    // directly: the dialog ticks it along with 33.
    s.ui.answers = {MsgAnswer::Yes};  // the SDS question; 34 is ticked with it
    for (int code : {33, 31, 9}) Tick(code, true);
    for (int code : {33, 34, 31, 9}) ASSERT_TRUE(Ticked(code)) << code;
    s.ui.answers = {MsgAnswer::No};  // the save question
    d.Command1[0]->click();
    // Exactly one message goes to the synthesizer, the system setup request, with memory number 0.
    ASSERT_EQ(bus().Sent(Device).size(), 1u);
    EXPECT_EQ(Requests(), (std::vector<std::pair<std::string, int>>{{"LM  8101SY", 0}}));
    for (int code : {33, 34, 31, 9}) EXPECT_TRUE(d.Label1[code]->isHidden()) << code;
}

// A fetched item's tick stands in the item's row, between its box and its
// result.
TEST_F(SaveAllDialogTest, AFetchedItemsTickStandsInItsRowLeftOfItsResult) {
    ConnectRecorded(2);
    SaveAll_Dialog& d = Open();
    for (const auto& item : GetAllItems) Tick(item.code, item.code == 11 || item.code == 2);
    s.ui.answers = {MsgAnswer::No};  // the save question
    d.Command1[0]->click();
    for (int code : {11, 2}) {
        SCOPED_TRACE(code);
        const QCheckBox* box = d.Check1[code];
        const QLabel* tick = d.Label2[code];
        const QLabel* result = d.Label1[code];
        ASSERT_FALSE(tick->isHidden());
        ASSERT_FALSE(result->isHidden());
        // Activates the parent's layout so the geometries read below are those of the current
        // labels.
        tick->parentWidget()->layout()->activate();
        EXPECT_LT(box->geometry().right(), tick->geometry().left());
        EXPECT_LT(tick->geometry().right(), result->geometry().left());
        // The labels must span the box's vertical centre, which puts them in the same row as the
        // box.
        const int row = box->geometry().center().y();
        for (const QLabel* label : {tick, result}) {
            EXPECT_LE(label->geometry().top(), row);
            EXPECT_GE(label->geometry().bottom(), row);
        }
    }
}

// Runs twice. First nothing is ticked while the synthesizer answers; then only the system setup is
// ticked and the synthesizer is silent. Both end in the same "No items selected" box.
TEST_F(SaveAllDialogTest, NothingTickedOrNothingAnsweredSaysNoItemsAndTheDialogStays) {
    for (bool answering : {true, false}) {
        ConnectRecorded(1);
        sim->silent = !answering;
        s.ui.boxes.clear();
        SaveAll_Dialog& d = Open();
        // In the answering pass every item is unticked. In the silent pass only the system setup
        // stays ticked.
        for (const auto& item : GetAllItems) Tick(item.code, !answering && item.code == 2);
        d.Command1[0]->click();
        ASSERT_EQ(s.ui.boxes.size(), 1u) << answering;
        EXPECT_EQ(s.ui.boxes[0].text, "Please select the items you want to download");
        EXPECT_EQ(s.ui.boxes[0].title, "No items selected");
        EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
        // The dialog stays open, collecting is off and no file dialog was shown, so the user can
        // tick again.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Midi().SysexCollectState, 0);
        EXPECT_TRUE(s.ui.dialogs.empty());
    }
}

TEST_F(SaveAllDialogTest, AFailedItemShowsWhatTheStoreGainedNeverANegativeCount) {
    ConnectRecorded(2);
    // Another download is waiting: every request of the run fails at once.
    Midi().DumpWaitsRunning = 1;
    SaveAll_Dialog& d = Open();
    d.Command1[0]->click();
    Midi().DumpWaitsRunning = 0;
    // A failed item reports what the store gained. Here that is nothing: a zero count and an empty
    // byte count.
    for (int code : {5, 6, 11, 2}) EXPECT_EQ(d.Label1[code]->text().toStdString(), " 0  sysex received ( bytes)") << code;
    EXPECT_TRUE(s.ui.Showed("Please select the items you want to download"));
}

TEST_F(SaveAllDialogTest, CancelDuringTheVoicesLetsThemFinishThenStopsWithoutSaving) {
    ConnectRecorded(2);
    SaveAll_Dialog& d = Open();
    bool okDuringRun = false;
    // Called while the run lets events through. When ten requests have gone out, it clicks OK
    // again and then Cancel.
    s.ui.onDoEvents = [&] {
        if (Requests().size() != 10) return;
        d.Command1[0]->click();  // no run inside the run
        // Set only after the second OK click has returned, which shows that click comes back
        // without starting a run of its own.
        okDuringRun = true;
        d.Command1[1]->click();
    };
    d.Command1[0]->click();
    // Cleared so later event processing cannot call a lambda that refers to this test's locals.
    s.ui.onDoEvents = nullptr;
    EXPECT_TRUE(okDuringRun);
    EXPECT_TRUE(s.ui.StatusShown(" Cancelling - Please Wait while current dump completes"));
    const auto requests = Requests();
    // The voices item runs to its end, 64 requests up to memory 63. Nothing after it is requested.
    ASSERT_EQ(requests.size(), 64u);
    EXPECT_EQ(requests.back(), std::make_pair(std::string("LM  0040VC"), 63));
    EXPECT_EQ(s.ui.status, "Ready");
    EXPECT_EQ(MIDI_Manager().Caption, "Midi Manager");
    // A cancelled run shows no box and no file dialog; the status returns to "Ready" and the
    // manager's caption to "Midi Manager".
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_TRUE(s.ui.dialogs.empty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Midi().SysexCollectState, 0);
}

// Closing the window after three requests acts like Cancel. The voices still finish at 64
// requests, then the dialog is hidden and the status reads "Ready".
TEST_F(SaveAllDialogTest, ClosingTheWindowDuringARunCancelsIt) {
    ConnectRecorded(2);
    SaveAll_Dialog& d = Open();
    s.ui.onDoEvents = [&] {
        if (Requests().size() == 3) d.close();
    };
    d.Command1[0]->click();
    s.ui.onDoEvents = nullptr;
    EXPECT_EQ(Requests().size(), 64u);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(s.ui.status, "Ready");
    EXPECT_EQ(Midi().SysexCollectState, 0);
}

TEST_F(SaveAllDialogTest, TheSampleItemsTickEachOtherAndTheSongItemWarnsAnSY99) {
    Midi().SynthType = SynthSY99;
    Open();

    // One Yes answer for the SDS question. The notice that follows is also checked: its buttons,
    // its icon, and the help context shared by both boxes.
    s.ui.answers = {MsgAnswer::Yes};
    Tick(33, true);
    EXPECT_TRUE(Ticked(33));
    EXPECT_TRUE(Ticked(34));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"SDS download", "SY99 Format Samples download - IMPORTANT"}));
    EXPECT_EQ(s.ui.boxes[0].text, "Downloading SDS samples may take a long time" + NL() + NL() +
                                      "Are you sure you want to include this item ?");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
    // Button 2, the second of Yes and No, is the default of the SDS question.
    EXPECT_EQ(s.ui.boxes[0].defaultButton, 2);
    // The notice, whole.
    EXPECT_EQ(s.ui.boxes[1].text,
              std::string("Please note that when you transmit your downloaded samples back to your SY, if there are ") +
                  "samples already in your SY's memory they will not be overwritten." + NL() + NL() +
                  "The transmitted " +
                  "samples will appear as   MIDI No xx   in the next available memory slot, ie they will not be in "
                  "the correct sequence." +
                  NL() + NL() +
                  "To ensure your samples appear in the correct order you should initialise the SY's sample memory " +
                  "BEFORE transmitting the samples back to your SY." + NL() + NL() +
                  " See p275 of your SY's manual for how to do this." + NL() + NL() +
                  "Also remember to save any important sample data before initialising the sample memory.");
    EXPECT_EQ(s.ui.boxes[1].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(s.ui.boxes[1].icon, MsgIcon::Critical);
    for (const auto& b : s.ui.boxes) EXPECT_EQ(b.helpContext, 1200);

    // Both are unticked before the boxes are cleared, so any box that unticking raises is not
    // counted below.
    Tick(33, false);
    Tick(34, false);
    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::No};
    // No to the SDS question: neither sample item stays ticked, and only that one question is
    // shown.
    Tick(33, true);
    EXPECT_FALSE(Ticked(33));
    EXPECT_FALSE(Ticked(34));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"SDS download"}));

    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::Yes};
    // Ticking the SY99 samples with Yes ticks the SDS samples too, after a single question of its
    // own.
    Tick(34, true);
    EXPECT_TRUE(Ticked(33));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"SY99 Format Samples download"}));
    EXPECT_EQ(s.ui.boxes[0].text, "SY99 Format Samples must be downloaded with your SDS samples - OK ?");

    Tick(33, false);
    Tick(34, false);
    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::No};
    // No to that question leaves the SY99 samples ticked without the SDS samples.
    Tick(34, true);
    EXPECT_FALSE(Ticked(33));
    EXPECT_TRUE(Ticked(34));

    s.ui.boxes.clear();
    // The song item on an SY99 warns with OK and Cancel and stays ticked.
    Tick(10, true);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"SY99 Song and Pattern download"}));
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(Ticked(10));
}

TEST_F(SaveAllDialogTest, HelpOpensItsTopicAndClosingUnloadsTheMidiSettings) {
    SaveAll_Dialog& d = Open();
    // A changed MIDI setting, so the check after destruction can tell that it was reset.
    FileSend().Midi_Settings.Text1[0] = "7";
    // Help opens topic 1200 and leaves the dialog open.
    d.Command1[2]->click();
    EXPECT_EQ(s.help.calls, (std::vector<std::string>{"context 1200"}));
    EXPECT_TRUE(d.isVisible());
    d.Command1[1]->click();
    EXPECT_FALSE(d.isVisible());
    // Destroying the dialog, not hiding it, puts the first MIDI setting back to its default text.
    dialog.reset();
    EXPECT_EQ(FileSend().Midi_Settings.Text1[0], MidiSettingsBoxes[0].defaultText);
}

// The program's main window over the simulated SY77: the user gets data
// with its Receive menu's keys, and the dialog's OK starts the run.
class GetAllInProgramTest : public test::MidiWindowsFixture {
protected:
    // Runs against the simulated SY77 (model 1).
    GetAllInProgramTest() : MidiWindowsFixture("SY77", {.model = 1}) {}

    // The main window is shown so that the key clicks sent to its window handle reach it.
    void SetUp() override {
        MidiWindowsFixture::SetUp();
        Midi().SynthType = SynthSY77;
        shell->MainWindow().show();
    }
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(shell->MainWindow().windowHandle(), key, modifiers);
    }
    // Ctrl+F3, then a click on OK in the dialog it opens with the items ticked
    // at start: the result of each item as the run left it, by item. The
    // dialog is looked for until it shows (events may run before it does),
    // and is closed when the run left it open.
    std::map<int, std::string> GetAllWithTheStartTicks() {
        // Polls every 10 ms for the dialog as the active modal widget. clicked is checked straight
        // after Type returns, so the click and the reading are done in timer calls made while the
        // key is being handled.
        std::map<int, std::string> results;
        bool clicked = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            // A QPointer, because clicking OK runs the whole run and the dialog may be gone when
            // the click returns; the pointer then reads null and the function stops.
            const QPointer<SaveAll_Dialog> dialog = qobject_cast<SaveAll_Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            look.stop();
            QTest::mouseClick(dialog->Command1[0], Qt::LeftButton);
            clicked = true;
            if (!dialog) return;
            // Only items whose result label is shown are recorded, so unticked items are left out
            // of the map.
            for (const GetAllItem& item : GetAllItems)
                if (!dialog->Label1[item.code]->isHidden())
                    results[item.code] = dialog->Label1[item.code]->text().toStdString();
            // Cancel is clicked only when the run left the dialog open, so the key's handling can
            // return.
            if (dialog->isVisible()) dialog->Command1[1]->click();
        });
        look.start(10);
        Type(Qt::Key_F3, Qt::ControlModifier);
        EXPECT_TRUE(clicked) << "no Get all SY data dialog";
        return results;
    }
};

// However an earlier download ended, a run whose every wait ends on its
// answer marks no item timed out and offers its data as a download completed
// successfully.
TEST_F(GetAllInProgramTest, ARunAfterAnEarlierDownloadTimedOutStillCompletesSuccessfully) {
    // Each case is one way an earlier download can end on a time-out; after each, a default run
    // must still succeed.
    struct Earlier {
        const char* what;
        std::function<void()> run;
    };
    const Earlier earliers[] = {
        {"64 voices from a silent synthesizer, No to trying again",
         [this] {
             // The synthesizer is silenced only while Ctrl+F2 fetches the voices, and No declines
             // the offer to try again.
             sim.silent = true;
             services.ui.answers = {MsgAnswer::No};
             Type(Qt::Key_F2, Qt::ControlModifier);
             sim.silent = false;
             ASSERT_EQ(services.ui.boxes.size(), 1u);
             EXPECT_NE(services.ui.boxes[0].text.find("Do you want to try to get these patches again ?"),
                       std::string::npos)
                 << services.ui.boxes[0].text;
         }},
        {"a run whose multis timed out, No to saving what came",
         [this] {
             // Multi 5 is held back, so that run ends short. No declines saving what came.
             sim.heldAnswers = {{"MU", 5, 2.5}};
             services.ui.answers = {MsgAnswer::No};
             const std::map<int, std::string> results = GetAllWithTheStartTicks();
             // Cleared so the following run gets every answer in time.
             sim.heldAnswers.clear();
             ASSERT_EQ(results.count(6), 1u);
             EXPECT_NE(results.at(6).find(" - timed out"), std::string::npos) << results.at(6);
             ASSERT_EQ(services.ui.boxes.size(), 1u);
             EXPECT_EQ(services.ui.boxes[0].text.rfind("Download of selected data ended short", 0), 0u)
                 << services.ui.boxes[0].text;
         }},
    };
    for (const Earlier& earlier : earliers) {
        SCOPED_TRACE(earlier.what);
        // Boxes are cleared before and after the earlier download, and statuses after it, so the
        // checks below see only the new run.
        services.ui.boxes.clear();
        earlier.run();
        services.ui.boxes.clear();
        services.ui.statuses.clear();
        services.ui.answers = {MsgAnswer::No};  // the save question
        const std::map<int, std::string> results = GetAllWithTheStartTicks();
        // The four start-ticked items: voices, multis, sequencer setup and system setup.
        EXPECT_EQ(results.size(), 4u) << "voices, multis, sequencer setup, system setup";
        for (const auto& [code, text] : results)
            EXPECT_EQ(text.find("timed out"), std::string::npos) << code << ": " << text;
        ASSERT_EQ(services.ui.boxes.size(), 1u);
        const std::string completed =
            "Download of selected data completed successfully  " + NL() + "Do you want to save this data (";
        // The single box is the success question, with none of the earlier time-out left in it.
        EXPECT_EQ(services.ui.boxes[0].text.rfind(completed, 0), 0u) << services.ui.boxes[0].text;
        EXPECT_TRUE(services.ui.StatusShown("Download completed successfully"));
    }
}

}  // namespace
}  // namespace corvane

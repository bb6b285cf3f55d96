// Any file sent to the MIDI output in chunks, and the rules of the settings
// dialog's boxes: the simulated synthesizer on the virtual bus assembling
// the chunks, the fake clock, the Ui fake's Open dialog, files in a folder of
// their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ModuleState.h"
#include "shell/FileSend.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using test::Bytes;
using test::MidiBytes;

// Every byte a different pattern, so that a chunk out of place shows.
Bytes Pattern(std::size_t n) {
    // Byte i is i*7 mod 128, which keeps every byte below 128. For example byte 19 is 133 mod 128
    // = 5, and the pattern repeats only every 128 bytes.
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<Byte>(i * 7 % 128);
    return b;
}

// Connects synthesizer model 1, device 0, on the virtual bus with the program folder in a
// temporary directory. Each message is timed on the fake clock and then handed to the simulated
// synthesizer.
class FileSendTest : public test::SimSynthBusTest {
public:
    using SimSynthBusTest::bus;

    FileSendTest() {
        // The program folder is the temporary one, so the Open dialog's start folder, its Data
        // subfolder, lies under it.
        ProgramGlobals().ProgramDir = dir.path();
        Connect({.model = 1, .deviceNumber = 0, .internalVoices = 0});
        // Each message as it reaches the synthesizer, with the clock's time.
        bus().SetReceiver(Device, [this](const MidiBytes& m) {
            // The time is recorded before the synthesizer handles the message, so it is the moment
            // the chunk arrived.
            arrivals.push_back(s.clock.now);
            sim->Receive(m);
        });
        // Statuses from connecting are cleared, so status expectations start with the send.
        s.ui.statuses.clear();
    }
    // The devices close (sending their resets) while `arrivals` is there.
    ~FileSendTest() override { Close_Midi_Devices(-1); }

    // Sends the file `name` holding `bytes`, chosen in the Open dialog.
    void SendFile(const std::string& name, const Bytes& bytes) {
        // The file is written first, its path is queued as the Open dialog's answer, and then the
        // command runs and reads it.
        dir.Write(name, bytes);
        s.ui.dialogPaths.push_back(dir.File(name));
        Send_File_To_Midi();
    }
    // Lists every message sent to Device since the connection, including earlier ones; tests drop
    // those using a count taken beforehand.
    std::vector<std::size_t> ChunkSizes() {
        std::vector<std::size_t> sizes;
        for (const MidiBytes& m : bus().Sent(Device)) sizes.push_back(m.size());
        return sizes;
    }
    // All bytes sent so far, joined together; tests compare only the tail that the latest file
    // should occupy.
    Bytes AllSent() {
        Bytes all;
        for (const MidiBytes& m : bus().Sent(Device)) all.insert(all.end(), m.begin(), m.end());
        return all;
    }

    test::TempDir dir;
    // Times on the fake clock, one per chunk received; tests append the time at which the send
    // returned.
    std::vector<double> arrivals;  // seconds
};

// With the default 64-byte buffer and 50 ms delay, 150 bytes go as 64, 64 and 22; 128 bytes as
// exactly two chunks; one byte as a single chunk.
TEST_F(FileSendTest, AFileGoesInChunksOfTheBufferSizeWithTheDelayAfterEach) {
    struct Case {
        std::size_t length;
        std::vector<std::size_t> chunks;
    };
    for (const Case& c : {Case{150, {64, 64, 22}}, Case{128, {64, 64}}, Case{1, {1}}}) {
        SCOPED_TRACE(c.length);
        const std::size_t before = bus().Sent(Device).size();
        arrivals.clear();
        const Bytes file = Pattern(c.length);
        SendFile("RAW.SYX", file);

        std::vector<std::size_t> sizes = ChunkSizes();
        // Messages from earlier cases and from connecting are removed.
        sizes.erase(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(sizes, c.chunks);
        const Bytes all = AllSent();
        EXPECT_EQ(Bytes(all.end() - static_cast<std::ptrdiff_t>(c.length), all.end()), file);
        // 50 ms of the clock after every chunk, the last one too.
        arrivals.push_back(s.clock.now);
        for (std::size_t i = 1; i < arrivals.size(); ++i) {
            // Each gap must be at least 50 ms (1e-9 allows for float error) and under 56 ms.
            EXPECT_GE(arrivals[i] - arrivals[i - 1], 0.050 - 1e-9);
            EXPECT_LT(arrivals[i] - arrivals[i - 1], 0.056);
        }
        EXPECT_EQ(s.ui.status, "RAW.SYX sent to Midi :  " + std::to_string(c.length) + " bytes");
        EXPECT_TRUE(s.ui.boxes.empty());
    }
}

// Blanks around a name are part of the file's name: the file sent is the
// one chosen, not the file of the name without them (the status line names
// it without its blanks).
TEST_F(FileSendTest, ANameWithBlanksAroundItSendsTheFileChosen) {
    // The name without the blanks holds different bytes, so sending that file by mistake would
    // show in the comparison.
    dir.Write("RAW.SYX", Bytes(30, 0x11));
    for (const std::string name : {" RAW.SYX", "RAW.SYX "}) {
        SCOPED_TRACE("\"" + name + "\"");
        const std::size_t before = bus().Sent(Device).size();
        const Bytes file = Pattern(10);
        SendFile(name, file);
        const std::vector<MidiBytes>& sent = bus().Sent(Device);
        // Ten bytes fit in one 64-byte chunk, so exactly one message is expected.
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back(), file);
        EXPECT_EQ(s.ui.status, "RAW.SYX sent to Midi :  10 bytes");
    }
}

// A 64-voice bank sent as a plain file must be stored voice by voice in memory type 0 of the
// simulated synthesizer, with no bad checksums.
TEST_F(FileSendTest, ABankFileSentThisWayLandsInTheSynthesizersMemory) {
    std::vector<int> modes(64);
    // No drum voice; four-element voices only in bank D, where the
    // synthesizer has the memory for them.
    for (int i = 0; i < 64; ++i) {
        const int mode = i % 10;
        // Modes 2, 7 and 9 become 0 in the first 48 voices: voice 12 (mode 2) becomes 0, while
        // voice 52 keeps mode 2.
        modes[static_cast<std::size_t>(i)] = i < 48 && (mode == 2 || mode == 7 || mode == 9) ? 0 : mode;
    }
    const Bytes bank = test::BuildSet(1, modes);                               // memory type 0, numbers 0-63
    SendFile("BANK.DAT", bank);

    EXPECT_EQ(sim->badChecksums, 0);
    const std::vector<MidiBytes> voices = test::SplitSysex(bank);
    ASSERT_EQ(voices.size(), 64u);
    for (int m = 0; m < 64; ++m) EXPECT_EQ(sim->Voice(0, m), voices[static_cast<std::size_t>(m)]) << m;
    EXPECT_EQ(s.ui.status, "BANK.DAT sent to Midi :  " + std::to_string(bank.size()) + " bytes");
}

// With a 1000-byte buffer and no delay, 2600 bytes go as 1000, 1000 and 600. Progress after each
// chunk is counted as 1, 2 and 3 kb, and the 2600-byte total rounds to 3.
TEST_F(FileSendTest, TheStatusLineCountsWholeKilobytes) {
    FileSend().Midi_Settings.Text1 = {"1000", "0"};
    SendFile(" BIG.DAT ", Pattern(2600));  // the title without its blanks
    const std::vector<std::string> expected = {
        "Please wait - sending BIG.DAT to Midi ",
        "Please wait - sending BIG.DAT to Midi: 1 kb sent out of 3 kb",
        "Please wait - sending BIG.DAT to Midi: 2 kb sent out of 3 kb",
        "Please wait - sending BIG.DAT to Midi: 3 kb sent out of 3 kb",
        "BIG.DAT sent to Midi :  2600 bytes",
    };
    EXPECT_EQ(s.ui.statuses, expected);

    s.ui.statuses.clear();
    // The first send put the settings back to 64 and 50, so 150 bytes start with a 64-byte chunk.
    // Both 64 and 150 are below 500, so both kilobyte numbers are empty.
    SendFile("T", Pattern(150));
    EXPECT_EQ(s.ui.statuses[1], "Please wait - sending T to Midi:  kb sent out of  kb");
    EXPECT_EQ(s.ui.statuses.back(), "T sent to Midi :  150 bytes");

    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // KbText rounds to whole thousands of bytes, half up, and gives an empty text for 0: 499 gives
    // "", 500 gives "1", 1500 gives "2".
    for (const Case c :
         {Case{0, ""}, Case{499, ""}, Case{500, "1"}, Case{1499, "1"}, Case{1500, "2"}, Case{1234567, "1235"}})
        EXPECT_EQ(KbText(c.bytes), c.text) << c.bytes;
}

// The boxes' texts are brought within bounds for one send. "0" and "-5" give 64 bytes and no
// delay, "abc" gives the defaults of 64 and 50, and "3.6" gives a 4 ms gap. With "20000" the whole
// 300-byte file fits in the first chunk.
TEST_F(FileSendTest, TheSettingsApplyToOneSendAndAreBroughtWithinTheirBounds) {
    struct Case {
        const char* buffer;
        const char* delay;
        std::size_t firstChunk;
        double gap;  // seconds after each chunk
    };
    const Case cases[] = {
        {"100", "10", 100, 0.010},    {"0", "-5", 64, 0},      {"abc", "abc", 64, 0.050},
        {"20000", "3.6", 300, 0.004}, {"63.6", "", 64, 0.050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buffer) + " / " + c.delay);
        FileSend().Midi_Settings.Text1 = {c.buffer, c.delay};
        const std::size_t before = bus().Sent(Device).size();
        arrivals.clear();
        SendFile("RAW.SYX", Pattern(300));
        ASSERT_GT(bus().Sent(Device).size(), before);
        EXPECT_EQ(bus().Sent(Device)[before].size(), c.firstChunk);
        arrivals.push_back(s.clock.now);
        // At least one arrival plus the time appended at return are needed to measure the gap
        // after the first chunk.
        ASSERT_GE(arrivals.size(), 2u);
        EXPECT_GE(arrivals[1] - arrivals[0], c.gap - 1e-9);
        EXPECT_LT(arrivals[1] - arrivals[0], c.gap + 0.006);
        // After every send the boxes are back at 64 and 50.
        EXPECT_EQ(FileSend().Midi_Settings.Text1, (std::array<std::string, 2>{"64", "50"}))
            << "the send closes the settings";
    }
    // The buffer size's and the delay's highest values.
    FileSend().Midi_Settings.Text1 = {"8192", "20000"};
    arrivals.clear();
    SendFile("RAW.SYX", Pattern(8193));
    EXPECT_EQ(ChunkSizes().back(), 1u);
    EXPECT_EQ(ChunkSizes()[ChunkSizes().size() - 2], 8192u);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_NEAR(arrivals[1] - arrivals[0], 10.0, 0.01);
}

TEST_F(FileSendTest, TheFileIsOnlyRead) {
    // A read-only file is sent.
    const Bytes file = Pattern(100);
    dir.Write("LOCKED.DAT", file);
    std::filesystem::permissions(dir.File("LOCKED.DAT"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
    s.ui.dialogPaths.push_back(dir.File("LOCKED.DAT"));
    Send_File_To_Midi();
    EXPECT_EQ(AllSent(), file);
    EXPECT_EQ(s.ui.status, "LOCKED.DAT sent to Midi :  100 bytes");
    // The file's bytes are unchanged after the send.
    EXPECT_EQ(dir.Read("LOCKED.DAT"), file);

    // An empty file sends nothing and says so.
    const std::size_t before = bus().Sent(Device).size();
    // An empty file sends nothing and still reports 0 bytes, with no message box.
    SendFile("EMPTY.DAT", {});
    EXPECT_EQ(bus().Sent(Device).size(), before);
    EXPECT_EQ(s.ui.status, "EMPTY.DAT sent to Midi :  0 bytes");
    EXPECT_TRUE(s.ui.boxes.empty());
}

// Files that cannot read one file.
class UnreadableFile final : public Files {
public:
    explicit UnreadableFile(std::string path) : path_(std::move(path)) {}
    ViewPtr MapFileView(const std::string& path, std::uint32_t access, std::uint32_t flags,
                        std::uint32_t mappingNumber) override {
        return path == path_ ? nullptr : Files::MapFileView(path, access, flags, mappingNumber);
    }

private:
    std::string path_;
};

TEST_F(FileSendTest, AFileThatCannotBeReadOrAChunkRefusedIsNeverReportedAsSent) {
    struct Case {
        const char* name;
        std::function<void(FileSendTest&)> spoil;
        const char* message;
        MsgIcon icon;
        std::size_t sent;
    };
    // unreadable lives for the whole loop because the first case's lambda stores its address in
    // Sys().files; the original pointer is restored after each case.
    UnreadableFile unreadable(dir.File("FILE.DAT"));
    const Case cases[] = {
        {"a file that cannot be read", [&](FileSendTest&) { Sys().files = &unreadable; }, "FILE.DAT couldn't be opened",
         MsgIcon::Exclamation, 0},
        {"the output refuses the second chunk",
         [](FileSendTest& t) { t.bus().refuseAttempts = {t.bus().sendAttempts + 2}; }, "Output Failed",
         MsgIcon::Critical, 1},
    };
    Files* files = Sys().files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(*this);
        // 300 bytes with a 100-byte buffer give three chunks, so a refusal at the second chunk
        // stops the rest.
        FileSend().Midi_Settings.Text1 = {"100", "0"};
        s.ui.boxes.clear();
        s.ui.statuses.clear();
        const std::size_t before = bus().Sent(Device).size();
        SendFile("FILE.DAT", Pattern(300));

        EXPECT_EQ(bus().Sent(Device).size() - before, c.sent) << "nothing after the failure";
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, c.message);
        EXPECT_EQ(s.ui.boxes[0].icon, c.icon);
        // No status may say the file was sent. The send must end on "Ready" with busy off and the
        // boxes back at their defaults.
        for (const std::string& text : s.ui.statuses) EXPECT_EQ(text.find(" sent to Midi :"), std::string::npos);
        EXPECT_EQ(s.ui.status, "Ready");
        EXPECT_FALSE(s.ui.busy);
        EXPECT_EQ(FileSend().Midi_Settings.Text1, (std::array<std::string, 2>{"64", "50"}));
        // The files and the refusals are put back so that the next case starts unspoiled.
        Sys().files = files;
        bus().refuseAttempts.clear();
    }
}

// With no path queued the dialog is cancelled: nothing is sent, no status or box appears, and the
// settings keep their values. The start folder is chosen once per run, so removing Data does not
// change it until state is reset.
TEST_F(FileSendTest, TheDialogStartsInTheDataFolderOnceAndACancelDoesNothing) {
    std::filesystem::create_directory(dir.File("Data"));
    FileSend().Midi_Settings.Text1 = {"100", "10"};
    Send_File_To_Midi();  // no path scripted: the dialog is cancelled
    ASSERT_EQ(s.ui.dialogs.size(), 1u);
    const FileDialogRequest& r = s.ui.dialogs[0];
    EXPECT_EQ(r.title, " Select a File to send to Midi");
    EXPECT_EQ(r.filter, "SY voice files (*.dat)|*.dat|SDS sample files (*.sds)|*.sds|All Files (*.*)|*.*");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.initialDir, dir.File("Data/"));
    EXPECT_EQ(r.fileName, "*.dat");
    EXPECT_EQ(r.helpContext, 300);
    EXPECT_TRUE(bus().Sent(Device).empty());
    EXPECT_TRUE(s.ui.statuses.empty());
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_EQ(FileSend().Midi_Settings.Text1, (std::array<std::string, 2>{"100", "10"})) << "still set";

    // The folder is chosen once a run.
    std::filesystem::remove(dir.File("Data"));
    Send_File_To_Midi();
    EXPECT_EQ(s.ui.dialogs[1].initialDir, dir.File("Data/"));
    ResetAllState();
    ProgramGlobals().ProgramDir = dir.path();
    Send_File_To_Midi();
    // After the reset, with no Data folder present, the dialog starts in the program folder
    // itself.
    EXPECT_EQ(s.ui.dialogs[2].initialDir, dir.path());
}

// Enter keeps the buffer between 64 and 8192 and the delay between 0 and 10000. Text that is empty
// or not wholly a number falls back to 64 or 50. "8192.4" becomes "8192", " 75 " stays as typed,
// and a 401-digit number is capped at 10000.
TEST(MidiSettings, EnterBringsABoxWithinItsBoundsOrToItsDefault) {
    struct Case {
        int box;
        std::string typed;
        const char* after;
    };
    const Case cases[] = {
        {BufferSizeBox, "9000", "8192"},
        {BufferSizeBox, "10", "64"},
        {BufferSizeBox, "abc", "64"},
        {BufferSizeBox, "100", "100"},
        {BufferSizeBox, "8192.4", "8192"},
        {BufferSizeBox, "12abc", "64"},
        {BufferSizeBox, "", "64"},
        {DelayBox, "-5", "0"},
        {DelayBox, "20000", "10000"},
        {DelayBox, "abc", "50"},
        {DelayBox, "12abc", "50"},
        {DelayBox, " 75 ", " 75 "},
        {DelayBox, "0", "0"},
        {DelayBox, "1" + std::string(400, '0'), "10000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Midi_Settings_Enter(c.box, c.typed), c.after) << c.box << " " << c.typed;
}

// Activation saves the boxes as numbers ("20.4" is saved as 20). Cancel writes them back with a
// leading blank, and Unload puts back the defaults.
TEST(MidiSettings, CancelRestoresTheActivationsValuesAndAnUnloadTheDefaults) {
    ResetAllState();
    MidiSettingsState& m = FileSend().Midi_Settings;
    EXPECT_EQ(m.Text1, (std::array<std::string, 2>{"64", "50"}));
    m.Text1 = {"100", "20.4"};
    Midi_Settings_Activate();
    EXPECT_EQ(m.SavedBufferSize, 100);
    EXPECT_EQ(m.SavedDelay, 20);
    Midi_Settings_Set_Defaults();
    EXPECT_EQ(m.Text1, (std::array<std::string, 2>{"64", "50"}));
    Midi_Settings_Cancel();
    EXPECT_EQ(m.Text1, (std::array<std::string, 2>{" 100", " 20"}));
    Unload_Midi_Settings();
    EXPECT_EQ(m.Text1, (std::array<std::string, 2>{"64", "50"}));
}

// A step starts from the box's value brought within bounds, or 64 when the text is not a number:
// "abc" becomes 65, "9000" is capped to 8192 and steps down to 8191, and nothing goes past either
// bound.
TEST(MidiSettings, TheUpDownStepsWithinTheBounds) {
    struct Case {
        int box;
        const char* text;
        int step;
        const char* after;
    };
    const Case cases[] = {
        {BufferSizeBox, "64", -1, "64"}, {BufferSizeBox, "8192", 1, "8192"},  {BufferSizeBox, "100", 1, "101"},
        {BufferSizeBox, "abc", 1, "65"}, {BufferSizeBox, "9000", -1, "8191"}, {DelayBox, "0", -1, "0"},
        {DelayBox, " 50", -1, "49"},
    };
    for (const Case& c : cases) {
        // A reset before each case makes only this case's box text differ from the defaults.
        ResetAllState();
        FileSend().Midi_Settings.Text1[static_cast<std::size_t>(c.box)] = c.text;
        Midi_Settings_Step(c.box, c.step);
        EXPECT_EQ(FileSend().Midi_Settings.Text1[static_cast<std::size_t>(c.box)], c.after) << c.text;
    }
    ResetAllState();
}

}  // namespace
}  // namespace corvane

// Converting the working copy between the SY77 and SY99 forms, and opening a
// file of the other model with a Yes to the conversion question.
#include <gtest/gtest.h>

#include <algorithm>

#include "DataFiles.h"
#include "VoiceFileTestSupport.h"
#include "support/Fixtures.h"
#include "voicedata/SetConversion.h"

namespace corvane::test {
namespace {

// A set cut into its voices: each voice message and, in an SY99 set, its
// extra message.
struct CutVoice {
    // voice is the bytes from the voice's offset up to the length its mode gives. extra is
    // whatever lies between that and the next voice's offset, which is empty in an SY77 set.
    Bytes voice, extra;
};
// Walks index rows 1 to Count() and takes row v+1's offset as the end of voice v, so the index
// must hold a row past the last voice. If indexing fails, only the expectation fails, and the loop
// still runs over whatever count the index holds.
std::vector<CutVoice> CutSet(const Bytes& set, int model) {
    VoiceSetIndex idx;
    EXPECT_GT(IndexVoiceSet(set.data(), set.size(), model, idx), 0);
    std::vector<CutVoice> voices;
    for (int v = 1; v <= idx.Count(); ++v) {
        const auto at = static_cast<std::size_t>(idx.rows[static_cast<std::size_t>(v)].offset);
        const auto end = static_cast<std::size_t>(idx.rows[static_cast<std::size_t>(v) + 1].offset);
        // The mode byte sits at offset 32 of each voice message, and its layout length splits the
        // voice from its extra message.
        const auto length = static_cast<std::size_t>(LayoutOfMode(set[at + 32]).length);
        voices.push_back({Bytes(set.begin() + static_cast<std::ptrdiff_t>(at),
                                set.begin() + static_cast<std::ptrdiff_t>(at + length)),
                          Bytes(set.begin() + static_cast<std::ptrdiff_t>(at + length),
                                set.begin() + static_cast<std::ptrdiff_t>(end))});
    }
    return voices;
}

class ConvertVoiceFile : public VoiceFileFixture {
protected:
    void SetUp() override {
        VoiceFileFixture::SetUp();
        // Conversion to SY99 needs the extra data file in the program folder, so each test starts
        // with a full copy; the failure test removes or shortens it case by case.
        prog.Write(ExtraDatName, ProgramDataFiles()[ExtraDatName]);
    }

    // Puts the set in the working copy with its index, as LoadVoiceFile does,
    // and converts it.
    int Convert(const Bytes& set, int model, int target) {
        // Writes and indexes the set for its own model, as a load would, then converts it; the
        // tests expect the new model (1 or 2) on success and -1 on failure.
        prog.Write(WorkingCopyName, set);
        EXPECT_GT(BuildVoiceIndex(WorkingCopyPath(), model), 0);
        return ConvertVoiceFileFormat(WorkingCopyPath(), target);
    }
};

// The new content is given exactly the room its voices' modes make, in both
// directions: a drum voice grows from 588 to 1220 bytes, a mode 5 voice from
// 221 to 329.
TEST_F(ConvertVoiceFile, StorageIsSizedByTheVoicesModes) {
    struct Case {
        std::vector<int> modes;
        std::size_t sy77, sy99;
    };
    // In the second case, modes 0, 5 and 10 take 466 + 221 + 588 = 1275 bytes as SY77 and 574 +
    // 329 + 1220 = 2123 bytes as SY99.
    for (const Case& c :
         {Case{{10, 10, 10}, 3 * 588u, 3 * 1220u}, Case{{0, 5, 10}, 466u + 221 + 588, 574u + 329 + 1220}}) {
        // The storage sizes are cleared before each conversion, so the check sees that
        // conversion's single request of exactly the target size.
        files.sharedMemorySizes.clear();
        ASSERT_EQ(Convert(BuildSet(1, c.modes), 1, 2), 2);
        EXPECT_EQ(files.sharedMemorySizes, (std::vector<std::size_t>{c.sy99}));
        EXPECT_EQ(WorkingCopy().size(), c.sy99);
        files.sharedMemorySizes.clear();
        // Converts the SY99 result straight back, so the round trip must give back the SY77 size.
        ASSERT_EQ(Convert(WorkingCopy(), 2, 1), 1);
        EXPECT_EQ(files.sharedMemorySizes, (std::vector<std::size_t>{c.sy77}));
        EXPECT_EQ(WorkingCopy().size(), c.sy77);
    }
}

TEST_F(ConvertVoiceFile, ToSY77KeepsEveryVoiceMessage) {
    const Bytes sy99 = BuildMixedSet(2, 25);
    ASSERT_EQ(Convert(sy99, 2, 1), 1);
    const Bytes sy77 = WorkingCopy();
    const auto before = CutSet(sy99, 2);
    const auto after = CutSet(sy77, 1);
    ASSERT_EQ(after.size(), before.size());
    std::size_t total = 0;
    for (std::size_t v = 0; v < before.size(); ++v) {
        EXPECT_EQ(after[v].voice, before[v].voice) << "voice " << v + 1;
        total += before[v].voice.size();
    }
    // The SY77 form is the voice messages alone, so its size is the sum of the SY99 voice parts
    // with every extra message dropped.
    EXPECT_EQ(sy77.size(), total);
    EXPECT_EQ(ui().statuses.back(), "File conversion completed");
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ConvertVoiceFile, ToSY99AddsAnExtraMessageOfTheModesLength) {
    // The table gives a mode m voice's length at index m and its SY99 extra length at index 11 +
    // m; for a drum voice (mode 10), 588 + 632 = 1220.
    const VoiceLengthArray lengths = MakeVoiceLengthTable();
    // Every mode twice, and a set of drum voices alone, which more than
    // doubles in size (588 bytes to 1220 each).
    for (const Bytes& sy77 : {BuildMixedSet(1, 22), BuildSet(1, {10, 10, 10, 10, 10})}) {
        ASSERT_EQ(Convert(sy77, 1, 2), 2);
        const Bytes sy99 = WorkingCopy();
        const auto before = CutSet(sy77, 1);
        const auto after = CutSet(sy99, 2);
        ASSERT_EQ(after.size(), before.size());
        std::size_t total = 0;
        for (std::size_t v = 0; v < before.size(); ++v) {
            SCOPED_TRACE(v + 1);
            const int mode = before[v].voice[32];
            EXPECT_EQ(after[v].voice, before[v].voice);
            EXPECT_EQ(after[v].extra.size(), static_cast<std::size_t>(lengths[static_cast<std::size_t>(11 + mode)]));
            // Each added extra message must carry the SY99 extra identifier and a valid checksum.
            EXPECT_TRUE(HasIdentifier(after[v].extra.data(), after[v].extra.size(), IdSY99Extra));
            EXPECT_TRUE(MessageChecksumOk(after[v].extra.data(), after[v].extra.size()));
            total += static_cast<std::size_t>(lengths[static_cast<std::size_t>(mode)] +
                                              lengths[static_cast<std::size_t>(11 + mode)]);
        }
        EXPECT_EQ(sy99.size(), total);
    }
    // The working copy now holds the last set converted: five drum voices of 1220 bytes each.
    EXPECT_EQ(WorkingCopy().size(), 5u * 1220u);
}

TEST_F(ConvertVoiceFile, RealSY77VoiceGoesToSY99AndBack) {
    std::vector<Byte> real;
    ASSERT_TRUE(test::ReadFixture(test::RealSY77Voice, real));
    ASSERT_EQ(Convert(real, 1, 2), 2);
    const Bytes sy99 = WorkingCopy();
    // The fixture is one SY77 voice of 587 bytes, and its SY99 form appends a 115-byte extra
    // message right after it.
    ASSERT_EQ(sy99.size(), 587u + 115u);
    VoiceRecords records;
    EXPECT_EQ(CutVoiceMessage(sy99.data(), sy99.size(), true, records), CutOk);
    EXPECT_TRUE(MessageChecksumOk(sy99.data() + 587, 115));
    ASSERT_EQ(Convert(sy99, 2, 1), 1);
    // The way back drops that message and must give the fixture byte for byte.
    EXPECT_EQ(WorkingCopy(), real);
}

TEST_F(ConvertVoiceFile, LongFilesShowProgressEverySixtyFourVoices) {
    // 140 voices of 1564 bytes: 218960 bytes, updates at voices 1, 65 and 129.
    prog.Write(WorkingCopyName, BuildSet(1, std::vector<int>(140, 2)));
    // Indexes directly rather than through Convert, so the log can be cleared between indexing and
    // conversion.
    ASSERT_EQ(BuildVoiceIndex(WorkingCopyPath(), 1), 140);
    ShowFileProgress(0, 0);
    ui().log.clear();
    ASSERT_EQ(ConvertVoiceFileFormat(WorkingCopyPath(), 2), 2);
    std::vector<std::string> progress;
    // Keeps only the log lines with the progress prefix and strips its 10 characters.
    for (const auto& line : ui().log)
        if (line.rfind("Progress: ", 0) == 0) progress.push_back(line.substr(10));
    EXPECT_EQ(progress, (std::vector<std::string>{"0%", "1%", "46%", "92%"}));
    ShowFileProgress(0, 0);

    // A short file shows none.
    ui().log.clear();
    // Two voices never reach the 64-voice step, so no progress line is logged.
    ASSERT_EQ(Convert(BuildSet(1, {2, 2}), 1, 2), 2);
    EXPECT_TRUE(std::none_of(ui().log.begin(), ui().log.end(),
                             [](const std::string& l) { return l.rfind("Progress: ", 0) == 0; }));
}

// Every failure shows its message, returns -1 and leaves the working copy
// exactly as it was.
TEST_F(ConvertVoiceFile, FailuresLeaveTheWorkingCopyAsItWas) {
    // Kept whole so each case can restore the file before its own arrange step damages it.
    const Bytes extraDat = ProgramDataFiles()[ExtraDatName];
    const struct {
        const char* what;
        std::function<void()> arrange;
        Bytes set;
        int model, target;
        const char* message;
    } cases[] = {
        {"no Extra.dat", [&] { std::filesystem::remove(prog.File(ExtraDatName)); }, BuildSet(1, {0}), 1, 2,
         "Can't locate  file   extra.dat  needed for this operation "},
        {"an empty Extra.dat", [&] { prog.Write(ExtraDatName, {}); }, BuildSet(1, {0}), 1, 2,
         "Can't read additional SY99 data from file  extra.dat "},
        {"Extra.dat without the drum template",
         [&] { prog.Write(ExtraDatName, Bytes(extraDat.begin(), extraDat.begin() + 9000)); }, BuildSet(1, {0, 10}), 1,
         2, "Error reading additional SY99 data "},
        {"the set cannot be read", [&] { files.failMap = [](const std::string&) { return true; }; },
         BuildSet(1, {0}), 1, 2, "Couldn't change file type"},
        {"no storage for the new content", [&] { files.failSharedMemory = true; }, BuildSet(1, {0}), 1, 2,
         "Couldn't create storage for file change operation"},
        {"the rewrite fails (to SY99)", [&] { files.failReplace = [](const std::string&) { return true; }; },
         BuildSet(1, {10, 10, 10}), 1, 2, "Couldn't change file type"},
        {"the rewrite fails (to SY77)", [&] { files.failReplace = [](const std::string&) { return true; }; },
         BuildSet(2, {0, 7}), 2, 1, "Couldn't change file type"},
    };
    // Each case restores the extra data and clears the file fakes and boxes. It then writes and
    // indexes its set and only then applies its failure, so the index is always built from an
    // intact file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prog.Write(ExtraDatName, extraDat);
        files.Clear();
        ui().boxes.clear();
        prog.Write(WorkingCopyName, c.set);
        ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), c.model), 0);
        c.arrange();
        EXPECT_EQ(ConvertVoiceFileFormat(WorkingCopyPath(), c.target), -1);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(WorkingCopy(), c.set);
        // A failed conversion must leave no temporary copy behind.
        EXPECT_FALSE(std::filesystem::exists(TemporaryCopyPath(WorkingCopyPath())));
    }
}

// The count of the index is the caller's; a set that does not match it is
// not converted, so no voice beyond it is lost and nothing past the file read.
TEST_F(ConvertVoiceFile, AnIndexThatDoesNotDescribeTheFileIsRefused) {
    const Bytes set = BuildSet(1, {0, 5, 10});
    for (int count : {0, 2, 4, 1000}) {
        SCOPED_TRACE(count);
        prog.Write(WorkingCopyName, set);
        ASSERT_EQ(BuildVoiceIndex(WorkingCopyPath(), 1), 3);
        // Row 0's offset holds the voice count. A count of 0, 2, 4 or 1000 disagrees with the
        // three voices in the file, so the conversion must refuse.
        VoiceSet().VoiceIndex[0].offset = count;
        ui().boxes.clear();
        EXPECT_EQ(ConvertVoiceFileFormat(WorkingCopyPath(), 2), -1);
        EXPECT_EQ(Texts(), std::vector<std::string>{"Couldn't change file type"});
        EXPECT_EQ(WorkingCopy(), set);
    }
    // An SY77 set taken for an SY99 set.
    prog.Write(WorkingCopyName, set);
    ASSERT_EQ(BuildVoiceIndex(WorkingCopyPath(), 1), 3);
    // Asking for the SY77 form treats the set as SY99, so this SY77 set does not match and stays
    // untouched.
    EXPECT_EQ(ConvertVoiceFileFormat(WorkingCopyPath(), 1), -1);
    EXPECT_EQ(WorkingCopy(), set);
}

TEST_F(ConvertVoiceFile, YesToTheQuestionOpensTheSetInTheNewModel) {
    // With the program set to SY99, opening an SY77 file asks the question, and the queued Yes
    // answers it.
    Midi().SynthType = SynthSY99;
    const Bytes sy77 = BuildSet(1, {0, 10, 5});
    ui().answers = {MsgAnswer::Yes};
    ASSERT_EQ(Open("a77.dat", sy77), LoadOk);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"a77.dat contains SY77 voice data. Do you want to convert it to SY99 format ?"});
    const Bytes converted = WorkingCopy();
    // Modes 0, 10 and 5 in SY99 form take 466 + 108, 588 + 632 and 221 + 108 bytes, 2123 in all.
    EXPECT_EQ(converted.size(), 466u + 108u + 588u + 632u + 221u + 108u);
    ExpectOpenSet("a77.dat", converted, SynthSY99);
    // The user's file keeps its SY77 bytes; only the working copy is converted.
    EXPECT_EQ(user.Read("a77.dat"), sy77);
    const auto voices = CutSet(converted, 2);
    const auto original = CutSet(sy77, 1);
    ASSERT_EQ(voices.size(), 3u);
    for (std::size_t v = 0; v < 3; ++v) EXPECT_EQ(voices[v].voice, original[v].voice);
    EXPECT_TRUE(ui().StatusShown(" Please Wait - converting file  "));
}

}  // namespace
}  // namespace corvane::test

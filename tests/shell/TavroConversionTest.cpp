// The DX7 conversion's files: the DX7 check, "Tavro.ini" and the result read
// back from it, and the texts of the wait.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ModuleState.h"
#include "shell/TavroConversion.h"
#include "support/Dx7Voices.h"
#include "support/Fixtures.h"
#include "support/ScopedServices.h"
#include "support/TavroFiles.h"
#include "support/TempDir.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

class TavroConversionTest : public ::testing::Test {
protected:
    // Each test starts from reset globals, with the program folder in a fresh temporary folder
    // where the ini file named by TavroIniName is written and read.
    void SetUp() override {
        ResetAllState();
        ProgramGlobals().ProgramDir = dir.path();
    }
    void WriteIni(const std::string& text) { dir.Write(TavroIniName, Bytes(text.begin(), text.end())); }

    test::ScopedServices s;
    test::TempDir dir;
};

TEST_F(TavroConversionTest, CheckFileTypeBySizeThenRefusesVoiceSets) {
    struct Case {
        const char* what;
        Bytes bytes;
        int type;
    };
    const Bytes sy77Set = test::TavroVoiceSet({"ONE"}, 0);  // 64 voices
    // The seven sizes in the order tried, each with the type it gives; then
    // the order itself and the refusals.
    const Case cases[] = {
        {"4960 bytes: an unpacked bank", Bytes(4960, 0), 0},
        {"5216 bytes: an unpacked bank with headers", Bytes(5216, 0), 1},
        {"4096 bytes: a packed bank", Bytes(4096, 0), 2},
        {"4104 bytes: a packed bank with its header", Bytes(4104, 0), 3},
        {"128 bytes: one packed voice", Bytes(128, 0), 2},
        {"155 bytes: one unpacked voice", Bytes(155, 0), 0},
        {"163 bytes: one voice in its message", Bytes(163, 0), 1},
        {"8192 bytes: 4096 divides it before 128 is tried", Bytes(8192, 0), 2},
        {"310 bytes: two unpacked voices", Bytes(310, 0), 0},
        {"326 bytes: two voices in their messages", Bytes(326, 0), 1},
        {"4961 bytes: no size divides it", Bytes(4961, 0), Dx7FileUnknownSize},
        {"empty", Bytes{}, Dx7FileEmpty},
        {"an SY77 set of 64 voices", sy77Set, Dx7FileIsSYSet},
    };
    // Sizes match by whole multiples, tried in a fixed order. 8192 is a multiple of 4096, so it
    // counts as a packed bank before 128 is tried. 310 is two voices of 155, 326 is two of 163,
    // and 4961 divides by none.
    for (const Case& c : cases) {
        // The status says the input was checked only when the type is 0 or more; refusals leave it
        // empty.
        SCOPED_TRACE(c.what);
        s.ui.status.clear();
        dir.Write("FILE.DAT", c.bytes);
        std::int32_t lastSet = -7;
        EXPECT_EQ(CheckFileType(dir.File("FILE.DAT"), lastSet), c.type);
        EXPECT_EQ(s.ui.status, c.type >= 0 ? "Input file checked OK" : "");
    }
    std::int32_t lastSet = 0;
    // A missing path and a folder both count as not found.
    EXPECT_EQ(CheckFileType(dir.File("MISSING.DAT"), lastSet), Dx7FileNotFound);
    EXPECT_EQ(CheckFileType(dir.path(), lastSet), Dx7FileNotFound) << "a folder is no file";
}

TEST_F(TavroConversionTest, TheLastVoiceSetIsTheNumberOf64VoiceSetsLessOne) {
    struct Case {
        int type;
        int voices;
        std::int32_t lastSet;
    };
    // lastSet is the number of 64-voice sets needed, less one: 160 voices need 3 sets, so 2; 65
    // need 2, so 1; 129 need 3, so 2; 32 or 64 give 0.
    const Case cases[] = {
        {3, 32, 0},  {3, 160, 2}, {3, 288, 4},  // 1, 5 and 9 banks
        {0, 64, 0},  {0, 96, 1},  {1, 65, 1},  {2, 1, 0}, {2, 128, 1}, {2, 129, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.voices));
        dir.Write("DX7.DAT", test::BuildDx7File(c.type, c.voices));
        std::int32_t lastSet = -7;
        ASSERT_EQ(CheckFileType(dir.File("DX7.DAT"), lastSet), c.type);
        EXPECT_EQ(lastSet, c.lastSet);
    }
}

TEST_F(TavroConversionTest, TavroIniHoldsThe36LinesWithBothPathsAndReplacesAnOldFileWhole) {
    Bytes expected;
    ASSERT_TRUE(test::ReadFixture("Tavro.ini", expected));
    const std::string in = "/home/user/dx7 banks/ROM1A.SYX";
    const std::string out = "/home/user/sy/OUT.DAT";
    const std::string lines[] = {"output file type=1", "input file type=3", "input file name=" + in,
                                 "output file name=" + out};
    // The fixture's first four lines are replaced by the two types and the two paths, the input
    // path holding a space; every other line must come out as the fixture has it.
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(test::ReplaceIniLine(expected, n, lines[n - 1]));

    // An old file longer than the new one must be replaced whole, with none of its tail left.
    WriteIni(std::string(20000, 'x'));  // an old file, longer than the new one
    // The first type given is the output's and the second the input's.
    ASSERT_TRUE(Build_Tavroini(1, 3, in, out));
    EXPECT_EQ(dir.Read(TavroIniName), expected);
}

TEST_F(TavroConversionTest, TheFifthLineGivesTheResult) {
    const std::string head = "output file type=0\r\ninput file type=0\r\ninput file name=A\r\noutput file name=B\r\n";
    struct Case {
        std::string ini;
        std::string text;
    };
    // Only the fifth line counts: the code is the digit right after its first "=", whatever comes
    // before, so "x=2=4" gives 2. Codes 0 to 6 each have a text and 7 to 9 are invalid. The line
    // may end with CR LF, with LF or with nothing.
    const Case cases[] = {
        {head + "last exit code=0\r\n", "Conversion succeeded - all voices converted"},
        {head + "last exit code=3\r\n", "Conversion failed - couldn't find syinit.dat file"},
        {head + "last exit code=4\r\n", "Conversion failed - couldn't open source or dest file"},
        {head + "last exit code=7\r\n", "Conversion failed - invalid exit code (7)"},
        {head + "last exit code=9\r\n", "Conversion failed - invalid exit code (9)"},
        {head + "last exit code=5", "Conversion failed - an error occured whilst converting voices"},
        {head + "last exit code=6\r\nmore\r\n", "Conversion failed - Tavro couldn't be located or loaded"},
        {head + "last exit code=8\r\n", "Conversion failed - invalid exit code (8)"},
        {head + "last exit code=1\n", "Conversion failed - couldn't find or open tavro.ini"},
        {head + "x=2=4\r\n", "Conversion failed - couldn't get source or output filename from tavro.ini"},
        // No digit after "=": nothing says the conversion went well.
        {head + "last exit code=\r\n", TavroUnknownErrorText},
        {head + "last exit code=x\r\n", TavroUnknownErrorText},
        {head + "last exit code 0\r\n", TavroUnknownErrorText},
        {head, TavroUnknownErrorText},
        {"last exit code=0\r\n", TavroUnknownErrorText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(c.ini);
        EXPECT_EQ(GetTavroExitCode(), c.text);
        EXPECT_EQ(s.ui.status, c.text);
    }
    // With no ini file at all, the text is the unknown one.
    std::remove(dir.File(TavroIniName).c_str());
    EXPECT_EQ(GetTavroExitCode(), TavroUnknownErrorText);
}

TEST_F(TavroConversionTest, NamesAndTexts) {
    // The last three characters are replaced by the number in three digits: 0 gives "000" and 12
    // gives "012". A name of exactly three characters becomes the number alone, and a shorter one
    // gives an empty name.
    EXPECT_EQ(NumberedName("SY77.DAT", 0), "SY77.000");
    EXPECT_EQ(NumberedName("/a/OUT.DAT", 12), "/a/OUT.012");
    EXPECT_EQ(NumberedName("abc", 999), "999");
    EXPECT_EQ(NumberedName("ab", 0), "");

    // Spaces and brackets pass, but an '=', a line break, a tab or DEL makes a path refused.
    EXPECT_TRUE(TavroReadablePath("/home/user/My Voices/bank (1).syx"));
    for (const char* bad : {"a=b.syx", "a\nb.syx", "a\rb", "tab\there", "del\x7f"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TavroReadablePath(bad));
    }

    // Seconds drop trailing zeros (1000 gives "1", 1500 gives "1.5"), and the size is bytes / 1000
    // at one decimal: 29824 gives 29.8, and 50 gives 0.05, shown as 0.1.
    EXPECT_EQ(TavroWaitText(250, "/x/OUT.DAT", 0), "0.25 secs elapsed. /x/OUT.DAT is now 0.0 kb");
    EXPECT_EQ(TavroWaitText(1000, "/x/OUT.DAT", 29824), "1 secs elapsed. /x/OUT.DAT is now 29.8 kb");
    EXPECT_EQ(TavroWaitText(1500, "O", 12345678), "1.5 secs elapsed. O is now 12345.7 kb");
    EXPECT_EQ(TavroWaitText(9750, "O", 50), "9.75 secs elapsed. O is now 0.1 kb");
}

TEST_F(TavroConversionTest, TheLoadStoresTheVoiceLengthsAgain) {
    VoiceLengthArray& table = ProgramGlobals().VoiceLengthTable;
    // Filling the table with 999 first shows which entries the refill writes: the first 22, entry
    // 31, entries 41 to 43, and zeros at 32 and 33, while 30 and 44 keep 999.
    table.fill(999);
    RefillVoiceLengthTable();
    const std::vector<std::int16_t> first22{466, 832, 1564, 466, 832, 221, 342, 584, 587, 1074, 588,
                                            108, 115, 129, 108, 115, 108, 115, 129, 115, 129, 632};
    EXPECT_EQ(std::vector<std::int16_t>(table.begin(), table.begin() + 22), first22);
    EXPECT_EQ(table[31], 203);
    EXPECT_EQ(table[32], 0);
    EXPECT_EQ(table[33], 0);
    EXPECT_EQ(table[41], 145);
    EXPECT_EQ(table[42], 58);
    EXPECT_EQ(table[43], 44);
    EXPECT_EQ(table[30], 999) << "entries it does not store stay";
    EXPECT_EQ(table[44], 999);
}

}  // namespace
}  // namespace corvane

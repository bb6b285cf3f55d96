#pragma once
// What the voice file tests share: a program folder and a user folder of
// their own, files whose operations can be made to fail one by one, and the
// calls into other parts recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane::test {

// Real files, but any copy, move, delete or whole replacement can be made to
// fail by a rule on its paths, and a whole replacement can be made to write
// junk after its bytes (a damaged write).
class FlakyFiles : public Files {
public:
    std::function<bool(const std::string&from, const std::string&to)> failCopy, failMove;
    std::function<bool(const std::string&path)> failDelete, failReplace, junkReplace, failMap;
    bool failSharedMemory = false;

    void Clear() {
        failCopy = failMove = nullptr;
        failDelete = failReplace = junkReplace = failMap = nullptr;
        failSharedMemory = false;
    }

    bool CopyFile(const std::string& from, const std::string& to) override {
        return !(failCopy && failCopy(from, to)) && Files::CopyFile(from, to);
    }
    bool MoveFile(const std::string& from, const std::string& to) override {
        return !(failMove && failMove(from, to)) && Files::MoveFile(from, to);
    }
    bool DeleteFile(const std::string& path) override {
        return !(failDelete && failDelete(path)) && Files::DeleteFile(path);
    }
    bool ReplaceFileContents(const std::string& path, const std::uint8_t* data, std::size_t size) override {
        if (failReplace && failReplace(path)) return false;
        if (!(junkReplace && junkReplace(path))) return Files::ReplaceFileContents(path, data, size);
        std::vector<std::uint8_t> damaged(data, data + size);
        for (char c : std::string("junk")) damaged.push_back(static_cast<std::uint8_t>(c));
        return Files::ReplaceFileContents(path, damaged.data(), damaged.size());
    }
    // The size of every block of shared memory asked for.
    std::vector<std::size_t> sharedMemorySizes;
    ViewPtr CreateSharedMemory(std::size_t size, std::uint32_t mappingNumber) override {
        sharedMemorySizes.push_back(size);
        if (failSharedMemory) return nullptr;
        return Files::CreateSharedMemory(size, mappingNumber);
    }
    ViewPtr MapFileView(const std::string& path, std::uint32_t access = 0, std::uint32_t flags = 0,
                        std::uint32_t mappingNumber = 0) override {
        if (failMap && failMap(path)) return nullptr;
        return Files::MapFileView(path, access, flags, mappingNumber);
    }
};

class VoiceFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        Initialise_Globals(prog.path());
        Midi().SynthType = SynthSY77;
        Sys().files = &files;
        Wiring& w = ProgramWiring();
        w.Unload_Editors = [this](int g, int k) {
            calls.push_back("Unload_Editors " + std::to_string(g) + "," + std::to_string(k));
        };
        w.ShowVoiceList = [this](int& page, int voice) {
            calls.push_back("ShowVoiceList " + std::to_string(page) + "," + std::to_string(voice));
        };
        w.Unload_Voice_List = [this] { calls.push_back("Unload_Voice_List"); };
        prog.Write(SY77TemplateName, BuildSet(1, {0}));
        prog.Write(SY99TemplateName, BuildSet(2, {0}));
    }
    void TearDown() override { ResetAllState(); }

    // Puts the bytes into the user's folder and opens them through the dialog.
    int Open(const std::string& name, const Bytes& bytes) {
        user.Write(name, bytes);
        return OpenPath(user.File(name));
    }
    int OpenPath(const std::string& path) {
        ui().dialogPaths.push_back(path);
        return LoadVoiceFile(LoadFromDialog);
    }

    // The File menu's rule: run again after -3, -5, -7 and -8, showing its
    // warning for the last three. Stops at `limit` runs (a loop).
    int FileMenu(int source, int& runs, int limit = 10) {
        for (runs = 1; runs <= limit; ++runs) {
            const int r = LoadVoiceFile(source);
            if (r == LoadRefused) {
                ShowFileProgress(0, 0);
                continue;
            }
            if (r == LoadCopyFailed || r == LoadConvertFailed || r == LoadAppendFailed) {
                ui().MsgBox({LoadFailureText(r), ProgramTitle, MsgButtons::Ok, MsgIcon::Exclamation, 1});
                continue;
            }
            return r;
        }
        return 999;
    }

    Bytes WorkingCopy() const { return prog.Exists(WorkingCopyName) ? prog.Read(WorkingCopyName) : Bytes(); }

    // The open set is `title` in the user's folder, of that model, and the
    // working copy, index and names all describe exactly `bytes`.
    void ExpectOpenSet(const std::string& title, const Bytes& bytes, int model) {
        EXPECT_EQ(ProgramGlobals().CurrentFileTitle, title);
        EXPECT_EQ(ProgramGlobals().CurrentFileDir, user.path());
        EXPECT_EQ(VoiceSet().FileSynthType, model);
        EXPECT_EQ(WorkingCopy(), bytes);
        VoiceSetIndex expected;
        ASSERT_GT(IndexVoiceSet(bytes.data(), bytes.size(), model, expected), 0);
        ASSERT_EQ(VoiceSet().VoiceIndex.size(), expected.rows.size());
        for (std::size_t r = 0; r < expected.rows.size(); ++r)
            EXPECT_EQ(VoiceSet().VoiceIndex[r].offset, expected.rows[r].offset) << "row " << r;
        EXPECT_EQ(VoiceSet().VoiceNames, expected.names);
        EXPECT_FALSE(prog.Exists(PreviousWorkingCopyName));
        EXPECT_FALSE(ui().busy);
        EXPECT_FALSE(VoiceSet().ProgressOn);
    }
    // No set is open, and nothing could name the user's file.
    void ExpectNoSet() {
        EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "");
        EXPECT_EQ(VoiceSet().FileSynthType, 0);
        EXPECT_EQ(VoiceSet().VoiceCount(), 0);
        EXPECT_FALSE(prog.Exists(WorkingCopyName));
        EXPECT_FALSE(ui().busy);
    }

    FakeUi& ui() { return services.ui; }
    std::vector<std::string> Texts() const { return services.ui.MessageTexts(); }

    ScopedServices services;
    TempDir prog;
    TempDir user;
    FlakyFiles files;
    std::vector<std::string> calls;
};

}  // namespace corvane::test

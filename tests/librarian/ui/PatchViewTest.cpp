#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "librarian/buffer/PatchBuffer.h"
#include "librarian/ui/SY_Buffer.h"
#include "midi/state/MidiState.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "shell/ShellLogic.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/WindowRegistry.h"
#include "support/PatchBufferFill.h"
#include "support/ScopedServices.h"
#include "support/VoiceBuilder.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using test::Bytes;

class PatchViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        ProgramGlobals().SysexStoreStep = 16384;
        Midi().SynthType = SynthSY99;
        ProgramWiring().PatchView_Get = [this] { calls.push_back("Get"); };
        ProgramWiring().Set_Edit_Menu_State = [this](std::int32_t enable, const std::string& window,
                                                     std::int16_t list) {
            calls.push_back("Set_Edit_Menu_State " + std::to_string(enable) + " " + window + " " +
                            std::to_string(list));
        };
        main.show();
        QApplication::setActiveWindow(&main);
        main.Windows().Register(*FindWindowDesign(PatchViewName), [] { return new SY_Buffer; });
    }
    void TearDown() override {
        QTest::mouseRelease(&main, Qt::LeftButton);
        ResetAllState();
    }

    SY_Buffer* Loaded() {
        main.Windows().Load(PatchViewName);
        return main.Windows().WindowAs<SY_Buffer>(PatchViewName);
    }
    QPoint RowCentre(int list, int row) {
        QListWidget* l = view->List1[list];
        return l->visualItemRect(l->item(row)).center();
    }
    void PressAndMove(int list, int row) {
        QWidget* viewport = view->List1[list]->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, RowCentre(list, row));
        QTest::mouseMove(viewport, RowCentre(list, row) + QPoint(2, 25));
    }
    // Puts items into the patch buffer, listed newest first, and shows them.
    void FillPatchBuffer(const std::vector<Bytes>& items) {
        ASSERT_EQ(test::FillPatchBuffer(items, SynthSY99), static_cast<int>(items.size()));
        view->ShowLists();
    }
    std::vector<std::string> Rows(int list) {
        std::vector<std::string> rows;
        for (int r = 0; r < view->List1[list]->count(); ++r)
            rows.push_back(view->List1[list]->item(r)->text().toStdString());
        return rows;
    }
    bool AskedToDelete() const { return ui().Showed("Are you sure you want to delete the selected item(s)"); }
    test::FakeUi& ui() const { return const_cast<test::ScopedServices&>(services).ui; }

    test::ScopedServices services;
    Corvane_Startup_Form main;
    std::vector<std::string> calls;
    SY_Buffer* view = nullptr;
};

TEST_F(PatchViewTest, OpensCaptionedByTheSynthWithAFreshEmptyBuffer) {
    struct Case {
        std::int16_t synth;
        const char* caption;
    };
    for (const Case& c : {Case{SynthSY77, "SY77 PatchView"}, Case{SynthSY99, "SY99 PatchView"}}) {
        SCOPED_TRACE(c.caption);
        Midi().SynthType = c.synth;
        PatchBuffer().List1[1].InsertRow(0, "an entry of a window closed before");
        view = Loaded();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->windowTitle(), c.caption);
        EXPECT_EQ(TagOf(view), "False");
        EXPECT_TRUE(view->isVisible());
        const PatchBufferState& pb = PatchBuffer();
        EXPECT_TRUE(pb.allocated);
        EXPECT_EQ(pb.SYBufferSize, 16384);
        EXPECT_EQ(pb.SYBufferUsed, 0);
        EXPECT_EQ(pb.SYBufferCount, 0);
        EXPECT_EQ(TagOf(view->List1[0]), "SYSource");
        EXPECT_EQ(TagOf(view->List1[1]), "SYBuffer");
        ASSERT_EQ(view->List1[0]->count(), 64);
        EXPECT_EQ(view->List1[0]->item(0)->text(), "1");
        EXPECT_EQ(view->List1[0]->item(63)->text(), "64");
        EXPECT_EQ(view->List1[1]->count(), 0);
        EXPECT_TRUE(view->Option3D1[0]->isChecked());
        EXPECT_TRUE(view->Option3D1[4]->isChecked());
        EXPECT_EQ(view->Command1[0]->text(), "&Get");
        EXPECT_EQ(view->List1[0]->selectionMode(), QAbstractItemView::ExtendedSelection);
        main.Windows().Unload(PatchViewName);
    }
}

TEST_F(PatchViewTest, TheChosenMemoryOptionIsTheRequestMemoryType) {
    view = Loaded();
    ProgramGlobals().RequestMemoryType = -1;
    for (int option : {2, 3, 0}) {
        QTest::mouseClick(view->Option3D1[option], Qt::LeftButton);
        EXPECT_EQ(ProgramGlobals().RequestMemoryType, option);
    }
    QTest::mouseClick(view->Option3D1[5], Qt::LeftButton);
    EXPECT_TRUE(view->Option3D1[0]->isChecked()) << "the kind options are a group of their own";
}

TEST_F(PatchViewTest, ActivationAndClosingSetTheMainWindowCaption) {
    view = Loaded();
    main.Windows().Show("SY_Buffer");
    EXPECT_EQ(ui().caption, "Corvane - Voice Editor and Librarian  : (SY PatchView)");
    EXPECT_EQ(ui().status, "Ready");
    calls.clear();
    EXPECT_TRUE(main.Windows().Unload(PatchViewName));
    EXPECT_EQ(ui().caption, "Corvane - Voice Editor and Librarian  ");
    EXPECT_EQ(calls, (std::vector<std::string>{"Set_Edit_Menu_State 0 SY_Buffer 0"}));
}

TEST_F(PatchViewTest, EachListTellsTheEditMenuWhenItGainsTheFocus) {
    view = Loaded();
    main.activateWindow();
    calls.clear();
    view->List1[1]->setFocus();
    view->List1[0]->setFocus();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Set_Edit_Menu_State -1 SY_Buffer 1", "Set_Edit_Menu_State -1 SY_Buffer 0"}));
}

TEST_F(PatchViewTest, ADragOfTheSynthListReleasedOverTheMainWindowEndsAndEditsAskAgain) {
    view = Loaded();
    PressAndMove(0, 3);
    EXPECT_EQ(Edits().DragActive, -1);
    // While the drag stands the edit operations ask nothing.
    EditVoiceData(TagSYBuffer, EditOpDelete);
    EXPECT_FALSE(AskedToDelete());

    QTest::mouseRelease(main.MdiArea()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Edits().DragActive, 0);
    ASSERT_TRUE(ui().MenuChecked(MenuItem::OptionsConfirmEdit));
    ui().answers = {MsgAnswer::Cancel};
    EXPECT_EQ(EditVoiceData(TagSYBuffer, EditOpDelete), -1);
    EXPECT_TRUE(AskedToDelete());
}

TEST_F(PatchViewTest, ADragReleasedOnItsOwnListEndsToo) {
    view = Loaded();
    calls.clear();
    PressAndMove(0, 0);
    QTest::mouseRelease(view->List1[0]->viewport(), Qt::LeftButton, {}, RowCentre(0, 0));
    EXPECT_EQ(Edits().DragActive, 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Get"), 0) << "a synth list dropped on itself fetches nothing";
}

TEST_F(PatchViewTest, SynthRowsDroppedOnTheBufferListAreFetched) {
    view = Loaded();
    FillPatchBuffer({test::BuildVoice(0, 2, "ALPHA")});
    calls.clear();
    PressAndMove(0, 5);
    QTest::mouseRelease(view->List1[1]->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(calls, (std::vector<std::string>{"Get"}));
    EXPECT_EQ(Edits().DragActive, 0);
    // Buffer entries dropped on the synth list fetch nothing.
    calls.clear();
    PressAndMove(1, 0);
    EXPECT_EQ(Edits().DragActive, -1);
    QTest::mouseRelease(view->List1[0]->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Get"), 0);
    EXPECT_EQ(Edits().DragActive, 0);
}

TEST_F(PatchViewTest, AnEmptyBufferListStartsNoDrag) {
    view = Loaded();
    QTest::mousePress(view->List1[1]->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(view->List1[1]->viewport(), QPoint(5, 40));
    EXPECT_EQ(Edits().DragActive, 0);
}

TEST_F(PatchViewTest, TheGetButtonRunsTheDownload) {
    view = Loaded();
    calls.clear();
    QTest::mouseClick(view->Command1[0], Qt::LeftButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"Get"}));
}

TEST_F(PatchViewTest, TheBufferListShowsTheNewestEntryFirstAndItsSelectionReachesTheEdits) {
    view = Loaded();
    FillPatchBuffer(
        {test::BuildVoice(0, 2, "ALPHA"), test::BuildVoice(1, 2, "BRAVO"), test::BuildVoice(2, 2, "CHARLIE")});
    ASSERT_EQ(Rows(1).size(), 3u);
    EXPECT_NE(Rows(1)[0].find("CHARLIE"), std::string::npos);
    EXPECT_NE(Rows(1)[2].find("ALPHA"), std::string::npos);

    // The user picks BRAVO, and Delete takes exactly that entry.
    QTest::mouseClick(view->List1[1]->viewport(), Qt::LeftButton, {}, RowCentre(1, 1));
    ui().answers = {MsgAnswer::Yes};
    ASSERT_EQ(EditVoiceData(TagSYBuffer, EditOpDelete), 0);
    view->ShowLists();
    const std::vector<std::string> rows = Rows(1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("CHARLIE"), std::string::npos);
    EXPECT_NE(rows[1].find("ALPHA"), std::string::npos);
    EXPECT_EQ(rows, PatchBuffer().List1[1].rows);
}

}  // namespace
}  // namespace corvane

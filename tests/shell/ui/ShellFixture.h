#pragma once
// The program's main window as it stands after its load, off-line, in a
// program folder of its own: the program's own wiring and Ui, the splash
// wait on a fake clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "app/WireProgram.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"
#include "support/NamesFilesFixture.h"

namespace corvane::test {

// Answers the next message box with the given button, recording its text
// and, when asked, its icon and the picture of its sign.
inline void AnswerNextBox(QMessageBox::StandardButton button, QString* text, QMessageBox::Icon* icon = nullptr,
                          QPixmap* sign = nullptr) {
    QTimer::singleShot(0, [button, text, icon, sign] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *text = box->text();
        if (icon) *icon = box->icon();
        if (sign) *sign = box->iconPixmap();
        box->button(button)->click();
    });
}

class LoadedShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Sys();
        clock.stepPerRead = 0.05;
        Sys().clock = &clock;
        ResetAllState();
        // PatchView finds its names: it opens without the first-run offer.
        WriteNamesFiles(dir);
        shell = std::make_unique<Shell>(dir.path(), "n");
        WireProgram(*shell);
        shell->Load();
    }
    void TearDown() override {
        shell.reset();
        ResetAllState();  // no slot may call into the closed window
        Sys() = saved;
    }
    Corvane_Startup_Form& w() { return shell->MainWindow(); }

    Services saved;
    FakeClock clock;
    TempDir dir;
    std::unique_ptr<Shell> shell;
};

}  // namespace corvane::test

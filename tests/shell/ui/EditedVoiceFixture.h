#pragma once
// The main window with a voice of an SY99 set opened for editing, and the
// ways a test reaches its editor toolbar and its windows: the program's own
// wiring, windows and Ui.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <string>

#include "DataFiles.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellFixture.h"
#include "shell/ui/WindowRegistry.h"
#include "support/TitleBarParts.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"

namespace corvane::test {

class EditedVoiceTest : public LoadedShellTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteProgramDataFiles(dir.path()));
        LoadedShellTest::SetUp();
        // A mode 8 voice ("1 AFM and 1 AWM") of an SY99 set opened for
        // editing: "Afm1" on button 2, "Awm1" on button 3.
        ASSERT_NO_FATAL_FAILURE(OpenForEditing(8, SynthSY99));
    }
    // A voice "GRAND" of `mode` opened for editing, the only voice of a set
    // of `model`, in place of the one before.
    void OpenForEditing(int mode, int model) {
        dir.Write(WorkingCopyName, BuildVoice(mode, model, "GRAND", 3));
        VoiceSet().FileSynthType = static_cast<std::int16_t>(model);
        ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), model), 0);
        ASSERT_EQ(SetupVoiceEditors(WorkingCopyPath(), mode, 0, 0), SetupOk);
    }
    WindowRegistry& windows() { return w().Windows(); }
    QPushButton* button(int b) { return w().Editor_Button(b); }
    QString status() { return w().StatusLine()->text(); }
    // The MDI frame of a loaded window, or null.
    QMdiSubWindow* FrameOf(const char* name) {
        QWidget* form = windows().Window(name);
        return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    }
    // A click on a part of a child window's title bar (of its icon's, when it
    // is minimised) where no other window covers it, as the desktop delivers
    // it to the main window. The pointer comes to it in two steps, as a hand
    // moves it: a frame that last saw the pointer over the part of its title
    // that moves it takes the first step as the end of that move. `twice`: a
    // double click.
    void ClickTitle(QMdiSubWindow* frame, QStyle::SubControl part = QStyle::SC_TitleBarLabel, bool twice = false) {
        const QRect r = TitleBarPart(frame, part);
        for (int x = r.center().x(); x >= r.left(); x -= 4) {
            const QPoint at = frame->mapTo(&w(), QPoint(x, r.center().y()));
            const QWidget* hit = w().childAt(at);
            if (hit != frame && !frame->isAncestorOf(hit)) continue;
            QTest::mouseMove(w().windowHandle(), at + QPoint(1, 0));
            QTest::mouseMove(w().windowHandle(), at);
            QTest::mouseClick(w().windowHandle(), Qt::LeftButton, {}, at);
            if (twice) QTest::mouseDClick(w().windowHandle(), Qt::LeftButton, {}, at);
            return;
        }
        ADD_FAILURE() << "no part of the title bar is uncovered";
    }
    // The control with the keyboard focus, by its name and its window's.
    static std::string Focused() { return NameOf(QApplication::focusWidget()); }
    static std::string NameOf(const QWidget* control) {
        if (!control) return "no control";
        if (const auto* frame = qobject_cast<const QMdiSubWindow*>(control))
            return "the frame of " + NameOf(frame->widget());
        const QWidget* form = control;
        while (form && !qobject_cast<const QMdiSubWindow*>(form->parentWidget()) && !form->isWindow())
            form = form->parentWidget();
        QString name = control->objectName();
        if (name.isEmpty())
            name = QString("%1 \"%2\"").arg(control->metaObject()->className(), control->property("text").toString());
        return name.toStdString() + " in " + (form ? form->objectName().toStdString() : "?");
    }
    void Click(int b) { QTest::mouseClick(button(b), Qt::LeftButton); }
    bool Shown(const char* name) {
        QWidget* form = windows().Window(name);
        QMdiSubWindow* frame = FrameOf(name);
        return frame && frame->isVisible() && form->isVisible();
    }
};

}  // namespace corvane::test

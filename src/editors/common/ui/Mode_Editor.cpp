/*
 * Builds the fixed-size window for choosing the voice mode: a raised panel holding one
 * OptionButton per VoiceMode, and a Reset button. Clicks, presses and focus-ins on the options,
 * and clicks on Reset, are passed to the ModeEditor logic. The index it gives back from loading,
 * an option click or Reset is then selected through SelectOption. Form_Load selects the option
 * between BeginLoad and EndLoad, so the click that selection causes runs while the load is still
 * open.
 */
#include "editors/common/ui/Mode_Editor.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <algorithm>

#include "base/Geometry.h"
#include "editors/shared/ui/ChoiceControls.h"

namespace corvane {

namespace {

// Rectangles are given in twips and set in pixels through Px.
void Place(QWidget* widget, const TwipsRect& r) {
    widget->setGeometry(Px(r.left), Px(r.top), Px(r.width), Px(r.height));
}

}  // namespace

Mode_Editor::Mode_Editor(QWidget* parent) : QWidget(parent) {
    setWindowTitle(ModeEditorCaption);
    setFixedSize(Px(ModeEditorForm.width), Px(ModeEditorForm.height));

    Panel = new QFrame(this);
    Panel->setObjectName("Panel");
    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Place(Panel, ModeEditorPanel);

    // The option buttons share the panel: choosing one clears the others.
    for (int i = 0; i < VoiceModeCount; ++i) {
        const ModeOptionDesign& d = ModeOptions[static_cast<std::size_t>(i)];
        auto* option = new OptionButton(i, d.caption, Panel);
        option->setObjectName(QString("Option1_%1").arg(i));
        // Each option is as wide as its size hint, but never wider than the room ModeOptionRoom
        // gives that mode.
        option->resize(std::min(option->sizeHint().width(), Px(ModeOptionRoom(i))), option->sizeHint().height());
        option->move(Px(d.left), Px(d.top));
        // The filter lets eventFilter see focus arriving on each option.
        option->installEventFilter(this);
        connect(option, &OptionButton::Click, this, &Mode_Editor::Option1_Click);
        // A press on the option that has the focus already is the user's
        // own choice as much as one that brings the focus.
        connect(option, &OptionButton::pressed, this, [this, i] { Option1_GotFocus(i); });
        Option1[i] = option;
    }

    Command1 = new QPushButton(ModeResetCaption, this);
    Command1->setObjectName("Command1");
    Place(Command1, ModeResetButton);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Mode_Editor::Form_Load() {
    SetFixedBorder(this);
    SelectOption(editor_.BeginLoad());
    editor_.EndLoad();
}

void Mode_Editor::Option1_Click(int index) {
    SelectOption(editor_.Option1_Click(index));
}

void Mode_Editor::Option1_GotFocus(int) {
    editor_.Option1_GotFocus();
}

void Mode_Editor::Command1_Click() {
    SelectOption(editor_.Command1_Click());
}

void Mode_Editor::SelectOption(int index) {
    // NoModeOption, or any index outside 0 to VoiceModeCount-1, selects nothing.
    if (index < 0 || index >= VoiceModeCount) return;
    Option1[index]->SetValue(true);
}

bool Mode_Editor::eventFilter(QObject* watched, QEvent* event) {
    // A FocusIn on an option is reported, and the event still goes on to the base filter, so the
    // focus change itself is not held back.
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < VoiceModeCount; ++i)
            if (watched == Option1[i]) Option1_GotFocus(i);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace corvane

/*
 * Implements the scripted Ui: every call is recorded in log and in a list of its own, and
 * questions are answered from queues the test fills beforehand. MsgBox takes answers in order and
 * falls back to the box's default button. The Open and Save dialogs share DialogAnswer, which
 * takes one queued failure before it looks for a path. Menu, toolbar, frame and button state is
 * only stored, for the test to read back, and DoEvents lets a test act between the program's steps
 * through onDoEvents.
 */
#include "support/FakeUi.h"

#include <algorithm>

namespace corvane::test {

namespace {

// Lists each button set's answers left to right and picks defaultButton counted from 1, clamped to
// the set: for YesNoCancel, 3 gives Cancel, 0 gives Yes and 7 gives Cancel. A button set missing
// from the map makes at throw.
MsgAnswer DefaultAnswer(const MsgBoxRequest& r) {
    static const std::map<MsgButtons, std::vector<MsgAnswer>> order = {
        {MsgButtons::Ok, {MsgAnswer::Ok}},
        {MsgButtons::OkCancel, {MsgAnswer::Ok, MsgAnswer::Cancel}},
        {MsgButtons::AbortRetryIgnore, {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore}},
        {MsgButtons::YesNoCancel, {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}},
        {MsgButtons::YesNo, {MsgAnswer::Yes, MsgAnswer::No}},
        {MsgButtons::RetryCancel, {MsgAnswer::Retry, MsgAnswer::Cancel}},
    };
    const auto& buttons = order.at(r.buttons);
    const auto i = static_cast<std::size_t>(std::clamp(r.defaultButton, 1, static_cast<int>(buttons.size())) - 1);
    return buttons[i];
}

}  // namespace

// Starts with every editor button shown and enabled, both confirm options checked and
// append-on-open disabled; other menu items read as unchecked and enabled.
FakeUi::FakeUi() {
    std::fill(std::begin(buttonVisible), std::end(buttonVisible), true);
    std::fill(std::begin(buttonEnabled), std::end(buttonEnabled), true);
    checked[MenuItem::OptionsConfirmEdit] = true;
    checked[MenuItem::OptionsConfirmSave] = true;
    enabled[MenuItem::OptionsAppendOnOpen] = false;
}

MsgAnswer FakeUi::MsgBox(const MsgBoxRequest& r) {
    boxes.push_back(r);
    log.push_back("MsgBox: " + r.text + " | " + r.title);
    if (answers.empty()) return DefaultAnswer(r);
    MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> FakeUi::DialogAnswer() {
    // Reset first so that LastFileDialogFailure speaks only of the latest dialog.
    lastDialogFailure = FileDialogFailure::None;
    if (!dialogFailures.empty()) {
        const FileDialogFailure failure = dialogFailures.front();
        dialogFailures.pop_front();
        // A queued None is used up here yet lets the dialog go on to dialogPaths; a real failure
        // leaves the path queue untouched.
        if (failure != FileDialogFailure::None) {
            lastDialogFailure = failure;
            return std::nullopt;
        }
    }
    if (dialogPaths.empty()) return std::nullopt;
    std::string p = dialogPaths.front();
    dialogPaths.pop_front();
    if (p.empty()) return std::nullopt;
    return p;
}

std::optional<std::string> FakeUi::OpenFileDialog(const FileDialogRequest& r) {
    dialogs.push_back(r);
    log.push_back("Open: " + r.title);
    return DialogAnswer();
}

std::optional<std::string> FakeUi::ShowSaveFileDialog(const FileDialogRequest& r) {
    dialogs.push_back(r);
    log.push_back("Save: " + r.title);
    return DialogAnswer();
}

FileDialogFailure FakeUi::LastFileDialogFailure() {
    return lastDialogFailure;
}

void FakeUi::SetStatus(const std::string& text) {
    status = text;
    statuses.push_back(text);
    log.push_back("Status: " + text);
}

bool FakeUi::StatusShown(const std::string& text) const {
    return std::find(statuses.begin(), statuses.end(), text) != statuses.end();
}

std::string FakeUi::StatusText() {
    return status;
}

void FakeUi::SetProgress(const std::string& text, int percent) {
    progress = text;
    progressPercent = percent;
    log.push_back("Progress: " + text);
}

void FakeUi::SetSynthLabel(const std::string& text) {
    synthLabel = text;
    log.push_back("SynthLabel: " + text);
}

void FakeUi::SetCaption(const std::string& text) {
    caption = text;
    log.push_back("Caption: " + text);
}

void FakeUi::SetBusy(bool b) {
    busy = b;
    busyChanges.push_back(b);
}

bool FakeUi::MenuChecked(MenuItem item) {
    // operator[] stores false for an item never set, so such an item reads unchecked.
    return checked[item];
}

void FakeUi::SetMenuChecked(MenuItem item, bool value) {
    checked[item] = value;
}

bool FakeUi::MenuEnabled(MenuItem item) {
    auto it = enabled.find(item);
    // Unlike checked, a missing item reads enabled and nothing is stored.
    return it == enabled.end() ? true : it->second;
}

void FakeUi::SetMenuEnabled(MenuItem item, bool value) {
    enabled[item] = value;
}

void FakeUi::SetToolbarVisible(bool visible) {
    toolbarVisible = visible;
}

void FakeUi::SetToolbarEnabled(bool value) {
    toolbarEnabled = value;
}

void FakeUi::SetEditorFrameVisible(int frame, bool visible) {
    // Every change is recorded, even for a frame outside 0-2 whose visibility is not kept.
    frameChanges.emplace_back(frame, visible);
    if (frame >= 0 && frame < 3) frameVisible[frame] = visible;
}

void FakeUi::SetEditorButtonCaption(int button, const std::string& c) {
    if (button >= 0 && button < 14) buttonCaption[button] = c;
}

std::string FakeUi::EditorButtonCaption(int button) {
    return button >= 0 && button < 14 ? buttonCaption[button] : std::string();
}

void FakeUi::SetEditorButtonVisible(int button, bool visible) {
    if (button >= 0 && button < 14) buttonVisible[button] = visible;
}

void FakeUi::SetEditorButtonEnabled(int button, bool value) {
    if (button >= 0 && button < 14) buttonEnabled[button] = value;
}

void FakeUi::FocusEditorButton(int button) {
    if (button >= 0 && button < 14) focusedButton = button;
}

bool FakeUi::ControlKeyDown() {
    return controlKeyDown;
}

void FakeUi::DoEvents() {
    // The count rises before the hook runs, so the hook sees its own call counted.
    ++doEvents;
    if (onDoEvents) onDoEvents();
}

std::vector<std::string> FakeUi::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes) texts.push_back(b.text);
    return texts;
}

bool FakeUi::Showed(const std::string& text) const {
    return std::any_of(boxes.begin(), boxes.end(), [&](const MsgBoxRequest& b) { return b.text == text; });
}

}  // namespace corvane::test

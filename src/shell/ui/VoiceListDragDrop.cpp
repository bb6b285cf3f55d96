// The Voice List's renaming and drag and drop: Enter in the name box, the
// name box's drag, the drop marker following a drag over the list and
// turning pages at its edges, and the drops on the marker.
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include "base/Geometry.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Latin1.h"
#include "shell/VoiceDrop.h"
#include "shell/VoiceRename.h"
#include "shell/ui/Voice_List.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

namespace {

// The characters a name may hold: 32 (blank) to 126 (~).
constexpr const char* NameCharsPattern = "[ -~]*";

}  // namespace

void VoiceListBox::DragOver(QWidget*, const QPoint& pos) {
    // The items' own places: the list's inside, without its border.
    const QPoint p = viewport()->mapFrom(this, pos);
    form_->List1_DragOver(static_cast<float>(Twips(p.x())), static_cast<float>(Twips(p.y())));
}

void VoiceNameBox::DragOver(QWidget*, const QPoint&) {
    form_->Text1_DragOver();
}

void VoiceNameBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) form_->Text1_MouseUp();
}

VoiceDropMarker::VoiceDropMarker(Voice_List* form, QWidget* parent) : QLabel(parent), form_(form) {
    // A panel of its own over the item, not the item showing through.
    setAutoFillBackground(true);
}

void VoiceDropMarker::DragOver(QWidget*, const QPoint& pos) {
    form_->Panel3D2_DragOver(static_cast<float>(Twips(pos.x())), static_cast<float>(Twips(pos.y())));
}

void VoiceDropMarker::DragDrop(QWidget* source, const QPoint&) {
    form_->Panel3D2_DragDrop(source);
}

void Voice_List::SetUpNameBoxDrag() {
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(NameCharsPattern), Text1));
    text1Drag_ = new ManualDrag(Text1);
    text1Drag_->CanStart = [this] { return List1->count() > 0 && Edits().DragActive == 0; };
    text1Drag_->Started = [] { Edits().DragActive = -1; };
    // However the drag ends, nothing is dragged any more.
    text1Drag_->Ended = [] { Edits().DragActive = 0; };
}

void Voice_List::Text1_Rename() {
    const int item = FocusItem();
    const int voice = item + 1 + PageBase();
    if (item < 0 || voice > VoiceSet().VoiceCount()) return;
    // The name goes into the voice under the box alone: it is opened first
    // unless it is the loaded voice already.
    if (RenameOpensFirst(window()->windowTitle().toStdString(), voice)) {
        std::string typeText;
        const int r =
            corvane::Edit_Selected_Voice(WorkingCopyPath(), voice, ItemText(item).toStdString(), typeText, -1);
        if (r == -1) return;
        // The layout of the voice as the set now holds it: a changed voice
        // stored on the way may have taken another mode.
        Label1[8]->setText(QString::fromStdString(typeText));
        if (r != 1) return;
    }
    const std::string text = NameBoxText(Text1->text().toLatin1().toStdString());
    if (!Rename_Loaded_Voice(text)) return;
    if (QListWidgetItem* it = List1->item(item)) it->setText(Latin1(text));
    Text1->setFocus();
    Text1->selectAll();
}

void Voice_List::Text1_MouseUp() {
    Edits().DragActive = 0;
    text1Drag_->Cancel();
}

void Voice_List::Text1_DragOver() {
    // The pointer is back over the name box.
    if (Edits().DragActive == -1) Panel3D2->hide();
}

void Voice_List::List1_DragOver(float x, float y) {
    if (Edits().DragActive != -1 || !DragTracksAt(x, y)) return;
    SetDropPosition(PlaceVoiceNameBox(Panel3D2, x, y));
}

void Voice_List::Panel3D2_DragOver(float x, float y) {
    const int n = VoiceSet().VoiceCount();
    if (!VoicePagingOn(n)) return;
    const std::uint32_t now = Sys().clock->Milliseconds();
    if (!EdgePagingDue(now)) return;
    const int page = EdgePage(Twips(Panel3D2->x()), x, Geometry().listWidth, Page(), VoicePageCount(n));
    if (page == 0) return;
    // The page's own handling fills it; the marker goes to the place of the
    // pointer in its own twips, and the drop position waits for the list.
    HScroll1->setValue(page);
    PlaceVoiceNameBox(Panel3D2, x, y);
    VoiceList().LastAutoScrollTime = now;
    update();
}

void Voice_List::Panel3D2_DragDrop(QWidget* source) {
    const QPointer<Voice_List> self(this);
    const VoiceDropResult result = DropOnVoiceList(TagOf(source).toStdString());
    // A fetch lets the interface run: the window may have closed meanwhile.
    if (!self) return;
    Panel3D2->hide();
    if (result == VoiceDropResult::EndedEarly) return;
    if (result == VoiceDropResult::VoicesMoved) SelectMovedVoice(PlaceVoiceNameBox(Text1, 0, 0));
    EndVoiceDrop();
}

}  // namespace corvane

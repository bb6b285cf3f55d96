/*
 * Wraps Qt's combo box, radio button and check box so that each one emits Click with its array
 * index. Lists add rows and clear under a signal blocker, so these changes never move the
 * selection or emit anything. ListTagged and ListTaggedTrue mark a list's Tag while its window
 * fills it, and the tag is reset when the guard object goes. Option buttons can be switched off
 * from code without ending up in Qt's exclusive group state.
 */
#include "editors/shared/ui/ChoiceControls.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "platform/ui/Forms.h"
#include "platform/ui/Latin1.h"

namespace corvane {

namespace {
constexpr const char* TagFilling = "TRUE";
constexpr const char* TagIdle = "FALSE";
}  // namespace

ListControl::ListControl(int index, QWidget* parent) : QComboBox(parent), index_(index) {
    setEditable(false);
    // currentIndexChanged fires for changes made from code too, including a change to -1. Setting
    // the row already shown fires nothing.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Click(index_); });
}

void ListControl::AddItem(const QString& text) {
    // Qt selects the first row added to an empty list; a list keeps none.
    const QSignalBlocker quiet(this);
    // The blocker hides the change Qt makes when a row is added to an empty list. The old
    // selection, -1 included, is put back silently.
    const int selected = currentIndex();
    addItem(text);
    setCurrentIndex(selected);
}

int ListControl::WidthForItems(int room) const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    int widest = 0;
    for (int row = 0; row < count(); ++row) widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(row)));
    // The field's width is taken from the control's width to add back the frame and arrow. With
    // width 100, field 80, widest row 150 and room 200, the result is max(100, min(170, 200)) =
    // 170. With room 60 it stays at 100.
    return std::max(width(), std::min(widest + width() - field.width(), room));
}

void ListControl::AddItem(std::string_view text) {
    AddItem(Latin1(text));
}

void ListControl::Clear() {
    const QSignalBlocker quiet(this);
    clear();
}

QString ListControl::List(int row) const {
    return row >= 0 && row < count() ? itemText(row) : QString();
}

void ListControl::SetListIndex(int row) {
    // Any row outside 0..count-1 becomes -1, which clears the selection and emits Click if one was
    // shown.
    setCurrentIndex(row >= 0 && row < count() ? row : -1);
}

std::string ListControl::Text() const {
    return List(currentIndex()).toLatin1().toStdString();
}

ListTagged::ListTagged(QObject* list) : list_(list) {
    // The tag is set for the whole life of the guard, so early returns still reset it in the
    // destructor.
    SetTag(list_, TagFilling);
}

ListTagged::~ListTagged() {
    SetTag(list_, TagIdle);
}

bool ListTaggedTrue(const QObject* list) {
    return TagOf(list) == TagFilling;
}

OptionButton::OptionButton(int index, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent), index_(index) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // Only the button going on reports. Buttons going off through exclusivity stay silent.
        if (on) emit Click(index_);
    });
}

void OptionButton::SetValue(bool on) {
    if (on) {
        setChecked(true);
        return;
    }
    // An exclusive button cannot be set off by itself in Qt.
    const bool exclusive = autoExclusive();
    // The blocker stops toggled from firing while exclusivity is briefly switched off, and the
    // button's previous exclusivity is restored afterwards.
    const QSignalBlocker quiet(this);
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

CheckBox::CheckBox(int index, const QString& caption, QWidget* parent) : QCheckBox(caption, parent), index_(index) {
    connect(this, &QCheckBox::toggled, this, [this] { emit Click(index_); });
}

void CheckBox::SetValue(int value) {
    // Any nonzero value ticks the box. Setting the state it already has emits nothing.
    setChecked(value != 0);
}

}  // namespace corvane

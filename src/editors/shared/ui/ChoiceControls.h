#pragma once
// The editors' lists, option buttons and check boxes. A change made from
// code runs the control's handler at once, as a change by the user does;
// setting the selection or value a control already shows runs nothing. Each
// control carries its index in its window's control array and passes it to
// its handler.
//
// A list that the window fills or selects itself carries the Tag "TRUE" for
// that time (ListTagged) and "FALSE" otherwise; its click handling ignores
// clicks while it is "TRUE", unless the window is resetting its page.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <string>
#include <string_view>

namespace corvane {

// A drop-down list (Combo1, Combo2). Adding rows and clearing the list change
// no selection and run nothing: an empty list, and one just cleared, has
// none (-1).
class ListControl : public QComboBox {
    Q_OBJECT
public:
    explicit ListControl(int index, QWidget* parent = nullptr);

    int Index() const { return index_; }

    void AddItem(const QString& text);
    void AddItem(std::string_view text);
    void Clear();
    int ListCount() const { return count(); }
    // The text of a row; empty outside the list.
    QString List(int row) const;

    // The selected row, -1 for none. Selecting another row runs Click; a row
    // outside the list selects none.
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int row);
    // The selected row's text, one byte a character; empty without a selection.
    std::string Text() const;
    // The width, in pixels, from the list's own up to `room`, that shows the
    // widest row whole, or as much of it as `room` holds.
    int WidthForItems(int room) const;

signals:
    void Click(int index);

private:
    int index_;
};

// Tags a list "TRUE" for the life of the object, then "FALSE".
class ListTagged {
public:
    explicit ListTagged(QObject* list);
    ~ListTagged();
    ListTagged(const ListTagged&) = delete;
    ListTagged& operator=(const ListTagged&) = delete;

private:
    QObject* list_;
};
// Whether a list is tagged "TRUE" (filled or selected by its window).
bool ListTaggedTrue(const QObject* list);

// An option button (Option1). Option buttons on one parent are exclusive:
// setting one sets the others off. Setting one on runs Click; setting it off
// (and its going off because another went on) runs nothing.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(int index, const QString& caption = {}, QWidget* parent = nullptr);

    int Index() const { return index_; }
    bool Value() const { return isChecked(); }
    void SetValue(bool on);

signals:
    void Click(int index);

private:
    int index_;
};

// A check box (Check1): value 0 clear, 1 ticked. A change of its value runs
// Click.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(int index, const QString& caption = {}, QWidget* parent = nullptr);

    int Index() const { return index_; }
    int Value() const { return isChecked() ? 1 : 0; }
    void SetValue(int value);

signals:
    void Click(int index);

private:
    int index_;
};

}  // namespace corvane

#pragma once
// The program's editable multi-line text box: plain text, and a paste or a
// drop takes only the text of what is offered, or nothing. The toolkit's own
// insert reads the offered formats without looking whether there are any,
// and an empty clipboard on X (nothing copied yet, or the program that
// copied has quit) offers none: its paste ended the program there.
#include <QPlainTextEdit>

class QMimeData;

namespace corvane {

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

protected:
    // True only for text of some length.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // The text inserted at the caret, in place of the selection; nothing
    // for anything else.
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace corvane

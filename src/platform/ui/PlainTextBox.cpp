/*
 * Overrides the paste and drop hooks so that only non-empty plain text is inserted, then scrolls
 * the caret into view.
 */
#include "platform/ui/PlainTextBox.h"

#include <QMimeData>

namespace corvane {

PlainTextBox::PlainTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText() && !source->text().isEmpty();
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source)) return;
    insertPlainText(source->text());
    ensureCursorVisible();
}

}  // namespace corvane

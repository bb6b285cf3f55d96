#pragma once
// Plays the user in a modal dialog: the test's steps run once the event loop
// turns, inside the dialog's own loop. When the steps give up (false), every
// modal dialog that comes after them is cancelled, so that a failing test
// ends instead of waiting for ever. The timers go with the driver: a dialog
// that never came drives nothing in a later test.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

namespace corvane::test {

// Bounds a wait for a dialog or what it shows; a hang only.
constexpr int DialogWaitMs = 20000;

// The modal dialog of that class once it is shown, or null after the bound.
template <class Dialog>
Dialog* ShownDialog() {
    Dialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible();
        },
        DialogWaitMs);
    return shown ? dialog : nullptr;
}

// The dialog's shown button that reads `text`, its mnemonic left out; null
// when it has none.
inline QPushButton* ButtonReading(const QWidget& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible() && QString(button->text()).remove('&') == text) return button;
    return nullptr;
}

struct DialogDriver {
    QTimer once, canceller;
    explicit DialogDriver(std::function<bool()> steps) {
        once.setSingleShot(true);
        QObject::connect(&once, &QTimer::timeout, [this, steps = std::move(steps)] {
            if (!steps()) canceller.start(50);
        });
        QObject::connect(&canceller, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
        once.start(0);
    }
};

}  // namespace corvane::test

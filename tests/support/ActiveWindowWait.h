#pragma once
// Waiting for a window of the test to become the active window.
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace corvane::test {

// Bounds a wait for a window to become active; a hang only.
inline constexpr int ActivationWaitMs = 20000;

// True once the window is the active window; false after the bound.
inline bool BecomesActive(const QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, ActivationWaitMs);
}

}  // namespace corvane::test

#pragma once
#include <QDialog>
#include <QIcon>
#include <QWidget>

namespace corvane {

class Clock;

// The program's icon: the main window's, also shown in the About box.
QIcon ProgramIcon();

// StartUpSplash: a borderless window centred on the screen, shown for about
// one second while the interface keeps running.
class StartUpSplash : public QWidget {
    Q_OBJECT
public:
    explicit StartUpSplash(QWidget* parent = nullptr);
    // Shows the window, paints it and lets the interface run until one
    // second (SplashSeconds) has passed on the clock, sleeping while no
    // event comes.
    void Load(Clock& clock);
    static constexpr double SplashSeconds = 1.0;

protected:
    void paintEvent(QPaintEvent*) override;
};

// AboutBox: the program's name and version, and an OK button.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace corvane

#pragma once
// Corvane_Startup_Form: the main window, a multiple-document frame whose
// children are the Voice List, PatchView, the editors and the tool windows.
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <array>
#include <functional>
#include <map>

#include "platform/Ui.h"
#include "shell/ShellLogic.h"
#include "shell/ui/MainMenus.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QTimer;
class QFrame;

namespace corvane {

class WindowRegistry;

// Editor_Frame 3: the memory panel, also the progress bar of long file
// operations (a flood fill with its percentage).
class ProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent = nullptr);
    void SetCaption(const QString& text, int percent);
    QString caption() const { return text_; }
    int percent() const { return percent_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    int percent_ = -1;
};

class Corvane_Startup_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Corvane_Startup_Form(QWidget* parent = nullptr);
    ~Corvane_Startup_Form() override;

    // Editor toolbar (Picture1 2) and its panels and buttons.
    QWidget* Picture1_2() const { return toolbar_; }
    QFrame* Editor_Frame(int i) const { return frames_.at(static_cast<std::size_t>(i)); }
    QPushButton* Editor_Button(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    // Status bar (Picture1 1): Editor_Frame 3 (memory / progress), Editor_Frame 4 (status line), Status_Label 3.
    QWidget* Picture1_1() const { return statusBar_; }
    ProgressPanel* MemoryPanel() const { return memoryPanel_; }
    QLabel* StatusLine() const { return statusLine_; }
    QLabel* Status_Label3() const { return synthLabel_; }
    QMdiArea* MdiArea() const { return mdi_; }
    // The single-instance windows hosted in the MDI area, by name.
    WindowRegistry& Windows() const { return *windows_; }
    QTimer* Timer2() const { return timer2_; }
    QAction* Action(MenuItem item) const;
    // An item of the File, Edit, Midi or Options menus (a submenu's title
    // for Midi_SubMenu 0-2); null for a separator or an index it lacks.
    QAction* MenuAction(MainMenuArray array, int index) const;
    // A menu by its title's row (Main_Menu 0-5) or a Midi submenu (Midi_SubMenu 0-2).
    QMenu* Menu(MainMenuArray array, int index) const;
    // Enables or disables an item the Ui names; a submenu takes its items along.
    void SetItemEnabled(MenuItem item, bool enabled);
    QMenu* HelpMenu() const { return helpMenu_; }
    QMenu* WindowMenu() const { return windowMenu_; }
    const StatusPanels& Panels() const { return panels_; }

    void SetStatusText(const QString& text);
    void Layout_Status_Panels();
    void Show_Memory_Usage();
    // Status_Label 3 gapTwips right of the status line's right edge, shown.
    void PlaceSynthLabel(int gapTwips);
    // Places the window's frame, title bar included (5% of the screen from
    // its left and top, 87.5% of its width and height), shows it, lays out
    // the status bar and shows "OFF".
    void PlaceAndShow();

    // File, Exit: returns true when the program ends. Set by the shell.
    std::function<bool()> FileExit;
    // Help menu items (index 0-6) call this; the About item shows AboutBox.
    // F1 that no nearer part of the window takes calls it as Help >
    // Contents does.
    std::function<void(int value, int index)> HelpItem;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildToolbar();
    void BuildStatusBar();
    void BuildMenus();
    // Sets the inside so that the frame, with the borders known now, stands
    // where MainWindowFrame puts it.
    void PlaceFrame();
    // Places the frame again once, when its borders became known after it
    // was placed.
    void FitFrameOnce();

    QMdiArea* mdi_ = nullptr;
    WindowRegistry* windows_ = nullptr;
    QWidget* toolbar_ = nullptr;
    std::array<QFrame*, 3> frames_{};
    std::array<QPushButton*, 14> buttons_{};
    QWidget* statusBar_ = nullptr;
    ProgressPanel* memoryPanel_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QLabel* synthLabel_ = nullptr;
    QTimer* timer2_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    std::map<MenuItem, QAction*> actions_;
    MainMenus menus_;
    StatusPanels panels_;
    bool closingByProgram_ = false;
    bool framePending_ = false;
    QMargins placedMargins_;

public:
    // A close the program makes itself (Exit_Program) asks nothing.
    void CloseByProgram();
};

}  // namespace corvane

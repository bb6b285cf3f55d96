#include "shell/ui/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "base/Geometry.h"
#include "platform/Help.h"
#include "platform/Services.h"
#include "shell/ui/EditorToolbar.h"
#include "shell/ui/PlayMidifile.h"
#include "shell/ui/Splash.h"
#include "shell/ui/WindowRegistry.h"

namespace corvane {

namespace {

QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

struct ButtonDesign {
    int frame, left, width;
    const char* caption;
    const char* tooltip;
};

// Editor_Button 0-13: panel, place and width in twips, design caption, tooltip.
constexpr std::array<ButtonDesign, 14> ButtonDesigns = {{
    {0, 30, 855, "Mode", "Loads Mode editor"},
    {0, 870, 855, "Common", "Loads Voice Common Editor"},
    {1, 24, 575, "Afm1", "Loads Voice Element 1 editors"},
    {1, 600, 575, "Afm2", "Loads Voice Element 2 editors"},
    {1, 1170, 570, "Awm1", "Loads Voice Element 3 editors"},
    {1, 1740, 570, "Awm2", "Loads Voice Element 4 editors"},
    {2, 45, 555, "Alg", "Loads Algorithm Editor"},
    {2, 585, 555, "Oscil", "Loads Oscillator Editor"},
    {2, 1140, 555, "EG", "Loads EG Editor"},
    {2, 1695, 555, "Level", "Loads Output Editor"},
    {2, 2250, 555, "Sens", "Loads Sensitivity Editor"},
    {2, 2805, 555, "LFO", "Loads LFO Editor"},
    {2, 3360, 555, "PEG", "Loads Pitch EG Editor"},
    {2, 3915, 555, "Filter", "Loads Filter Editors"},
}};

struct FrameDesign {
    int left, top, width, height;
};
constexpr std::array<FrameDesign, 3> FrameDesigns = {
    {{48, 34, 1752, 396}, {1920, 30, 2355, 405}, {4560, 30, 4530, 405}}};

// The Help menu's Contents item: its index, passed with the help command.
constexpr int HelpContentsItem = 2;

// The status bar's height in twips: Status_Label 3, the lowest of its panels
// (30 + 315), with the same 30 below it.
constexpr int StatusBarHeight = 375;

}  // namespace

ProgressPanel::ProgressPanel(QWidget* parent) : QWidget(parent) {
    // Its drawing covers it whole: what lies beneath it is not drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressPanel::SetCaption(const QString& text, int percent) {
    // The memory panel is set every two seconds and mostly reads the same:
    // drawn again only when it changed.
    if (text == text_ && percent == percent_) return;
    text_ = text;
    percent_ = percent;
    update();
}

void ProgressPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (percent_ >= 0) {
        const int w = width() * std::min(percent_, 100) / 100;
        p.fillRect(QRect(0, 0, w, height()), palette().highlight());
    }
    p.setPen(palette().windowText().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect(), Qt::AlignCenter, text_);
}

Corvane_Startup_Form::Corvane_Startup_Form(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Corvane_Startup_Form");
    setWindowTitle(StartCaption);
    setWindowIcon(ProgramIcon());
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolbar();
    layout->addWidget(toolbar_);
    mdi_ = new QMdiArea;
    mdi_->setObjectName("MdiArea");
    layout->addWidget(mdi_, 1);
    windows_ = new WindowRegistry(mdi_, this);
    // Windows of their own (the MIDI monitor) stand on the work area, clear
    // of the menus and of the editor toolbar's strip, shown now or later.
    windows_->SetOwnWindowRoom([this] {
        QRect area(mdi_->mapToGlobal(QPoint(0, 0)), mdi_->size());
        if (toolbar_->isHidden()) area.setTop(area.top() + toolbar_->height());
        return area;
    });
    BuildStatusBar();
    layout->addWidget(statusBar_);
    setCentralWidget(central);
    BuildMenus();
    ConnectEditorToolbar(*this);

    timer2_ = new QTimer(this);
    timer2_->setObjectName("Timer2");
    timer2_->setInterval(2000);
    connect(timer2_, &QTimer::timeout, this, &Corvane_Startup_Form::Show_Memory_Usage);
    timer2_->start();
}

Corvane_Startup_Form::~Corvane_Startup_Form() = default;

void Corvane_Startup_Form::BuildToolbar() {
    toolbar_ = new QWidget;
    toolbar_->setObjectName("Picture1_2");
    toolbar_->setFixedHeight(Px(525));
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    toolbar_->setFont(bold);
    for (std::size_t f = 0; f < frames_.size(); ++f) {
        auto* frame = new QFrame(toolbar_);
        frame->setObjectName(QString("Editor_Frame%1").arg(f));
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
        const FrameDesign& d = FrameDesigns[f];
        frame->setGeometry(TwipRect(d.left, d.top, d.width, d.height));
        frame->hide();
        frames_[f] = frame;
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonDesign& d = ButtonDesigns[i];
        auto* button = new QPushButton(d.caption, frames_[static_cast<std::size_t>(d.frame)]);
        button->setObjectName(QString("Editor_Button%1").arg(i));
        button->setToolTip(d.tooltip);
        button->setGeometry(TwipRect(d.left, 15, d.width, 360));
        buttons_[i] = button;
    }
    toolbar_->hide();
}

void Corvane_Startup_Form::BuildStatusBar() {
    statusBar_ = new QWidget;
    statusBar_->setObjectName("Picture1_1");
    // As high as its panels with their margin above and below: the design's
    // bar sizes itself to its contents.
    statusBar_->setFixedHeight(Px(StatusBarHeight));
    memoryPanel_ = new ProgressPanel(statusBar_);
    memoryPanel_->setObjectName("Editor_Frame3");
    statusLine_ = new QLabel(statusBar_);
    statusLine_->setObjectName("Editor_Frame4");
    statusLine_->setFrameShape(QFrame::Panel);
    statusLine_->setFrameShadow(QFrame::Sunken);
    synthLabel_ = new QLabel(statusBar_);
    synthLabel_->setObjectName("Status_Label3");
    synthLabel_->setFrameShape(QFrame::Box);
    synthLabel_->setAlignment(Qt::AlignCenter);
    synthLabel_->setToolTip("Indicates SYnth type ");
    synthLabel_->setStyleSheet("color: black");
    Layout_Status_Panels();
}

void Corvane_Startup_Form::BuildMenus() {
    menus_ = BuildMainMenus(menuBar());
    for (const MainMenuRow& row : MainMenuRows)
        if (row.item) actions_[*row.item] = MenuAction(row.array, row.index);

    windowMenu_ = Menu(MainMenuArray::Main_Menu, 4);
    windowMenu_->addAction("&Cascade", mdi_, &QMdiArea::cascadeSubWindows);
    windowMenu_->addAction("&Tile", mdi_, [this] {
        // Vertical tiling: the child windows that are not minimised side by
        // side, each the whole height of the area.
        QList<QMdiSubWindow*> open;
        for (auto* w : mdi_->subWindowList(QMdiArea::CreationOrder))
            if (w->isVisible() && !w->isMinimized()) open << w;
        const QRect area = mdi_->viewport()->rect();
        const auto n = static_cast<int>(open.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow* w = open[i];
            if (w->isMaximized()) w->showNormal();
            const int left = area.width() * i / n, right = area.width() * (i + 1) / n;
            w->setGeometry(left, 0, right - left, area.height());
        }
    });
    windowMenu_->addAction("&Arrange Icons", mdi_, [this] {
        // Minimised children line up along the bottom of the area.
        int x = 0;
        for (auto* w : mdi_->subWindowList()) {
            if (!w->isMinimized()) continue;
            w->move(x, mdi_->viewport()->height() - w->height());
            x += w->width();
        }
    });
    windowMenu_->addSeparator();
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
        // The open child windows are listed below the three items; a window
        // loaded but not shown is not.
        const auto acts = windowMenu_->actions();
        for (int i = 4; i < acts.size(); ++i) windowMenu_->removeAction(acts[i]);
        for (auto* w : mdi_->subWindowList()) {
            if (w->isHidden()) continue;
            QAction* a = windowMenu_->addAction(w->windowTitle(), mdi_, [this, w] { mdi_->setActiveSubWindow(w); });
            a->setCheckable(true);
            a->setChecked(w == mdi_->activeSubWindow());
        }
    });

    helpMenu_ = Menu(MainMenuArray::Main_Menu, 5);
    struct HelpEntry {
        int index;
        const char* caption;
        int context;
    };
    const HelpEntry helps[] = {
        {0, "&Quick Start", 40}, {-1, "-", 0},          {HelpContentsItem, "&Contents...", HelpContents},
        {3, "&Index...", 257},   {4, "&Search...", 11}, {-1, "-", 0},
        {6, "Suppor&t ", 1600},  {-1, "-", 0},          {8, "About Corvane...", 10}};
    for (const HelpEntry& h : helps) {
        if (h.index < 0) {
            helpMenu_->addSeparator();
            continue;
        }
        QAction* a = helpMenu_->addAction(h.caption);
        a->setData(h.context);
        const int value = h.context, index = h.index;
        connect(a, &QAction::triggered, this, [this, value, index] {
            if (HelpItem) HelpItem(value, index);
        });
    }
}

QAction* Corvane_Startup_Form::Action(MenuItem item) const {
    auto it = actions_.find(item);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* Corvane_Startup_Form::MenuAction(MainMenuArray array, int index) const {
    auto it = menus_.actions.find({array, index});
    return it == menus_.actions.end() ? nullptr : it->second;
}

QMenu* Corvane_Startup_Form::Menu(MainMenuArray array, int index) const {
    auto it = menus_.menus.find({array, index});
    return it == menus_.menus.end() ? nullptr : it->second;
}

void Corvane_Startup_Form::SetItemEnabled(MenuItem item, bool enabled) {
    if (QAction* a = Action(item)) SetMenuActionEnabled(a, enabled);
}

void Corvane_Startup_Form::SetStatusText(const QString& text) {
    statusLine_->setText(text);
    // Shown at once, also while the work that wrote it goes on.
    if (statusLine_->isVisible()) statusLine_->repaint();
}

void Corvane_Startup_Form::Layout_Status_Panels() {
    corvane::Layout_Status_Panels(Twips(statusBar_->width()), panels_);
    memoryPanel_->setGeometry(
        TwipRect(panels_.frame3Left, panels_.frame3Top, panels_.frame3Width, panels_.frame3Height));
    statusLine_->setGeometry(
        TwipRect(panels_.frame4Left, panels_.frame4Top, panels_.frame4Width, panels_.frame4Height));
    synthLabel_->setGeometry(
        TwipRect(panels_.label3Left, panels_.label3Top, panels_.label3Width, panels_.label3Height));
}

void Corvane_Startup_Form::PlaceSynthLabel(int gapTwips) {
    panels_.label3Left = panels_.frame4Left + panels_.frame4Width + gapTwips;
    synthLabel_->setGeometry(
        TwipRect(panels_.label3Left, panels_.label3Top, panels_.label3Width, panels_.label3Height));
    synthLabel_->setVisible(true);
    synthLabel_->repaint();
}

void Corvane_Startup_Form::Show_Memory_Usage() {
    if (!Sys().memory) return;
    memoryPanel_->SetCaption(QString::fromStdString(MemoryUsageText(Sys().memory->MemoryLoad())), -1);
}

void Corvane_Startup_Form::PlaceAndShow() {
    // Placed before it is first shown, from the screen its native window
    // opens on: shown first, it would appear at a size of its own choosing
    // and only then move to its place.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    winId();
    PlaceFrame();
    showNormal();
    Layout_Status_Panels();
    synthLabel_->setText("OFF");
    show();
    // A window manager gives the frame its borders once the window is on
    // the screen: the inside is fitted again when they are known.
    framePending_ = true;
}

void Corvane_Startup_Form::PlaceFrame() {
    QScreen* screen =
        windowHandle() && windowHandle()->screen() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const PixelRect frame = MainWindowFrame({s.x(), s.y(), s.width(), s.height()});
    placedMargins_ = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins& m = placedMargins_;
    const PixelRect inside = InsideOfFrame(frame, m.left(), m.top(), m.right(), m.bottom());
    // The size is the inside's; the position of a window is its frame's.
    resize(inside.width, inside.height);
    move(frame.left, frame.top);
}

void Corvane_Startup_Form::FitFrameOnce() {
    if (!framePending_ || !windowHandle() || windowHandle()->frameMargins() == placedMargins_) return;
    framePending_ = false;
    PlaceFrame();
}

void Corvane_Startup_Form::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FitFrameOnce();
}

void Corvane_Startup_Form::CloseByProgram() {
    closingByProgram_ = true;
    close();
}

void Corvane_Startup_Form::closeEvent(QCloseEvent* event) {
    // A close by the user (close box, window menu, Alt+F4) asks first; Yes
    // runs File, Exit, and the window closes only when that ends the program.
    Ui* ui = Sys().ui;
    if (!closingByProgram_ && !(ui && QueryCloseMainWindow(*ui, true, [this] { return FileExit && FileExit(); }))) {
        event->ignore();
        return;
    }
    closingByProgram_ = true;
    // The MIDI file player goes with the main window, and its music with it.
    Unload_Play_midifile(*windows_);
    event->accept();
}

void Corvane_Startup_Form::keyPressEvent(QKeyEvent* event) {
    // F1 that no control of the window or of a window inside it took (a
    // menu opens its item's topic itself): the help at its contents.
    if (event->matches(QKeySequence::HelpContents)) {
        if (HelpItem) HelpItem(HelpContents, HelpContentsItem);
        return;
    }
    // Ctrl+Tab (Ctrl+Shift+Tab) on the window's own controls, where an
    // editor window's activation leaves the focus, brings the next (the
    // previous) window inside it to the front, as it does inside them.
    if ((event->modifiers() & Qt::ControlModifier) &&
        (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        if (event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier))
            mdi_->activatePreviousSubWindow();
        else
            mdi_->activateNextSubWindow();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Corvane_Startup_Form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Layout_Status_Panels();
    FitFrameOnce();
}

}  // namespace corvane

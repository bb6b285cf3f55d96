/*
 * The MIDI file player window, hosted in the MDI area. It holds no playback state of its own:
 * Refresh copies the caption, position labels, scroll bar and transport states from
 * Play_midifile_Form and Play_midifile_Transport. Each control calls its Play_midifile_* handler
 * and then Refresh. loadedWindow tracks the one loaded window, set in Form_Load and cleared in
 * closeEvent. Player notices are posted to the event loop by PostPlayerNotices, then taken and
 * shown by Take_Player_Notices. The refreshing_ flag keeps Refresh's own updates to the scroll bar
 * from being reported back as user moves.
 */
#include "shell/ui/PlayMidifile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include "base/Geometry.h"
#include "shell/MidiFilePlayer.h"
#include "shell/ui/WindowRegistry.h"

namespace corvane {

namespace {

// The window while it is loaded.
QPointer<Play_midifile> loadedWindow;

// Returns the MDI frame holding the form, or null when its parent is not one.
QMdiSubWindow* FrameOf(QWidget* form) {
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

QRect PlayTwipRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// The inside of the 2910 x 2355 twip window, without its title bar and
// fixed border.
constexpr int InsideWidth = 2790;
constexpr int InsideHeight = 1980;

// Builds a small boxed, centred label, placed at fixed pixel coordinates inside the panel.
QLabel* PositionLabel(const char* name, const char* text, QWidget* parent, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont small("Small Fonts");
    small.setPointSizeF(6.75);
    label->setFont(small);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

QToolButton* TransportButton(const char* name, QStyle::StandardPixmap icon, const char* tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The parent must already have a layout; MMControl1 gets its QHBoxLayout before any button is
    // made.
    parent->layout()->addWidget(button);
    return button;
}

}  // namespace

Play_midifile::Play_midifile(QWidget* parent) : QWidget(parent) {
    setObjectName("Play_midifile");
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    setFixedSize(Px(InsideWidth), Px(InsideHeight));

    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setFrameShape(QFrame::Panel);
    Panel3D1->setFrameShadow(QFrame::Raised);
    Panel3D1->setGeometry(0, 0, Px(InsideWidth), Px(InsideHeight));

    Label3 = PositionLabel("Label3", "0.00", Panel3D1, PlayTwipRect(120, 120, 1050, 300));
    Label2 = PositionLabel("Label2", "0.0", Panel3D1, PlayTwipRect(1620, 120, 1050, 300));

    HScroll1 = new QScrollBar(Qt::Horizontal, Panel3D1);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setRange(0, 100);
    HScroll1->setGeometry(PlayTwipRect(120, 540, 2550, 255));
    // Dragging the thumb plays from there; the arrows and the track only
    // move the bar.
    connect(HScroll1, &QScrollBar::sliderMoved, this, [this](int value) {
        // Skipped while Refresh is setting the bar's value.
        if (refreshing_) return;
        Play_midifile_Thumb_Dragged(value);
        Refresh();
        // Repaints at once so the position label follows the thumb during the drag.
        Label3->repaint();
    });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        // Value changes during a drag are left to sliderMoved, and those made by Refresh are
        // ignored. As a result, only the arrows and track reach Play_midifile_Scroll_Changed.
        if (refreshing_ || HScroll1->isSliderDown()) return;
        Play_midifile_Scroll_Changed(value);
    });

    MMControl1 = new QWidget(Panel3D1);
    MMControl1->setObjectName("MMControl1");
    MMControl1->setGeometry(PlayTwipRect(120, 900, 2550, 420));
    auto* transport = new QHBoxLayout(MMControl1);
    transport->setContentsMargins(0, 0, 0, 0);
    transport->setSpacing(0);
    PrevButton = TransportButton("PrevButton", QStyle::SP_MediaSkipBackward, "Back to the start", MMControl1);
    PlayButton = TransportButton("PlayButton", QStyle::SP_MediaPlay, "Play", MMControl1);
    StopButton = TransportButton("StopButton", QStyle::SP_MediaStop, "Stop", MMControl1);
    connect(PrevButton, &QToolButton::clicked, this, [this] {
        Play_midifile_Prev_Click();
        Refresh();
    });
    connect(PlayButton, &QToolButton::clicked, this, [this] {
        Play_midifile_Play_Click();
        Refresh();
    });
    connect(StopButton, &QToolButton::clicked, this, [this] {
        Play_midifile_Stop_Click();
        Refresh();
    });

    const char* captions[] = {"Midifile..", "Close"};
    for (std::size_t i = 0; i < Command3D1.size(); ++i) {
        Command3D1[i] = new QPushButton(captions[i], Panel3D1);
        Command3D1[i]->setObjectName(QString("Command3D1_%1").arg(i));
        Command3D1[i]->setGeometry(PlayTwipRect(i == 0 ? 120 : 1470, 1440, 1200, 420));
    }
    connect(Command3D1[0], &QPushButton::clicked, this, [this] {
        Play_midifile_Midifile_Click();
        Refresh();
    });
    connect(Command3D1[1], &QPushButton::clicked, this, [this] {
        Play_midifile_Close_Click();
        // The close handler may unload this window and clear loadedWindow; Refresh then runs only
        // if this is still the loaded window.
        if (loadedWindow == this) Refresh();
    });
    Refresh();
}

Play_midifile* Play_midifile::Instance() {
    return loadedWindow.data();
}

void Play_midifile::Refresh() {
    const PlayMidifileForm& f = Play_midifile_Form();
    // Held for the whole update so the scroll bar's signals, raised by setValue below, are
    // ignored.
    refreshing_ = true;
    setWindowTitle(QString::fromStdString(f.Caption));
    Label3->setText(QString::fromStdString(f.Label3));
    Label2->setText(QString::fromStdString(f.Label2));
    // The bar is not moved under a thumb being dragged.
    if (!HScroll1->isSliderDown()) HScroll1->setValue(f.HScroll1);
    const PlayerTransport t = Play_midifile_Transport();
    PrevButton->setEnabled(t.prev);
    PlayButton->setEnabled(t.play);
    StopButton->setEnabled(t.stop);
    HScroll1->setEnabled(t.bar);
    refreshing_ = false;
}

void Play_midifile::Form_Load() {
    if (QMdiSubWindow* frame = FrameOf(this)) {
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::WindowStaysOnTopHint);
        // The title bar these flags give: the frame holds the whole window.
        frame->resize(frame->sizeHint());
    }
    // Set before Play_midifile_Load and cleared only by this window's closeEvent.
    loadedWindow = this;
    Play_midifile_Load();
    Refresh();
    if (Play_midifile_Form().visible) ShowForm(this);
}

void Play_midifile::closeEvent(QCloseEvent* event) {
    Play_midifile_Unload();
    // Cleared only when this is the registered window, so a newer loaded window is not forgotten.
    if (loadedWindow == this) loadedWindow = nullptr;
    event->accept();
}

void Load_Play_midifile(WindowRegistry& windows) {
    windows.Show(PlayerWindowName);
}

void Unload_Play_midifile(WindowRegistry& windows) {
    // Nothing is asked of the registry while the form reports it is already unloading.
    if (!Play_midifile_Form().unloading) windows.Unload(PlayerWindowName);
}

void Take_Player_Notices() {
    Play_midifile_Take_Notices();
    // Notices are always taken, but the window is refreshed only while one is loaded.
    if (loadedWindow) loadedWindow->Refresh();
}

void PostPlayerNotices() {
    // Queued on the application object, so Take_Player_Notices runs later from the event loop of
    // the application's thread. Without an application, nothing is posted.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &Take_Player_Notices, Qt::QueuedConnection);
}

}  // namespace corvane

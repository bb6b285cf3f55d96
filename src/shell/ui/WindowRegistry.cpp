#include "shell/ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/ui/Forms.h"
#include "shell/ui/MainMenus.h"

namespace corvane {

namespace {

// Moves a window that reaches past `room` back inside it, as little as
// needed; one larger than the room goes to the room's top left corner.
void KeepInside(QWidget* window, const QRect& room) {
    const QRect frame = window->frameGeometry();
    QPoint place = frame.topLeft();
    if (frame.right() > room.right()) place.setX(room.right() + 1 - frame.width());
    if (frame.bottom() > room.bottom()) place.setY(room.bottom() + 1 - frame.height());
    place.setX(std::max(place.x(), room.left()));
    place.setY(std::max(place.y(), room.top()));
    if (place != frame.topLeft()) window->move(window->pos() + place - frame.topLeft());
}

// The part of the work area `room` above the icons of the minimised windows
// that share columns with `frame` (the icons stand in rows along the bottom).
QRect AboveIcons(const QMdiSubWindow* frame, QRect room) {
    const QRect f = frame->geometry();
    for (const QMdiSubWindow* other : frame->mdiArea()->subWindowList())
        if (other != frame && other->isVisible() && other->isMinimized() && other->x() <= f.right() &&
            other->geometry().right() >= f.left())
            room.setBottom(std::min(room.bottom(), other->y() - 1));
    return room;
}

// Whether `widget` is the frame or one of its controls.
bool Holds(const QWidget* frame, const QWidget* widget) {
    return widget && (widget == frame || frame->isAncestorOf(widget));
}

// Whether the control can take the focus now.
bool CanTakeFocus(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

// The MDI frame of a registered window: tells the registry when a close was
// accepted, whoever asked for it (the program, the window's own Close or the
// frame's close box). Whichever road shows it (the registry, a window's own
// button, the graph opener), restored from its icon, and whenever the
// program sizes it while it is shown, it stands wholly inside the work area
// where it fits there, and clear of the minimised windows' icons: moved up
// as far as needed, to the area's top at most.
class RegisteredFrame final : public QMdiSubWindow {
public:
    RegisteredFrame() {
        // The frame's own keys give way to the main window's menus: its
        // Close keeps Ctrl+F4 but not Ctrl+W, which is "Sho&w Algorithms".
        for (QAction* action : actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            keys.removeIf([](const QKeySequence& k) { return IsMainMenuShortcut(k); });
            action->setShortcuts(keys);
        }
    }

    std::function<void()> closed;
    // Opened out from its icon while it is the active window.
    std::function<void()> restored;

    // The frame's own handling: its events, the events of its window that it
    // watches, and its showing and hiding. An activation may come in the
    // middle of it (when the frame shows, or opens out from its icon), and
    // the frame then puts the focus into its window more than once. The
    // focus that the activation gave outside the window (HoldFocus) goes
    // back there when the outermost handling is over.
    bool Handling() const { return handling_ > 0; }
    void HoldFocus(QWidget* control) { held_ = control; }

    void setVisible(bool visible) override {
        const HandlingScope scope(*this);
        QMdiSubWindow::setVisible(visible);
    }

protected:
    bool event(QEvent* event) override {
        const HandlingScope scope(*this);
        return QMdiSubWindow::event(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const HandlingScope scope(*this);
        return QMdiSubWindow::eventFilter(watched, event);
    }
    void closeEvent(QCloseEvent* event) override {
        QMdiSubWindow::closeEvent(event);
        if (event->isAccepted() && closed) closed();
    }
    void showEvent(QShowEvent* event) override {
        QMdiSubWindow::showEvent(event);
        KeepInWorkArea();
        BringHostForward(mdiArea());
    }
    void resizeEvent(QResizeEvent* event) override {
        QMdiSubWindow::resizeEvent(event);
        if (isVisible()) KeepInWorkArea();
    }
    // A click on the title, or on a part of the window that takes no focus,
    // gives the frame itself the focus. The frame would then put the focus
    // into its window before it activates it, and again after, past what the
    // activation chose; activated here first, it finds the focus placed.
    void focusInEvent(QFocusEvent* event) override {
        QMdiSubWindow::focusInEvent(event);
        QMdiArea* area = mdiArea();
        if (event->reason() == Qt::MouseFocusReason && area && area->activeSubWindow() != this)
            area->setActiveSubWindow(this);
    }
    void changeEvent(QEvent* event) override {
        QMdiSubWindow::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || !isVisible()) return;
        if (!(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) || isMinimized()) return;
        KeepInWorkArea();
        if (restored && mdiArea() && mdiArea()->activeSubWindow() == this) restored();
    }

private:
    void KeepInWorkArea() {
        QMdiArea* area = mdiArea();
        if (!area || !area->isVisible() || isMinimized() || isMaximized()) return;
        const QRect room = area->viewport()->rect();
        KeepInside(this, room);
        KeepInside(this, AboveIcons(this, room));
    }

    // The frame may be deleted inside its own handling (a deferred delete
    // arrives as one of its events): the scope then leaves it alone.
    class HandlingScope {
    public:
        explicit HandlingScope(RegisteredFrame& frame) : frame_(&frame) { ++frame.handling_; }
        ~HandlingScope() {
            if (frame_ && --frame_->handling_ == 0) frame_->HandBack();
        }
        HandlingScope(const HandlingScope&) = delete;
        HandlingScope& operator=(const HandlingScope&) = delete;

    private:
        const QPointer<RegisteredFrame> frame_;
    };
    void HandBack() {
        const QPointer<QWidget> held = std::exchange(held_, nullptr);
        const QWidget* focus = QApplication::focusWidget();
        if (CanTakeFocus(held) && Holds(this, focus)) held->setFocus();
    }

    int handling_ = 0;
    QPointer<QWidget> held_;
};

}  // namespace

WindowRegistry::WindowRegistry(QMdiArea* host, QWidget* dialogParent)
    : QObject(host), host_(host), dialogParent_(dialogParent) {
    connect(host_, &QMdiArea::subWindowActivated, this, &WindowRegistry::Activate);
}

// An MDI frame announces its activation (subWindowActivated) and then, when
// the focus is outside its window, puts the focus into the window. The focus
// that the window's activation gives outside the window (the toolbar button
// of an element editor) is what holds after the activation: the move into
// the window that the frame makes right after is handed back (those it makes
// while it shows or restores itself, when it is done). Anything later that
// gives a control the focus (a window's opening that focuses its slider)
// still has the last word. When the focus was already on one of the
// window's own controls as it was activated (a click or a Tab onto that
// control, or the program focusing it, brought the window to the front),
// that control keeps it, as it would when taking the focus after the
// activation.
void WindowRegistry::Activate(QMdiSubWindow* frame) {
    auto* form = frame ? dynamic_cast<MdiForm*>(frame->widget()) : nullptr;
    if (!form) return;
    const QPointer<QMdiSubWindow> alive(frame);
    const QPointer<QWidget> before = QApplication::focusWidget();
    const QPointer<QWidget> given = RunActivation(*frame, *form);
    if (!given) return;
    if (before != frame && Holds(frame, before)) {
        if (CanTakeFocus(before)) before->setFocus();
        return;
    }
    if (host_->activeSubWindow() != frame || !frame->isEnabled()) return;
    if (auto* registered = dynamic_cast<RegisteredFrame*>(frame); registered && registered->Handling()) {
        registered->HoldFocus(given);
        return;
    }
    disconnect(handBack_);
    handBack_ = connect(qApp, &QApplication::focusChanged, this, [this, alive, given](QWidget*, QWidget* now) {
        disconnect(handBack_);
        if (alive && Holds(alive, now) && CanTakeFocus(given)) given->setFocus();
    });
    // Where the frame makes no such move (an activation as the main window
    // itself becomes active, or while it is not), nothing is handed back
    // later.
    QTimer::singleShot(0, this, [watched = handBack_] { QObject::disconnect(watched); });
}

// A window opened out from its icon while it is the active one (by the
// icon's Restore button, a double click, straight away or after another
// window's turn): the frame puts the focus back into its window, on the
// control that had it there or its first (a Reset, which Space would
// press), and no activation need follow. The activation runs again, and
// the focus it gives outside the window (the toolbar button) holds once the
// frame's handling is over, as after every activation.
void WindowRegistry::Restored(QMdiSubWindow* frame) {
    auto* form = dynamic_cast<MdiForm*>(frame->widget());
    auto* registered = dynamic_cast<RegisteredFrame*>(frame);
    if (!form || !registered) return;
    const QPointer<QWidget> given = RunActivation(*frame, *form);
    if (given && registered->Handling()) registered->HoldFocus(given);
}

QPointer<QWidget> WindowRegistry::RunActivation(QMdiSubWindow& frame, MdiForm& form) {
    const QPointer<QMdiSubWindow> alive(&frame);
    // The control that the activation gives the focus last (the toolbar
    // hides its buttons before it focuses one, so its focus is always a
    // change).
    QPointer<QWidget> given;
    const auto watch =
        connect(qApp, &QApplication::focusChanged, this, [&given](QWidget*, QWidget* now) { given = now; });
    form.Form_Activate();
    disconnect(watch);
    if (!alive || !given || given != QApplication::focusWidget() || Holds(&frame, given)) return nullptr;
    return given;
}

void WindowRegistry::Register(const WindowDesign& design, Factory make) {
    const std::string name = design.name;
    auto [it, added] = entries_.try_emplace(name);
    if (added) order_.push_back(name);
    it->second.design = &design;
    it->second.make = std::move(make);
}

WindowRegistry::~WindowRegistry() {
    // The windows of their own have no parent to take them along.
    for (auto& [name, e] : entries_)
        if (e.design->hosting == WindowHosting::TopLevel) delete e.window.data();
}

WindowRegistry::Entry* WindowRegistry::Find(const std::string& name) {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

const WindowRegistry::Entry* WindowRegistry::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

bool WindowRegistry::IsRegistered(const std::string& name) const {
    return Find(name) != nullptr;
}

std::vector<std::string> WindowRegistry::Names() const {
    return order_;
}

const WindowDesign* WindowRegistry::Design(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? e->design : nullptr;
}

void WindowRegistry::Forget(Entry& entry) {
    entry.window = nullptr;
    entry.frame = nullptr;
}

QWidget* WindowRegistry::Load(const std::string& name) {
    Entry* e = Find(name);
    if (!e || !e->make) return nullptr;
    if (e->window) return e->window;
    QWidget* form = e->make();
    if (!form) return nullptr;
    form->setObjectName(QString::fromStdString(name));
    e->window = form;
    if (e->design->hosting == WindowHosting::Modal) {
        form->setParent(dialogParent_, form->windowFlags() | Qt::Dialog);
    } else if (e->design->hosting == WindowHosting::TopLevel) {
        // No parent: a window of its own, which the registry deletes; closed
        // by the user, it goes as well.
        form->setWindowFlags(form->windowFlags() | Qt::Window);
        form->setAttribute(Qt::WA_DeleteOnClose);
        if (dialogParent_) form->setWindowIcon(dialogParent_->windowIcon());
        // Placed before it first shows and whenever it shows again,
        // whatever shows it.
        PlaceOwnWindow(form);
        form->installEventFilter(this);
    } else {
        auto* frame = new RegisteredFrame;
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWidget(form);
        frame->setWindowIcon(dialogParent_ ? dialogParent_->windowIcon() : QIcon());
        frame->resize(frame->sizeHint());
        frame->closed = [this, name] {
            if (Entry* entry = Find(name)) Forget(*entry);
        };
        frame->restored = [this, frame] { Restored(frame); };
        host_->addSubWindow(frame);
        frame->hide();
        e->frame = frame;
    }
    if (auto* loadable = dynamic_cast<MdiForm*>(form)) loadable->Form_Load();
    return Window(name);
}

QWidget* WindowRegistry::Show(const std::string& name) {
    QWidget* form = Load(name);
    if (!form) return nullptr;
    Entry* e = Find(name);
    if (e->design->hosting == WindowHosting::Modal) {
        if (auto* dialog = qobject_cast<QDialog*>(form)) {
            dialog->exec();
        }
        // A dialog's life ends with its showing.
        if (e->window) {
            e->window->deleteLater();
            Forget(*e);
        }
        return nullptr;
    }
    ShowForm(form);
    if (e->frame) {
        if (host_->isVisible()) KeepInside(e->frame, host_->viewport()->rect());
        host_->setActiveSubWindow(e->frame);
        // Also when the frame was shown already.
        BringHostForward(host_);
    }
    if (e->design->hosting == WindowHosting::TopLevel) {
        PlaceOwnWindow(form);
        form->raise();
        form->activateWindow();
    }
    return Window(name);
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (auto* form = qobject_cast<QWidget*>(watched); form && form->isWindow()) PlaceOwnWindow(form);
    return QObject::eventFilter(watched, event);
}

void WindowRegistry::PlaceOwnWindow(QWidget* form) const {
    const QScreen* screen = form->screen();
    QRect room = ownWindowRoom_ ? ownWindowRoom_() : QRect();
    if (screen) room = room.isValid() ? room.intersected(screen->availableGeometry()) : screen->availableGeometry();
    if (room.isValid()) KeepInside(form, room);
}

bool WindowRegistry::IsLoaded(const std::string& name) const {
    return Window(name) != nullptr;
}

QWidget* WindowRegistry::Window(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? e->window.data() : nullptr;
}

bool WindowRegistry::Unload(const std::string& name) {
    Entry* e = Find(name);
    if (!e || !e->window) return true;
    QWidget* form = e->window;
    SetClosingByProgram(form, true);
    if (e->frame) {
        // The frame forgets the window when it closes.
        const bool closed = e->frame->close();
        if (!closed) SetClosingByProgram(form, false);
        return closed;
    }
    if (!form->close()) {
        SetClosingByProgram(form, false);
        return false;
    }
    form->deleteLater();
    Forget(*e);
    return true;
}

}  // namespace corvane

#pragma once
// The main window's registry of the program's single-instance windows, by
// their names: each is created on its first load, lives in the main window's
// MDI area (a dialog over the main window, or a window of its own beside it),
// and goes when it is closed, by the program or by the user. The shell reaches a window of a later
// subsystem only through here; which class each name makes is filled in at
// start-up.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/WindowTable.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace corvane {

class MdiForm;

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    // Creates the instance of a window (without a parent; the registry
    // places it).
    using Factory = std::function<QWidget*()>;

    // host: the main window's MDI area; dialogParent: the window dialogs
    // stand over.
    WindowRegistry(QMdiArea* host, QWidget* dialogParent);
    // Deletes the windows of their own that are still loaded.
    ~WindowRegistry() override;

    // Makes the window of `design` (a row of ProgramWindows, or another
    // design that outlives the registry) known; `make` creates it when it is
    // first loaded. Registering a name again replaces its factory.
    void Register(const WindowDesign& design, Factory make);
    bool IsRegistered(const std::string& name) const;
    // The registered names, in the order of registration.
    std::vector<std::string> Names() const;
    const WindowDesign* Design(const std::string& name) const;

    // The window's one instance, created and placed (hidden) when it is not
    // loaded, after which its Form_Load runs; a loaded window is given back
    // as it is. Null for a name not registered, or when the window closed
    // itself while it loaded.
    QWidget* Load(const std::string& name);
    // Loads the window and shows it: an MDI child or a window of its own
    // modeless and active; a dialog modally, returning when it has been
    // closed (the dialog then goes). Returns the window, or null when it is
    // gone.
    QWidget* Show(const std::string& name);
    bool IsLoaded(const std::string& name) const;
    // The loaded instance, or null.
    QWidget* Window(const std::string& name) const;
    template <class T>
    T* WindowAs(const std::string& name) const {
        return qobject_cast<T*>(Window(name));
    }
    // Closes the window as the program's unload (ClosingByProgram): its own
    // closing runs and may keep it open (false). A window that is not loaded
    // is left alone (true).
    bool Unload(const std::string& name);

    // The room on the screen where a window of its own stands when it is
    // loaded and shown (moved in as little as needed); the screen's
    // available area where none is given.
    void SetOwnWindowRoom(std::function<QRect()> room) { ownWindowRoom_ = std::move(room); }

protected:
    // Places a window of its own whenever it shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Form_Activate of a window its frame has activated; keeps the focus
    // that the activation gives outside the window.
    void Activate(QMdiSubWindow* frame);
    // The activation of a window that opened out from its icon while it
    // stayed the active one; keeps the focus it gives outside the window.
    void Restored(QMdiSubWindow* frame);
    // Runs the window's Form_Activate: the control outside the window that
    // it gave the focus last and that still has it, or none (the frame gone,
    // no focus given, or given inside the window).
    QPointer<QWidget> RunActivation(QMdiSubWindow& frame, MdiForm& form);

    struct Entry {
        const WindowDesign* design = nullptr;
        Factory make;
        QPointer<QWidget> window;
        QPointer<QMdiSubWindow> frame;
    };
    Entry* Find(const std::string& name);
    const Entry* Find(const std::string& name) const;
    void Forget(Entry& entry);
    void PlaceOwnWindow(QWidget* form) const;

    QMdiArea* host_;
    QWidget* dialogParent_;
    std::map<std::string, Entry> entries_;
    std::vector<std::string> order_;
    std::function<QRect()> ownWindowRoom_;
    // Hands the focus back from the frame being activated (see Activate).
    QMetaObject::Connection handBack_;
};

}  // namespace corvane

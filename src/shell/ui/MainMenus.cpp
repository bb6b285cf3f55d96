#include "shell/ui/MainMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <string_view>

#include "platform/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MouseKeys.h"

namespace corvane {

namespace {

constexpr const char* Separator = "-";

// F1 on a menu: the help context of the highlighted item, else of the
// menu's own title (an item without one, a menu with nothing highlighted).
class MenuHelpFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
        int context = 0;
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            // Up through the submenus to the menu bar's title.
            for (QMenu* m = menu; m && context == 0; m = qobject_cast<QMenu*>(m->parentWidget())) {
                const QAction* active = m->activeAction();
                context = active ? active->data().toInt() : 0;
                if (context == 0) context = m->menuAction()->data().toInt();
            }
        } else if (auto* bar = qobject_cast<QMenuBar*>(watched)) {
            // A bar with no title highlighted (it can keep the keyboard so)
            // gives no context: the key goes on to the window's own F1.
            const QAction* active = bar->activeAction();
            if (!active) return false;
            context = active->data().toInt();
        }
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (context > 0 && Sys().help) Sys().help->ShowContext(context);
        return true;
    }
};

// Whether a key is the shortcut of a row the predicate picks.
template <typename Pick>
bool IsShortcutOf(const QKeySequence& keys, Pick pick) {
    return std::any_of(MainMenuRows.begin(), MainMenuRows.end(), [&keys, &pick](const MainMenuRow& row) {
        return *row.shortcut != '\0' && pick(row) && QKeySequence(row.shortcut) == keys;
    });
}

// The Edit menu's Cut, Copy, Paste and Delete.
bool IsEditOperation(const MainMenuRow& row) {
    return row.array == MainMenuArray::Edit_Menu && row.index <= 3;
}

// The menus' keys in the text boxes of the windows inside the main window
// (the wave and sample editor's name box, the one-message editor's fields,
// the DX7 conversion window's boxes ...): a box takes none of them as an
// editing key of its own (Ctrl+A, Ctrl+E, Ctrl+U, Ctrl+X), so the key runs
// its item, and while the item is disabled it does nothing there. The Edit
// menu's Cut, Copy, Paste and Delete keys stay the boxes' own: those items
// act on the voices of the Voice List and PatchView, whose controls see to
// them, and in a name being typed Del deletes a letter.
class TextBoxMenuKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box || !IsTextBox(box) || box->window() != static_cast<QWidget*>(parent())->window()) return false;
        const QKeySequence keys = KeysOf(static_cast<QKeyEvent*>(event));
        if (!IsShortcutOf(keys, [](const MainMenuRow& row) { return !IsEditOperation(row); })) return false;
        // Not overridden, the key runs its item; it reaches the box as a key
        // only while the item is disabled.
        event->setAccepted(event->type() == QEvent::KeyPress);
        return true;
    }

private:
    static bool IsTextBox(const QWidget* w) {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
               qobject_cast<const QTextEdit*>(w);
    }
};

// The Tag of the control that has the keyboard focus.
std::string FocusTag() {
    return TagOf(QApplication::focusWidget()).toStdString();
}

void Configure(QAction* action, const MainMenuRow& row) {
    action->setShortcut(QKeySequence(row.shortcut));
    action->setData(row.helpContext);
    action->setCheckable(row.checkable);
    action->setChecked(row.checked);
    action->setEnabled(row.enabled);
}

}  // namespace

MainMenus BuildMainMenus(QMenuBar* bar) {
    MainMenus built;
    qApp->installEventFilter(new TextBoxMenuKeys(bar));
    auto* help = new MenuHelpFilter(bar);
    bar->installEventFilter(help);
    for (const MainMenuRow& row : MainMenuRows) {
        const MainMenuKey key{row.array, row.index};
        if (row.array == MainMenuArray::Main_Menu) {
            QMenu* menu = bar->addMenu(row.caption);
            menu->menuAction()->setData(row.helpContext);
            menu->installEventFilter(help);
            built.menus[key] = menu;
            continue;
        }
        const MainMenuParent parent = ParentOf(row.array);
        QMenu* menu = built.menus.at({parent.array, parent.index});
        if (std::string_view(row.caption) == Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (row.array == MainMenuArray::Midi_SubMenu && row.index <= 2) {
            QMenu* sub = menu->addMenu(row.caption);
            sub->installEventFilter(help);
            // Its items follow the submenu's enabled state.
            auto* group = new QActionGroup(sub);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
            built.menus[key] = sub;
            action = sub->menuAction();
        } else {
            action = menu->addAction(row.caption);
            if (auto* group = menu->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly))
                group->addAction(action);
            const MainMenuArray array = row.array;
            const int index = row.index;
            QObject::connect(action, &QAction::triggered, action, [action, array, index](bool checked) {
                // A tick is the state the command reads and sets: the click
                // leaves it to the command.
                if (action->isCheckable()) action->setChecked(!checked);
                Main_Menu_Click(array, index, FocusTag());
            });
        }
        Configure(action, row);
        built.actions[key] = action;
    }
    return built;
}

void SetMenuActionEnabled(QAction* action, bool enabled) {
    action->setEnabled(enabled);
    if (QMenu* sub = action->menu())
        if (auto* group = sub->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly))
            group->setEnabled(enabled);
}

bool IsMainMenuShortcut(const QKeySequence& keys) {
    return IsShortcutOf(keys, [](const MainMenuRow&) { return true; });
}

bool IsMainMenuShortcut(const QKeyEvent* event) {
    return IsMainMenuShortcut(KeysOf(event));
}

bool IsEditOperationShortcut(const QKeyEvent* event) {
    return IsShortcutOf(KeysOf(event), IsEditOperation);
}

}  // namespace corvane

#include "shell/ui/MainMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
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
    return std::any_of(MainMenuRows.begin(), MainMenuRows.end(), [&keys](const MainMenuRow& row) {
        return *row.shortcut != '\0' && QKeySequence(row.shortcut) == keys;
    });
}

bool IsMainMenuShortcut(const QKeyEvent* event) {
    return IsMainMenuShortcut(KeysOf(event));
}

}  // namespace corvane

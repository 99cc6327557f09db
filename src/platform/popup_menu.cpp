// Pop-up menus over QMenu: filled from MenuEntry records by the main window's filler, run modally
// at a screen point, the choice taken from the action that fired. Also the pointer's screen
// position, the closing of open pop-up menus and the tests' one-time chooser.
// Not here: menu bars (main_window.cpp).
#include "platform/popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <utility>

#include "platform/popup_menu_test_input.h"
#include "platform/window.h"

namespace platform {

namespace detail {
QWidget* ClientWidgetOf(Window& window);                                    // window.cpp
void FillMenuEntries(QMenu* menu, const std::vector<MenuEntry>& entries);   // main_window.cpp
std::vector<MenuEntry> MenuEntriesOf(const QList<QAction*>& actions);       // main_window.cpp
void UpdateBeforeShowing(QMenu* menu, const CommandStateUpdater& updater);  // main_window.cpp
}  // namespace detail

namespace {

bool OnGuiThread() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

template <typename F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

// The tests' chooser for the next pop-up menu; GUI thread only.
struct Chooser {
    bool armed = false;
    uint32_t id = 0;
    std::function<void()> whileOpen;
    std::vector<test::ShownPopupMenu> shown;
};

Chooser& TheChooser() {
    static Chooser chooser;
    return chooser;
}

// The enabled command action of that id in the menu or its nested pop-ups; null when none.
QAction* FindCommand(QMenu& menu, uint32_t id) {
    for (QAction* action : menu.findChildren<QAction*>()) {
        if (action->menu() != nullptr || action->isSeparator()) continue;
        if (action->data().toUInt() == id && action->isEnabled()) return action;
    }
    return nullptr;
}

// Runs the armed chooser once the menu is open.
void RunChooser(QMenu& menu, const Point& at) {
    Chooser& chooser = TheChooser();
    if (!chooser.armed) return;
    chooser.armed = false;
    QPointer<QMenu> open(&menu);
    QTimer::singleShot(0, &menu, [open, at] {
        Chooser& c = TheChooser();
        if (!open) return;
        c.shown.push_back(test::ShownPopupMenu{at, detail::MenuEntriesOf(open->actions())});
        if (std::function<void()> call = std::exchange(c.whileOpen, nullptr)) Guarded(call);
        if (!open || !open->isVisible()) return;
        QAction* action = c.id != 0 ? FindCommand(*open, c.id) : nullptr;
        if (action != nullptr)
            action->trigger();
        else
            open->close();
    });
}

}  // namespace

uint32_t TrackPopupMenu(Window& owner, const std::vector<MenuEntry>& entries, const Point& screenPoint,
                        const CommandStateUpdater& updater) {
    if (!OnGuiThread() || entries.empty()) return 0;
    QWidget* parent = detail::ClientWidgetOf(owner);
    if (parent == nullptr) return 0;
    QMenu menu(parent);
    detail::FillMenuEntries(&menu, entries);
    if (updater) detail::UpdateBeforeShowing(&menu, updater);
    // The choice comes from the action that fired, so that one from a nested pop-up counts too.
    uint32_t chosen = 0;
    for (QAction* action : menu.findChildren<QAction*>()) {
        if (action->menu() != nullptr || action->isSeparator()) continue;
        QObject::connect(action, &QAction::triggered, &menu, [&chosen, &menu, action] {
            chosen = action->data().toUInt();
            menu.close();
        });
    }
    RunChooser(menu, screenPoint);
    menu.exec(QPoint(screenPoint.x, screenPoint.y));
    return chosen;
}

Point GetCursorScreenPos() {
    if (!OnGuiThread()) return Point{};
    const QPoint pos = QCursor::pos();
    return Point{pos.x(), pos.y()};
}

int32_t CloseOpenPopupMenus(int32_t maxPasses) {
    if (!OnGuiThread()) return 0;
    int32_t found = 0;
    for (int32_t pass = 0; pass < maxPasses; ++pass) {
        QMenu* open = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(widget);
            if (menu != nullptr && menu->isVisible()) {
                open = menu;
                break;
            }
        }
        if (open == nullptr) break;
        ++found;
        open->close();
    }
    return found;
}

namespace test {

void ChooseInNextPopupMenu(uint32_t id, std::function<void()> whileOpen) {
    if (!OnGuiThread()) return;
    Chooser& chooser = TheChooser();
    chooser.armed = true;
    chooser.id = id;
    chooser.whileOpen = std::move(whileOpen);
}

std::vector<ShownPopupMenu> TakeShownPopupMenus() { return std::exchange(TheChooser().shown, {}); }

}  // namespace test

}  // namespace platform

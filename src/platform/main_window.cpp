// The top-level window over a Qt main window: our Window as the central widget, menus built from
// MenuEntry records with an update pass before each pop-up opens, the close box turned into a
// handler call, and the screen, re-parenting and file-dialog helpers beside it.
// Not here: the Window itself (window.cpp) or the program's commands.
#include "platform/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QThread>

#include <algorithm>

#include "platform/common_dialog.h"
#include "platform/program_calls_qt.h"
#include "platform/qt_text.h"
#include "platform/window.h"

namespace platform {

namespace detail {
QWidget* ClientWidgetOf(Window& window);  // window.cpp
// The window a dialog of the program is shown over: a running modal dialog, else the shown main
// window, else the active window; null when there is none. Also for desktop_dialogs.cpp.
QWidget* DialogOwnerWidget();
}  // namespace detail

namespace {

// No exception may leave a Qt event handler.
template <typename F>
void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

bool OnGuiThread() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The outer widget of our Window: the parent of its client widget.
QWidget* OuterOf(Window& window) {
    QWidget* client = detail::ClientWidgetOf(window);
    return client != nullptr ? client->parentWidget() : nullptr;
}

Rect ToRect(const QRect& r) { return Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// Lays the window out now rather than at the next turn of the event loop, so that the client
// area's size is right at once after a bar came or went (the start-up layout sizes the window
// from it straight away).
void SettleLayout(QMainWindow* window) {
    if (QLayout* layout = window->layout()) layout->activate();
}

}  // namespace

struct MainWindowDispatch {
    static void Command(MainWindow& w, uint32_t id) { w.OnCommand(id); }
    static void Update(MainWindow& w, uint32_t id, bool& enabled, bool& checked) {
        w.OnUpdateCommand(id, enabled, checked);
    }
    static void Close(MainWindow& w) { w.OnCloseRequest(); }
    static void Moved(MainWindow& w) { w.OnMoved(); }
    static void Activated(MainWindow& w) { w.OnActivated(); }
};

namespace {

class FrameMainWindow : public QMainWindow {
public:
    explicit FrameMainWindow(MainWindow* owner) : m_owner(owner) {}
    MainWindow* m_owner;
    bool m_closing = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (m_closing || m_owner == nullptr) {
            e->accept();
            return;
        }
        e->ignore();
        Guarded([&] { MainWindowDispatch::Close(*m_owner); });
    }
    void moveEvent(QMoveEvent* e) override {
        QMainWindow::moveEvent(e);
        if (m_owner != nullptr) Guarded([&] { MainWindowDispatch::Moved(*m_owner); });
    }
    void changeEvent(QEvent* e) override {
        QMainWindow::changeEvent(e);
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_owner != nullptr)
            Guarded([&] { MainWindowDispatch::Activated(*m_owner); });
    }
};

Qt::WindowFlags FlagsFor(const WindowDecorations& d) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (!d.titleBar && !d.border) return Qt::Window | Qt::FramelessWindowHint;
    if (d.titleBar) flags |= Qt::WindowTitleHint;
    if (d.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (d.minButton) flags |= Qt::WindowMinimizeButtonHint;
    if (d.maxButton) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

struct MainWindow::Native {
    QPointer<FrameMainWindow> window;
    QPointer<QWidget> client;
    WindowDecorations decorations;
    Size minimum;
    bool hasMenu = false;
};

MainWindow::MainWindow() = default;

MainWindow::~MainWindow() { Destroy(); }

bool MainWindow::Create(const String& title) {
    if (IsWindow() || !OnGuiThread()) return false;
    m_native = std::make_unique<Native>();
    auto* window = new FrameMainWindow(this);
    window->setWindowTitle(detail::ToQString(title.view()));
    window->setWindowFlags(FlagsFor(m_native->decorations));
    window->statusBar()->hide();
    window->resize(640, 480);
    m_native->window = window;
    return true;
}

void MainWindow::Destroy() {
    if (!m_native) return;
    if (FrameMainWindow* window = m_native->window) {
        window->m_owner = nullptr;
        window->m_closing = true;
        // The client Window keeps its widgets: it is destroyed by its own owner.
        if (QWidget* client = m_native->client) {
            window->takeCentralWidget();
            client->hide();
            client->setParent(nullptr);
        }
        delete window;
    }
    m_native.reset();
}

bool MainWindow::IsWindow() const { return m_native && m_native->window; }

bool MainWindow::SetClientWindow(Window& client) {
    if (!IsWindow()) return false;
    QWidget* outer = OuterOf(client);
    if (outer == nullptr) return false;
    m_native->window->setCentralWidget(outer);
    m_native->client = outer;
    outer->show();
    SettleLayout(m_native->window);
    return true;
}

void MainWindow::SetTitle(const String& title) {
    if (IsWindow()) m_native->window->setWindowTitle(detail::ToQString(title.view()));
}

String MainWindow::GetTitle() const {
    return IsWindow() ? detail::FromQString(m_native->window->windowTitle()) : String();
}

namespace detail {

// Fills a Qt menu from entries; a command keeps its id in the action's data and its own state as
// the preset of the update pass. Shared with the pop-up menus of popup_menu.cpp.
void FillMenuEntries(QMenu* menu, const std::vector<MenuEntry>& entries);
// The entries of a menu's (or a bar's) actions as they stand, with their current state.
std::vector<MenuEntry> MenuEntriesOf(const QList<QAction*>& actions);
// Each time the menu or one of its nested pop-ups is about to show, its commands' state is
// asked of the updater, each starting from the state it was filled with.
void UpdateBeforeShowing(QMenu* menu, const std::function<void(uint32_t, bool&, bool&)>& updater);

}  // namespace detail

namespace {

constexpr const char* kPresetEnabled = "presetEnabled";
constexpr const char* kPresetChecked = "presetChecked";

// A command shows a check mark while it is checked and nothing in front otherwise: only a
// checked action is checkable, so no empty check box stands before plain commands.
void SetActionState(QAction* action, bool enabled, bool checked) {
    action->setEnabled(enabled);
    action->setCheckable(checked);
    action->setChecked(checked);
}

QAction* MakeCommandAction(QWidget* parent, const MenuEntry& entry) {
    auto* action = new QAction(detail::ToQString(entry.text.view()), parent);
    action->setData(static_cast<uint>(entry.id));
    SetActionState(action, entry.enabled, entry.checked);
    action->setProperty(kPresetEnabled, entry.enabled);
    action->setProperty(kPresetChecked, entry.checked);
    return action;
}

QMenu* MakePopup(QWidget* parent, const MenuEntry& entry) {
    auto* menu = new QMenu(detail::ToQString(entry.text.view()), parent);
    detail::FillMenuEntries(menu, entry.children);
    return menu;
}

// The update pass of one command: from the entry's own state, the updater decides.
template <typename Updater>
void UpdateAction(QAction* action, const Updater& updater) {
    bool enabled = action->property(kPresetEnabled).toBool();
    bool checked = action->property(kPresetChecked).toBool();
    Guarded([&] { updater(action->data().toUInt(), enabled, checked); });
    SetActionState(action, enabled, checked);
}

void UpdateAction(MainWindow& owner, QAction* action) {
    UpdateAction(action, [&owner](uint32_t id, bool& enabled, bool& checked) {
        MainWindowDispatch::Update(owner, id, enabled, checked);
    });
}

// As the menu is about to show, the updater decides the state of its own commands.
template <typename Updater>
void UpdateOnShow(QMenu* menu, Updater updater) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, updater] {
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr || action->isSeparator()) continue;
            UpdateAction(action, updater);
        }
    });
}

}  // namespace

void detail::UpdateBeforeShowing(QMenu* menu, const std::function<void(uint32_t, bool&, bool&)>& updater) {
    UpdateOnShow(menu, updater);
    for (QMenu* nested : menu->findChildren<QMenu*>()) UpdateOnShow(nested, updater);
}

std::vector<MenuEntry> detail::MenuEntriesOf(const QList<QAction*>& actions) {
    std::vector<MenuEntry> entries;
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            entries.push_back(MenuEntry::Separator());
        } else if (QMenu* sub = action->menu()) {
            entries.push_back(MenuEntry::Popup(detail::FromQString(sub->title()), MenuEntriesOf(sub->actions())));
        } else {
            entries.push_back(MenuEntry::Command(action->data().toUInt(), detail::FromQString(action->text()),
                                                 action->isEnabled(), action->isChecked()));
        }
    }
    return entries;
}

void detail::FillMenuEntries(QMenu* menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
            case MenuEntry::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuEntry::Kind::Popup:
                menu->addMenu(MakePopup(menu, entry));
                break;
            case MenuEntry::Kind::Command:
                menu->addAction(MakeCommandAction(menu, entry));
                break;
        }
    }
}

void MainWindow::SetMenu(const std::vector<MenuEntry>& bar) {
    if (!IsWindow()) return;
    auto* menuBar = new QMenuBar(m_native->window);
    for (const MenuEntry& entry : bar) {
        switch (entry.kind) {
            case MenuEntry::Kind::Popup:
                menuBar->addMenu(MakePopup(menuBar, entry));
                break;
            case MenuEntry::Kind::Separator:
                menuBar->addSeparator();
                break;
            case MenuEntry::Kind::Command: {
                QAction* action = MakeCommandAction(menuBar, entry);
                menuBar->addAction(action);
                QObject::connect(action, &QAction::triggered, menuBar, [this, action] {
                    const uint32_t id = action->data().toUInt();
                    Guarded([&] { MainWindowDispatch::Command(*this, id); });
                });
                break;
            }
        }
    }
    // Every pop-up, nested ones too, asks the owner for its commands' state as it opens, and its
    // commands go to the owner.
    for (QMenu* menu : menuBar->findChildren<QMenu*>()) {
        UpdateOnShow(menu, [this](uint32_t id, bool& enabled, bool& checked) {
            MainWindowDispatch::Update(*this, id, enabled, checked);
        });
        QObject::connect(menu, &QMenu::triggered, menu, [this, menu](QAction* action) {
            if (action->parent() != menu) return;  // a nested pop-up's own signal handles it
            const uint32_t id = action->data().toUInt();
            Guarded([&] { MainWindowDispatch::Command(*this, id); });
        });
    }
    m_native->window->setMenuBar(menuBar);  // deletes the previous bar
    menuBar->show();
    m_native->hasMenu = true;
    SettleLayout(m_native->window);
}

void MainWindow::RemoveMenu() {
    if (!IsWindow() || !m_native->hasMenu) return;
    m_native->window->setMenuBar(new QMenuBar(m_native->window));
    m_native->window->menuBar()->hide();
    m_native->hasMenu = false;
    SettleLayout(m_native->window);
}

bool MainWindow::HasMenu() const { return IsWindow() && m_native->hasMenu; }

std::vector<String> MainWindow::GetMenuTitles() const {
    std::vector<String> titles;
    if (!HasMenu()) return titles;
    for (QAction* action : m_native->window->menuBar()->actions())
        if (action->menu() != nullptr) titles.push_back(detail::FromQString(action->menu()->title()));
    return titles;
}

bool MainWindow::TriggerMenuCommand(uint32_t id) {
    if (!HasMenu()) return false;
    QMenuBar* bar = m_native->window->menuBar();
    QList<QAction*> actions = bar->actions();
    for (QMenu* menu : bar->findChildren<QMenu*>()) actions += menu->actions();
    for (QAction* action : actions) {
        if (action->menu() != nullptr || action->isSeparator() || action->data().toUInt() != id) continue;
        UpdateAction(*this, action);
        if (!action->isEnabled()) return false;
        Guarded([&] { MainWindowDispatch::Command(*this, id); });
        return true;
    }
    return false;
}

std::vector<MenuEntry> MainWindow::GetMenuEntries() const {
    if (!HasMenu()) return {};
    return detail::MenuEntriesOf(m_native->window->menuBar()->actions());
}

bool MainWindow::PostCommand(uint32_t id) {
    return Post([this, id] { MainWindowDispatch::Command(*this, id); });
}

void MainWindow::ShowStatusBar(bool show) {
    if (!IsWindow()) return;
    m_native->window->statusBar()->setVisible(show);
    SettleLayout(m_native->window);
}

bool MainWindow::IsStatusBarShown() const { return IsWindow() && !m_native->window->statusBar()->isHidden(); }

void MainWindow::SetStatusText(const String& text) {
    if (IsWindow()) m_native->window->statusBar()->showMessage(detail::ToQString(text.view()));
}

void MainWindow::SetDecorations(const WindowDecorations& decorations) {
    if (!IsWindow()) return;
    FrameMainWindow* window = m_native->window;
    const bool visible = window->isVisible();
    const Qt::WindowStates states = window->windowState();
    m_native->decorations = decorations;
    window->setWindowFlags(FlagsFor(decorations));  // hides the window
    // A window that may not be resized keeps its size; the limits come back with resizing.
    if (decorations.resizable) {
        window->setMinimumSize(m_native->minimum.cx, m_native->minimum.cy);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window->setFixedSize(window->size());
    }
    if (visible) {
        window->setWindowState(states);
        window->show();
    }
}

WindowDecorations MainWindow::GetDecorations() const {
    return IsWindow() ? m_native->decorations : WindowDecorations{};
}

void MainWindow::Show(ShowState state) {
    if (!IsWindow()) return;
    FrameMainWindow* window = m_native->window;
    switch (state) {
        case ShowState::Hidden:
            window->hide();
            break;
        case ShowState::Normal:
            window->showNormal();
            break;
        case ShowState::Maximized:
            window->showMaximized();
            break;
        case ShowState::Minimized:
            window->showMinimized();
            break;
    }
}

void MainWindow::ShowBeneathOpenWindows() {
    if (!IsWindow()) return;
    FrameMainWindow* window = m_native->window;
    std::vector<QWidget*> open;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (top != window && top->isVisible() && type != Qt::ToolTip && type != Qt::Popup) open.push_back(top);
    }
    window->showNormal();
    // The layouts the show asked for (the status bar's own) are done before its first paint:
    // left to the event loop, they came after it and repainted the whole window once more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* top : open) top->raise();
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window) {
        modal->raise();
        modal->activateWindow();
    }
}

bool MainWindow::IsVisible() const { return IsWindow() && m_native->window->isVisible(); }

bool MainWindow::IsMinimized() const { return IsWindow() && m_native->window->isMinimized(); }

bool MainWindow::IsMaximized() const { return IsWindow() && m_native->window->isMaximized(); }

bool MainWindow::BringToFront() {
    if (!IsWindow()) return false;
    m_native->window->raise();
    m_native->window->activateWindow();
    return true;
}

Rect MainWindow::GetWindowRect() const { return IsWindow() ? ToRect(m_native->window->frameGeometry()) : Rect{}; }

void MainWindow::MoveTo(int32_t x, int32_t y) {
    if (IsWindow()) m_native->window->move(x, y);  // move() places the frame's outer edge
}

void MainWindow::ResizeOuter(int32_t width, int32_t height) {
    if (!IsWindow()) return;
    FrameMainWindow* window = m_native->window;
    const QRect frame = window->frameGeometry();
    const QSize inner = window->size();
    const int w = std::max(0, width - (frame.width() - inner.width()));
    const int h = std::max(0, height - (frame.height() - inner.height()));
    if (m_native->decorations.resizable) {
        window->resize(w, h);
    } else {
        window->setFixedSize(w, h);
    }
}

void MainWindow::SetMinimumOuterSize(int32_t width, int32_t height) {
    if (!IsWindow()) return;
    m_native->minimum = Size{std::max(0, width), std::max(0, height)};
    FrameMainWindow* window = m_native->window;
    const QRect frame = window->frameGeometry();
    const QSize inner = window->size();
    const int w = width > 0 ? std::max(0, width - (frame.width() - inner.width())) : 0;
    const int h = height > 0 ? std::max(0, height - (frame.height() - inner.height())) : 0;
    if (m_native->decorations.resizable) window->setMinimumSize(w, h);
}

Size MainWindow::GetMinimumOuterSize() const { return IsWindow() ? m_native->minimum : Size{}; }

bool MainWindow::Post(std::function<void()> call) {
    if (!IsWindow()) return false;
    // The window is the context: calls still queued when it goes are dropped with it.
    return detail::QueueProgramCall(m_native->window.data(), [call = std::move(call)] { Guarded([&] { call(); }); });
}

uint32_t MainWindow::TrackPopupMenu(const std::vector<MenuEntry>& entries) {
    if (!IsWindow()) return 0;
    QMenu menu(m_native->window);
    detail::FillMenuEntries(&menu, entries);
    for (QAction* action : menu.actions()) action->setCheckable(false);
    QAction* chosen = menu.exec(QCursor::pos());
    return chosen != nullptr ? chosen->data().toUInt() : 0;
}

// ---- Monitors.

std::vector<MonitorInfo> GetMonitors() {
    std::vector<MonitorInfo> list;
    if (!OnGuiThread()) return list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        list.push_back(MonitorInfo{ToRect(screen->geometry()), ToRect(screen->availableGeometry()), screen == primary});
    return list;
}

Size GetPrimaryScreenSize() {
    if (!OnGuiThread() || QGuiApplication::primaryScreen() == nullptr) return Size{};
    const QSize size = QGuiApplication::primaryScreen()->size();
    return Size{size.width(), size.height()};
}

int32_t MonitorIndexFromRect(const Rect& rect) {
    const std::vector<MonitorInfo> list = GetMonitors();
    int32_t best = -1;
    int64_t bestArea = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Rect& m = list[i].monitor;
        const int64_t w = int64_t{std::min(m.right, rect.right)} - std::max(m.left, rect.left);
        const int64_t h = int64_t{std::min(m.bottom, rect.bottom)} - std::max(m.top, rect.top);
        if (w <= 0 || h <= 0) continue;
        if (w * h > bestArea) {
            bestArea = w * h;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

// ---- Windows moved between parents.

bool ReparentWindow(Window& window, Window* parent) {
    QWidget* outer = OuterOf(window);
    if (outer == nullptr) return false;
    QWidget* newParent = nullptr;
    if (parent != nullptr) {
        newParent = detail::ClientWidgetOf(*parent);
        if (newParent == nullptr) return false;
    }
    const QPoint at = outer->pos();
    const bool visible = !outer->isHidden();
    outer->setParent(newParent);
    outer->move(at);
    if (visible) outer->show();
    return true;
}

bool MakePopupWindow(Window& window) {
    QWidget* outer = OuterOf(window);
    if (outer == nullptr || outer->parentWidget() != nullptr) return false;
    const bool visible = !outer->isHidden();
    outer->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    if (visible) outer->show();
    return true;
}

bool ForceForegroundWindow(Window& window) {
    QWidget* outer = OuterOf(window);
    if (outer == nullptr) return false;
    QWidget* top = outer->window();
    top->raise();
    top->activateWindow();
    return true;
}

String GetTopLevelTitle(Window& window) {
    QWidget* outer = OuterOf(window);
    return outer != nullptr ? detail::FromQString(outer->window()->windowTitle()) : String();
}

// ---- The event loop.

int RunEventLoop() {
    if (!OnGuiThread()) return -1;
    return QApplication::exec();
}

void QuitEventLoop(int code) {
    if (QCoreApplication::instance() == nullptr) return;
    // Queued, so a quit asked for before the loop runs still ends it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

// ---- Dialog owner.

QWidget* detail::DialogOwnerWidget() {
    if (!OnGuiThread()) return nullptr;
    // A box asked for while a modal dialog runs belongs over that dialog.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* owner = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* frame = dynamic_cast<FrameMainWindow*>(widget);
        if (frame != nullptr && frame->m_owner != nullptr && frame->isVisible() && !frame->isMinimized()) owner = frame;
    }
    // Without a shown main window (full screen, the notification-area icon): the active window.
    return owner != nullptr ? owner : QApplication::activeWindow();
}

// ---- File dialogs.

namespace {

// "Name (*.x)|*.x|...||" as Qt's filters. The names carry their patterns already, so Qt is told
// the patterns ("*.*" widened to every file) and shows only the names.
QStringList QtFilters(const String& filter) {
    QStringList names;
    for (const FileFilter& entry : ParseFileFilter(filter)) {
        QStringList patterns;
        for (const String& pattern : entry.patterns) patterns << detail::ToQString(pattern.view());
        names << detail::ToQString(entry.description.view()) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                     QLatin1Char(')');
    }
    return names;
}

bool PickFile(bool save, const String& filter, const String& defaultExtension, String& path) {
    if (!OnGuiThread()) return false;
    QFileDialog dialog(detail::DialogOwnerWidget());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    const QStringList filters = QtFilters(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(detail::ToQString(defaultExtension.view()));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = detail::FromQString(dialog.selectedFiles().front());
    return true;
}

}  // namespace

bool PickOpenFile(const String& filter, const String& defaultExtension, String& path) {
    return PickFile(false, filter, defaultExtension, path);
}

bool PickSaveFile(const String& filter, const String& defaultExtension, String& path) {
    return PickFile(true, filter, defaultExtension, path);
}

}  // namespace platform

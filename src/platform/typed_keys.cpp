// Typed keys delivered as the window system would deliver them: each event is queued behind the
// events already waiting and, when its turn comes, handed to Qt's keyboard entry for the focused
// window (qt_handleKeyEvent, which Qt exports for its own test library), so shortcuts, the
// focused widget and the modifier state all see it as typed.
#include "platform/typed_keys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>
#include <QThread>
#include <QWindow>

#include <string_view>

#include "platform/key_codes.h"
#include "platform/program_calls_qt.h"

// Qt's keyboard entry for a window, exported by QtGui for QtTest.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autoRepeat, ushort count);

namespace platform {
namespace {

// The modifiers held by typed keys so far (GUI thread).
Qt::KeyboardModifiers g_held;

Qt::KeyboardModifier ModifierOf(int32_t virtualKey) {
    switch (virtualKey) {
        case vk::kShift:
            return Qt::ShiftModifier;
        case vk::kControl:
            return Qt::ControlModifier;
        case vk::kMenu:
            return Qt::AltModifier;
        default:
            return Qt::NoModifier;
    }
}

void Deliver(int32_t virtualKey, QtKey key, bool up) {
    // A modifier's own press carries it already, its release no longer (as the keyboard's do).
    const Qt::KeyboardModifiers own(ModifierOf(virtualKey));
    g_held = up ? (g_held & ~own) : (g_held | own);
    Qt::KeyboardModifiers modifiers = g_held;
    if (key.keypad) modifiers |= Qt::KeypadModifier;
    QString text;
    // Ctrl and Alt make commands of the keys, not characters.
    if (!(g_held & (Qt::ControlModifier | Qt::AltModifier))) {
        if (const char16_t c = TypedCharacter(virtualKey, g_held.testFlag(Qt::ShiftModifier))) text = QChar(c);
    }
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) return;  // the focus left the program meanwhile: nobody types there
    qt_handleKeyEvent(window, up ? QEvent::KeyRelease : QEvent::KeyPress, key.key, modifiers, text, false, 1);
}

}  // namespace

bool PostTypedKey(int32_t virtualKey, bool up) {
    QCoreApplication* app = QCoreApplication::instance();
    if (qobject_cast<QGuiApplication*>(app) == nullptr) return false;
    const QtKey key = QtKeyFromVirtualKey(virtualKey);
    if (key.key == 0) return false;
    if (QThread::currentThread() == app->thread() && QGuiApplication::focusWindow() == nullptr) return false;
    return detail::QueueProgramCall(app, [virtualKey, key, up] { Deliver(virtualKey, key, up); });
}

char16_t TypedCharacter(int32_t virtualKey, bool shift) {
    constexpr std::u16string_view kShiftedDigits = u")!@#$%^&*(";
    struct Punctuation {
        int32_t virtualKey;
        char16_t plain, shifted;
    };
    static constexpr Punctuation kPunctuation[] = {
        {vk::kOem1, u';', u':'},     {vk::kOemPlus, u'=', u'+'},   {vk::kOemComma, u',', u'<'},
        {vk::kOemMinus, u'-', u'_'}, {vk::kOemPeriod, u'.', u'>'}, {vk::kOem2, u'/', u'?'},
        {vk::kOem3, u'`', u'~'},     {vk::kOem4, u'[', u'{'},      {vk::kOem5, u'\\', u'|'},
        {vk::kOem6, u']', u'}'},     {vk::kOem7, u'\'', u'"'},     {vk::kSpace, u' ', u' '},
        {vk::kMultiply, u'*', u'*'}, {vk::kAdd, u'+', u'+'},       {vk::kSubtract, u'-', u'-'},
        {vk::kDecimal, u'.', u'.'},  {vk::kDivide, u'/', u'/'},    {vk::kReturn, u'\r', u'\r'},
        {vk::kTab, u'\t', u'\t'},    {vk::kBack, u'\b', u'\b'},    {vk::kEscape, u'\x1b', u'\x1b'},
    };
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char16_t>(shift ? virtualKey : virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9')
        return shift ? kShiftedDigits[static_cast<size_t>(virtualKey - '0')] : static_cast<char16_t>(virtualKey);
    if (virtualKey >= vk::kNumpad0 && virtualKey <= vk::kNumpad0 + 9)
        return static_cast<char16_t>(u'0' + (virtualKey - vk::kNumpad0));
    for (const Punctuation& p : kPunctuation)
        if (p.virtualKey == virtualKey) return shift ? p.shifted : p.plain;
    return 0;
}

}  // namespace platform

// Synthetic typing for the edit field tests: Qt key events sent straight to the field's widget,
// through its event filter as real typing goes. Not for the program itself.
#include "platform/edit_window_test_input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/edit_window.h"
#include "platform/key_codes.h"

namespace platform::detail {
QWidget* EditWidgetOf(EditWindow& window);
}

namespace platform::test {

namespace {

Qt::KeyboardModifiers ToQt(uint32_t modifiers) {
    Qt::KeyboardModifiers result;
    if (modifiers & mods::kShift) result |= Qt::ShiftModifier;
    if (modifiers & mods::kControl) result |= Qt::ControlModifier;
    if (modifiers & mods::kAlt) result |= Qt::AltModifier;
    return result;
}

// The key that types the character on a plain keyboard; 0 when there is none here.
int QtKeyFor(char16_t ch) {
    if (ch >= u'a' && ch <= u'z') return Qt::Key_A + (ch - u'a');
    if (ch >= u'A' && ch <= u'Z') return Qt::Key_A + (ch - u'A');
    if (ch >= u'0' && ch <= u'9') return Qt::Key_0 + (ch - u'0');
    switch (ch) {
        case u' ':
            return Qt::Key_Space;
        case u'.':
            return Qt::Key_Period;
        case u',':
            return Qt::Key_Comma;
        case u'-':
            return Qt::Key_Minus;
        case u'+':
            return Qt::Key_Plus;
        case u'\r':
            return Qt::Key_Return;
        case u'\t':
            return Qt::Key_Tab;
        case u'\b':
            return Qt::Key_Backspace;
        default:
            return Qt::Key_unknown;
    }
}

bool SendQtKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
    return true;
}

}  // namespace

bool SendEditKey(EditWindow& field, int32_t virtualKey, char16_t typed, uint32_t modifiers) {
    QWidget* widget = detail::EditWidgetOf(field);
    if (widget == nullptr) return false;
    const QtKey key = QtKeyFromVirtualKey(virtualKey);
    if (key.key == 0) return false;
    Qt::KeyboardModifiers qmods = ToQt(modifiers);
    if (key.keypad) qmods |= Qt::KeypadModifier;
    return SendQtKey(widget, key.key, qmods, typed != 0 ? QString(QChar(typed)) : QString());
}

bool TypeEditText(EditWindow& field, std::u16string_view text) {
    for (char16_t ch : text) {
        if (ch == u'\n') continue;
        // A widget the last key made go away ends the typing.
        QWidget* widget = detail::EditWidgetOf(field);
        if (widget == nullptr) return false;
        const bool shifted = (ch >= u'A' && ch <= u'Z') || ch == u'+';
        SendQtKey(widget, QtKeyFor(ch), shifted ? Qt::ShiftModifier : Qt::NoModifier, QString(QChar(ch)));
    }
    return detail::EditWidgetOf(field) != nullptr;
}

}  // namespace platform::test

// The edit field over a Qt line edit (one line, password) or plain text edit (several lines),
// a child of our window's client widget. An event filter hands key presses and typed characters
// to the listener before the field sees them. The widgets go with deleteLater, since a listener
// may end the input from inside the field's own event or signal.
// Not here: the meaning of keys and characters (the listener's).
#include "platform/edit_window.h"

#include <QApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "platform/key_codes.h"
#include "platform/qt_text.h"
#include "platform/window.h"

namespace platform::detail {
QWidget* ClientWidgetOf(Window& window);
}

namespace platform {

namespace {

// Hands keys and characters to the listener first. Lives as long as the widget it watches, so a
// listener that destroys the field from here still returns into a live object.
class EditFilter : public QObject {
public:
    explicit EditFilter(QObject* parent) : QObject(parent) {}

    EditWindow::Listener* listener = nullptr;
    int32_t letterCase = 0;
    bool forwarding = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || forwarding || listener == nullptr) {
            return QObject::eventFilter(watched, event);
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
        const int32_t vk = VirtualKeyFromQtKey(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
        bool taken = false;
        try {
            if (vk != 0) taken = listener->OnEditKeyDown(static_cast<uint32_t>(vk), ctrl);
            if (taken || listener == nullptr) return true;
            const QString text = key->text();
            if (text.size() != 1) return false;
            const char16_t ch = text.at(0).unicode();
            if (listener->OnEditChar(ch) || listener == nullptr) return true;
            // Letter case is the field's own rule, applied to what it takes.
            if (letterCase != 0 && ch >= 0x20) {
                const QString changed = letterCase == 1 ? text.toLower() : text.toUpper();
                if (changed != text) {
                    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
                        line->insert(changed);
                        return true;
                    }
                    if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
                        plain->insertPlainText(changed);
                        return true;
                    }
                }
            }
        } catch (...) {
            return true;  // no exception leaves a Qt event handler
        }
        return false;
    }
};

QColor ToColor(uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QFont ToFont(const FontRecord& record) {
    QFont font;
    if (!record.faceName.IsEmpty()) font.setFamily(detail::ToQString(record.faceName.view()));
    const int64_t pixels = std::min<int64_t>(record.height < 0 ? -int64_t{record.height} : record.height, 32767);
    if (pixels > 0) font.setPixelSize(static_cast<int>(pixels));
    if (record.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(record.weight, 1, 1000)));
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    return font;
}

Qt::Alignment ToAlignment(int32_t alignX) {
    switch (alignX) {
        case 1:
            return Qt::AlignHCenter;
        case 2:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

}  // namespace

struct EditWindow::Native {
    QPointer<QLineEdit> line;
    QPointer<QPlainTextEdit> plain;
    QPointer<EditFilter> filter;
    Listener* listener = nullptr;
    bool settingText = false;

    QWidget* Widget() const {
        if (line) return line.data();
        if (plain) return plain.data();
        return nullptr;
    }
    // Where mouse presses go: the plain text edit takes them on its viewport.
    QWidget* MouseTarget() const {
        if (line) return line.data();
        if (plain) return plain->viewport();
        return nullptr;
    }
    // Positions of the plain text edit count a line break once; ours count CR LF twice.
    int32_t ToOurs(int32_t docPos) const {
        const QString text = plain->toPlainText();
        const int32_t limit = std::clamp(docPos, 0, static_cast<int32_t>(text.size()));
        int32_t breaks = 0;
        for (int32_t i = 0; i < limit; ++i) breaks += text.at(i) == QChar(u'\n') ? 1 : 0;
        return limit + breaks;
    }
    int32_t ToDocument(int32_t ours) const {
        const QString text = plain->toPlainText();
        int32_t at = 0;
        int32_t counted = 0;
        while (at < text.size() && counted < ours) {
            counted += text.at(at) == QChar(u'\n') ? 2 : 1;
            ++at;
        }
        return at;
    }
};

struct EditWindowAccess {
    static QWidget* Widget(EditWindow& w) { return w.IsWindow() ? w.m_native->Widget() : nullptr; }
};

namespace detail {
// For the test input helpers (edit_window_test_input.cpp): the widget that takes the keys.
QWidget* EditWidgetOf(EditWindow& window) { return EditWindowAccess::Widget(window); }
}  // namespace detail

EditWindow::EditWindow() = default;

EditWindow::~EditWindow() { Destroy(); }

bool EditWindow::Create(Window& parent, const Rect& rect, const Options& options, Listener* listener) {
    if (IsWindow() || !WidgetSession::IsActive()) return false;
    QWidget* parentWidget = detail::ClientWidgetOf(parent);
    if (parentWidget == nullptr) return false;
    m_native = std::make_unique<Native>();
    m_native->listener = listener;
    QWidget* widget = nullptr;
    if (options.multiLine) {
        auto* plain = new QPlainTextEdit(parentWidget);
        plain->setFrameShape(QFrame::NoFrame);
        plain->document()->setDocumentMargin(0);
        plain->setLineWrapMode(QPlainTextEdit::NoWrap);
        plain->setVerticalScrollBarPolicy(options.vScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QTextOption option = plain->document()->defaultTextOption();
        option.setAlignment(ToAlignment(options.alignX));
        plain->document()->setDefaultTextOption(option);
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [this] {
            if (m_native && !m_native->settingText && m_native->listener) m_native->listener->OnEditUpdate();
        });
        m_native->plain = plain;
        widget = plain;
    } else {
        auto* line = new QLineEdit(parentWidget);
        line->setFrame(false);
        line->setTextMargins(0, 0, 0, 0);
        line->setAlignment(ToAlignment(options.alignX) | Qt::AlignVCenter);
        if (options.password) line->setEchoMode(QLineEdit::Password);
        QObject::connect(line, &QLineEdit::textChanged, line, [this](const QString&) {
            if (m_native && !m_native->settingText && m_native->listener) m_native->listener->OnEditUpdate();
        });
        m_native->line = line;
        widget = line;
    }
    widget->setContentsMargins(0, 0, 0, 0);
    widget->setAutoFillBackground(true);
    widget->setGeometry(rect.left, rect.top, static_cast<int>(std::max<int64_t>(0, rect.Width())),
                        static_cast<int>(std::max<int64_t>(0, rect.Height())));
    auto* filter = new EditFilter(widget);
    filter->listener = listener;
    filter->letterCase = options.letterCase;
    widget->installEventFilter(filter);
    m_native->filter = filter;
    widget->hide();
    return true;
}

void EditWindow::Destroy() {
    if (!m_native) return;
    if (m_native->filter) m_native->filter->listener = nullptr;
    if (QWidget* widget = m_native->Widget()) {
        QObject::disconnect(widget, nullptr, nullptr, nullptr);
        widget->hide();
        widget->deleteLater();
    }
    m_native.reset();
}

bool EditWindow::IsWindow() const { return m_native && m_native->Widget() != nullptr; }

bool EditWindow::IsVisible() const { return IsWindow() && m_native->Widget()->isVisible(); }

void EditWindow::Show(bool show) {
    if (IsWindow()) m_native->Widget()->setVisible(show);
}

void EditWindow::MoveWindow(const Rect& rect) {
    if (!IsWindow()) return;
    m_native->Widget()->setGeometry(rect.left, rect.top, static_cast<int>(std::max<int64_t>(0, rect.Width())),
                                    static_cast<int>(std::max<int64_t>(0, rect.Height())));
}

Rect EditWindow::GetWindowRect() const {
    if (!IsWindow()) return Rect{};
    const QRect g = m_native->Widget()->geometry();
    return Rect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

Size EditWindow::GetClientSize() const {
    if (!IsWindow()) return Size{};
    const QWidget* client = m_native->MouseTarget();
    return Size{client->width(), client->height()};
}

bool EditWindow::HasVScrollBar() const {
    return IsWindow() && m_native->plain && m_native->plain->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

String EditWindow::GetText() const {
    if (!IsWindow()) return String();
    if (m_native->line) return detail::FromQString(m_native->line->text());
    QString text = m_native->plain->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return detail::FromQString(text);
}

void EditWindow::SetText(std::u16string_view text) {
    if (!IsWindow()) return;
    m_native->settingText = true;
    if (m_native->line) {
        m_native->line->setText(detail::ToQString(text));
        m_native->line->setCursorPosition(0);
    } else {
        QString plain = detail::ToQString(text);
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        plain.replace(u'\r', u'\n');
        m_native->plain->setPlainText(plain);
    }
    m_native->settingText = false;
    if (m_native->listener) m_native->listener->OnEditUpdate();
}

void EditWindow::GetSel(int32_t& start, int32_t& end) const {
    start = end = 0;
    if (!IsWindow()) return;
    if (QLineEdit* line = m_native->line) {
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            end = line->selectionEnd();
        } else {
            start = end = line->cursorPosition();
        }
        return;
    }
    const QTextCursor cursor = m_native->plain->textCursor();
    start = m_native->ToOurs(cursor.selectionStart());
    end = m_native->ToOurs(cursor.selectionEnd());
}

void EditWindow::SetSel(int32_t start, int32_t end) {
    if (!IsWindow()) return;
    if (QLineEdit* line = m_native->line) {
        const int32_t length = static_cast<int32_t>(line->text().size());
        if (start == -1) {
            line->deselect();
            return;
        }
        const int32_t from = std::clamp(start, 0, length);
        const int32_t to = end < 0 ? length : std::min(end, length);
        if (from == to) {
            line->setCursorPosition(to);
        } else {
            line->setSelection(from, to - from);
        }
        return;
    }
    QTextCursor cursor = m_native->plain->textCursor();
    if (start == -1) {
        cursor.clearSelection();
    } else {
        const int32_t length = static_cast<int32_t>(m_native->plain->toPlainText().size());
        cursor.setPosition(std::clamp(m_native->ToDocument(start), 0, length));
        cursor.setPosition(end < 0 ? length : std::clamp(m_native->ToDocument(end), 0, length),
                           QTextCursor::KeepAnchor);
    }
    m_native->plain->setTextCursor(cursor);
}

void EditWindow::ScrollCaret() {
    if (IsWindow() && m_native->plain) m_native->plain->ensureCursorVisible();
}

void EditWindow::SetFont(const FontRecord& font) {
    if (IsWindow()) m_native->Widget()->setFont(ToFont(font));
}

void EditWindow::SetColors(uint32_t textColor, uint32_t backColor) {
    if (!IsWindow()) return;
    QWidget* widget = m_native->Widget();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, ToColor(textColor));
    palette.setColor(QPalette::Base, ToColor(backColor));
    palette.setColor(QPalette::Window, ToColor(backColor));
    widget->setPalette(palette);
}

namespace {
// A closed input method: the field prefers Latin keys, the input method does not compose.
constexpr Qt::InputMethodHints kClosedHints = Qt::ImhPreferLatin | Qt::ImhLatinOnly;
}  // namespace

bool EditWindow::IsInputMethodOpen() const {
    return IsWindow() && (m_native->Widget()->inputMethodHints() & kClosedHints) == Qt::ImhNone;
}

void EditWindow::SetInputMethodOpen(bool open) {
    if (!IsWindow()) return;
    QWidget* widget = m_native->Widget();
    const Qt::InputMethodHints hints = widget->inputMethodHints();
    widget->setInputMethodHints(open ? (hints & ~kClosedHints) : (hints | kClosedHints));
    // The input method reads the hints of the focused field again.
    if (widget->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImHints);
}

void EditWindow::SetFocus() {
    if (IsWindow()) m_native->Widget()->setFocus(Qt::OtherFocusReason);
}

bool EditWindow::HasFocus() const { return IsWindow() && m_native->Widget()->hasFocus(); }

void EditWindow::Copy() {
    if (!IsWindow()) return;
    if (m_native->line) m_native->line->copy();
    if (m_native->plain) m_native->plain->copy();
}

void EditWindow::Cut() {
    if (!IsWindow()) return;
    if (m_native->line) m_native->line->cut();
    if (m_native->plain) m_native->plain->cut();
}

void EditWindow::Paste() {
    if (!IsWindow()) return;
    if (m_native->line) m_native->line->paste();
    if (m_native->plain) m_native->plain->paste();
}

void EditWindow::Undo() {
    if (!IsWindow()) return;
    if (m_native->line) m_native->line->undo();
    if (m_native->plain) m_native->plain->undo();
}

void EditWindow::ForwardKey(uint32_t virtualKey) {
    if (!IsWindow()) return;
    const QtKey key = QtKeyFromVirtualKey(static_cast<int32_t>(virtualKey));
    if (key.key == 0) return;
    QPointer<EditFilter> filter = m_native->filter;
    if (filter) filter->forwarding = true;
    QKeyEvent event(QEvent::KeyPress, key.key, key.keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(m_native->Widget(), &event);
    if (filter) filter->forwarding = false;
}

void EditWindow::PostClick(const Point& clientPoint) {
    if (!IsWindow()) return;
    QWidget* target = m_native->MouseTarget();
    const QPointF local(clientPoint.x, clientPoint.y);
    const QPointF global(target->mapToGlobal(QPoint(clientPoint.x, clientPoint.y)));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

void EditWindow::PostArrowKeys(int32_t count) {
    if (!IsWindow() || count == 0) return;
    const int key = count < 0 ? Qt::Key_Left : Qt::Key_Right;
    const int64_t presses = count < 0 ? -int64_t{count} : count;
    for (int64_t i = 0; i < presses; ++i) {
        QCoreApplication::postEvent(m_native->Widget(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(m_native->Widget(), new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }
}

Point EditWindow::GetCursorPos() const {
    if (!IsWindow()) return Point{};
    const QPoint p = m_native->MouseTarget()->mapFromGlobal(QCursor::pos());
    return Point{p.x(), p.y()};
}

void EditWindow::Beep() {
    ++m_beeps;
    if (WidgetSession::IsActive()) QApplication::beep();
}

}  // namespace platform

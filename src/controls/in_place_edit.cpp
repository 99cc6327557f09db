// CNPInPlaceEdit: opening and closing an input, placing the window and its caret, the key and
// character handling of the four modes with the number typing rules, and the change and commit
// reports to the container. Not here: the native field (platform/edit_window.cpp).
#include "controls/in_place_edit.h"

#include <algorithm>
#include <cmath>

#include "objects/panel_object.h"
#include "objects/style_font.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "platform/key_codes.h"
#include "platform/number_text.h"
#include "platform/window.h"
#include "util/locale_ops.h"

namespace {

constexpr uint32_t kNoColor = 0xFFFFFFFF;

bool IsControlCharacter(char16_t ch) { return ch < 0x20 || ch == 0x7F; }

// The text with leading white space removed.
std::u16string_view TrimLeft(std::u16string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\r' || text[at] == u'\n')) {
        ++at;
    }
    return text.substr(at);
}

platform::String Concat(std::u16string_view a, std::u16string_view b, std::u16string_view c = {}) {
    std::u16string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return platform::String(std::u16string_view(out));
}

// The first comma-separated piece read as an integer; 0 for an empty setting.
int32_t FirstPieceAsInteger(std::u16string_view setting) {
    const size_t comma = setting.find(u',');
    return platform::Atol(setting.substr(0, comma));
}

}  // namespace

CNPInPlaceEdit::~CNPInPlaceEdit() { m_window.Destroy(); }

platform::Window* CNPInPlaceEdit::ViewWindow() const {
    if (m_owner == nullptr) return nullptr;
    CNPViewConnectionPoint* view = m_owner->GetView();
    return view ? view->GetFrameWnd() : nullptr;
}

platform::String CNPInPlaceEdit::ViewName() const {
    if (m_owner == nullptr) return platform::String();
    CNPViewConnectionPoint* view = m_owner->GetView();
    return view ? view->GetName() : platform::String();
}

int32_t CNPInPlaceEdit::Create(CNPObject* owner, int32_t left, int32_t top, int32_t right, int32_t bottom,
                               const platform::FontRecord& font, int32_t lineHeight, std::u16string_view text,
                               uint32_t textColor, uint32_t backColor, int32_t alignX, int32_t alignY,
                               int32_t letterCase, int32_t mode, std::u16string_view textFormat,
                               CEditContainer* container, int32_t caretMode, bool vScroll,
                               util::NumberFormatOps::NUMBERFORMATTABLE* formats) {
    // The previous owner ends its own input (and so commits it) before the window is rebuilt.
    if (m_container != nullptr) m_container->OnEditEnter(0);
    if (formats != nullptr) {
        m_format.V2.Formats = formats;
        // The table follows the project root's locale; the root is the table's holder.
        CNPObject* root = owner && owner->GetView() ? owner->GetView()->GetRoot() : nullptr;
        util::LocaleOps::LOCALE* locale = root ? root->GetLocaleProvider() : nullptr;
        m_format.Language =
            locale ? locale->GetLocaleName(util::LocaleOps::LOCALE::kNumberFormats) : platform::String(u"en");
    }
    m_rect = platform::Rect{left, top, right, bottom};
    m_container = container;
    m_owner = owner;
    m_alignY = alignY;
    m_mode = mode;
    m_textFormatSetting = platform::String(textFormat);
    m_textColor = textColor;
    m_backColor = backColor;
    if (backColor == kNoColor) {
        m_textColor = 0x000000;
        m_backColor = 0xFFFFFF;
    }
    platform::EditWindow::Options options;
    options.alignX = alignX;
    options.letterCase = letterCase;
    options.password = mode == kModePassword;
    options.multiLine = mode == kModeMultiLine;
    options.vScroll = mode == kModeMultiLine && vScroll;
    if (mode == kModeText) {
        m_maxLength = FirstPieceAsInteger(textFormat);
    } else if (mode == kModeNumber) {
        m_format.Set(textFormat);
    }

    platform::Window* parent = ViewWindow();
    m_focusGuard = 1;
    if (parent != nullptr) parent->SetFocus();
    m_window.Destroy();
    m_focusGuard = 0;
    if (parent == nullptr || !m_window.Create(*parent, m_rect, options, this)) {
        // Nobody is left pointing at an owner whose input never opened.
        m_container = nullptr;
        m_owner = nullptr;
        return 0;
    }
    m_window.SetColors(m_textColor, m_backColor);
    m_font = font;
    m_window.SetFont(font);
    if (mode != kModeMultiLine) MoveOver(left, top, right, bottom, lineHeight, font);
    m_suppressUpdate = 1;
    m_window.SetText(text);
    m_startText = platform::String(text);
    m_window.Show(true);
    m_focusGuard = 1;
    m_window.SetFocus();
    m_focusGuard = 0;
    PlaceCaret(caretMode, 0);
    m_editing = 1;
    return 1;
}

void CNPInPlaceEdit::EndEdit() {
    if (!m_editing) return;
    m_editing = 0;
    if (m_window.IsWindow()) {
        Commit();
        m_window.Destroy();
        if (platform::Window* view = ViewWindow()) view->SetFocus();
    }
    m_container = nullptr;
}

void CNPInPlaceEdit::Commit() {
    if (!m_window.IsWindow()) return;
    const platform::String typed = m_window.GetText();
    platform::String copy = typed;
    if (m_container != nullptr) m_container->OnEditCommit(copy);
    if (copy.view() != typed.view()) SetTextKeepSelection(copy.view());
}

void CNPInPlaceEdit::MoveOver(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t lineHeight,
                              const platform::FontRecord& font) {
    if (!m_window.IsWindow()) return;
    m_font = font;
    m_window.SetFont(font);
    platform::Rect placed{left, top, right, bottom};
    if (m_mode != kModeMultiLine) {
        int32_t y = top;
        if (m_alignY == 1) {
            y = static_cast<int32_t>(top + (int64_t{bottom} - top - lineHeight) / 2);
        } else if (m_alignY == 2) {
            y = bottom - lineHeight;
        }
        placed = platform::Rect{left, y, right, y + lineHeight};
    }
    m_window.MoveWindow(placed);
    m_rect = platform::Rect{left, top, right, bottom};
}

void CNPInPlaceEdit::SetTextKeepSelection(std::u16string_view text) {
    if (!m_window.IsWindow()) return;
    int32_t start = 0;
    int32_t end = 0;
    m_window.GetSel(start, end);
    // A multi-line window reports this change like typing.
    if (m_mode != kModeMultiLine) m_suppressUpdate = 1;
    m_window.SetText(text);
    m_window.SetSel(start, end);
    m_window.ScrollCaret();
}

void CNPInPlaceEdit::PlaceCaret(int32_t caretMode, int32_t arrowCount) {
    if (!m_window.IsWindow()) return;
    switch (caretMode) {
        case kCaretMouse:
            m_window.PostClick(m_window.GetCursorPos());
            break;
        case kCaretLeft:
            m_window.PostClick(platform::Point{0, 0});
            break;
        case kCaretRight:
            m_window.PostClick(platform::Point{m_window.GetClientSize().cx, 0});
            break;
        case kCaretSelectAll:
            m_window.SetSel(0, -1);
            m_window.ScrollCaret();
            return;
        default:
            break;
    }
    m_window.PostArrowKeys(arrowCount);
}

int32_t CNPInPlaceEdit::CheckInput(std::u16string_view text, bool onlyWhenOpen) {
    if (onlyWhenOpen && !m_window.IsWindow()) return 1;
    switch (m_mode) {
        case kModeText:
            return m_maxLength < 1 || text.size() <= static_cast<size_t>(m_maxLength) ? 1 : 0;
        case kModeNumber:
            if (m_format.Check(text)) return 1;
            if (m_format.ShowsMessage() && m_container != nullptr) {
                const platform::String message = m_format.GetMessage();
                const platform::String viewName = ViewName();
                m_container->OnEditError(message.view(), viewName.view());
            }
            return 0;
        default:
            return 1;
    }
}

int32_t CNPInPlaceEdit::HandleKeyDown(uint32_t message, uint32_t keyCode, uint32_t, int32_t forwardArrows, bool ctrl) {
    if (message != kKeyDownMessage) return 0;
    switch (keyCode) {
        case platform::vk::kTab:
            if (m_container != nullptr) {
                m_container->OnEditEndKey();
                if (m_container != nullptr) m_container->OnEditTab();
            }
            return 1;
        case platform::vk::kReturn:
            if (m_mode == kModeMultiLine) return 0;
            if (m_container != nullptr) m_container->OnEditEndKey();
            EndEditNotify(1);
            return 1;
        case platform::vk::kLeft:
        case platform::vk::kUp:
        case platform::vk::kRight:
        case platform::vk::kDown:
            if (!forwardArrows) return 0;
            m_window.ForwardKey(keyCode);
            return 1;
        default:
            break;
    }
    if (!ctrl) return 0;
    switch (keyCode) {
        case u'C':
        case u'c':
            if (m_mode == kModePassword) {
                m_window.Beep();
            } else {
                m_window.Copy();
            }
            return 1;
        case u'V':
        case u'v':
            m_window.Paste();
            return 1;
        case u'X':
        case u'x':
            if (m_mode == kModePassword) {
                m_window.Beep();
            } else {
                m_window.Cut();
            }
            return 1;
        case u'Z':
        case u'z':
            m_window.Undo();
            return 1;
        default:
            return 0;
    }
}

void CNPInPlaceEdit::EndEditNotify(int32_t byEnter) {
    if (m_container != nullptr) m_container->OnEditEnter(byEnter);
}

bool CNPInPlaceEdit::OnChar(char16_t character) {
    if (m_mode != kModeMultiLine) {
        if (character == u'\t') {
            if (m_container != nullptr) m_container->OnEditTab();
            return true;
        }
        if (character == u'\r') {
            EndEditNotify(1);
            return true;
        }
    }
    switch (m_mode) {
        case kModeText: {
            if (m_maxLength <= 0 || IsControlCharacter(character)) return false;
            int32_t start = 0;
            int32_t end = 0;
            m_window.GetSel(start, end);
            const int64_t after = int64_t(m_window.GetText().GetLength()) + 1 - (end - start);
            return after > m_maxLength;  // dropped without a beep
        }
        case kModeNumber:
            return m_format.Kind == CNTextFormat::kKindV1 && OnNumberChar(character);
        default:
            return false;
    }
}

bool CNPInPlaceEdit::OnNumberChar(char16_t ch) {
    const int32_t radix = m_format.V1.Radix;
    const int32_t integerDigits = m_format.V1.IntegerDigits;
    const int32_t decimalPlaces = m_format.V1.DecimalPlaces;
    auto refuse = [this] {
        m_window.Beep();
        return true;
    };
    const bool digit = CNTextFormat::IsDigitOfRadix(ch, radix);
    if (IsControlCharacter(ch)) return false;
    if (!digit && ch != u'.' && ch != u'-' && ch != u'+') return refuse();

    const platform::String windowText = m_window.GetText();
    const std::u16string_view text = windowText.view();
    int32_t start = 0;
    int32_t end = 0;
    m_window.GetSel(start, end);
    start = std::clamp(start, 0, static_cast<int32_t>(text.size()));
    end = std::clamp(end, start, static_cast<int32_t>(text.size()));
    const auto s = static_cast<size_t>(start);
    const auto e = static_cast<size_t>(end);
    const std::u16string_view typed(&ch, 1);
    const platform::String candidate = Concat(text.substr(0, s), typed, text.substr(e));
    // Writes the text (reported as a change, as typing is) and selects from..to.
    auto write = [this](const platform::String& newText, int32_t from, int32_t to) {
        m_window.SetText(newText.view());
        m_window.SetSel(std::max(from, 0), std::max(to, 0));
        m_window.ScrollCaret();
        return true;
    };

    if (ch == u'-') {
        const std::u16string_view trimmed = TrimLeft(text);
        const bool wholeSelected = !text.empty() && start == 0 && end == static_cast<int32_t>(text.size());
        if (trimmed.empty() || wholeSelected) return write(platform::String(u"-"), start + 1, end + 1);
        if (trimmed.front() == u'-') return refuse();
        const platform::String negated = Concat(u"-", trimmed);
        if (m_format.RejectsWhileTyping(negated.view())) return refuse();
        return write(negated, start + 1, end + 1);
    }
    if (ch == u'+') {
        const std::u16string_view trimmed = TrimLeft(text);
        if (trimmed.empty() || trimmed.front() != u'-') return refuse();
        const platform::String positive(trimmed.substr(1));
        if (m_format.RejectsWhileTyping(positive.view())) return refuse();
        return write(positive, start - 1, end - 1);
    }
    if (ch == u'.') {
        const size_t point = text.find(u'.');
        if (point == std::u16string_view::npos) {
            if (decimalPlaces == 0) return refuse();
            return false;
        }
        // The point moves: the old one goes, the new one takes the selection's place.
        const platform::String without = Concat(text.substr(0, point), text.substr(point + 1));
        const size_t s2 = s > point ? s - 1 : s;
        const size_t e2 = e > point ? e - 1 : e;
        const std::u16string_view rest = without.view();
        const platform::String moved = Concat(rest.substr(0, s2), u".", rest.substr(e2));
        if (m_format.RejectsWhileTyping(moved.view())) return refuse();
        return write(moved, static_cast<int32_t>(s2 + 1), static_cast<int32_t>(s2 + 1));
    }

    // A digit.
    if (start != end) {
        const std::u16string_view c = candidate.view();
        const size_t point = c.find(u'.');
        const size_t integerLength = point == std::u16string_view::npos ? c.size() : point;
        const size_t fractionLength = point == std::u16string_view::npos ? 0 : c.size() - point - 1;
        if (m_format.RejectsWhileTyping(c) ||
            (integerDigits != -1 && integerLength > static_cast<size_t>(integerDigits)) ||
            (decimalPlaces != -1 && fractionLength > static_cast<size_t>(decimalPlaces))) {
            return refuse();
        }
        return false;
    }
    const size_t point = text.find(u'.');
    const bool hasPoint = point != std::u16string_view::npos;
    // Overwrites the character at the position and moves the caret past it.
    auto overwrite = [&](size_t at) {
        if (at >= text.size()) return refuse();
        std::u16string replaced(text);
        replaced[at] = ch;
        const platform::String result{std::u16string_view(replaced)};
        if (m_format.RejectsWhileTyping(result.view())) return refuse();
        return write(result, static_cast<int32_t>(at + 1), static_cast<int32_t>(at + 1));
    };
    if (!hasPoint || s <= point) {
        const size_t integerLength = hasPoint ? point : text.size();
        if (integerDigits == -1 || integerLength < static_cast<size_t>(integerDigits)) {
            return m_format.RejectsWhileTyping(candidate.view()) ? refuse() : false;
        }
        size_t at = s;
        if (at == integerLength) {
            if (!hasPoint) return refuse();
            at += 1;  // over the point into the fraction
        }
        return overwrite(at);
    }
    const size_t fractionLength = text.size() - point - 1;
    if (decimalPlaces == -1 || fractionLength < static_cast<size_t>(decimalPlaces)) {
        return m_format.RejectsWhileTyping(candidate.view()) ? refuse() : false;
    }
    return overwrite(s);
}

bool CNPInPlaceEdit::OnEditKeyDown(uint32_t virtualKey, bool ctrl) {
    return HandleKeyDown(kKeyDownMessage, virtualKey, 0, 0, ctrl) != 0;
}

bool CNPInPlaceEdit::OnEditChar(char16_t character) { return OnChar(character); }

void CNPInPlaceEdit::OnEditUpdate() {
    if (m_suppressUpdate) {
        m_suppressUpdate = 0;
        return;
    }
    const platform::String current = m_window.GetText();
    platform::String copy = current;
    if (m_container != nullptr) m_container->OnEditChanging(copy);
    if (copy.view() != current.view()) SetTextKeepSelection(copy.view());
}

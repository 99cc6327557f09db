// CNPEditBox: its tables and defaults, properties by name, script methods, the input callbacks,
// the commit with its checks and events, and the opening and ending of the input.
// Not here: drawing (edit_box_draw.cpp), the edit window (in_place_edit.cpp).
#include "controls/edit_box.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/ref_count.h"
#include "controls/choice_text.h"
#include "controls/in_place_edit.h"
#include "controls/multiline_edit_box.h"
#include "core/object_class_registrations.h"
#include "objects/event_table.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "objects/view_connection_point.h"
#include "platform/key_codes.h"
#include "platform/number_text.h"
#include "util/global.h"
#include "util/locale_ops.h"

namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::PropAttr::kMainValue;

constexpr const char16_t* kTextTypeChoices = u"TEXT,NUMBER,PASSWORD";
constexpr const char16_t* kImeChoices = u"NONE,ON,OFF";
constexpr const char16_t* kStartCursorChoices = u"NONE,MOUSE,LEFT,RIGHT,SELECTALL";
constexpr const char16_t* kAlignXChoices = u"LEFT,CENTER,RIGHT";
constexpr const char16_t* kAlignYChoices = u"TOP,CENTER,BOTTOM";
constexpr const char16_t* kBorderStyleChoices = u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2";
constexpr const char16_t* kFillStyleChoices = objects::StyleChoices::kMeterFillStyle;
constexpr const char16_t* kLineChoices = objects::StyleChoices::kLineStyle;

constexpr std::array<CNObject::PROPERTYINFO, 26> kEditBoxRows{{
    {u"Basic", u"TabAfterEnter", kBool, nullptr, 1, 1, 0},
    {u"Text", u"TextType", kEnum, kTextTypeChoices, 1, 1, 0},
    {u"Text", u"TextFormat", kString, nullptr, 1, 1, 0},
    {u"Text", u"IMEMode", kEnum, kImeChoices, 1, 1, 0},
    {u"Text", u"StartCursor", kEnum, kStartCursorChoices, 1, 1, 0},
    {u"Text", u"Text", kMultiLineString, nullptr, 1, 1, kMainValue},
    {u"Text", u"TextFont", kFont, nullptr, 1, 1, 0},
    {u"Text", u"TextColor", kColor, nullptr, 1, 1, 0},
    {u"Text", u"TextAlignX", kEnum, kAlignXChoices, 1, 1, 0},
    {u"Text", u"TextAlignY", kEnum, kAlignYChoices, 1, 1, 0},
    {u"Text", u"PaddingLeft", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"PaddingRight", kInteger, nullptr, 1, 1, 0},
    {u"Text", u"TextMarginLeft", kInteger, nullptr, 0, 0, 3},
    {u"Text", u"TextMarginRight", kInteger, nullptr, 0, 0, 3},
    {u"Text", u"Value", kString, nullptr, 0, 1, kMainValue},
    {u"Text", u"PlaceHolder", kString, nullptr, 1, 1, 0},
    {u"Text", u"PlaceHolderColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLineChoices, 1, 1, 0},
    {u"Border", u"BorderStyle", kBorderStyle, kBorderStyleChoices, 1, 1, 0},
    {u"Border", u"Border3DLight", kColor, nullptr, 1, 1, 0},
    {u"Border", u"Border3DShadow", kColor, nullptr, 1, 1, 0},
    {u"Fill", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Fill", u"FillStyle", kEnum, kFillStyleChoices, 1, 1, 0},
}};

enum Name {
    kTabAfterEnter,
    kTextType,
    kTextFormat,
    kImeMode,
    kStartCursor,
    kText,
    kTextFont,
    kTextColor,
    kTextAlignX,
    kTextAlignY,
    kPaddingLeft,
    kPaddingRight,
    kTextMarginLeft,
    kTextMarginRight,
    kValue,
    kValue2,
    kValueIncludingEdit,
    kPlaceHolder,
    kPlaceHolderColor,
    kBorder,
    kBorderColor,
    kBorderWidth,
    kBorderLine,
    kBorderStyleName,
    kBorder3DLight,
    kBorder3DShadow,
    kFillColor,
    kFillStyle,
    kVerticalScroll,
};
constexpr auto kNames = objects::MakeNameIndex<Name>({{kTabAfterEnter, u"TabAfterEnter"},
                                                      {kTextType, u"TextType"},
                                                      {kTextFormat, u"TextFormat"},
                                                      {kImeMode, u"IMEMode"},
                                                      {kStartCursor, u"StartCursor"},
                                                      {kText, u"Text"},
                                                      {kTextFont, u"TextFont"},
                                                      {kTextColor, u"TextColor"},
                                                      {kTextAlignX, u"TextAlignX"},
                                                      {kTextAlignY, u"TextAlignY"},
                                                      {kPaddingLeft, u"PaddingLeft"},
                                                      {kPaddingRight, u"PaddingRight"},
                                                      {kTextMarginLeft, u"TextMarginLeft"},
                                                      {kTextMarginRight, u"TextMarginRight"},
                                                      {kValue, u"Value"},
                                                      {kValue2, u"Value2"},
                                                      {kValueIncludingEdit, u"ValueIncludingEdit"},
                                                      {kPlaceHolder, u"PlaceHolder"},
                                                      {kPlaceHolderColor, u"PlaceHolderColor"},
                                                      {kBorder, u"Border"},
                                                      {kBorderColor, u"BorderColor"},
                                                      {kBorderWidth, u"BorderWidth"},
                                                      {kBorderLine, u"BorderLine"},
                                                      {kBorderStyleName, u"BorderStyle"},
                                                      {kBorder3DLight, u"Border3DLight"},
                                                      {kBorder3DShadow, u"Border3DShadow"},
                                                      {kFillColor, u"FillColor"},
                                                      {kFillStyle, u"FillStyle"},
                                                      {kVerticalScroll, u"VerticalScroll"}});

enum Method { kSetSel, kMoveCursor, kEnter, kLoadTextFile, kSaveTextFile };
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kSetSel, u"SetSel", 2, 2},
    {kMoveCursor, u"MoveCursor", 1, 2},
    {kEnter, u"Enter", 1, 1},
    {kLoadTextFile, u"LoadTextFile", 1, 1},
    {kSaveTextFile, u"SaveTextFile", 1, 1},
});

constexpr std::u16string_view kOnTextChanged = u"OnTextChanged";
constexpr std::u16string_view kOnTextChanging = u"OnTextChanging";
constexpr std::u16string_view kOnTextFormatError = u"OnTextFormatError";
constexpr std::u16string_view kOnEditBoxValueChanged = u"OnEditBoxValueChanged";
constexpr std::u16string_view kMultiLineDefaultText = u"Multiline Edit\nLine1\nLine2";

using controls::ChoiceIndex;
using controls::ChoiceText;

platform::String Replace(std::u16string_view text, std::u16string_view from, std::u16string_view to) {
    std::u16string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, from.size()) == from) {
            out.append(to);
            at += from.size();
        } else {
            out.push_back(text[at++]);
        }
    }
    return platform::String(std::u16string_view(out));
}

platform::String CrLfToLf(std::u16string_view text) { return Replace(text, u"\r\n", u"\n"); }
platform::String LfToCrLf(std::u16string_view text) { return Replace(text, u"\n", u"\r\n"); }

bool IsValueIgnored(const CNValue& value) { return value.IsEmpty() || value.IsNoneAt(0); }

platform::String FillStyleText(const objects::FillStyleValue& style) { return style.GetText(kFillStyleChoices); }

}  // namespace

namespace controls {

bool BindEditBoxClasses() {
    const bool box = core::BindObjectClass(u"EditBox", core::MakeStandardFactory<CNPEditBox>);
    const bool multi = core::BindObjectClass(u"MultilineEditBox", core::MakeStandardFactory<CNPMultilineEditBox>);
    return box && multi;
}

}  // namespace controls

const std::array<CNObject::PROPERTYINFO, CNPEditBox::kPropertyCount> CNPEditBox::kPropertyTable =
    objects::MakeClassPropertyTable(kEditBoxRows);

CNPEditBox::PROPERTY::PROPERTY() {
    border.borderColor = objects::ThemeLink(u"@BorderColor");
    border.borderStyle.SetText(platform::String(u"@BorderStyle5"));
    fill.fillColor = objects::ThemeLink(u"@FillColor");
    textColor = objects::ThemeLink(u"@TextColor");
    placeHolderColor = objects::ThemeLink(u"@BorderColor");
}

const CNPEditBox::PROPERTY& CNPEditBox::DefaultProperty() {
    static const PROPERTY record;
    return record;
}

CNPEditBox::CNPEditBox() {
    m_format.V1.Grouping = false;
    m_format.V1.AllowEmpty = true;
}

CNPEditBox::~CNPEditBox() {
    // The view's window must not keep calling a box that is gone.
    if (CNPInPlaceEdit* edit = OwnInput()) edit->EndEdit();
}

platform::String CNPEditBox::GetClassName() { return platform::String(u"EditBox"); }

int32_t CNPEditBox::GetStyleValue(std::u16string_view name) {
    return kNames.Lookup(name) == kBorderStyleName ? m_prop.border.borderStyle.GetValue() : 0;
}

int32_t CNPEditBox::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPEditBox::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kOnTextChanged.data(), u"&text"},
                                         {u"Control", kOnTextChanging.data(), u"&text"},
                                         {u"Control", kOnTextFormatError.data(), u"text"},
                                         {u"Control", kOnEditBoxValueChanged.data(), u"&value"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPEditBox::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPEditBox::GetPropertyTable() { return kPropertyTable.data(); }

CNPInPlaceEdit* CNPEditBox::OwnInput() {
    CNPInPlaceEdit* edit = GetView() ? GetView()->GetInPlaceEdit() : nullptr;
    return edit && edit->GetContainer() == static_cast<CEditContainer*>(this) ? edit : nullptr;
}

// ---- Properties.

bool CNPEditBox::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (name == u"Enabled") {
        const bool wasEnabled = IsEnabledInTree();
        if (!CNPControl::SetPropertyByName(name, value)) return false;
        if (IsAlive() && wasEnabled && !IsEnabledInTree()) {
            m_editRequest = 0;
            EndEdit();
        }
        Invalidate(0);
        return true;
    }
    if (CNPControl::SetPropertyByName(name, value)) {
        Invalidate(0);
        return true;
    }
    const int id = kNames.Find(name);
    if (id < 0) return false;
    const platform::String text = value.GetTextOrEmpty(0);
    switch (id) {
        case kTextType:
            m_prop.textType = ChoiceIndex(kTextTypeChoices, text);
            ApplySetting();
            break;
        case kTextFormat:
            m_prop.textFormat = text;
            ApplySetting();
            break;
        case kText:
            m_prop.text = ToStoredText(text.view());
            if (m_editing) {
                if (IsMultiLine() && !(GetFlags() & kFlagFocusable)) {
                    m_editRequest = 0;
                    EndEdit();
                    m_prop.text = ToStoredText(text.view());
                } else if (CNPInPlaceEdit* edit = OwnInput()) {
                    const platform::String shown = IsMultiLine() ? LfToCrLf(m_prop.text.view()) : m_prop.text;
                    edit->SetTextKeepSelection(shown.view());
                }
            }
            break;
        case kValue:
            SetValue(value);
            break;
        case kValue2:
            if (!IsValueIgnored(value)) m_prop.text = ToStoredText(text.view());
            break;
        case kValueIncludingEdit:
            if (m_editing && IsMultiLine() && !(GetFlags() & kFlagFocusable)) {
                m_editRequest = 0;
                EndEdit();
            }
            SetValue(value);
            if (m_editing) {
                if (CNPInPlaceEdit* edit = OwnInput()) {
                    const platform::String shown = IsMultiLine() ? LfToCrLf(m_prop.text.view()) : m_prop.text;
                    edit->SetTextKeepSelection(shown.view());
                }
            }
            break;
        case kVerticalScroll:
            m_prop.verticalScroll = value.GetBool(0) ? 1 : 0;
            break;
        case kTabAfterEnter:
            m_prop.tabAfterEnter = value.GetBool(0) ? 1 : 0;
            break;
        case kImeMode:
            m_prop.imeMode = ChoiceIndex(kImeChoices, text);
            break;
        case kStartCursor:
            m_prop.startCursor = ChoiceIndex(kStartCursorChoices, text);
            break;
        case kTextAlignX:
            m_prop.textAlignX = ChoiceIndex(kAlignXChoices, text);
            break;
        case kTextAlignY:
            m_prop.textAlignY = ChoiceIndex(kAlignYChoices, text);
            break;
        case kBorderLine:
            m_prop.border.borderLine = ChoiceIndex(kLineChoices, text);
            break;
        case kPaddingLeft:
        case kTextMarginLeft:
            m_prop.paddingLeft = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        case kPaddingRight:
        case kTextMarginRight:
            m_prop.paddingRight = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        case kBorderWidth:
            m_prop.border.borderWidth = CQGlobal::DoubleToLong(value.GetNumber(0));
            break;
        case kTextFont: {
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, text);
            m_prop.textFont.SetLogFont(font);
            m_prop.textFont.averageWidth = CNFont::kWidthNotMeasured;
            break;
        }
        case kTextColor:
            m_prop.textColor.ParseText(text);
            break;
        case kBorderColor:
            m_prop.border.borderColor.ParseText(text);
            break;
        case kBorder3DLight:
            m_prop.border.border3DLight.ParseText(text);
            break;
        case kBorder3DShadow:
            m_prop.border.border3DShadow.ParseText(text);
            break;
        case kFillColor:
            m_prop.fill.fillColor.ParseText(text);
            break;
        case kPlaceHolderColor:
            m_prop.placeHolderColor.ParseText(text);
            break;
        case kBorder:
            m_prop.border.border = value.GetBool(0) ? 1 : 0;
            break;
        case kBorderStyleName:
            m_prop.border.borderStyle.SetText(text);
            break;
        case kFillStyle: {
            const int32_t p = ChoiceIndex(kFillStyleChoices, text);
            m_prop.fill.fillStyle.patterned = p > 0 ? 1 : 0;
            m_prop.fill.fillStyle.pattern = p > 0 ? p - 1 : 0;
            break;
        }
        case kPlaceHolder:
            m_prop.placeHolder = text;
            break;
        default:
            return false;
    }
    Invalidate(0);
    return true;
}

void CNPEditBox::ApplySetting() {
    if (m_prop.textType == kTypeText) {
        const std::u16string_view setting = m_prop.textFormat.view();
        m_maxLength = platform::Atol(setting.substr(0, std::min(setting.find(u','), setting.size())));
    } else if (m_prop.textType == kTypeNumber) {
        m_format.Set(m_prop.textFormat.view());
    }
    platform::String stored = ToStoredText(m_prop.text.view());
    if (stored.view() == m_prop.text.view()) return;
    m_prop.text = std::move(stored);
    if (IsAlive()) {
        OnPropertyChanged(u"Text");
        OnPropertyChanged(u"Value");
    }
}

void CNPEditBox::SetValue(const CNValue& value) {
    if (IsValueIgnored(value)) return;
    if (m_prop.textType == kTypeNumber) {
        const platform::String formatted = m_format.FormatValue(value.GetNumber(0));
        if (IsAlive()) {
            if (SetText(formatted.view())) OnPropertyChanged(u"Text");
        } else {
            m_prop.text = formatted;
        }
        return;
    }
    platform::String stored = ToStoredText(value.GetTextOrEmpty(0).view());
    const bool changed = stored.view() != m_prop.text.view();
    m_prop.text = std::move(stored);
    if (IsAlive() && changed) OnPropertyChanged(u"Text");
}

bool CNPEditBox::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    static const int32_t kEnabledId = CommonPropertyId(u"Enabled");
    if (id == kEnabledId || !CNPControl::SetCommonChain(id, name, value)) return false;
    Invalidate(0);
    return true;
}

const std::type_info& CNPEditBox::CommonChainClass() const { return typeid(CNPEditBox); }

bool CNPEditBox::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    const PROPERTY& r = current ? m_prop : DefaultProperty();
    switch (kNames.Find(name)) {
        case kTabAfterEnter:
            value.SetBool(r.tabAfterEnter);
            return true;
        case kTextType:
            value.SetString(ChoiceText(kTextTypeChoices, r.textType).view());
            return true;
        case kTextFormat:
            value.SetString(r.textFormat.view());
            return true;
        case kImeMode:
            value.SetString(ChoiceText(kImeChoices, r.imeMode).view());
            return true;
        case kStartCursor:
            value.SetString(ChoiceText(kStartCursorChoices, r.startCursor).view());
            return true;
        case kText:
            if (!current && IsMultiLine()) {
                value.SetString(kMultiLineDefaultText);
            } else if (current && m_editing && OwnInput() && OwnInput()->GetWindow().IsWindow()) {
                value.SetString(OwnInput()->GetWindow().GetText().view());
            } else {
                value.SetString(r.text.view());
            }
            return true;
        case kValue:
        case kValue2:
            if (r.textType == kTypeNumber) {
                value.SetNumber(m_format.GetNumber(r.text.view()));
            } else {
                value.SetString(r.text.view());
            }
            return true;
        case kTextFont:
            value.SetString(CQGlobal::FormatFontSpec(r.textFont.logFont).view());
            return true;
        case kTextColor:
            value.SetString(r.textColor.GetText().view());
            return true;
        case kTextAlignX:
            value.SetString(!current && IsMultiLine() ? std::u16string_view(u"LEFT")
                                                      : ChoiceText(kAlignXChoices, r.textAlignX).view());
            return true;
        case kTextAlignY:
            value.SetString(ChoiceText(kAlignYChoices, r.textAlignY).view());
            return true;
        case kPaddingLeft:
            value.SetNumber(r.paddingLeft);
            return true;
        case kPaddingRight:
            value.SetNumber(r.paddingRight);
            return true;
        case kPlaceHolder:
            value.SetString(r.placeHolder.view());
            return true;
        case kPlaceHolderColor:
            value.SetString(r.placeHolderColor.GetText().view());
            return true;
        case kBorder:
            value.SetBool(r.border.border);
            return true;
        case kBorderColor:
            value.SetString(r.border.borderColor.GetText().view());
            return true;
        case kBorderWidth:
            value.SetNumber(r.border.borderWidth);
            return true;
        case kBorderLine:
            value.SetString(ChoiceText(kLineChoices, r.border.borderLine).view());
            return true;
        case kBorderStyleName:
            value.SetString(r.border.borderStyle.GetText().view());
            return true;
        case kBorder3DLight:
            value.SetString(r.border.border3DLight.GetText().view());
            return true;
        case kBorder3DShadow:
            value.SetString(r.border.border3DShadow.GetText().view());
            return true;
        case kFillColor:
            value.SetString(r.fill.fillColor.GetText().view());
            return true;
        case kFillStyle:
            value.SetString(FillStyleText(r.fill.fillStyle).view());
            return true;
        case kVerticalScroll:
            value.SetBool(r.verticalScroll);
            return true;
        default:
            return false;  // the margin names and "ValueIncludingEdit" are set only
    }
}

// ---- Script methods.

void CNPEditBox::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPEditBox::TakesMethodFirst(std::u16string_view method) const { return kMethods.Contains(method); }

bool CNPEditBox::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    // The engine keeps the first argument at the back.
    auto arg = [&](size_t i) { return arguments[arguments.size() - 1 - i]; };
    switch (kMethods.Find(method)) {
        case kSetSel: {
            if (arguments.size() != 2) return false;
            m_selStart = CQGlobal::DoubleToLong(arg(0)->GetNumber(0));
            m_selEnd = CQGlobal::DoubleToLong(arg(1)->GetNumber(0));
            if (m_editing) {
                if (CNPInPlaceEdit* edit = OwnInput()) {
                    edit->GetWindow().SetSel(m_selStart, m_selEnd);
                    edit->GetWindow().ScrollCaret();
                }
            }
            return true;
        }
        case kMoveCursor: {
            if (arguments.empty() || arguments.size() > 2) return false;
            if (!m_editing) return true;
            const platform::String where = arg(0)->GetTextOrEmpty(0);
            const int32_t count = arguments.size() == 2 ? CQGlobal::DoubleToLong(arg(1)->GetNumber(0)) : 0;
            CNPInPlaceEdit* edit = OwnInput();
            if (edit == nullptr) return true;
            if (where.EqualsNoCase(u"left")) {
                edit->PlaceCaret(CNPInPlaceEdit::kCaretLeft, count);
            } else if (where.EqualsNoCase(u"right")) {
                edit->PlaceCaret(CNPInPlaceEdit::kCaretRight, count);
            }
            return true;
        }
        case kEnter: {
            if (arguments.size() != 1) return false;
            if (CNPInPlaceEdit* edit = GetInPlaceEdit()) edit->Commit();
            Invalidate(0);
            if (!m_lastCommitOk) result.SetBool(0);
            return true;
        }
        case kLoadTextFile: {
            if (arguments.size() != 1) return false;
            const platform::String path = arg(0)->GetTextOrEmpty(0);
            std::unique_ptr<char16_t[]> text = path.IsEmpty() ? nullptr : CQGlobal::ReadTextFile(path);
            if (!text) {
                result.SetBool(0);
                return true;
            }
            m_prop.text = platform::String(std::u16string_view(text.get()));
            return true;
        }
        case kSaveTextFile: {
            if (arguments.size() != 1) return false;
            const platform::String path = arg(0)->GetTextOrEmpty(0);
            uint32_t code = 0;
            std::unique_ptr<util::TextStream> file =
                path.IsEmpty()
                    ? nullptr
                    : CQGlobal::OpenTextFile(path, "wt", CQGlobal::GetDefaultFileEncoding(), &code, nullptr, nullptr);
            if (!file) {
                result.SetBool(0);
                return true;
            }
            CQGlobal::FilePrintfString(file.get(), code, u"%s", m_prop.text.view());
            file->Close();
            return true;
        }
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}

// ---- Object hooks.

void CNPEditBox::OnAttach(platform::Window*) {
    CNPViewConnectionPoint* view = GetView();
    util::NumberFormatOps::NUMBERFORMATTABLE* formats = view ? view->GetNumberFormats() : nullptr;
    m_format.V2.Formats = formats;
    CNPObject* root = formats && view ? view->GetRoot() : nullptr;
    util::LocaleOps::LOCALE* locale = root ? root->GetLocaleProvider() : nullptr;
    m_format.Language =
        locale ? locale->GetLocaleName(util::LocaleOps::LOCALE::kNumberFormats) : platform::String(u"en");
}

void CNPEditBox::OnTerminateHook() { EndEdit(); }

void CNPEditBox::OnFocusIn(int32_t cause, int32_t x, int32_t y) {
    m_editRequest = cause != 0 ? 1 : 2;
    Invalidate(0);
    CNPControl::OnFocusIn(cause, x, y);
}

void CNPEditBox::OnFocusOut() {
    m_editRequest = 0;
    EndEdit();
    Invalidate(0);
    CNPControl::OnFocusOut();
}

void CNPEditBox::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    if (!m_editing && keyCode == static_cast<uint32_t>(platform::vk::kReturn)) {
        m_editRequest = 2;
        Invalidate(0);
    }
    CNPControl::OnKeyDown(keyCode, repeatCount, flags);
}

void CNPEditBox::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    if (!m_editing) {
        m_editRequest = 1;
        Invalidate(0);
    }
    CNPControl::OnLButtonDown(flags, x, y);
}

// ---- Input callbacks.

void CNPEditBox::OnEditCommit(platform::String& text) {
    m_lastCommitOk = CommitText(text.view());
    if (!m_lastCommitOk) text = IsMultiLine() ? LfToCrLf(m_prop.text.view()) : m_prop.text;
    Invalidate(0);
}

void CNPEditBox::OnEditChanging(platform::String& text) {
    if (IsMultiLine()) text = CrLfToLf(text.view());
    CNValue value;
    value.SetString(text.view());
    CallEvent(kOnTextChanging, {&value});
    text = value.GetTextOrEmpty(0);
    if (IsMultiLine()) text = LfToCrLf(text.view());
}

void CNPEditBox::EndAndMaybeTab(bool tab) {
    base::ScopedRef keep(this);
    m_editRequest = 0;
    EndEdit();
    Invalidate(0);
    if (!tab) return;
    if (CNPViewConnectionPoint* view = GetView()) view->PassKeyToForm(platform::vk::kTab);
}

void CNPEditBox::OnEditEnter(int32_t byEnter) { EndAndMaybeTab(byEnter == 1 && m_prop.tabAfterEnter); }

void CNPEditBox::OnEditTab() { EndAndMaybeTab(true); }

void CNPEditBox::OnEditError(std::u16string_view message, std::u16string_view) {
    // The view interface carries a number as the detail, so the view name cannot go with it.
    SendInfoMessage(message, 0);
}

void CNPEditBox::OnEditEndKey() {
    if (CNPViewConnectionPoint* view = GetView()) view->SetSkipKeyDown(true);
}

// ---- Commit.

platform::String CNPEditBox::ToStoredText(std::u16string_view text) const {
    if (m_prop.textType == kTypeNumber) return m_format.Format(text);
    if (m_prop.textType == kTypeMultiLine) return CrLfToLf(text);
    return platform::String(text);
}

int32_t CNPEditBox::CommitText(std::u16string_view typed) {
    base::ScopedRef keep(this);
    const platform::String stored = ToStoredText(typed);
    auto refuse = [&] {
        CNValue value;
        value.SetString(typed);
        CallEvent(kOnTextFormatError, {&value});
        return 0;
    };
    if (m_prop.textType == kTypeText && m_maxLength > 0 && typed.size() > static_cast<size_t>(m_maxLength)) {
        return refuse();
    }
    if (m_prop.textType == kTypeNumber && m_format.ValidatesOnCommit() && !m_format.Check(typed)) {
        if (m_format.ShowsMessage() && GetView() != nullptr) SendInfoMessage(m_format.GetMessage().view(), 0);
        return refuse();
    }
    if (SetText(stored.view())) {
        OnPropertyChanged(u"Text");
        OnPropertyChanged(u"Value");
    }
    return 1;
}

bool CNPEditBox::SetText(std::u16string_view newText) {
    if (newText == m_prop.text.view()) return false;
    base::ScopedRef keep(this);
    CNValue text;
    text.SetString(newText);
    if (IsEnabledEvent() && GetView() != nullptr) {
        if (CNPObject* root = GetView()->GetRoot()) {
            CNValue self;
            self.SetObject(this);
            root->CallEvent(kOnTextChanged, {&self, &text});
        }
    }
    CallEvent(kOnTextChanged, {&text});
    if (m_prop.textType != kTypeNumber) {
        m_prop.text = text.GetTextOrEmpty(0);
        return true;
    }
    platform::String t = text.GetTextOrEmpty(0);
    const double n = m_format.GetNumber(t.view());
    const double old = m_format.GetNumber(m_prop.text.view());
    bool changed = false;
    if (!t.IsEmpty() && n != old) {
        CNValue number;
        number.SetNumber(n);
        CallEvent(kOnEditBoxValueChanged, {&number});
        const double m = number.GetNumber(0);
        if (m != n) {
            t = m_format.FormatValue(m);
            changed = m != old;
        } else {
            changed = true;
        }
    }
    m_prop.text = std::move(t);
    return changed;
}

// ---- Opening and ending the input.

void CNPEditBox::BeginEdit(platform::DeviceContext&, const platform::Rect& inner, double scaleX, double scaleY,
                           bool asClicked, int32_t lineHeight) {
    if (m_editing) return;
    base::ScopedRef keep(this);
    platform::String start = m_prop.text;
    if (m_prop.textType == kTypeNumber && m_format.Kind == CNTextFormat::kKindV1 && m_format.V1.Grouping) {
        start = Replace(start.view(), u",", u"");
    }
    if (IsMultiLine()) start = LfToCrLf(start.view());
    if (CNPInPlaceEdit* edit = GetInPlaceEdit()) {
        const int32_t opened =
            edit->Create(this, inner.left, inner.top, inner.right, inner.bottom,
                         controls::GetScaledLogFont(m_prop.textFont, scaleX, scaleY), lineHeight, start.view(),
                         m_prop.textColor.GetColor(), m_prop.fill.fillColor.GetColor(), m_prop.textAlignX,
                         m_prop.textAlignY, 0, m_prop.textType, m_prop.textFormat.view(), this,
                         asClicked ? m_prop.startCursor : 0, m_prop.verticalScroll != 0, m_format.V2.Formats);
        if (opened && !asClicked) {
            if (m_prop.startCursor == kStartSelectAll) {
                m_selStart = 0;
                m_selEnd = -1;
            }
            edit->GetWindow().SetSel(m_selStart, m_selEnd);
            edit->GetWindow().ScrollCaret();
        }
        m_savedImeState = 0;
        if (opened && (m_prop.imeMode == kImeOn || m_prop.imeMode == kImeOff)) {
            platform::EditWindow& window = edit->GetWindow();
            m_savedImeState = window.IsInputMethodOpen() ? 1 : 2;
            window.SetInputMethodOpen(m_prop.imeMode == kImeOn);
        }
    }
    m_editing = 1;
}

void CNPEditBox::EndEdit() {
    if (!m_editing) return;
    m_editing = 0;
    CNPInPlaceEdit* edit = OwnInput();
    if (edit == nullptr || !edit->GetWindow().IsWindow()) return;
    if (m_savedImeState != 0) edit->GetWindow().SetInputMethodOpen(m_savedImeState == 1);
    m_savedImeState = 0;
    edit->GetWindow().GetSel(m_selStart, m_selEnd);
    edit->EndEdit();
}

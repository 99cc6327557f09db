// The form's rows, the 45-record property table and the 23-record event table taken from them,
// the name look-up, the conversions of the record's fields and the record's defaults.
// One place to read what each form name is.
#include "project/form_settings.h"

#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "project/stretch_mode.h"
#include "util/global.h"

namespace project::detail {
namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using S = FormSettings;
using K = FormKind;

constexpr const char16_t* kImageFileFilter =
    u"Image File,Image Files|*.png; *.jpg; *.jpeg; *.jpe; *.bmp; *.gif|PNG files (*.png)|*.png|"
    u"JPEG Files (*.jpg; *.jpeg; *.jpe)|*.jpg; *.jpeg; *.jpe|Bitmap Files (*.bmp)|*.bmp|"
    u"GIF Files (*.gif)|*.gif|All Files (*.*)|*.*||";

// The common record of that name; Height and Width carry no minimum text on a form.
constexpr CNObject::PROPERTYINFO CommonInfo(std::u16string_view name) {
    for (const CNObject::PROPERTYINFO& info : objects::kCommonPropertyRows) {
        if (std::u16string_view(info.name) != name) continue;
        CNObject::PROPERTYINFO copy = info;
        if (name == u"Height" || name == u"Width") copy.choices = nullptr;
        return copy;
    }
    return {};
}

constexpr FormSettingRow Common(std::u16string_view name) { return {CommonInfo(name), true, K::Common, {}, nullptr}; }

constexpr FormSettingRow Own(const char16_t* category, const char16_t* name, uint32_t type, const char16_t* choices,
                             uint32_t saved, uint32_t bindable, uint32_t attributes, FormKind kind, FormField field,
                             const char16_t* defaultText) {
    return {{category, name, type, choices, saved, bindable, attributes}, true, kind, field, defaultText};
}

// A name the form answers without a record.
constexpr FormSettingRow Hidden(const char16_t* name, FormKind kind) {
    return {{u"", name, kInteger, nullptr, 0, 0, 0}, false, kind, {}, nullptr};
}

constexpr std::array<FormSettingRow, kFormSettingRowCount> kRows{{
    Common(u"Name"),
    Common(u"Comment"),
    Common(u"Enabled"),
    Common(u"EnabledInput"),
    Common(u"Focusable"),
    Own(u"Basic", u"FocusRect", kBool, nullptr, 1, 1, 0, K::Bool, &S::focusRect, u"F"),
    Own(u"Basic", u"FocusHover", kBool, nullptr, 1, 1, 0, K::Bool, &S::focusHover, u"F"),
    Own(u"Basic", u"Title", kString, nullptr, 1, 0, 0, K::Text, &S::title, u""),
    Own(u"Basic", u"TabMode", kEnum, CNPForm::kTabModeChoices, 1, 1, 0, K::TabMode, &S::tabMode, u"DOWN"),
    Common(u"TranslationProp"),
    Common(u"Height"),
    Common(u"Width"),
    Own(u"Form", u"VisualTheme", kVisualTheme, u"DEFAULT", 1, 0, 0, K::Theme, &S::visualTheme, u"DEFAULT"),
    Own(u"Form", u"LocaleLanguage", kLocale, nullptr, 1, 0, 0, K::Theme, &S::language, u"DEFAULT"),
    Own(u"Form", u"HiddenForm", kBool, nullptr, 1, 1, 0, K::Bool, &S::hiddenForm, u"F"),
    Own(u"Form", u"DrawMode", kEnum, CNPForm::kDrawModeChoices, 1, 1, 0, K::Enum, &S::drawMode, u"NORMAL"),
    Own(u"Form", u"FillColor", kColor, nullptr, 1, 1, kAllowEmpty, K::Color, &S::fillColor, u"@FormColor"),
    Own(u"Form", u"Stretch", kEnum, CNPForm::kStretchChoices, 1, 0, 0, K::Stretch, &S::stretch, u"CURRENT"),
    Own(u"Form", u"AllowZoom", kEnum, CNPForm::kAllowZoomChoices, 1, 1, 0, K::Enum, &S::allowZoom, u"DEFAULT"),
    Own(u"Image", u"ImageFile", kFilePath, kImageFileFilter, 1, 1, 0, K::ImageFile, &S::imageFile, u""),
    Own(u"Image", u"ImageSpaceLeft", kInteger, nullptr, 1, 1, 0, K::Int, &S::imageSpaceLeft, u"0"),
    Own(u"Image", u"ImageSpaceRight", kInteger, nullptr, 1, 1, 0, K::Int, &S::imageSpaceRight, u"0"),
    Own(u"Image", u"ImageSpaceBottom", kInteger, nullptr, 1, 1, 0, K::Int, &S::imageSpaceBottom, u"0"),
    Own(u"Image", u"ImageSpaceTop", kInteger, nullptr, 1, 1, 0, K::Int, &S::imageSpaceTop, u"0"),
    Own(u"View", u"ViewFillColor", kColor, nullptr, 1, 1, kAllowEmpty, K::Color, &S::viewFillColor, u""),
    Own(u"View", u"ScrollPosX", kInteger, nullptr, 0, 1, 0, K::ScrollX, {}, nullptr),
    Own(u"View", u"ScrollPosY", kInteger, nullptr, 0, 1, 0, K::ScrollY, {}, nullptr),
    Common(u"StFocusIn"),
    Common(u"StMouseIn"),
    Common(u"StMouseL"),
    Common(u"StMouseR"),
    Common(u"StMouseM"),
    Own(u"Menu", u"MenuCandidate", kBool, nullptr, 1, 0, 0, K::Bool, &S::menuCandidate, u"F"),
    Own(u"Menu", u"MenuFilter", kString, nullptr, 1, 0, 0, K::Text, &S::menuFilter, u""),
    Own(u"Menu", u"MenuParam", kMultiLineString, nullptr, 1, 0, 0, K::Text, &S::menuParam, u""),
    Common(u"EnabledLibrary"),
    Common(u"LibrarySet"),
    Common(u"LibraryClass"),
    Common(u"LibraryName"),
    Common(u"LibraryGroup"),
    Common(u"LibraryComment"),
    Common(u"LibrarySample"),
    Common(u"LibraryHelp"),
    Common(u"LibraryVer"),
    Common(u"Customize"),
    Hidden(u"WidthRatio", K::RatioX),
    Hidden(u"HeightRatio", K::RatioY),
    Hidden(u"Left", K::Ignored),
    Hidden(u"Top", K::Ignored),
    Hidden(u"CenterX", K::Ignored),
    Hidden(u"CenterY", K::Ignored),
}};

constexpr bool EveryRowNamed() {
    for (const FormSettingRow& row : kRows) {
        if (row.info.name == nullptr) return false;
    }
    for (size_t i = 0; i < kRows.size(); ++i) {
        if (kRows[i].listed != (i < CNPForm::kPropertyTableSize)) return false;
    }
    return true;
}
static_assert(EveryRowNamed(), "every common row names a common record; the listed rows come first");

constexpr std::array<std::u16string_view, kRows.size()> RowNames() {
    std::array<std::u16string_view, kRows.size()> names{};
    for (size_t i = 0; i < kRows.size(); ++i) names[i] = kRows[i].info.name;
    return names;
}

constexpr objects::PropertyNameIndex<kRows.size()> kRowIndex{RowNames()};

constexpr std::array<CNObject::PROPERTYINFO, CNPForm::kPropertyTableSize> ListedRecords() {
    std::array<CNObject::PROPERTYINFO, CNPForm::kPropertyTableSize> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = kRows[i].info;
    return table;
}

template <typename T>
T& FieldOf(FormSettings& settings, const FormSettingRow& row) {
    return settings.*std::get<T FormSettings::*>(row.field);
}

template <typename T>
const T& FieldOf(const FormSettings& settings, const FormSettingRow& row) {
    return settings.*std::get<T FormSettings::*>(row.field);
}

}  // namespace

const std::array<FormSettingRow, kFormSettingRowCount> kFormSettingRows = kRows;

const FormSettingRow* FindFormSettingRow(std::u16string_view name) {
    const int id = kRowIndex.Find(name);
    return id < 0 ? nullptr : &kFormSettingRows[static_cast<size_t>(id)];
}

bool StoreFormSetting(FormSettings& settings, const FormSettingRow& row, const CNValue& value) {
    switch (row.kind) {
        case K::Text:
        case K::ImageFile:
            FieldOf<platform::String>(settings, row) = value.GetText(0);
            return true;
        case K::Theme: {
            platform::String name = value.GetText(0);
            if (name.EqualsNoCase(u"DEFAULT")) name.Empty();
            FieldOf<platform::String>(settings, row) = std::move(name);
            return true;
        }
        case K::Bool:
            FieldOf<bool>(settings, row) = value.GetBool(0) != 0;
            return true;
        case K::Int:
            FieldOf<int32_t>(settings, row) = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        case K::Enum:
        case K::TabMode:
            FieldOf<int32_t>(settings, row) =
                CQGlobal::FindInCommaList(std::u16string_view(row.info.choices), value.GetText(0).view(), 0);
            return true;
        case K::Color:
            FieldOf<CNThemeColor>(settings, row) = CNThemeColor(value.GetText(0));
            return true;
        case K::Stretch:
            FieldOf<int32_t>(settings, row) = ParseStretchMode(value.GetText(0).view());
            return true;
        case K::Common:
        case K::Ignored:
        case K::ScrollX:
        case K::ScrollY:
        case K::RatioX:
        case K::RatioY:
            break;
    }
    return false;
}

bool AnswerFormSetting(const FormSettings& settings, const FormSettingRow& row, CNValue& value) {
    switch (row.kind) {
        case K::Text:
        case K::ImageFile:
            value.SetString(FieldOf<platform::String>(settings, row).view());
            return true;
        case K::Theme: {
            const platform::String& name = FieldOf<platform::String>(settings, row);
            value.SetString(name.IsEmpty() ? std::u16string_view(u"DEFAULT") : name.view());
            return true;
        }
        case K::Bool:
            value.SetBool(FieldOf<bool>(settings, row));
            return true;
        case K::Int:
            value.SetNumber(FieldOf<int32_t>(settings, row));
            return true;
        case K::Enum:
        case K::TabMode:
            value.SetString(CQGlobal::GetCommaListItem(row.info.choices, FieldOf<int32_t>(settings, row)).view());
            return true;
        case K::Color:
            value.SetString(FieldOf<CNThemeColor>(settings, row).GetText().view());
            return true;
        case K::Stretch:
            value.SetString(StretchModeToText(FieldOf<int32_t>(settings, row)).view());
            return true;
        case K::Common:
        case K::Ignored:
        case K::ScrollX:
        case K::ScrollY:
        case K::RatioX:
        case K::RatioY:
            break;
    }
    return false;
}

}  // namespace project::detail

using project::detail::FormSettingRow;
using project::detail::kFormSettingRows;

const std::array<CNObject::PROPERTYINFO, CNPForm::kPropertyTableSize> CNPForm::kPropertyTable =
    project::detail::ListedRecords();

CNPForm::FORMSETTINGS::FORMSETTINGS() {
    for (const FormSettingRow& row : kFormSettingRows) {
        if (!row.defaultText) continue;
        project::detail::StoreFormSetting(*this, row, CNValue(row.defaultText));
    }
}

const CNPForm::FORMSETTINGS& CNPForm::GetDefaultSettings() {
    static const FORMSETTINGS defaults;
    return defaults;
}

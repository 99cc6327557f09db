// CNPRootClient: the settings record's defaults, setting and answering the root's names through
// its row table (conversions, the refresh period, theme and language reloads, format tables
// rebuilt only on a changed text), the locale query and finding the root of a tree.
#include "project/root_client.h"

#include "project/root_client_passwords.h"
#include "project/root_client_rows.h"
#include "project/stretch_mode.h"
#include "util/global.h"

namespace project::detail {
namespace {

// 100 ms for 0, the number from 10 on, else (negative numbers too) 10 ms.
int32_t EffectiveRefreshPeriod(int32_t asSet) {
    if (asSet == 0) return 100;
    return asSet >= 10 ? asSet : 10;
}

template <typename T>
T& FieldOf(Settings& settings, const RootSettingRow& row) {
    return settings.*std::get<T Settings::*>(row.field);
}

template <typename T>
const T& FieldOf(const Settings& settings, const RootSettingRow& row) {
    return settings.*std::get<T Settings::*>(row.field);
}

}  // namespace

bool StoreRootSetting(Settings& settings, const RootSettingRow& row, const CNValue& value) {
    const auto text = [&] { return value.GetText(0); };
    const auto number = [&] { return value.GetNumber(0); };
    switch (row.kind) {
        case RootKind::Text:
            FieldOf<platform::String>(settings, row) = text();
            return true;
        case RootKind::Locale: {
            platform::String name = text();
            if (name.EqualsNoCase(u"DEFAULT")) name.Empty();
            FieldOf<platform::String>(settings, row) = std::move(name);
            return true;
        }
        case RootKind::Bool:
            FieldOf<bool>(settings, row) = value.GetBool(0) != 0;
            return true;
        case RootKind::Int:
            FieldOf<int32_t>(settings, row) = CQGlobal::DoubleToLong(number());
            return true;
        case RootKind::UShort:
            FieldOf<uint16_t>(settings, row) = CQGlobal::DoubleToUShort(number());
            return true;
        case RootKind::ULong:
            FieldOf<uint32_t>(settings, row) = CQGlobal::DoubleToULong(number());
            return true;
        case RootKind::Enum:
            FieldOf<int32_t>(settings, row) =
                row.info.choices ? CQGlobal::FindInCommaList(std::u16string_view(row.info.choices), text().view(), 0)
                                 : 0;
            return true;
        case RootKind::Color:
            FieldOf<CNThemeColor>(settings, row) = CNThemeColor(text());
            return true;
        case RootKind::Font:
            CQGlobal::ParseFontSpec(FieldOf<platform::FontRecord>(settings, row), text());
            return true;
        case RootKind::Stretch:
            FieldOf<int32_t>(settings, row) = ParseStretchMode(text().view());
            return true;
        case RootKind::Char: {
            const platform::String mark = text();
            FieldOf<char16_t>(settings, row) = mark.IsEmpty() ? char16_t{0} : mark.GetAt(0);
            return true;
        }
        case RootKind::Server:
            return settings.server.SetPropertyByName(row.info.name, value);
        case RootKind::RefreshRate: {
            const int32_t asSet = CQGlobal::DoubleToLong(number());
            FieldOf<int32_t>(settings, row) = asSet;
            // One store: the clock thread reads the period without a lock.
            settings.effectiveRefreshPeriod.store(EffectiveRefreshPeriod(asSet), std::memory_order_relaxed);
            return true;
        }
        case RootKind::FileEncoding:
            settings.fileEncoding = 0;
            return true;
        case RootKind::Common:
        case RootKind::RefreshBinding:
        case RootKind::Constant:
        case RootKind::PointerX:
        case RootKind::PointerY:
            break;
    }
    return false;
}

bool AnswerRootSetting(const Settings& settings, const RootSettingRow& row, CNValue& value) {
    switch (row.kind) {
        case RootKind::Text:
            value.SetString(FieldOf<platform::String>(settings, row).view());
            return true;
        case RootKind::Locale: {
            const platform::String& name = FieldOf<platform::String>(settings, row);
            value.SetString(name.IsEmpty() ? std::u16string_view(u"DEFAULT") : name.view());
            return true;
        }
        case RootKind::Bool:
            value.SetBool(FieldOf<bool>(settings, row));
            return true;
        case RootKind::Int:
        case RootKind::RefreshRate:
        case RootKind::RefreshBinding:
            value.SetNumber(FieldOf<int32_t>(settings, row));
            return true;
        case RootKind::UShort:
            value.SetNumber(FieldOf<uint16_t>(settings, row));
            return true;
        case RootKind::ULong:
            value.SetNumber(FieldOf<uint32_t>(settings, row));
            return true;
        case RootKind::Enum:
            value.SetString(CQGlobal::GetCommaListItem(row.info.choices, FieldOf<int32_t>(settings, row)).view());
            return true;
        case RootKind::Color:
            value.SetString(FieldOf<CNThemeColor>(settings, row).GetText().view());
            return true;
        case RootKind::Font:
            value.SetString(CQGlobal::FormatFontSpec(FieldOf<platform::FontRecord>(settings, row)).view());
            return true;
        case RootKind::Stretch:
            value.SetString(StretchModeToText(FieldOf<int32_t>(settings, row)).view());
            return true;
        case RootKind::Char: {
            const char16_t mark = FieldOf<char16_t>(settings, row);
            value.SetString(mark == 0 ? std::u16string_view() : std::u16string_view(&mark, 1));
            return true;
        }
        case RootKind::Server:
            return settings.server.GetPropertyByName(row.info.name, value);
        case RootKind::Constant:
            value.SetString(row.defaultText);
            return true;
        case RootKind::FileEncoding:
            value.SetString(u"");
            return true;
        case RootKind::Common:
        case RootKind::PointerX:
        case RootKind::PointerY:
            break;
    }
    return false;
}

}  // namespace project::detail

using project::detail::FindRootSettingRow;
using project::detail::kRootSettingRows;
using project::detail::RootDefault;
using project::detail::RootEffect;
using project::detail::RootKind;
using project::detail::RootMode;
using project::detail::RootSettingRow;

CNPRootClient::PROJECTSETTINGS::PROJECTSETTINGS() {
    for (const RootSettingRow& row : kRootSettingRows) {
        switch (row.defaultFrom) {
            case RootDefault::Text: {
                const CNValue value(row.defaultText);
                project::detail::StoreRootSetting(*this, row, value);
                break;
            }
            case RootDefault::Installation:
                this->*std::get<platform::String PROJECTSETTINGS::*>(row.field) = project::GetDefaultLoginPassword();
                break;
            case RootDefault::None:
                break;
        }
    }
}

CNPRootClient::CNPRootClient() {
    m_settings.numberFormats.SetLocale(this);
    m_settings.dateTimeFormats.SetLocaleProvider(this);
    // The built-in formats until the project gives its own texts.
    m_settings.numberFormats.LoadNumberFormats(u"");
    m_settings.dateTimeFormats.LoadDateTimeFormats(u"");
    m_settings.blinkFormats.LoadBlinkFormats(platform::String());
}

platform::String CNPRootClient::GetClassName() { return platform::String(u"Client"); }

int32_t CNPRootClient::GetEventCount() { return static_cast<int32_t>(kEventTable.size()); }

const CNObject::EVENTINFO* CNPRootClient::GetEventTable() { return kEventTable.data(); }

int32_t CNPRootClient::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPRootClient::GetPropertyTable() { return kPropertyTable.data(); }

const CNPRootClient::PROJECTSETTINGS& CNPRootClient::GetDefaultSettings() {
    static const PROJECTSETTINGS defaults;
    return defaults;
}

bool CNPRootClient::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPFormFolder::SetPropertyByName(name, value)) return true;
    const RootSettingRow* row = FindRootSettingRow(name);
    if (!row) return false;

    switch (row->effect) {
        case RootEffect::NumberFormats:
        case RootEffect::DateTimeFormats:
        case RootEffect::BlinkFormats: {
            // Rebuilding drops every record handed out, so an equal text changes nothing.
            platform::String& stored = m_settings.*std::get<platform::String PROJECTSETTINGS::*>(row->field);
            const platform::String text = value.GetText(0);
            if (text == stored) return true;
            stored = text;
            if (row->effect == RootEffect::NumberFormats)
                m_settings.numberFormats.LoadNumberFormats(stored.view());
            else if (row->effect == RootEffect::DateTimeFormats)
                m_settings.dateTimeFormats.LoadDateTimeFormats(stored.view());
            else
                m_settings.blinkFormats.LoadBlinkFormats(stored);
            return true;
        }
        case RootEffect::Themes:
            project::detail::StoreRootSetting(m_settings, *row, value);
            CQGlobal::Instance().LoadThemes(m_settings.visualThemeConf, m_settings.visualTheme);
            RedrawAllViews();
            return true;
        case RootEffect::Languages:
            project::detail::StoreRootSetting(m_settings, *row, value);
            CQGlobal::Instance().LoadLanguages(m_settings.languageValueConf, GetLanguageName());
            RedrawAllViews();
            return true;
        case RootEffect::None:
            break;
    }
    return project::detail::StoreRootSetting(m_settings, *row, value);
}

bool CNPRootClient::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    const RootSettingRow* row = FindRootSettingRow(name);
    // The pointer goes before the common names, which would answer it in the object's own
    // coordinates.
    if (row && (row->kind == RootKind::PointerX || row->kind == RootKind::PointerY)) {
        if (mode != kPropertyCurrent) return false;
        const platform::Point pointer = GetPointerPosition();
        value.SetNumber(row->kind == RootKind::PointerX ? pointer.x : pointer.y);
        return true;
    }
    if (CNPFormFolder::GetPropertyByName(mode, name, value)) return true;
    if (!row) return false;
    if (mode != kPropertyCurrent && row->defaultFrom == RootDefault::Installation) {
        value.SetString(project::GetDefaultLoginPassword().view());
        return true;
    }
    const bool current = mode == kPropertyCurrent || row->mode == RootMode::CurrentAlways;
    return project::detail::AnswerRootSetting(current ? m_settings : GetDefaultSettings(), *row, value);
}

bool CNPRootClient::GetCommonChain(int32_t id, std::u16string_view name, CNValue& value) {
    static const int32_t kMouseXId = CommonPropertyId(u"MouseX");
    static const int32_t kMouseYId = CommonPropertyId(u"MouseY");
    if (id == kMouseXId || id == kMouseYId) return false;
    return CNPFormFolder::GetCommonChain(id, name, value);
}

const std::type_info& CNPRootClient::CommonChainClass() const { return typeid(CNPRootClient); }

platform::String CNPRootClient::GetLanguageName() {
    return m_settings.localeLanguage.IsEmpty() ? m_settings.locale : m_settings.localeLanguage;
}

const platform::String& CNPRootClient::LocaleNameOf(int kind) {
    const platform::String* name = nullptr;
    if (kind == kNumberFormats)
        name = &m_settings.localeNumber;
    else if (kind == kDateTimeFormats)
        name = &m_settings.localeDateTime;
    else
        return UserDefaultName();
    if (name->IsEmpty()) name = &m_settings.locale;
    return name->IsEmpty() ? UserDefaultName() : *name;
}

platform::String CNPRootClient::GetLocaleName(int kind) { return LocaleNameOf(kind); }

bool CNPRootClient::IsLocaleName(int kind, std::u16string_view name) {
    return util::SameUnits(LocaleNameOf(kind).view(), name);
}

void CNPRootClient::RedrawAllViews() {}

platform::Point CNPRootClient::GetPointerPosition() { return {}; }

bool IsRootClient(CNObject* object) { return object && object->GetClassName() == u"Client"; }

CNPRootClient* FindRootClient(CNObject* object) {
    for (CNObject* at = object; at; at = at->GetParent()) {
        if (IsRootClient(at)) {
            if (auto* root = dynamic_cast<CNPRootClient*>(at)) return root;
        }
    }
    return nullptr;
}

// Reading style record fields as property values, the fill style and pen join texts, and the
// aliases by which a class serves a field under another name.
#include "objects/style_fields.h"

#include "util/text_ops.h"

namespace objects {

CNThemeColor ThemeLink(const char16_t* name) { return CNThemeColor(platform::String(name)); }

platform::String FillStyleValue::GetText(const char16_t* choices) const {
    if (patterned == 0) return u"SOLID";
    return util::TextOps::GetCommaListItem(choices, pattern + 1);
}

platform::String PenJoinText(int32_t join) {
    switch (join) {
        case PenJoin::kBevel:
            return u"BEVEL";
        case PenJoin::kMiter:
            return u"MITER";
        default:
            return u"ROUND";
    }
}

std::u16string_view ResolveStyleAlias(std::span<const StyleAlias> aliases, std::u16string_view name) {
    for (const StyleAlias& alias : aliases) {
        if (name == alias.property) return alias.fieldProperty;
    }
    return name;
}

namespace {

template <typename T>
const T* As(const StyleFieldRef& ref) {
    const T* const* pointer = std::get_if<const T*>(&ref);
    return pointer ? *pointer : nullptr;
}

}  // namespace

bool ReadStyleFieldRef(StyleKind kind, const char16_t* choices, const StyleFieldRef& ref, CNValue& value) {
    switch (kind) {
        case StyleKind::Bool:
        case StyleKind::Integer:
        case StyleKind::Choice:
        case StyleKind::PenJoin: {
            const int32_t* field = As<int32_t>(ref);
            if (!field) return false;
            if (kind == StyleKind::Bool)
                value = CNValue(*field != 0);
            else if (kind == StyleKind::Integer)
                value = CNValue(static_cast<double>(*field));
            else if (kind == StyleKind::Choice)
                value = CNValue(util::TextOps::GetCommaListItem(choices, *field).view());
            else
                value = CNValue(PenJoinText(*field).view());
            return true;
        }
        case StyleKind::Number:
            if (const double* field = As<double>(ref)) {
                value = CNValue(*field);
                return true;
            }
            return false;
        case StyleKind::Text:
            if (const platform::String* field = As<platform::String>(ref)) {
                value = CNValue(field->view());
                return true;
            }
            return false;
        case StyleKind::Color:
            if (const CNThemeColor* field = As<CNThemeColor>(ref)) {
                value = CNValue(field->GetText().view());
                return true;
            }
            return false;
        case StyleKind::Font:
            if (const CNFont* field = As<CNFont>(ref)) {
                value = CNValue(field->GetText().view());
                return true;
            }
            return false;
        case StyleKind::FillStyle:
            if (const FillStyleValue* field = As<FillStyleValue>(ref)) {
                value = CNValue(field->GetText(choices).view());
                return true;
            }
            return false;
        case StyleKind::Enum:
            if (const CNEnum* field = As<CNEnum>(ref)) {
                value = CNValue(field->GetText().view());
                return true;
            }
            return false;
    }
    return false;
}

}  // namespace objects

// The walker of "name:value" parameter lists.
// Not here: the records that take the parameters.
#include "browser/methods/method_params.h"

#include <string_view>

#include "project/project.h"

namespace {

// Stored map entries that are texts in their own right rather than encoded literals.
constexpr std::u16string_view kMapStringMarker = u"&mapstr;";

}  // namespace

int32_t METHODPARAM_BASE::SetParam(const platform::String&, const CNValue&) { return 1; }

void METHODPARAM_BASE::Parse(const CNValue* list) {
    if (!list) return;
    const bool isMapList = list->IsMapValue();
    for (uint32_t i = 0; i < list->GetElementCount(); ++i) {
        const platform::String text = list->GetText(i);
        const int colon = text.Find(u':');
        if (colon <= 0) continue;  // no colon, or an empty name
        const platform::String name = text.Left(colon);
        const platform::String rest = text.Mid(colon + 1);
        CNValue value;
        if (isMapList && !rest.StartsWith(kMapStringMarker)) {
            bool nestedMap = false;
            const platform::String literal = CNPProject::DecodeMapText(rest.view(), nestedMap);
            value.ParseLiteral(literal.view(), CNValue::LiteralEscape::Escaped);
        } else {
            value.SetString(rest.view());
        }
        SetParam(name, value);
    }
}

// The five line fields by name behind a record's prefix.
#include "demand/line_style.h"

#include "demand/field_values.h"
#include "objects/property_name_index.h"

namespace demand {

namespace {

enum LinePart { kVisible, kColor, kStyle, kDrawType, kSize };
constexpr auto kLineParts = objects::MakeNameIndex<LinePart>(
    {{kVisible, u"Visible"}, {kColor, u"Color"}, {kStyle, u"Style"}, {kDrawType, u"DrawType"}, {kSize, u"Size"}});

// The part after prefix + "Line"; -1 when the name is not such a line property.
int FindLinePart(std::u16string_view prefix, std::u16string_view name) {
    constexpr std::u16string_view kLine = u"Line";
    if (name.size() <= prefix.size() + kLine.size()) return -1;
    if (name.substr(0, prefix.size()) != prefix || name.substr(prefix.size(), kLine.size()) != kLine) return -1;
    return kLineParts.Find(name.substr(prefix.size() + kLine.size()));
}

}  // namespace

bool SetLineProperty(LINESTYLE& line, std::u16string_view prefix, std::u16string_view name, const CNValue& value) {
    switch (FindLinePart(prefix, name)) {
        case kVisible:
            SetFlag(line.visible, value);
            return true;
        case kColor:
            SetColor(line.color, value);
            return true;
        case kStyle:
            SetChoice(line.style, kLineStyleChoices, value);
            return true;
        case kDrawType:
            SetChoice(line.drawType, kLineDrawTypeChoices, value);
            return true;
        case kSize:
            SetInteger(line.size, value);
            return true;
        default:
            return false;
    }
}

bool GetLineProperty(const LINESTYLE& line, std::u16string_view prefix, std::u16string_view name, CNValue& value) {
    switch (FindLinePart(prefix, name)) {
        case kVisible:
            GetFlag(line.visible, value);
            return true;
        case kColor:
            GetColor(line.color, value);
            return true;
        case kStyle:
            GetChoice(line.style, kLineStyleChoices, value);
            return true;
        case kDrawType:
            GetChoice(line.drawType, kLineDrawTypeChoices, value);
            return true;
        case kSize:
            GetInteger(line.size, value);
            return true;
        default:
            return false;
    }
}

}  // namespace demand

// What the style records of shapes, meters and borders are made of beyond plain numbers: the
// fill style pair, the choice lists of their enumerations, the polygon meter's pen join, and
// the field tables that say which property carries which field, with reading a field as the
// property's value. Not here: the records (style_records.h, border.h) or setting properties
// (the shape classes' own setters).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "core/enum_value.h"
#include "core/value.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/string.h"

namespace objects {

// The choice lists of the shape and meter enumerations; an enumeration field holds the index
// of its choice in its list.
namespace StyleChoices {
inline constexpr const char16_t* kLineStyle = u"SOLID,DASH,DOT,DASHDOT,DASHDOTDOT";  // also BorderLine
inline constexpr const char16_t* kLineEndcap =
    u"FLAT,ROUND,SQUARE,TRIANGLE,SQUARE_ANCHOR,ROUND_ANCHOR,DIAMOND_ANCHOR,ARROW_ANCHOR";
inline constexpr const char16_t* kLineEndcap2 =
    u"FLAT,ROUND,SQUARE,TRIANGLE,SQUARE_ANCHOR,ROUND_ANCHOR,DIAMOND_ANCHOR,ARROW_ANCHOR,DEFAULT";
inline constexpr const char16_t* kJoin = u"ROUND,MITER,BEVEL";  // BorderJoin and LineJoin of the shapes
inline constexpr const char16_t* kShapeFillStyle =
    u"SOLID,HORIZONTAL,VERTICAL,FORWARD DIAGONAL,BACKWARD DIAGONAL,CROSS,DIAGONAL CROSS,"
    u"GD_HORIZONTAL1,GD_HORIZONTAL2,GD_HORIZONTAL3,GD_HORIZONTAL4,GD_VERTICAL1,GD_VERTICAL2,GD_VERTICAL3,"
    u"GD_VERTICAL4,GD_FORWARDDIAGONAL1,GD_FORWARDDIAGONAL2,GD_FORWARDDIAGONAL3,GD_FORWARDDIAGONAL4,"
    u"GD_BACKWARDDIAGONAL1,GD_BACKWARDDIAGONAL2,GD_BACKWARDDIAGONAL3,GD_BACKWARDDIAGONAL4,GD_CENTER1,GD_CENTER2";
// FillStyle and MeterFillStyle of the meters: the first seven of the shapes' list.
inline constexpr const char16_t* kMeterFillStyle =
    u"SOLID,HORIZONTAL,VERTICAL,FORWARD DIAGONAL,BACKWARD DIAGONAL,CROSS,DIAGONAL CROSS";
inline constexpr const char16_t* kMeterFillDirection = u"BOTTOM_TO_TOP,TOP_TO_BOTTOM,LEFT_TO_RIGHT,RIGHT_TO_LEFT";
}  // namespace StyleChoices

// A colour linked to the theme colour of that "@" name (CQGlobal's holder, made when first
// asked for); a name without "@" gives a fixed colour as CNThemeColor's text constructor does.
CNThemeColor ThemeLink(const char16_t* name);

// Index of "DEFAULT" in kLineEndcap2, the default end cap of lines and polylines.
inline constexpr int32_t kEndcapDefault = 8;

// A fill style: solid while not patterned, else the pattern index counts from the choice
// after "SOLID".
struct FillStyleValue {
    int32_t patterned = 0;
    int32_t pattern = 0;

    // "SOLID" while not patterned, whatever the pattern holds; else the item at pattern + 1 of
    // the list (empty when there is no such item).
    platform::String GetText(const char16_t* choices) const;

    friend bool operator==(const FillStyleValue&, const FillStyleValue&) = default;
};

// The pen join constants of the polygon meter's border pen.
namespace PenJoin {
inline constexpr int32_t kRound = 0;
inline constexpr int32_t kBevel = 0x1000;
inline constexpr int32_t kMiter = 0x2000;
}  // namespace PenJoin
// The flat end cap of a geometric pen, the polygon meter's fixed pen end cap.
inline constexpr int32_t kPenEndcapFlat = 0x200;

// "BEVEL" for kBevel, "MITER" for kMiter, "ROUND" for any other constant.
platform::String PenJoinText(int32_t join);

// How a field reads as its property.
enum class StyleKind : uint8_t {
    Bool,       // int32 0 or 1, read as a truth value
    Integer,    // int32, read as a number
    Choice,     // int32 index into the field's choice list, read as the item
    PenJoin,    // int32 pen join constant, read by PenJoinText
    Number,     // double
    Text,       // platform::String
    Color,      // CNThemeColor, read as its text ("@" name or "#RRGGBB")
    Font,       // CNFont, read as its font text
    FillStyle,  // FillStyleValue over the field's choice list
    Enum,       // CNEnum, read as its text
};

using StyleFieldRef = std::variant<const int32_t*, const double*, const platform::String*, const CNThemeColor*,
                                   const CNFont*, const FillStyleValue*, const CNEnum*>;

// One field of a record of type R: the property that carries it (null when none does), how it
// reads, its choice list (Choice and FillStyle), and where it sits in a record.
template <typename R>
struct StyleField {
    const char16_t* property;
    StyleKind kind;
    const char16_t* choices;
    StyleFieldRef (*field)(const R& record);
};

// A property name a class serves from a field that the record's table names otherwise
// ("LineColor" of the arc from "BorderColor").
struct StyleAlias {
    const char16_t* property;
    const char16_t* fieldProperty;
};

// The record's property name for a name a class serves through an alias; the name itself when
// no alias has it.
std::u16string_view ResolveStyleAlias(std::span<const StyleAlias> aliases, std::u16string_view name);

// Writes the field of the record as its property value. False (value untouched) when the
// field's reference does not fit its kind.
template <typename R>
bool ReadStyleField(const StyleField<R>& field, const R& record, CNValue& value);

// The first field whose property is exactly that name (case-sensitive); null when none.
template <typename R>
const StyleField<R>* FindStyleField(std::span<const StyleField<R>> fields, std::u16string_view name) {
    for (const StyleField<R>& field : fields) {
        if (field.property && name == field.property) return &field;
    }
    return nullptr;
}

// The property of that name read from the record; false (value untouched) when no field of the
// table carries it.
template <typename R>
bool GetStyleProperty(std::span<const StyleField<R>> fields, const R& record, std::u16string_view name,
                      CNValue& value) {
    const StyleField<R>* field = FindStyleField(fields, name);
    return field && ReadStyleField(*field, record, value);
}

// The kind-dependent part of ReadStyleField, out of line.
bool ReadStyleFieldRef(StyleKind kind, const char16_t* choices, const StyleFieldRef& ref, CNValue& value);

template <typename R>
bool ReadStyleField(const StyleField<R>& field, const R& record, CNValue& value) {
    return ReadStyleFieldRef(field.kind, field.choices, field.field(record), value);
}

}  // namespace objects

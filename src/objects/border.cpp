// CNBorder: its defaults, the border style table and its field table.
#include "objects/border.h"

#include <array>

const CNEnum::CHOICE CNBorder::kBorderStyleChoices[9] = {
    {u"FLAT", 0},     {u"3D_FRAME", 1}, {u"3D_RAISE1", 2}, {u"3D_SUNK1", 3}, {u"3D_RAISE2", 4},
    {u"3D_SUNK2", 5}, {u"TABTOP", 6},   {u"TABBOTTOM", 7}, {nullptr, 0},
};

CNBorder::CNBorder() {
    borderStyle.SetChoices(kBorderStyleChoices);
    borderStyle.SetValue(0);
}

namespace {

using objects::StyleFieldRef;
using objects::StyleKind;
using objects::StyleChoices::kLineStyle;

constexpr std::array<objects::StyleField<CNBorder>, 7> kBorderFields{{
    {u"Border", StyleKind::Bool, nullptr, [](const CNBorder& r) -> StyleFieldRef { return &r.border; }},
    {u"BorderColor", StyleKind::Color, nullptr, [](const CNBorder& r) -> StyleFieldRef { return &r.borderColor; }},
    {u"BorderLine", StyleKind::Choice, kLineStyle, [](const CNBorder& r) -> StyleFieldRef { return &r.borderLine; }},
    {u"BorderWidth", StyleKind::Integer, nullptr, [](const CNBorder& r) -> StyleFieldRef { return &r.borderWidth; }},
    {u"BorderStyle", StyleKind::Enum, nullptr, [](const CNBorder& r) -> StyleFieldRef { return &r.borderStyle; }},
    {u"Border3DLight", StyleKind::Color, nullptr, [](const CNBorder& r) -> StyleFieldRef { return &r.border3DLight; }},
    {u"Border3DShadow", StyleKind::Color, nullptr,
     [](const CNBorder& r) -> StyleFieldRef { return &r.border3DShadow; }},
}};

}  // namespace

std::span<const objects::StyleField<CNBorder>> CNBorder::Fields() { return kBorderFields; }

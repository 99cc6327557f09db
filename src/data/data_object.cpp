// The shared base of the database objects: the Text property, the table and the name box,
// and the argument reader.
#include "data/data_object.h"

#include "objects/draw_helpers.h"
#include "util/text_ops.h"

namespace data {

platform::String MethodArgs::Text(size_t i) const {
    const CNValue* value = At(i);
    return value ? value->GetText(0) : platform::String();
}

bool MethodArgs::Bool(size_t i, bool defaultValue) const {
    const CNValue* value = At(i);
    if (!value || value->IsEmpty() || value->IsNoneAt(0)) return defaultValue;
    return value->GetBool(0) != 0;
}

double MethodArgs::Number(size_t i) const {
    const CNValue* value = At(i);
    return value ? value->GetNumber(0) : 0.0;
}

int32_t MethodArgs::Integer(size_t i) const { return util::TextOps::DoubleToLong(Number(i)); }

uint32_t MethodArgs::Unsigned(size_t i) const { return util::TextOps::DoubleToULong(Number(i)); }

}  // namespace data

namespace {
constexpr std::array<CNObject::PROPERTYINFO, 1> kOwnRows{{
    {u"Text", u"Text", objects::PropType::kString, nullptr, 1, 1, 0},
}};
}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPDataObject::kPropertyCount> CNPDataObject::kPropertyTable =
    objects::MakeClassPropertyTable(kOwnRows);

CNPDataObject::CNPDataObject(std::u16string_view defaultText) : m_text(defaultText), m_defaultText(defaultText) {}

bool CNPDataObject::IsVisual() { return false; }

int32_t CNPDataObject::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPDataObject::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPDataObject::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    if (name != u"Text") return false;
    value.SetString(mode == kPropertyCurrent ? m_text.view() : m_defaultText);
    return true;
}

bool CNPDataObject::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    if (name != u"Text") return false;
    m_text = value.GetText(0);
    Invalidate(0);
    return true;
}

void CNPDataObject::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, m_text.view(), true, 0.5);
}

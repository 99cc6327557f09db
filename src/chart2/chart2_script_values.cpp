// Series and their values as scripts give and read them: property lists, values read as numbers
// or date-times, new series, overwritten and read-back points.
// Not here: the method dispatch (chart2_methods.cpp) or the axes and labels.
#include <algorithm>

#include "chart2/chart2.h"
#include "chart2/chart2_script_support.h"
#include "objects/property_name_index.h"
#include "util/color_ops.h"
#include "util/datetime_literal_ops.h"

namespace chart2 {

double ReadValueAt(const CNValue* values, uint32_t i, int8_t& kind) {
    if (!values || i >= values->GetElementCount() || values->IsNoneAt(i)) return kNoValue;
    if (kind == Data::kUndecided) {
        const bool dateTime =
            values->IsStringAt(i) && values->GetText(i).view().find(u':') != std::u16string_view::npos;
        kind = dateTime ? Data::kDateTimeValues : Data::kNumberValues;
    }
    if (kind == Data::kNumberValues) return values->GetNumber(i);
    bool ok = true;
    const uint64_t utc = util::DateTimeLiteralOps::ParseDateTimeLiteral(values->GetText(i).view(), &ok);
    if (!ok) return kNoValue;
    return FileTimeToSeconds(platform::FileTime{utc});
}

bool HasElement(const CNValue* value, uint32_t i) {
    return value && i < value->GetElementCount() && !value->IsNoneAt(i);
}

bool SetArray(CNValue* variable, uint32_t n) {
    if (!variable) return true;
    return variable->SetArraySize(n);
}

void ForEachProperty(const CNValue& list, const std::function<void(std::u16string_view, const CNValue&)>& apply) {
    for (uint32_t i = 0; i < list.GetElementCount(); ++i) {
        const platform::String text = list.GetText(i);
        const std::u16string_view entry = text.view();
        const size_t colon = entry.find(u':');
        if (colon == std::u16string_view::npos || colon == 0) continue;
        const CNValue value(entry.substr(colon + 1));
        apply(entry.substr(0, colon), value);
    }
}

}  // namespace chart2

namespace {

using chart2::HasElement;
using chart2::ReadValueAt;

enum Dimension : size_t { kX = 0, kY = 1, kZ = 2 };

// The comment of element i: its text, or none for a missing or none element.
const char16_t* CommentAt(const CNValue* comments, uint32_t i, platform::String& holder) {
    if (!HasElement(comments, i)) return nullptr;
    holder = comments->GetText(i);
    return holder.c_str();
}

}  // namespace

void CNPChart2::Reprepare() {
    m_props.datas.ClearPrepared();
    if (m_renderer) {
        // The hovered point may be gone with its series.
        m_renderer->hoverValue = nullptr;
        m_renderer->Reset();
    }
    Invalidate(0);
}

void CNPChart2::AddSeries(const CNValue& properties, const CNValue* xs, const CNValue& ys, const CNValue* zs,
                          const CNValue* comments) {
    auto* series = new Data;
    series->axisX = GetFirstAxisX();
    series->axisY = GetFirstAxisY();
    chart2::ForEachProperty(properties, [&](std::u16string_view name, const CNValue& value) {
        series->SetPropertyByName(*this, name, value);
    });
    series->isXY = xs != nullptr;
    platform::String comment;
    for (uint32_t i = 0; i < ys.GetElementCount(); ++i) {
        const double x = xs ? ReadValueAt(xs, i, series->valueKinds[kX]) : series->Size() + 1;
        const double y = ReadValueAt(&ys, i, series->valueKinds[kY]);
        const double z = ReadValueAt(zs, i, series->valueKinds[kZ]);
        series->AddXYZ(CommentAt(comments, i, comment), x, y, z);
    }
    m_props.datas.Add(series);
}

bool CNPChart2::SetValues(int32_t index, int32_t p, const CNValue* xs, const CNValue& ys, const CNValue* zs,
                          const CNValue* comments) {
    Data* series = m_props.datas.GetAt(index);
    if (!series || p < 0 || p >= series->Size()) return false;
    if (!series->isXY && (xs || zs)) return false;
    const uint32_t n = std::min<uint32_t>(ys.GetElementCount(), static_cast<uint32_t>(series->Size() - p));
    platform::String comment;
    for (uint32_t k = 0; k < n; ++k) {
        XY* point = series->GetAt(p + static_cast<int32_t>(k));
        point->y = ReadValueAt(&ys, k, series->valueKinds[kY]);
        if (xs) point->x = ReadValueAt(xs, k, series->valueKinds[kX]);
        if (zs) point->z = ReadValueAt(zs, k, series->valueKinds[kZ]);
        if (comments && k < comments->GetElementCount()) point->SetComment(CommentAt(comments, k, comment));
    }
    return true;
}

bool CNPChart2::GetValues(int32_t index, int32_t p, CNValue* xs, CNValue* ys, CNValue* zs, CNValue* comments) {
    Data* series = m_props.datas.GetAt(index);
    if (!series || (p != -1 && (p < 0 || p >= series->Size()))) return false;
    if (!series->isXY && (xs || zs)) return false;
    const int32_t first = p == -1 ? 0 : p;
    const uint32_t n = p == -1 ? static_cast<uint32_t>(series->Size()) : 1;
    for (CNValue* variable : {xs, ys, zs, comments})
        if (!chart2::SetArray(variable, n)) return false;
    for (uint32_t k = 0; k < n; ++k) {
        const XY* point = series->GetAt(first + static_cast<int32_t>(k));
        if (xs && !chart2::IsNoValue(point->x)) xs->SetNumberAt(point->x, k);
        if (ys && !chart2::IsNoValue(point->y)) ys->SetNumberAt(point->y, k);
        if (zs && !chart2::IsNoValue(point->z)) zs->SetNumberAt(point->z, k);
        if (comments && point->hasComment) comments->SetStringAt(point->comment.view(), k);
    }
    return true;
}

namespace chart2 {

namespace {

// The names a point answers.
enum class PointName { Color, X, Y, Z, DisplayValue, kCount };
constexpr auto kPointNames = objects::MakeNameIndex<PointName>({
    {PointName::Color, u"Color"},
    {PointName::X, u"X"},
    {PointName::Y, u"Y"},
    {PointName::Z, u"Z"},
    {PointName::DisplayValue, u"DisplayValue"},
});

}  // namespace

bool SetPointProperty(Data& series, int32_t p, std::u16string_view name, const CNValue& value) {
    const PointName id = kPointNames.Lookup(name).value_or(PointName::kCount);
    if (id == PointName::kCount) return false;
    const int32_t left = std::max(0, series.Size() - p);
    const uint32_t n = std::min<uint32_t>(value.GetElementCount(), static_cast<uint32_t>(left));
    for (uint32_t k = 0; k < n; ++k) {
        XY& point = *series.GetAt(p + static_cast<int32_t>(k));
        switch (id) {
            case PointName::Color:
                point.color = util::ColorOps::ColorFromText(value.GetTextOrEmpty(k).view());
                break;
            case PointName::X:
                point.x = value.GetNumber(k);
                break;
            case PointName::Y:
                point.y = value.GetNumber(k);
                break;
            case PointName::Z:
                point.z = value.GetNumber(k);
                break;
            case PointName::DisplayValue:
            case PointName::kCount: {
                const platform::String text = value.GetText(k);
                point.SetComment(value.IsNoneAt(k) ? nullptr : text.c_str());
                break;
            }
        }
    }
    return true;
}

bool GetPointProperty(const Data& series, int32_t p, std::u16string_view name, CNValue& variable) {
    const PointName id = kPointNames.Lookup(name).value_or(PointName::kCount);
    if (id == PointName::kCount) return false;
    const int32_t first = p == -1 ? 0 : p;
    const uint32_t n = p == -1 ? static_cast<uint32_t>(series.Size()) : 1;
    if (!variable.SetArraySize(n)) return false;
    for (uint32_t k = 0; k < n; ++k) {
        const XY& point = *series.GetAt(first + static_cast<int32_t>(k));
        switch (id) {
            case PointName::Color:
                variable.SetStringAt(util::ColorOps::FormatColor(point.color).view(), k);
                break;
            case PointName::DisplayValue:
                if (point.hasComment) variable.SetStringAt(point.comment.view(), k);
                break;
            case PointName::X:
            case PointName::Y:
            case PointName::Z:
            case PointName::kCount: {
                const double v = id == PointName::X ? point.x : id == PointName::Y ? point.y : point.z;
                if (!IsNoValue(v)) variable.SetNumberAt(v, k);
                break;
            }
        }
    }
    return true;
}

}  // namespace chart2

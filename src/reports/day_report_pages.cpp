// The page and page-field properties by name and the deep page copy.
#include "reports/day_report_pages.h"

#include "objects/property_name_index.h"
#include "util/global.h"

namespace {

enum class FieldName { FieldName, Filter, Width, DecimalNum, Writable, kCount };
constexpr auto kFieldNames = objects::MakeNameIndex<FieldName>({
    {FieldName::FieldName, u"FieldName"},
    {FieldName::Filter, u"Filter"},
    {FieldName::Width, u"Width"},
    {FieldName::DecimalNum, u"DecimalNum"},
    {FieldName::Writable, u"Writable"},
});

}  // namespace

bool CNPDayReportGrid::CPageField::SetProperty(std::u16string_view name, const CNValue& value) {
    switch (kFieldNames.Lookup(name).value_or(FieldName::kCount)) {
        case FieldName::FieldName:
            fieldName = value.GetText(0);
            return true;
        case FieldName::Filter:
            filter = value.GetText(0);
            return true;
        case FieldName::Width:
            width = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        case FieldName::DecimalNum:
            decimals = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        case FieldName::Writable:
            writable = value.GetBool(0) ? 1 : 0;
            return true;
        case FieldName::kCount:
            break;
    }
    return false;
}

bool CNPDayReportGrid::CPageField::GetProperty(std::u16string_view name, CNValue& value) const {
    switch (kFieldNames.Lookup(name).value_or(FieldName::kCount)) {
        case FieldName::FieldName:
            value.AssignString(fieldName.view());
            return true;
        case FieldName::Filter:
            value.AssignString(filter.view());
            return true;
        case FieldName::Width:
            value.AssignNumber(width);
            return true;
        case FieldName::DecimalNum:
            value.AssignNumber(decimals);
            return true;
        case FieldName::Writable:
            value.AssignBool(writable != 0 ? 1 : 0);
            return true;
        case FieldName::kCount:
            break;
    }
    return false;
}

CNPDayReportGrid::CPage& CNPDayReportGrid::CPage::operator=(const CPage& other) {
    if (&other == this) return *this;
    CopyFrom(other);
    name = other.name;
    return *this;
}

bool CNPDayReportGrid::CPage::SetProperty(std::u16string_view propertyName, const CNValue& value) {
    if (propertyName != u"Name") return false;
    name = value.GetText(0);
    return true;
}

bool CNPDayReportGrid::CPage::GetProperty(std::u16string_view propertyName, CNValue& value) const {
    if (propertyName != u"Name") return false;
    value.AssignString(name.view());
    return true;
}

// The page and page-field properties by name and the deep page copy.
#include "reports/day_report_pages.h"

#include "util/global.h"

bool CNPDayReportGrid::CPageField::SetProperty(std::u16string_view name, const CNValue& value) {
    if (name == u"FieldName") {
        fieldName = value.GetText(0);
    } else if (name == u"Filter") {
        filter = value.GetText(0);
    } else if (name == u"Width") {
        width = CQGlobal::DoubleToLong(value.GetNumber(0));
    } else if (name == u"DecimalNum") {
        decimals = CQGlobal::DoubleToLong(value.GetNumber(0));
    } else if (name == u"Writable") {
        writable = value.GetBool(0) ? 1 : 0;
    } else {
        return false;
    }
    return true;
}

bool CNPDayReportGrid::CPageField::GetProperty(std::u16string_view name, CNValue& value) const {
    if (name == u"FieldName") {
        value.AssignString(fieldName.view());
    } else if (name == u"Filter") {
        value.AssignString(filter.view());
    } else if (name == u"Width") {
        value.AssignNumber(width);
    } else if (name == u"DecimalNum") {
        value.AssignNumber(decimals);
    } else if (name == u"Writable") {
        value.AssignBool(writable != 0 ? 1 : 0);
    } else {
        return false;
    }
    return true;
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

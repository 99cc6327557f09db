// CNPReport: its table, Text property and script methods.
#include "reports/report_object.h"

#include "builtins/builtin_args.h"
#include "core/object_class_registrations.h"
#include "objects/draw_helpers.h"
#include "objects/object_folders.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "platform/path_mapper.h"
#include "util/global.h"

namespace reports {

bool BindPrintedReportClass() { return core::BindObjectClass(u"Report", core::MakeStandardFactory<CNPReport>); }

}  // namespace reports

namespace {

using namespace objects::method_shape;

using builtins::PopArg;
using builtins::PopArgAsBool;
using builtins::PopArgAsUInt;
using builtins::PopArgText;
using platform::String;

constexpr std::array<CNObject::PROPERTYINFO, 1> kReportRows{{
    {u"Text", u"Text", objects::PropType::kString, nullptr, 1, 1, 0},
}};

enum Method { kAddPage, kAddData, kClearData, kPrint, kGetLastError };
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kAddPage, u"AddPage", 1, 1},
    {kAddData, u"AddData", 2, 2},
    {kClearData, u"ClearData", 0, kAny},
    {kPrint, u"Print", 1, kAny, kBlocking},
    {kGetLastError, u"GetLastError", 0, kAny},
});

constexpr int32_t kPrintTimeOutMs = 90000;

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPReport::kPropertyCount> CNPReport::kPropertyTable =
    objects::MakeClassPropertyTable(kReportRows);

String CNPReport::GetClassName() { return String(u"Report"); }

const std::type_info& CNPReport::CommonChainClass() const { return typeid(CNPReport); }

void CNPReport::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, m_text.view(), true, 0.5);
}

int32_t CNPReport::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPReport::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPReport::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    if (mode != kPropertyCurrent || name != u"Text") return false;
    value.SetString(m_text.view());
    return true;
}

bool CNPReport::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    if (name != u"Text") return false;
    m_text = value.GetText(0);
    return true;
}

void CNPReport::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPReport::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPControl::TakesMethodFirst(method);
}

bool CNPReport::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const int id = kMethods.Find(method);
    if (id < 0) return CNPControl::CallMethod(method, arguments, result);
    CNValue::ArgumentList args = arguments;  // read in call order from a copy
    const size_t count = args.size();
    switch (static_cast<Method>(id)) {
        case kAddPage:
            if (count != 1) return false;
            AddPage(PopArgText(args));
            return true;
        case kAddData: {
            if (count != 2) return false;
            const String name = PopArgText(args);
            const CNValue* value = PopArg(args);
            AddData(name, value ? *value : CNValue());
            return true;
        }
        case kClearData:
            ClearData();
            return true;
        case kPrint: {
            const bool pages = HasPages();
            if (count < (pages ? 1u : 2u)) return false;
            const String file = PopArgText(args);
            const String sheet = pages ? String() : PopArgText(args);
            const String printer = args.empty() ? String(u"(default)") : PopArgText(args);
            const String outputFile = PopArgText(args);
            const bool preview = PopArgAsBool(args, false);
            const bool excel = PopArgAsBool(args, false);
            const uint32_t startWait = args.empty() ? 0u : PopArgAsUInt(args);
            // Nothing collected: nothing to print, and no data file is made.
            if (!HasCurrentPage()) return true;
            // The printer is a program of this system's platform: it gets the file's own path.
            const platform::MappedPath mapped = platform::GetPathMapper().ResolveForWriting(MakeTempFileName());
            if (!mapped.IsOk()) return true;
            const String dataFile = String::FromUtf8(mapped.path);
            // The printer deletes a data file it was given; one it never got is ours to remove.
            if (!CNPrintReport::Print(dataFile, file, sheet, printer, outputFile, String(), preview, excel, startWait,
                                      false, kPrintTimeOutMs, String(), String(), true))
                CQGlobal::DeleteFileForce(dataFile);
            return true;
        }
        case kGetLastError:
            return true;
    }
    return false;
}

// CNPForm::CallMethod: the form's script methods of its view and windows (names, form id, view
// control, window position and size, screenshots and thumbnails to file or printer, focus, zoom
// and stretch through the root), its size and its open parameter.
// Not here: the group methods (collection.cpp), the common object methods (objects/), taking or
// drawing the pictures themselves (window_capture.h, form_image_export.h).
#include "project/form.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "base/ref_count.h"
#include "objects/object_folders.h"
#include "objects/property_name_index.h"
#include "objects/view_connection_point.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "project/form_image_export.h"
#include "project/project.h"
#include "project/window_capture.h"
#include "util/global.h"

namespace {

using platform::String;

enum class FormMethod : int32_t {
    GetDialogName = 0,
    GetViewName,
    GetViewControl,
    GetFormId,
    MoveTabStop,
    GetViewRect,
    GetViewPos,
    GetViewSize,
    MoveView,
    PrintScreenshot,
    TakeScreenshot,
    PrintThumbnail,
    TakeThumbnail,
    KillCurrentFocus,
    GetZoom,
    SetZoom,
    ResetZoom,
    SetStretch,
    // The methods from here on do not ask the view.
    GetFormHeight,
    GetFormWidth,
    GetOpenParam,
    IsOpenParam,
};
constexpr int32_t kFormMethodCount = 22;
static_assert(static_cast<int32_t>(FormMethod::IsOpenParam) + 1 == kFormMethodCount);

struct FormMethodRow {
    std::u16string_view name;
    FormMethod method;
    // Fewer arguments than this decline the call.
    size_t minArguments;
};

constexpr std::array<FormMethodRow, 27> kFormMethods{{
    {u"GetDialogName", FormMethod::GetDialogName, 0},
    {u"GetViewName", FormMethod::GetViewName, 0},
    {u"GetViewControl", FormMethod::GetViewControl, 0},
    {u"GetFormId", FormMethod::GetFormId, 0},
    {u"GetBasedForm", FormMethod::GetFormId, 0},
    {u"MoveTabStop", FormMethod::MoveTabStop, 1},
    {u"GetViewRect", FormMethod::GetViewRect, 4},
    {u"GetDialogRect", FormMethod::GetViewRect, 4},
    {u"GetViewPos", FormMethod::GetViewPos, 2},
    {u"GetDialogPos", FormMethod::GetViewPos, 2},
    {u"GetViewSize", FormMethod::GetViewSize, 2},
    {u"GetDialogSize", FormMethod::GetViewSize, 2},
    {u"MoveView", FormMethod::MoveView, 2},
    {u"MoveDialog", FormMethod::MoveView, 2},
    {u"PrintScreenshot", FormMethod::PrintScreenshot, 0},
    {u"TakeScreenshot", FormMethod::TakeScreenshot, 1},
    {u"PrintThumbnail", FormMethod::PrintThumbnail, 0},
    {u"TakeThumbnail", FormMethod::TakeThumbnail, 1},
    {u"KillCurrentFocus", FormMethod::KillCurrentFocus, 0},
    {u"GetZoom", FormMethod::GetZoom, 0},
    {u"SetZoom", FormMethod::SetZoom, 0},
    {u"ResetZoom", FormMethod::ResetZoom, 0},
    {u"SetStretch", FormMethod::SetStretch, 0},
    {u"GetFormHeight", FormMethod::GetFormHeight, 0},
    {u"GetFormWidth", FormMethod::GetFormWidth, 0},
    {u"GetOpenParam", FormMethod::GetOpenParam, 0},
    {u"IsOpenParam", FormMethod::IsOpenParam, 0},
}};

constexpr std::array<std::u16string_view, kFormMethods.size()> FormMethodNames() {
    std::array<std::u16string_view, kFormMethods.size()> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kFormMethods[i].name;
    return names;
}

// Each row carries its own name, so the position is the row; two rows of one name stop the build.
constexpr objects::PropertyNameIndex<kFormMethods.size()> kFormMethodIndex{FormMethodNames()};

// The script arguments by call position; the engine keeps the first argument at the back.
// Nothing is popped, so a declined call leaves the list as it came.
class Arguments {
public:
    explicit Arguments(const CNValue::ArgumentList& list) : m_list(list) {}

    size_t Count() const { return m_list.size(); }
    // Null past the last argument.
    CNValue* At(size_t i) const { return i < m_list.size() ? m_list[m_list.size() - 1 - i] : nullptr; }
    // Whether the argument is there with a first element that is not none ("#N/A#" stands for
    // an argument the script left out).
    bool Given(size_t i) const {
        const CNValue* v = At(i);
        return v && !v->IsEmpty() && !v->IsNoneAt(0);
    }
    // The first element's text; the fallback for an argument that is not given.
    String Text(size_t i, std::u16string_view fallback = {}) const {
        return Given(i) ? At(i)->GetTextOrEmpty(0) : String(fallback);
    }
    // The first element truncated to an integer (0 outside the range); the fallback for an
    // argument that is not given.
    int32_t Long(size_t i, int32_t fallback) const {
        return Given(i) ? CQGlobal::DoubleToLong(At(i)->GetNumber(0)) : fallback;
    }

private:
    const CNValue::ArgumentList& m_list;
};

void SetFalse(CNValue& result) { result.SetBool(0); }

bool IsWindowMethod(FormMethod method) {
    return method == FormMethod::GetViewRect || method == FormMethod::GetViewPos || method == FormMethod::GetViewSize ||
           method == FormMethod::MoveView;
}

// A window method that cannot be answered says why in the trace log: its false answer is never
// the only sign.
void TraceUnanswered(std::u16string_view method, CNPForm& form, CNPViewConnectionPoint* view,
                     std::u16string_view reason) {
    CQGlobal::Trace(u"[%s] form \"%s\", view \"%s\": %s", String(method), form.GetName(),
                    view ? view->GetName() : String(), String(reason));
}

// Why the host window's position cannot be read.
std::u16string_view HostPositionFailure(CNPViewConnectionPoint* view) {
    return view->GetFormHostWindow() ? u"the window's parent lies off the screen" : u"the view has no window";
}

// Stores a number into the caller's variable behind a by-reference argument.
void Deliver(CNValue* out, int32_t number) {
    if (!out) return;
    out->SetNumber(number);
    out->WriteBack();
}

// The options of the print methods from their first six arguments: title, printer, paper,
// orientation, document and footer.
project::PrintImageOptions PrintOptions(const Arguments& args) {
    project::PrintImageOptions options;
    options.title = args.Text(0);
    options.printer = args.Text(1);
    options.paper = args.Text(2, u"A4");
    options.orientation = args.Text(3, u"landscape");
    options.documentName = args.Text(4);
    options.footer = args.Text(5);
    return options;
}

// Takes the window's picture into a new temporary BMP file and starts the image printing
// program on it, which deletes the file when done. False when there is no window, the picture
// cannot be taken or the program cannot start; the temporary file is then removed.
bool PrintWindowPicture(platform::CaptureSource* window, const project::PrintImageOptions& options, int32_t width,
                        int32_t height) {
    if (window == nullptr) return false;
    return PrintPictureThroughTempFile(
        [&](const String& file) { return CaptureWindowImage(window, file, String(u"bmp"), true, width, height); },
        options);
}

// The form the view shows now, when that is a form; null otherwise.
CNPForm* CurrentFormOf(CNPViewConnectionPoint* view) {
    return view ? dynamic_cast<CNPForm*>(view->GetCurrentForm()) : nullptr;
}

// The open parameter's element text split at its first ':'; false without one.
bool SplitOpenParameter(const String& text, String& key, String& rest) {
    const int colon = text.Find(u':');
    if (colon < 0) return false;
    key = text.Left(colon);
    rest = text.Mid(colon + 1);
    return true;
}

constexpr std::u16string_view kMapStringMarker = u"&mapstr;";

void GetOpenParam(const CNValue& parameter, const String& key, CNValue& result) {
    if (key.IsEmpty()) {
        result = parameter;
        return;
    }
    for (uint32_t i = 0; i < parameter.GetElementCount(); ++i) {
        String name, rest;
        if (!SplitOpenParameter(parameter.GetTextOrEmpty(i), name, rest) || name != key) continue;
        if (!parameter.IsMapValue() || rest.StartsWith(kMapStringMarker)) {
            result.SetString(rest.view());
            return;
        }
        bool isMap = false;
        const String literal = CNPProject::DecodeMapText(rest.view(), isMap);
        result.ParseLiteral(literal.view(), CNValue::LiteralEscape::Escaped);
        if (isMap) result.SetMapValue(true);
        return;
    }
    result.Clear();
}

bool IsOpenParam(const CNValue& parameter, const String& key) {
    if (key.IsEmpty()) return !parameter.IsEmpty();
    for (uint32_t i = 0; i < parameter.GetElementCount(); ++i) {
        String name, rest;
        if (SplitOpenParameter(parameter.GetTextOrEmpty(i), name, rest) && name == key) return true;
    }
    return false;
}

}  // namespace

void CNPForm::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPCollectionBase::ListScriptMethods(methods);
    for (const FormMethodRow& row : kFormMethods) {
        core::ScriptMethodInfo info{row.name, static_cast<uint8_t>(row.minArguments), core::kAnyArgumentCount};
        // Printing goes through the printer's dialog.
        if (row.method == FormMethod::PrintScreenshot || row.method == FormMethod::PrintThumbnail)
            info.run = core::ScriptMethodRun::Blocking;
        core::AddScriptMethods(methods, {info});
    }
}

CNObject::MethodKey CNPForm::ResolveMethodKey(std::u16string_view method) {
    if (typeid(*this) != typeid(CNPForm) || kFormMethodIndex.Find(method) >= 0 || IsCollectionMethodName(method))
        return CNPCollectionBase::ResolveMethodKey(method);
    return ResolveCommonMethodKey(method);
}

bool CNPForm::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const int32_t index = kFormMethodIndex.Find(method);
    if (index < 0) return CNPCollectionBase::CallMethod(method, arguments, result);
    const FormMethodRow& row = kFormMethods[static_cast<size_t>(index)];
    const Arguments args(arguments);
    if (args.Count() < row.minArguments) return false;
    // A method may run script that takes the form out of its tree.
    base::ScopedRef hold(this);

    CNPViewConnectionPoint* view = GetView();
    if (view == nullptr && row.method < FormMethod::GetFormHeight) {
        if (IsWindowMethod(row.method)) TraceUnanswered(method, *this, nullptr, u"no view shows the form");
        switch (row.method) {
            case FormMethod::GetDialogName:
            case FormMethod::GetViewName:
            case FormMethod::GetFormId:
                result.Clear();
                break;
            default:
                SetFalse(result);
                break;
        }
        return true;
    }
    // A view without the form's interfaces answers as one without names or windows.
    CNPViewConnectionPoint* host = GetView();

    switch (row.method) {
        case FormMethod::GetDialogName:
            result.SetString(host ? host->GetName().view() : u"");
            return true;
        case FormMethod::GetViewName: {
            const bool dialog = args.Long(0, 0) != 0;
            const String name = !host ? String() : dialog ? host->GetName() : host->GetOwnName();
            result.SetString(name.view());
            return true;
        }
        case FormMethod::GetViewControl: {
            CNPObject* control = host && host->IsControlView() ? host->GetOwnerControl() : nullptr;
            if (control) {
                result.SetObject(control);
            } else {
                result.Clear();
            }
            return true;
        }
        case FormMethod::GetFormId:
            result.SetString(host ? host->GetFormId().view() : u"");
            return true;
        case FormMethod::MoveTabStop:
            return CNPCollectionBase::CallMethod(method, arguments, result);
        case FormMethod::GetViewRect: {
            int32_t x = 0, y = 0, width = 0, height = 0;
            if (!GetHostWindowPos(x, y)) {
                TraceUnanswered(method, *this, host, HostPositionFailure(host));
                SetFalse(result);
                return true;
            }
            Deliver(args.At(0), x);
            Deliver(args.At(1), y);
            if (!GetViewWindowSize(width, height)) {
                TraceUnanswered(method, *this, host, u"the view has no frame window");
                SetFalse(result);
                return true;
            }
            Deliver(args.At(2), width);
            Deliver(args.At(3), height);
            return true;
        }
        case FormMethod::GetViewPos: {
            int32_t x = 0, y = 0;
            if (!GetHostWindowPos(x, y)) {
                TraceUnanswered(method, *this, host, HostPositionFailure(host));
                SetFalse(result);
                return true;
            }
            Deliver(args.At(0), x);
            Deliver(args.At(1), y);
            return true;
        }
        case FormMethod::GetViewSize: {
            int32_t width = 0, height = 0;
            if (!GetViewWindowSize(width, height)) {
                TraceUnanswered(method, *this, host, u"the view has no frame window");
                SetFalse(result);
                return true;
            }
            Deliver(args.At(0), width);
            Deliver(args.At(1), height);
            return true;
        }
        case FormMethod::MoveView:
            if (!MoveHostWindow(args.Long(0, 0), args.Long(1, 0), args.Long(2, -1), args.Long(3, -1))) {
                TraceUnanswered(
                    method, *this, host,
                    host->GetFormHostWindow() ? u"the view has no frame window" : u"the view has no window");
                SetFalse(result);
            }
            return true;
        case FormMethod::PrintScreenshot:
            if (!PrintWindowPicture(host ? host->GetCaptureWindow() : nullptr, PrintOptions(args), args.Long(6, -1),
                                    args.Long(7, -1)))
                SetFalse(result);
            return true;
        case FormMethod::TakeScreenshot: {
            platform::CaptureSource* window = host ? host->GetCaptureWindow() : nullptr;
            // Without a window of the view nothing is taken (never the desktop instead).
            if (!window || !CaptureWindowImage(window, args.Text(0), args.Text(1, u"bmp"), true, args.Long(2, -1),
                                               args.Long(3, -1)))
                SetFalse(result);
            return true;
        }
        case FormMethod::PrintThumbnail: {
            CNPForm* form = CurrentFormOf(view);
            if (!form || !PrintFormImage(form, PrintOptions(args), args.Long(6, -1), args.Long(7, -1), args.Text(8)))
                SetFalse(result);
            return true;
        }
        case FormMethod::TakeThumbnail: {
            CNPForm* form = CurrentFormOf(view);
            if (!form || !RenderFormToImageFile(form, args.Text(0), args.Text(1, u"bmp"), args.Long(2, -1),
                                                args.Long(3, -1), args.Text(4)))
                SetFalse(result);
            return true;
        }
        case FormMethod::KillCurrentFocus:
            KillFocusChild();
            return true;
        case FormMethod::GetZoom:
        case FormMethod::SetZoom:
        case FormMethod::ResetZoom:
        case FormMethod::SetStretch: {
            CNPObject* root = view->GetRoot();
            if (!root) {
                SetFalse(result);
                return true;
            }
            // The root's methods take the view's name as their first argument; the caller's
            // list stays as it came.
            CNValue viewName;
            viewName.SetString(host ? host->GetOwnName().view() : u"");
            CNValue::ArgumentList forwarded = arguments;
            forwarded.push_back(&viewName);
            base::ScopedRef keepRoot(root);
            return root->CallMethod(method, forwarded, result);
        }
        case FormMethod::GetFormHeight: {
            const platform::Rect rect = GetRect();
            result.SetNumber(static_cast<double>(rect.bottom) - rect.top);
            return true;
        }
        case FormMethod::GetFormWidth: {
            const platform::Rect rect = GetRect();
            result.SetNumber(static_cast<double>(rect.right) - rect.left);
            return true;
        }
        case FormMethod::GetOpenParam:
            GetOpenParam(m_openParameter, args.Text(0), result);
            return true;
        case FormMethod::IsOpenParam:
            result.SetBool(IsOpenParam(m_openParameter, args.Text(0)) ? 1 : 0);
            return true;
    }
    return false;
}

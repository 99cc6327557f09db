// CNPViewControl: tables and defaults, properties by name, the inner form's operations (opening,
// history, zoom, stretch) and the script methods, and the class binding. Not here: drawing and
// the title bar (view_control_draw.cpp), input, heartbeat and window moves (view_control_input.cpp).
#include "controls/view_control.h"

#include "base/ref_count.h"
#include "browser/methods/method_args.h"
#include "core/object_class_registrations.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "objects/style_fields.h"
#include "project/form.h"
#include "project/stretch_mode.h"
#include "util/global.h"

using platform::String;

namespace {

using namespace objects::method_shape;

using namespace objects::PropType;

constexpr const char16_t* kStretchChoices = u"NONE,STRETCH_FULL,STRETCH_KEEPRATE,RESIZE_FULL,RESIZE_KEEPRATE,FORM";
constexpr const char16_t* kTitleBarChoices = u"NONE,TOP,BOTTOM";
constexpr const char16_t* kAlignChoices = u"LEFT,CENTER,RIGHT";
constexpr const char16_t* kLineChoices = u"SOLID,DASH,DOT,DASHDOT,DASHDOTDOT";

constexpr std::array<CNObject::PROPERTYINFO, 28> kOwnRows{{
    {u"View", u"BasedFormName", kString, nullptr, 1, 1, 0},
    {u"View", u"FormName", kString, nullptr, 1, 1, 0},
    {u"View", u"ViewName", kString, nullptr, 1, 1, 0},
    {u"View", u"Stretch", kEnum, kStretchChoices, 1, 1, 0},
    {u"View", u"ClipView", kBool, nullptr, 1, 1, 0},
    {u"View", u"ScrollPosX", kInteger, nullptr, 0, 1, 0},
    {u"View", u"ScrollPosY", kInteger, nullptr, 0, 1, 0},
    {u"View", u"MaxFormHistory", kInteger, nullptr, 1, 1, 0},
    {u"View", u"MinWidth", kInteger, nullptr, 1, 1, 0},
    {u"View", u"MinHeight", kInteger, nullptr, 1, 1, 0},
    {u"Title", u"TitleBar", kEnum, kTitleBarChoices, 1, 1, 0},
    {u"Title", u"TitleBarColor", kColor, nullptr, 1, 1, objects::PropAttr::kAllowEmpty},
    {u"Title", u"TitleHeight", kInteger, nullptr, 1, 1, 0},
    {u"Title", u"Title", kString, nullptr, 1, 1, 0},
    {u"Title", u"TitleFont", kFont, nullptr, 1, 1, 0},
    {u"Title", u"TitleColor", kColor, nullptr, 1, 1, 0},
    {u"Title", u"TitleAlignX", kEnum, kAlignChoices, 1, 1, 0},
    {u"Title", u"ShowCloseButton", kBool, nullptr, 1, 1, 0},
    {u"Title", u"ShowMaxButton", kBool, nullptr, 1, 1, 0},
    {u"Title", u"AllowMove", kBool, nullptr, 1, 1, 0},
    {u"Title", u"AllowResize", kBool, nullptr, 1, 1, 0},
    {u"Title", u"AllowBringToFront", kBool, nullptr, 1, 1, 0},
    {u"Title", u"BringToFrontLevel", kInteger, nullptr, 1, 1, 0},
    {u"Fill", u"FillAlpha", kNumber, nullptr, 1, 1, 0},
    {u"Border", u"Border", kBool, nullptr, 1, 1, 0},
    {u"Border", u"BorderColor", kColor, nullptr, 1, 1, 0},
    {u"Border", u"BorderWidth", kInteger, u",1", 1, 1, 0},
    {u"Border", u"BorderLine", kEnum, kLineChoices, 1, 1, 0},
}};

enum Name {
    kBorder,
    kBorderColor,
    kBorderLine,
    kBorderWidth,
    kFillAlpha,
    kBasedFormName,
    kFormName,
    kStretch,
    kViewName,
    kTitleBar,
    kTitleBarColor,
    kTitleAlignX,
    kTitleHeight,
    kTitle,
    kTitleFont,
    kTitleColor,
    kShowCloseButton,
    kShowMaxButton,
    kAllowMove,
    kAllowResize,
    kAllowBringToFront,
    kBringToFrontLevel,
    kClipView,
    kMaxFormHistory,
    kMinWidth,
    kMinHeight,
    kScrollPosX,
    kScrollPosY,
    kWidthRatio,
    kHeightRatio,
    kNameCount
};
constexpr auto kNames = objects::MakeNameIndex<Name>({{kBorder, u"Border"},
                                                      {kBorderColor, u"BorderColor"},
                                                      {kBorderLine, u"BorderLine"},
                                                      {kBorderWidth, u"BorderWidth"},
                                                      {kFillAlpha, u"FillAlpha"},
                                                      {kBasedFormName, u"BasedFormName"},
                                                      {kFormName, u"FormName"},
                                                      {kStretch, u"Stretch"},
                                                      {kViewName, u"ViewName"},
                                                      {kTitleBar, u"TitleBar"},
                                                      {kTitleBarColor, u"TitleBarColor"},
                                                      {kTitleAlignX, u"TitleAlignX"},
                                                      {kTitleHeight, u"TitleHeight"},
                                                      {kTitle, u"Title"},
                                                      {kTitleFont, u"TitleFont"},
                                                      {kTitleColor, u"TitleColor"},
                                                      {kShowCloseButton, u"ShowCloseButton"},
                                                      {kShowMaxButton, u"ShowMaxButton"},
                                                      {kAllowMove, u"AllowMove"},
                                                      {kAllowResize, u"AllowResize"},
                                                      {kAllowBringToFront, u"AllowBringToFront"},
                                                      {kBringToFrontLevel, u"BringToFrontLevel"},
                                                      {kClipView, u"ClipView"},
                                                      {kMaxFormHistory, u"MaxFormHistory"},
                                                      {kMinWidth, u"MinWidth"},
                                                      {kMinHeight, u"MinHeight"},
                                                      {kScrollPosX, u"ScrollPosX"},
                                                      {kScrollPosY, u"ScrollPosY"},
                                                      {kWidthRatio, u"WidthRatio"},
                                                      {kHeightRatio, u"HeightRatio"}});
static_assert(kNames.size() == kNameCount);

// The view control's own methods; the window-state methods and the rest go on to CallTitleMethod
// and the scrollable base.
enum class ViewMethod {
    SystemAfterOpenForm,
    OpenForm,
    CloseForm,
    OpenHomeForm,
    OpenPrevForm,
    OpenNextForm,
    IsHavePrevForm,
    IsHaveNextForm,
    ClearFormHistory,
    SetZoom,
    GetZoom,
    ResetZoom,
    SetStretch,
    GetDialogSize,
    GetFormHeight,
    GetFormWidth,
    ZoomIn,
    GetCurrentBasedFormName,
    GetCurrentBasedForm,
    GetCurrentFormName,
    GetCurrentForm,
    MoveTabStop,
    RefreshTabOrder,
    PrintThumbnail,
    TakeThumbnail,
    KillCurrentFocus,
    kCount
};
constexpr auto kMethods = objects::MakeMethodTable<ViewMethod>({
    {ViewMethod::SystemAfterOpenForm, u"SystemAfterOpenForm", 0, 0},
    {ViewMethod::OpenForm, u"OpenForm", 1, 4},
    {ViewMethod::CloseForm, u"CloseForm", 0, 0},
    {ViewMethod::OpenHomeForm, u"OpenHomeForm", 0, 0},
    {ViewMethod::OpenPrevForm, u"OpenPrevForm", 0, 0},
    {ViewMethod::OpenNextForm, u"OpenNextForm", 0, 0},
    {ViewMethod::IsHavePrevForm, u"IsHavePrevForm", 0, 0},
    {ViewMethod::IsHaveNextForm, u"IsHaveNextForm", 0, 0},
    {ViewMethod::ClearFormHistory, u"ClearFormHistory", 0, 0},
    {ViewMethod::SetZoom, u"SetZoom", 1, 4},
    {ViewMethod::GetZoom, u"GetZoom", 0, 0},
    {ViewMethod::ResetZoom, u"ResetZoom", 0, 0},
    {ViewMethod::SetStretch, u"SetStretch", 1, 1},
    {ViewMethod::GetDialogSize, u"GetDialogSize", 2, 2},
    {ViewMethod::GetFormHeight, u"GetFormHeight", 0, 0},
    {ViewMethod::GetFormWidth, u"GetFormWidth", 0, 0},
    {ViewMethod::ZoomIn, u"ZoomIn", 1, 1},
    {ViewMethod::GetCurrentBasedFormName, u"GetCurrentBasedFormName", 0, 0},
    {ViewMethod::GetCurrentBasedForm, u"GetCurrentBasedForm", 0, 0},
    {ViewMethod::GetCurrentFormName, u"GetCurrentFormName", 0, 1},
    {ViewMethod::GetCurrentForm, u"GetCurrentForm", 0, 1},
    {ViewMethod::MoveTabStop, u"MoveTabStop", 1, kAny},
    {ViewMethod::RefreshTabOrder, u"RefreshTabOrder", 0, kAny},
    {ViewMethod::PrintThumbnail, u"PrintThumbnail", 0, kAny, kBlocking},
    {ViewMethod::TakeThumbnail, u"TakeThumbnail", 1, kAny},
    {ViewMethod::KillCurrentFocus, u"KillCurrentFocus", 0, kAny},
});

int32_t ToInt(const CNValue& value) { return CQGlobal::DoubleToLong(value.GetNumber(0)); }
int32_t Flag(const CNValue& value) { return value.GetBool(0) ? 1 : 0; }
int32_t Choice(const char16_t* list, const String& text) { return CQGlobal::FindInCommaList(list, text.view(), 0); }

}  // namespace

namespace controls {

bool BindViewControlClass() { return core::BindObjectClass(u"ViewControl", core::MakeStandardFactory<CNPViewControl>); }

}  // namespace controls

const std::array<CNObject::PROPERTYINFO, CNPViewControl::kPropertyCount> CNPViewControl::kPropertyTable =
    objects::MakeClassPropertyTable(kOwnRows);

CNPViewControl::TITLEBAR::TITLEBAR() {
    BorderColor = objects::ThemeLink(u"@BorderColor");
    TitleBarColor = objects::ThemeLink(u"@TitleBarColor");
    TitleColor = objects::ThemeLink(u"@TextColor");
    TitleFont.logFont.height = -11;
}

const CNPViewControl::TITLEBAR& CNPViewControl::DefaultSettings() {
    static const TITLEBAR record;
    return record;
}

int32_t CNPViewControl::ParseStretch(std::u16string_view text) {
    const int32_t code = ParseStretchMode(text);
    return (code >= 0 && code <= 4) || code == project::StretchMode::kForm ? code : 1;
}

CNPViewControl::CNPViewControl() = default;

CNPViewControl::~CNPViewControl() {
    if (m_captureObject != nullptr) m_captureObject->Release();
    if (m_childView != nullptr) m_childView->ForgetControl();
}

String CNPViewControl::GetClassName() { return String(u"ViewControl"); }
int32_t CNPViewControl::GetZOrderLayer() { return static_cast<int32_t>(m_settings.BringToFrontLevel); }
int32_t CNPViewControl::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }
const CNObject::PROPERTYINFO* CNPViewControl::GetPropertyTable() { return kPropertyTable.data(); }
int32_t CNPViewControl::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPViewControl::GetEventTable() {
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPControl::GetEventTable();
        for (size_t i = 0; i < 20; ++i) events[i] = common[i];
        events[20] = {u"Control", u"OnClickTitleBar", u"state,msg"};
        events[21] = {u"Control", u"OnBeforeOpenForm", u"basedFormName,&isOpen,&stretchMode,&openParam,formName"};
        events[22] = {u"Control", u"OnAfterOpenForm", u"basedFormName,objForm,formName"};
        events[23] = {u"Control", u"OnFormLButtonDown", u""};
        return events;
    }();
    return table.data();
}

void CNPViewControl::ChildViewGone(CNPViewBrowserControl* child) {
    if (child == m_childView) {
        m_childView = nullptr;
        m_lastForm = nullptr;
    }
}

CNPForm* CNPViewControl::GetInnerForm() const { return m_childView ? m_childView->GetForm() : nullptr; }

CNPViewBrowser* CNPViewControl::HoldingView() const { return dynamic_cast<CNPViewBrowser*>(GetView()); }

// ---- Properties.

bool CNPViewControl::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    // The scrollable base repaints for every name it takes: a second repaint would add nothing.
    if (CNPScrollableObject::SetPropertyByName(name, value)) return true;
    const int id = kNames.Find(name);
    if (id < 0 || id == kWidthRatio || id == kHeightRatio) return false;
    const String text = value.GetTextOrEmpty(0);
    TITLEBAR& p = m_settings;
    switch (id) {
        case kBorder:
            p.Border = Flag(value);
            break;
        case kBorderColor:
            p.BorderColor.ParseText(text);
            break;
        case kBorderLine:
            p.BorderLine = Choice(kLineChoices, text);
            break;
        case kBorderWidth:
            p.BorderWidth = ToInt(value);
            break;
        case kFillAlpha:
            p.FillAlpha = value.GetNumber(0);
            break;
        case kBasedFormName:
            p.BasedFormName = text;
            break;
        case kFormName:
            p.FormName = text;
            break;
        case kStretch:
            p.Stretch = ParseStretch(text.view());
            break;
        case kViewName:
            p.ViewName = text;
            break;
        case kTitleBar:
            p.TitleBar = Choice(kTitleBarChoices, text);
            break;
        case kTitleBarColor:
            p.TitleBarColor.ParseText(text);
            break;
        case kTitleAlignX:
            p.TitleAlignX = Choice(kAlignChoices, text);
            break;
        case kTitleHeight:
            p.TitleHeight = ToInt(value);
            break;
        case kTitle:
            p.Title = text;
            break;
        case kTitleFont: {
            platform::FontRecord font;
            CQGlobal::ParseFontSpec(font, text);
            p.TitleFont.SetLogFont(font);
            break;
        }
        case kTitleColor:
            p.TitleColor.ParseText(text);
            break;
        case kShowCloseButton:
            p.ShowCloseButton = Flag(value);
            break;
        case kShowMaxButton:
            p.ShowMaxButton = Flag(value);
            break;
        case kAllowMove:
            p.AllowMove = Flag(value);
            break;
        case kAllowResize:
            p.AllowResize = Flag(value);
            break;
        case kAllowBringToFront:
            p.AllowBringToFront = Flag(value);
            break;
        case kBringToFrontLevel:
            p.BringToFrontLevel = CQGlobal::DoubleToULong(value.GetNumber(0));
            break;
        case kClipView:
            p.ClipView = Flag(value);
            break;
        case kMaxFormHistory:
            p.MaxFormHistory = ToInt(value);
            if (m_childView != nullptr) m_childView->SetFormHistoryMax(p.MaxFormHistory);
            break;
        case kMinWidth:
            p.MinWidth = ToInt(value);
            break;
        case kMinHeight:
            p.MinHeight = ToInt(value);
            break;
        case kScrollPosX:
            m_scrollX = ToInt(value);
            break;
        case kScrollPosY:
            m_scrollY = ToInt(value);
            break;
        default:
            return false;
    }
    Invalidate(0);
    return true;
}

bool CNPViewControl::SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) {
    // As by the name: the scrollable base's part has repainted.
    return CNPScrollableObject::SetCommonChain(id, name, value);
}

const std::type_info& CNPViewControl::CommonChainClass() const { return typeid(CNPViewControl); }

bool CNPViewControl::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPScrollableObject::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    const TITLEBAR& r = current ? m_settings : DefaultSettings();
    switch (kNames.Find(name)) {
        case kBorder:
            value.SetBool(r.Border);
            return true;
        case kBorderColor:
            value.SetString(r.BorderColor.GetText().view());
            return true;
        case kBorderLine:
            value.SetString(CQGlobal::GetCommaListItem(kLineChoices, r.BorderLine).view());
            return true;
        case kBorderWidth:
            value.SetNumber(r.BorderWidth);
            return true;
        case kFillAlpha:
            value.SetNumber(r.FillAlpha);
            return true;
        case kBasedFormName:
            value.SetString(r.BasedFormName.view());
            return true;
        case kFormName:
            value.SetString(r.FormName.view());
            return true;
        case kStretch:
            value.SetString(StretchModeToText(r.Stretch).view());
            return true;
        case kViewName:
            value.SetString(r.ViewName.view());
            return true;
        case kTitleBar:
            value.SetString(CQGlobal::GetCommaListItem(kTitleBarChoices, r.TitleBar).view());
            return true;
        case kTitleBarColor:
            value.SetString(r.TitleBarColor.GetText().view());
            return true;
        case kTitleAlignX:
            value.SetString(CQGlobal::GetCommaListItem(kAlignChoices, r.TitleAlignX).view());
            return true;
        case kTitleHeight:
            value.SetNumber(r.TitleHeight);
            return true;
        case kTitle:
            value.SetString(r.Title.view());
            return true;
        case kTitleFont:
            value.SetString(CQGlobal::FormatFontSpec(r.TitleFont.logFont).view());
            return true;
        case kTitleColor:
            value.SetString(r.TitleColor.GetText().view());
            return true;
        case kShowCloseButton:
            value.SetBool(r.ShowCloseButton);
            return true;
        case kShowMaxButton:
            value.SetBool(r.ShowMaxButton);
            return true;
        case kAllowMove:
            value.SetBool(r.AllowMove);
            return true;
        case kAllowResize:
            value.SetBool(r.AllowResize);
            return true;
        case kAllowBringToFront:
            value.SetBool(r.AllowBringToFront);
            return true;
        case kBringToFrontLevel:
            value.SetNumber(r.BringToFrontLevel);
            return true;
        case kClipView:
            value.SetBool(r.ClipView);
            return true;
        case kMaxFormHistory:
            value.SetNumber(r.MaxFormHistory);
            return true;
        case kMinWidth:
            value.SetNumber(r.MinWidth);
            return true;
        case kMinHeight:
            value.SetNumber(r.MinHeight);
            return true;
        case kScrollPosX:
            value.SetNumber(current ? m_scrollX : 0);
            return true;
        case kScrollPosY:
            value.SetNumber(current ? m_scrollY : 0);
            return true;
        case kWidthRatio:
        case kHeightRatio: {
            CNPForm* form = current ? GetInnerForm() : nullptr;
            double ratio = 0;
            if (form != nullptr) ratio = kNames.Find(name) == kWidthRatio ? form->GetZoomX() : form->GetZoomY();
            value.SetNumber(ratio);
            return true;
        }
        default:
            return false;
    }
}

// ---- The inner form.

bool CNPViewControl::CreateChildView() {
    if (m_childView != nullptr) return true;
    CNPViewBrowser* holder = HoldingView();
    if (holder == nullptr) return false;
    holder->CreateControlView(*this, *this);
    return m_childView != nullptr;
}

bool CNPViewControl::OpenForm(std::u16string_view basedFormName, std::u16string_view formName,
                              std::u16string_view stretchText, const CNValue* openParam) {
    if (formName.empty()) formName = basedFormName;
    if (basedFormName.empty()) basedFormName = formName;
    if (basedFormName.empty()) return false;
    base::ScopedRef hold(this);
    CreateChildView();
    CNPViewBrowser* holder = HoldingView();
    if (m_childView == nullptr || holder == nullptr) return false;
    int32_t stretch = stretchText.empty() ? m_settings.Stretch : ParseStretch(stretchText);
    if (stretch == project::StretchMode::kForm) stretch = 7;
    m_childView->SetFormHistoryMax(m_settings.MaxFormHistory);
    return holder->OpenFormInChildView(m_childView, basedFormName, formName, stretch, openParam, nullptr);
}

bool CNPViewControl::CloseForm() {
    CNPViewBrowser* holder = HoldingView();
    if (m_childView == nullptr || holder == nullptr) return false;
    holder->CloseChildViewForm(m_childView);
    return true;
}

bool CNPViewControl::OpenHomeForm() {
    const String based = m_settings.BasedFormName;
    const String name = m_settings.FormName;
    return OpenForm(based.view(), name.view(), u"", nullptr);
}

bool CNPViewControl::OpenPrevForm() {
    CNPViewBrowser* holder = HoldingView();
    return m_childView != nullptr && holder != nullptr && holder->OpenPrevFormInChildView(m_childView);
}

bool CNPViewControl::OpenNextForm() {
    CNPViewBrowser* holder = HoldingView();
    return m_childView != nullptr && holder != nullptr && holder->OpenNextFormInChildView(m_childView);
}

bool CNPViewControl::IsHavePrevForm() { return m_childView != nullptr && m_childView->GetBackCount() > 1; }
bool CNPViewControl::IsHaveNextForm() { return m_childView != nullptr && m_childView->GetForwardCount() > 0; }

bool CNPViewControl::ClearFormHistory() {
    if (m_childView != nullptr) m_childView->ClearHistory();
    return true;
}

void CNPViewControl::SetZoom(double ratio, bool aboutCentre, int32_t x, int32_t y) {
    m_zoomRatio = ratio;
    m_zoomAboutCentre = aboutCentre ? 1 : 0;
    m_zoomX = x;
    m_zoomY = y;
    m_zoomPending = 1;
    Invalidate(0);
}

double CNPViewControl::GetZoom() { return m_zoomRatio == 0 ? 1.0 : m_zoomRatio; }

void CNPViewControl::ResetZoom() {
    m_zoomRatio = 0;
    m_scrollX = m_scrollY = 0;
    m_zoomX = m_zoomY = 0;
    m_zoomPending = 1;
    Invalidate(0);
}

int32_t CNPViewControl::SetStretch(std::u16string_view text) {
    m_stretchOverride = ParseStretch(text);
    m_stretchPending = 1;
    m_scrollX = m_scrollY = 0;
    return 0;
}

// ---- Script methods.

void CNPViewControl::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPScrollableObject::ListScriptMethods(methods);
    ListTitleMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPViewControl::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || IsTitleMethod(method) || CNPScrollableObject::TakesMethodFirst(method);
}

bool CNPViewControl::CallMethod(std::u16string_view method, CNValue::ArgumentList& args, CNValue& result) {
    using namespace browser;
    base::ScopedRef hold(this);
    const size_t count = args.size();
    auto answer = [&](bool ok) {
        if (!ok) result.SetBool(0);
        return true;
    };
    const ViewMethod id = kMethods.Lookup(method).value_or(ViewMethod::kCount);
    switch (id) {
        case ViewMethod::SystemAfterOpenForm:
            m_scrollX = m_scrollY = 0;
            return true;
        case ViewMethod::OpenForm: {
            if (count == 0) return false;
            const String based = PopArgAsString(args, u"", true);
            const String name = PopArgAsString(args, u"", true);
            const String stretch = PopArgAsString(args, u"", true);
            const CNValue* param = count >= 4 ? PopArg(args) : nullptr;
            return answer(OpenForm(based.view(), name.view(), stretch.view(), param));
        }
        case ViewMethod::CloseForm:
            return answer(CloseForm());
        case ViewMethod::OpenHomeForm:
            return answer(OpenHomeForm());
        case ViewMethod::OpenPrevForm:
            return answer(OpenPrevForm());
        case ViewMethod::OpenNextForm:
            return answer(OpenNextForm());
        case ViewMethod::IsHavePrevForm:
            return answer(IsHavePrevForm());
        case ViewMethod::IsHaveNextForm:
            return answer(IsHaveNextForm());
        case ViewMethod::ClearFormHistory:
            return answer(ClearFormHistory());
        case ViewMethod::SetZoom: {
            if (count == 0) return false;
            const double ratio = PopArgAsNumber(args);
            const bool centre = PopArgAsBool(args, true);
            const int32_t x = PopArgAsIntOr(args, 0);
            const int32_t y = PopArgAsIntOr(args, 0);
            SetZoom(ratio, centre, x, y);
            return true;
        }
        case ViewMethod::GetZoom:
            result.SetNumber(GetZoom());
            return true;
        case ViewMethod::ResetZoom:
            ResetZoom();
            return true;
        case ViewMethod::SetStretch:
            if (count != 1) return false;
            SetStretch(PopArgAsString(args, u"", true).view());
            return true;
        case ViewMethod::GetDialogSize: {
            if (count < 2) return false;
            CNValue* width = PopArgUnchecked(args);
            CNValue* height = PopArgUnchecked(args);
            if (width != nullptr) width->SetNumber(static_cast<int32_t>(m_contentRect.width));
            if (height != nullptr) height->SetNumber(static_cast<int32_t>(m_contentRect.height));
            return true;
        }
        case ViewMethod::GetFormHeight:
        case ViewMethod::GetFormWidth: {
            CNPForm* form = GetInnerForm();
            if (form == nullptr) return answer(false);
            const platform::Rect rect = form->GetRect();
            result.SetNumber(id == ViewMethod::GetFormHeight ? rect.Height() : rect.Width());
            return true;
        }
        case ViewMethod::ZoomIn: {
            if (count == 0) return false;
            const bool on = PopArgAsBool(args, false);
            if (m_childView == nullptr) return answer(false);
            m_childView->SetMouseMode(on ? 1 : 0);
            return true;
        }
        case ViewMethod::GetCurrentBasedFormName:
        case ViewMethod::GetCurrentBasedForm: {
            const bool shown = GetInnerForm() != nullptr;
            result.SetString(shown ? m_childView->GetCurrentBasedFormName().view() : u"");
            return true;
        }
        case ViewMethod::GetCurrentFormName:
        case ViewMethod::GetCurrentForm: {
            const String kind = count > 0 ? PopArgAsString(args, u"", true) : String();
            CNPForm* form = GetInnerForm();
            if (form == nullptr) {
                result.SetString(u"");
            } else if (kind.view() == u"obj") {
                result.SetObject(form);
            } else {
                result.SetString(form->GetName().view());
            }
            return true;
        }
        // The form's own methods, for the form the view shows.
        case ViewMethod::MoveTabStop:
        case ViewMethod::RefreshTabOrder:
        case ViewMethod::PrintThumbnail:
        case ViewMethod::TakeThumbnail:
        case ViewMethod::KillCurrentFocus: {
            CNPForm* form = GetInnerForm();
            if (form == nullptr) return answer(false);
            return form->CallMethod(method, args, result);
        }
        case ViewMethod::kCount:
            break;
    }
    bool known = false;
    const bool handled = CallTitleMethod(method, args, result, known);
    if (known) return handled;
    return CNPScrollableObject::CallMethod(method, args, result);
}

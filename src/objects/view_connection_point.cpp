// The neutral answers of the view interface: what a view that does not override a request says.
// Not here: any view.
#include "objects/view_connection_point.h"

#include "objects/panel_object.h"

bool CNPViewConnectionPoint::IsControlView() { return false; }
CNPObject* CNPViewConnectionPoint::GetOwnerControl() { return nullptr; }
bool CNPViewConnectionPoint::GetViewMode() { return false; }
bool CNPViewConnectionPoint::IsDesignMode() { return true; }
bool CNPViewConnectionPoint::IsFixedScrollBarMode() { return true; }
int32_t CNPViewConnectionPoint::GetProjectFlagB() { return 0; }
void CNPViewConnectionPoint::MarkDirty(int32_t) {}
void CNPViewConnectionPoint::MarkRedrawAll() {}
void CNPViewConnectionPoint::RequestClose() {}
void CNPViewConnectionPoint::QueueFormRequest(CNPObject*, bool, std::u16string_view, std::u16string_view, int32_t,
                                              bool) {}
platform::Point CNPViewConnectionPoint::GetMousePos() { return {}; }
CNPInPlaceEdit* CNPViewConnectionPoint::GetInPlaceEdit() { return nullptr; }
void CNPViewConnectionPoint::EndInPlaceEditNotify(int32_t) {}
platform::Window* CNPViewConnectionPoint::GetMainWnd() { return nullptr; }
platform::Window* CNPViewConnectionPoint::GetHostWnd() { return nullptr; }
platform::Window* CNPViewConnectionPoint::GetFramesetWnd() { return nullptr; }
platform::Window* CNPViewConnectionPoint::GetFrameWnd() { return nullptr; }
platform::Window* CNPViewConnectionPoint::GetMainViewFrameWnd() { return nullptr; }
objects::FormFrameWindow* CNPViewConnectionPoint::GetFormFrameWindow() { return nullptr; }
objects::FormWindow* CNPViewConnectionPoint::GetFormHostWindow() { return nullptr; }
platform::PointD CNPViewConnectionPoint::GetViewOffset() { return {}; }
platform::CaptureSource* CNPViewConnectionPoint::GetCaptureWindow() { return nullptr; }
const objects::DesignGrid* CNPViewConnectionPoint::GetDesignGrid() { return nullptr; }
SERVERSETTINGS* CNPViewConnectionPoint::GetServerSettings() { return nullptr; }
CNBindScriptParser* CNPViewConnectionPoint::CreateBindParser(std::u16string_view, bool) { return nullptr; }
CNScript* CNPViewConnectionPoint::GetScript() { return nullptr; }
objects::TagServerInterface* CNPViewConnectionPoint::GetTagServer() { return nullptr; }
CNImageHolder* CNPViewConnectionPoint::GetImage(std::u16string_view) { return nullptr; }
bool CNPViewConnectionPoint::ReleaseImage(CNImageHolder*) { return false; }
platform::String CNPViewConnectionPoint::ResolveFilePath(std::u16string_view, int32_t) { return {}; }
bool CNPViewConnectionPoint::OpenFormInChildView(CNPViewConnectionPoint*, std::u16string_view, std::u16string_view,
                                                 int32_t, const CNValue*, int32_t*) {
    return false;
}
bool CNPViewConnectionPoint::CloseChildViewForm(CNPViewConnectionPoint*) { return true; }
bool CNPViewConnectionPoint::OpenPrevFormInChildView(CNPViewConnectionPoint*) { return false; }
bool CNPViewConnectionPoint::OpenNextFormInChildView(CNPViewConnectionPoint*) { return false; }
bool CNPViewConnectionPoint::HasPrevForm(CNPViewConnectionPoint*) { return false; }
bool CNPViewConnectionPoint::HasNextForm(CNPViewConnectionPoint*) { return false; }
bool CNPViewConnectionPoint::ClearChildViewHistory(CNPViewConnectionPoint*) { return false; }
bool CNPViewConnectionPoint::ProcessFormRequests() { return true; }
int32_t CNPViewConnectionPoint::GetLoginState() { return 0; }
bool CNPViewConnectionPoint::IsLoggedIn() { return false; }
bool CNPViewConnectionPoint::SendInfoMessage(std::u16string_view, int32_t) { return false; }
bool CNPViewConnectionPoint::CallDialogMethod(std::u16string_view, CNValue::ArgumentList&, CNValue&,
                                              std::u16string_view) {
    return false;
}
platform::String CNPViewConnectionPoint::GetName() { return {}; }
void CNPViewConnectionPoint::SetName(std::u16string_view) {}
platform::String CNPViewConnectionPoint::GetOwnName() { return {}; }
platform::String CNPViewConnectionPoint::GetFormId() { return {}; }
platform::String CNPViewConnectionPoint::GetScriptViewName() { return GetName(); }
platform::String CNPViewConnectionPoint::GetCurrentBasedFormName() { return {}; }
platform::String CNPViewConnectionPoint::GetProjectFilePath(std::u16string_view) { return {}; }
CNPObject* CNPViewConnectionPoint::GetCurrentForm() { return nullptr; }
CNPObject* CNPViewConnectionPoint::GetRoot() { return nullptr; }

bool CNPViewConnectionPoint::IsEventEnabled() {
    CNPObject* root = GetRoot();
    return root ? root->IsEnabledEvent() : true;
}

void CNPViewConnectionPoint::SetPopupMenuTarget(bool, CNPObject*) {}
void CNPViewConnectionPoint::SetMainMenuTarget(bool, CNPObject*) {}
int32_t CNPViewConnectionPoint::GetMenuCommandId(std::u16string_view) { return 0; }
bool CNPViewConnectionPoint::GetMenuCommandState(int32_t, int32_t&, int32_t&) { return false; }
bool CNPViewConnectionPoint::PostFrameCommand(int32_t) { return false; }
void CNPViewConnectionPoint::OnPopupMenuCommand(uint32_t) {}
void CNPViewConnectionPoint::OnUpdatePopupMenuCommand(uint32_t, bool&, bool&) {}
void CNPViewConnectionPoint::OnThemeMenuCommand(uint32_t) {}
void CNPViewConnectionPoint::OnUpdateThemeMenuCommand(uint32_t, bool&, bool&) {}
void CNPViewConnectionPoint::ShowToolTip(std::u16string_view, CNPObject*) {}
void CNPViewConnectionPoint::HideToolTip(uint32_t) {}
bool CNPViewConnectionPoint::HandleTabKey(uint32_t) { return false; }
void CNPViewConnectionPoint::PassKeyToForm(uint32_t) {}
void CNPViewConnectionPoint::SetSkipKeyDown(bool) {}
bool CNPViewConnectionPoint::IsKeyDown(int32_t) { return false; }
int32_t CNPViewConnectionPoint::GetBrowserInstanceId() { return 0; }
bool CNPViewConnectionPoint::GetServerTime(platform::OleDate&) { return false; }
util::NumberFormatOps::NUMBERFORMATTABLE* CNPViewConnectionPoint::GetNumberFormats() { return nullptr; }
util::DateTimeTableOps::DATETIMEFORMATTABLE* CNPViewConnectionPoint::GetDateTimeFormats() { return nullptr; }
util::BlinkOps::BLINKFORMATTABLE* CNPViewConnectionPoint::GetBlinkFormats() { return nullptr; }
platform::String CNPViewConnectionPoint::TranslateText(std::u16string_view, std::u16string_view) { return {}; }
void CNPViewConnectionPoint::SetKeyDownSeen(bool) {}
void CNPViewConnectionPoint::BeginAnimation(int32_t) {}
void CNPViewConnectionPoint::EndAnimation(int32_t) {}
intptr_t CNPViewConnectionPoint::GetCustomCursor() { return 0; }
void CNPViewConnectionPoint::SetCustomCursor(intptr_t) {}
bool CNPViewConnectionPoint::IsApplicationVisible() { return true; }

// CNPMenu as a panel object: its tables, its "Text" property, the name box it draws, the window
// it keeps, the command hooks and the class binding; also the main frame window lookup.
// Not here: the item tree and the menu build (menu_control_items.cpp) or the script methods
// (menu_control_methods.cpp).
#include "menus/menu_control.h"

#include "base/ref_count.h"
#include "browser/shell/main_frame.h"
#include "core/object_class_registrations.h"
#include "objects/draw_helpers.h"
#include "objects/event_table.h"
#include "objects/property_types.h"
#include "objects/view_connection_point.h"

namespace {

using namespace objects::PropType;

constexpr std::array<CNObject::PROPERTYINFO, 1> kMenuRows{{
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
}};

constexpr std::u16string_view kDefaultText = u"Menu";
constexpr std::u16string_view kOnMenu = u"OnMenu";

platform::MainWindow* ProcessMainFrame(CNPViewConnectionPoint*) { return CMainFrame::GetMainFrame(); }

menus::MainFrameLookup g_mainFrameLookup = &ProcessMainFrame;

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPMenu::kPropertyCount> CNPMenu::kPropertyTable =
    objects::MakeClassPropertyTable(kMenuRows);

namespace menus {

bool BindMenuClasses() { return core::BindObjectClass(u"Menu", core::MakeStandardFactory<CNPMenu>); }

void SetMainFrameLookup(MainFrameLookup lookup) { g_mainFrameLookup = lookup ? lookup : &ProcessMainFrame; }

platform::MainWindow* GetMainFrameWindow(CNPViewConnectionPoint* view) { return g_mainFrameLookup(view); }

}  // namespace menus

CNPMenu::CNPMenu() = default;

CNPMenu::~CNPMenu() = default;

platform::String CNPMenu::GetClassName() { return platform::String(u"Menu"); }

const std::type_info& CNPMenu::CommonChainClass() const { return typeid(CNPMenu); }

bool CNPMenu::IsVisual() { return false; }

void CNPMenu::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, m_text.view(), true, 0.5);
}

int32_t CNPMenu::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPMenu::GetPropertyTable() { return kPropertyTable.data(); }

const CNObject::EVENTINFO* CNPMenu::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kOnMenu.data(), u"msg"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPMenu::GetEventCount() { return kEventCount; }

bool CNPMenu::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    if (name != u"Text") return false;
    value.SetString(mode == kPropertyCurrent ? m_text.view() : kDefaultText);
    return true;
}

bool CNPMenu::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    if (name != u"Text") return false;
    m_text = value.GetText(0);
    return true;
}

void CNPMenu::OnAttach(platform::Window* window) { m_window = window; }

void CNPMenu::OnTerminateHook() { ReleaseOwners(); }

void CNPMenu::ReleaseOwners() {
    CNPViewConnectionPoint* view = GetView();
    if (view == nullptr) return;
    view->SetPopupMenuTarget(false, this);
    view->SetMainMenuTarget(false, this);
}

void CNPMenu::OnMenuCommand(int32_t command) {
    const CItemString* item = FindCommandItem(command);
    if (item == nullptr) return;
    if (item->GetBuiltinCommand() == 0) {
        // A handler may clear the tree or release the object: the name travels as a copy.
        base::ScopedRef keep(this);
        CNValue name(item->GetName().view());
        CallEvent(kOnMenu, {&name});
        return;
    }
    if (platform::MainWindow* frame = menus::GetMainFrameWindow(GetView()))
        frame->PostCommand(static_cast<uint32_t>(item->GetBuiltinCommand()));
}

bool CNPMenu::UpdateMenuCommand(int32_t command, bool& enabled, bool& checked) {
    const CItemString* item = FindCommandItem(command);
    if (item == nullptr) return false;
    if (item->GetBuiltinCommand() == 0) {
        enabled = item->GetEnableState() == EnableState::Enable;
        checked = item->IsChecked();
        return true;
    }
    CNPViewConnectionPoint* view = GetView();
    int32_t known = 1, marked = 0;
    if (view != nullptr && view->GetMenuCommandState(item->GetBuiltinCommand(), known, marked)) {
        enabled = known != 0;
        checked = marked != 0;
    }
    return true;
}

void CNPMenu::OnUpdateMenuCommand(int32_t command, bool& enabled, bool& checked) {
    UpdateMenuCommand(command, enabled, checked);
}

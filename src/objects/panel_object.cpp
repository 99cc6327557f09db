// CNPObject: construction, the translated-name set, library settings, switches, view requests,
// focus and capture routing up the parent chain, and the small base answers of the hooks.
// Not here: the lifecycle passes (panel_object_lifecycle.cpp), geometry and events.
#include "objects/panel_object.h"

#include "core/script_engine_link.h"
#include "objects/view_connection_point.h"

CNPObject::CNPObject() { MarkPanelObject(); }

CNPObject::~CNPObject() {
    // A running animation ends without an event (its class count is lowered); then the timers
    // are released. The other owned records go with their holders.
    StopAnimate(kAnimateSilent);
    KillAllTimer();
}

CNPObject* CNPObject::FromObject(CNObject* object) {
    return object && object->IsPanelObject() ? static_cast<CNPObject*>(object) : nullptr;
}

// ---- Overrides of the root class.

CNScript* CNPObject::GetScript() { return m_view ? m_view->GetScript() : nullptr; }

bool CNPObject::AddChild(CNObject* child) {
    if (!CNObject::AddChild(child)) return false;
    CNScript* engine = GetScript();
    CNPObject* panelChild = FromObject(child);
    if (engine && panelChild) {
        panelChild->SetFlags(engine->HasEventHandler(child, u"OnHeartBeat"), kFlagHeartBeatHandler);
        panelChild->SetFlags(engine->HasEventHandler(child, u"OnTagValueChanged"), kFlagTagChangeHandler);
    }
    return true;
}

bool CNPObject::AddToNameSet(std::u16string_view name) {
    std::unique_ptr<std::set<platform::String>>& names = MakeRare().translatedNames;
    if (!names) names = std::make_unique<std::set<platform::String>>();
    names->insert(platform::String(name));
    return true;
}

bool CNPObject::RemoveFromNameSet(std::u16string_view name) {
    return Rare() && Rare()->translatedNames && Rare()->translatedNames->erase(platform::String(name)) != 0;
}

bool CNPObject::IsInNameSet(std::u16string_view name) {
    return Rare() && Rare()->translatedNames && Rare()->translatedNames->count(platform::String(name)) != 0;
}

bool CNPObject::IsIndexPathRoot() { return (m_flags & kFlagIndexPathRoot) != 0; }

// ---- View requests.

bool CNPObject::GetViewMode() { return m_view ? m_view->GetViewMode() : false; }

CNPInPlaceEdit* CNPObject::GetInPlaceEdit() { return m_view ? m_view->GetInPlaceEdit() : nullptr; }
util::LocaleOps::LOCALE* CNPObject::GetLocaleProvider() { return nullptr; }

int32_t CNPObject::GetLoginState() { return m_view ? m_view->GetLoginState() : 0; }

bool CNPObject::SendInfoMessage(std::u16string_view text, int32_t detail) {
    return m_view ? m_view->SendInfoMessage(text, detail) : false;
}

platform::String CNPObject::FormatNumberByName(double value, int32_t decimals, std::u16string_view formatName) {
    platform::String text;
    auto* table = m_view ? m_view->GetNumberFormats() : nullptr;
    if (!table) return text;
    using Ops = util::NumberFormatOps;
    table->FormatNumberByName(text, formatName, Ops::kQualityGood, false, value, Ops::kStatusByQuality, decimals);
    return text;
}

platform::String CNPObject::FormatDateTimeByName(platform::FileTime time, std::u16string_view formatName,
                                                 std::u16string_view timeZone) {
    platform::String text;
    auto* table = m_view ? m_view->GetDateTimeFormats() : nullptr;
    if (!table || !table->FormatDateTimeByName(formatName, time, text, timeZone)) return {};
    return text;
}

// ---- Routing up the parent chain: each level names the object directly below it.

namespace {
CNPObject* PanelParent(CNPObject* object) { return CNPObject::FromObject(object->GetParent()); }
}  // namespace

void CNPObject::SetFocusTo(CNPObject*) {
    if (CNPObject* parent = PanelParent(this)) parent->SetFocusTo(this);
}

void CNPObject::KillFocusOf(CNPObject*) {
    if (CNPObject* parent = PanelParent(this)) parent->KillFocusOf(this);
}

void CNPObject::SetMouseCaptureTo(CNPObject*) {
    if (CNPObject* parent = PanelParent(this)) parent->SetMouseCaptureTo(this);
}

void CNPObject::SetMouseCapture() {
    SetMouseCaptureTo(this);
    SetState(true, kStateMouseCapture);
}

void CNPObject::ReleaseMouseCaptureOf(CNPObject* object) {
    if (CNPObject* parent = PanelParent(this)) parent->ReleaseMouseCaptureOf(object);
}

void CNPObject::ReleaseMouseCapture() {
    if (CNPObject* parent = PanelParent(this)) parent->ReleaseMouseCaptureOf(this);
    SetState(false, kStateMouseCapture);
}

void CNPObject::ForgetObject(CNPObject* object) {
    if (CNPObject* parent = PanelParent(this)) parent->ForgetObject(object);
}

void CNPObject::ForgetThis() {
    if (CNPObject* parent = PanelParent(this)) parent->ForgetObject(this);
}

// ---- Enabled state through the tree.

bool CNPObject::IsEnabledInTree() {
    if (!(m_flags & kFlagEnabled)) return false;
    CNPObject* parent = PanelParent(this);
    return !parent || parent->IsEnabledInTree();
}

bool CNPObject::IsImageEnabledInTree() {
    constexpr uint32_t kBoth = kFlagEnabled | kFlagEnabledImage;
    if ((m_flags & kBoth) != kBoth) return false;
    CNPObject* parent = PanelParent(this);
    return !parent || parent->IsImageEnabledInTree();
}

bool CNPObject::IsInputEnabledInTree() {
    constexpr uint32_t kBoth = kFlagEnabled | kFlagEnabledInput;
    if ((m_flags & kBoth) != kBoth) return false;
    CNPObject* parent = PanelParent(this);
    return !parent || parent->IsInputEnabledInTree();
}

// ---- Switches.

void CNPObject::SetEditLock(bool on) { ChangeFlag(on, kFlagEditLock); }
void CNPObject::SetDesignVisible(bool on) { ChangeFlag(on, kFlagDesignVisible); }
void CNPObject::SetEnabled(bool on) { ChangeFlag(on, kFlagEnabled); }
void CNPObject::SetEnabledInput(bool on) { ChangeFlag(on, kFlagEnabledInput); }
void CNPObject::SetFocusable(bool on) { ChangeFlag(on, kFlagFocusable); }
void CNPObject::SetVisible(bool on) { ChangeFlag(on, kFlagVisible); }
void CNPObject::SetAllowMouseUpWithoutDown(bool on) { ChangeFlag(on, kFlagAllowMouseUpWithoutDown); }
void CNPObject::SetFlags(bool on, uint16_t bits) { ChangeFlag(on, bits); }
void CNPObject::SetIndexPathRoot(bool on) { ChangeFlag(on, kFlagIndexPathRoot); }
void CNPObject::SetEnabledBindOutput(bool on) { ChangeFlag(on, kFlagEnabledBindOutput); }
bool CNPObject::IsEnabledEvent() { return (m_flags & kFlagEnabledEvent) != 0; }
void CNPObject::SetEnabledEvent(bool on) { ChangeFlag(on, kFlagEnabledEvent); }
bool CNPObject::IsInputBinding() { return (m_flags & kFlagIsInputBinding) != 0; }
// SetInputBinding is defined beside the input sweep (panel_object_binds.cpp).

// ---- Base answers.

void CNPObject::FitToChildren(bool upward) {
    if (upward) return;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        if (CNPObject* child = FromObject(GetChild(i))) child->FitToChildren(false);
    }
}

bool CNPObject::IsVisual() { return true; }
bool CNPObject::AcceptsFocusNext() { return true; }
bool CNPObject::AcceptsFocusPrev() { return true; }
bool CNPObject::HasPointList() { return false; }
void CNPObject::SetEndPoints(int32_t, const platform::Rect&) {}
void CNPObject::SetPointList(int32_t, const platform::Point*) {}
void CNPObject::GetPointList(int32_t& count, std::vector<platform::Point>&) { count = 0; }
void CNPObject::ResetCenterPoint() {}
bool CNPObject::EnterTabStop(bool) { return false; }
bool CNPObject::MoveToNextTabStop() { return false; }

int32_t CNPObject::GetTabOrderMode() {
    CNPObject* parent = PanelParent(this);
    return parent ? parent->GetTabOrderMode() : 0;
}

void CNPObject::SetComment(std::u16string_view comment) { m_comment = objects::CompactText(comment); }
platform::String CNPObject::GetComment() { return m_comment.ToString(); }

void CNPObject::Draw(platform::DeviceContext*, const platform::Rect&, double, double) {}
void CNPObject::OnHScroll(CNPScrollBar*, int32_t) {}
void CNPObject::OnVScroll(CNPScrollBar*, int32_t) {}
void CNPObject::OnDragAutoScroll(int32_t) {}
void CNPObject::OnSwitchValueSet(int32_t) {}
void CNPObject::OnBindsBuilt() {}
void CNPObject::OnReleaseBinds() {}
void CNPObject::OnMenuCommand(int32_t) {}
void CNPObject::OnUpdateMenuCommand(int32_t, bool&, bool&) {}

// ---- Library settings.

objects::ShortText* CNPObject::LibraryField(LibraryText which) const {
    if (!m_rare || !m_rare->extra) return nullptr;
    CNPObjectExtra& e = *m_rare->extra;
    switch (which) {
        case LibraryText::Set:
            return &e.librarySet;
        case LibraryText::Name:
            return &e.libraryName;
        case LibraryText::Group:
            return &e.libraryGroup;
        case LibraryText::Class:
            return &e.libraryClass;
        case LibraryText::Comment:
            return &e.libraryComment;
        case LibraryText::Ver:
            return &e.libraryVer;
        case LibraryText::Sample:
            return &e.librarySample;
        case LibraryText::Help:
            return &e.libraryHelp;
    }
    return nullptr;
}

platform::String CNPObject::GetLibraryText(LibraryText which) const {
    const objects::ShortText* field = LibraryField(which);
    return field ? platform::String(field->view()) : platform::String();
}

void CNPObject::SetLibraryText(LibraryText which, std::u16string_view text) {
    if (!GetExtra() && text.empty()) return;
    MadeExtra();
    if (objects::ShortText* field = LibraryField(which)) *field = objects::ShortText(text);
}

CNPObjectExtra& CNPObject::MadeExtra() {
    std::unique_ptr<CNPObjectExtra>& extra = MakeRare().extra;
    if (!extra) extra = std::make_unique<CNPObjectExtra>();
    return *extra;
}

void CNPObject::SetEnabledLibrary(bool on) {
    if (!GetExtra() && !on) return;
    MadeExtra().enabledLibrary = on ? 1 : 0;
}

// ---- The script tag subscriber.

bool CNPObject::ScriptTagServerConnectionPoint::WantsValue() {
    return (m_owner->GetFlags() & kFlagTagChangeHandler) != 0;
}

void CNPObject::ScriptTagServerConnectionPoint::OnTagValueChanged(CNPTag*, std::u16string_view tagName,
                                                                  const CNValue& value, bool) {
    CNValue name(tagName);
    // A copy: a handler that writes its parameter must not change the tag's stored value.
    CNValue copy(value);
    // The handler may remove and release its own object; the reference keeps it alive until the
    // call has returned.
    CNPObject* owner = m_owner;
    owner->AddRef();
    owner->CallEvent(u"OnTagValueChanged", {&name, &copy});
    owner->Release();
}

// CNPTagBind: its table and "Text" property, the six script methods and the entry list, whose
// parsers come from the view and whose targets are held through the object's own subscriber.
// Not here: the parsers' expressions or the suite's dispatch.
#include "browser/binds/tag_bind.h"

#include "core/object_class_registrations.h"
#include "objects/bind_script_parser.h"
#include "objects/bind_tag_server.h"
#include "objects/draw_helpers.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "objects/view_connection_point.h"

namespace {

using namespace objects::method_shape;

using namespace objects::PropType;

constexpr std::array<CNObject::PROPERTYINFO, 1> kTagBindRows{{
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
}};

constexpr std::u16string_view kDefaultText = u"Tag Bind";

enum TagBindMethod { kAdd, kDel, kDelAll, kStart, kStop, kGetCount };
constexpr auto kTagBindMethods = objects::MakeMethodTable<TagBindMethod>({
    {kAdd, u"AddTagBind", 2, 2},
    {kDel, u"DelTagBind", 1, 1},
    {kDelAll, u"DelAllTagBind", 1, 1},
    {kStart, u"StartTagBind", 0, kAny},
    {kStop, u"StopTagBind", 0, kAny},
    {kGetCount, u"GetTagBindCount", 0, kAny},
});

// A missing argument reads as a value without elements.
const CNValue& ArgumentAt(const CNValue::ArgumentList& arguments, size_t scriptIndex) {
    static const CNValue kNone{};
    // The first argument is at the back.
    const CNValue* value = arguments[arguments.size() - 1 - scriptIndex];
    return value ? *value : kNone;
}

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPTagBind::kPropertyCount> CNPTagBind::kPropertyTable =
    objects::MakeClassPropertyTable(kTagBindRows);

namespace browser {

bool BindTagBindClass() { return core::BindObjectClass(u"TagBind", core::MakeStandardFactory<CNPTagBind>); }

}  // namespace browser

CNPTagBind::~CNPTagBind() {
    for (Entry& entry : m_entries) DestroyEntry(entry);
}

platform::String CNPTagBind::GetClassName() { return platform::String(u"TagBind"); }

bool CNPTagBind::IsVisual() { return false; }

void CNPTagBind::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, m_text.view(), true, 0.5);
}

int32_t CNPTagBind::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPTagBind::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPTagBind::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    if (name != u"Text") return false;
    value.SetString(mode == kPropertyCurrent ? m_text.view() : kDefaultText);
    return true;
}

bool CNPTagBind::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    if (name != u"Text") return false;
    m_text = value.GetText(0);
    return true;
}

void CNPTagBind::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kTagBindMethods.AddTo(methods);
}

bool CNPTagBind::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kTagBindMethods.Find(method)) {
        case kAdd: {
            if (arguments.size() != 2) return false;
            const CNValue& names = ArgumentAt(arguments, 0);
            const CNValue& texts = ArgumentAt(arguments, 1);
            const uint32_t textCount = texts.GetElementCount();
            bool ok = true;
            for (uint32_t i = 0; i < names.GetElementCount(); ++i) {
                // The texts are used again from the first when there are fewer; without any text
                // the name is refused like an empty text.
                const platform::String text = textCount ? texts.GetText(i % textCount) : platform::String();
                if (!AddTagBind(names.GetText(i).view(), text.view())) ok = false;
            }
            if (!ok) result.SetBool(0);
            return true;
        }
        case kDel: {
            if (arguments.size() != 1) return false;
            const CNValue& names = ArgumentAt(arguments, 0);
            if (names.GetText(0).IsEmpty()) {
                DelAllTagBind();
            } else {
                for (uint32_t i = 0; i < names.GetElementCount(); ++i) DelTagBind(names.GetText(i).view());
            }
            return true;
        }
        case kDelAll:
            if (arguments.size() != 1) return false;
            DelAllTagBind();
            return true;
        case kStart:
            StartTagBind();
            return true;
        case kStop:
            StopTagBind();
            return true;
        case kGetCount:
            result.SetNumber(static_cast<double>(m_entries.size()));
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}

void CNPTagBind::RefreshOwnBinds(int32_t mode, uint32_t tick) {
    m_tick = tick;
    CNPControl::RefreshOwnBinds(mode, tick);
}

void CNPTagBind::OnRefreshBinds(int32_t mode) {
    if (mode != 0) EvaluateBinds();
}

void CNPTagBind::OnReleaseBinds() { DelAllTagBind(); }

int32_t CNPTagBind::AddTagBind(std::u16string_view name, std::u16string_view bindText) {
    if (name.empty() || bindText.empty()) return 0;
    for (const Entry& entry : m_entries) {
        if (entry.parser->GetPropertyName() == name) return 0;
    }
    CNPViewConnectionPoint* view = GetView();
    CNBindScriptParser* parser = view ? view->CreateBindParser(bindText, true) : nullptr;
    if (!parser) return 0;
    parser->SetPropertyName(name);
    parser->SetOwner(this);
    parser->SetDirty(false);
    if (!parser->Parse(bindText)) {
        parser->Delete();
        return 0;
    }
    m_entries.push_back(Entry{parser});
    if (m_started) StartOrStopBind(true, m_entries.back());
    return 1;
}

void CNPTagBind::DelTagBind(std::u16string_view name) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->parser->GetPropertyName() != name) continue;
        DestroyEntry(*it);
        m_entries.erase(it);
        return;
    }
}

void CNPTagBind::DelAllTagBind() {
    // Taken out first, so nothing reached from a parser's release sees a half-emptied list.
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (Entry& entry : entries) DestroyEntry(entry);
}

void CNPTagBind::StartTagBind() {
    if (m_started) return;
    for (Entry& entry : m_entries) StartOrStopBind(true, entry);
    m_started = 1;
}

void CNPTagBind::StopTagBind() {
    if (!m_started) return;
    for (Entry& entry : m_entries) StartOrStopBind(false, entry);
    m_started = 0;
}

void CNPTagBind::EvaluateBinds() {
    if (!m_started) return;
    // By index: nothing here changes the list, but the entries' storage may move.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        CNBindScriptParser* parser = m_entries[i].parser;
        parser->SetTick(m_tick);
        CNValue* value = parser->Evaluate(0);
        if (!value) continue;
        Entry& entry = m_entries[i];
        if (entry.target && entry.server) entry.server->WriteValue(entry.target, *value);
        value->Release();
    }
}

platform::String CNPTagBind::GetTagBindName(size_t index) const {
    return index < m_entries.size() ? platform::String(m_entries[index].parser->GetPropertyName()) : platform::String();
}

bool CNPTagBind::HasTarget(size_t index) const { return index < m_entries.size() && m_entries[index].target; }

void CNPTagBind::StartOrStopBind(bool start, Entry& entry) {
    if (start) {
        entry.parser->Start(0);
        CNPViewConnectionPoint* view = GetView();
        CNPTagServer* server = view ? view->GetTagServer() : nullptr;
        if (!server) return;
        entry.target = server->GetTag(entry.parser->GetPropertyName(), 0, &m_connectionPoint);
        entry.server = entry.target ? server : nullptr;
        return;
    }
    if (entry.target && entry.server) entry.server->Unsubscribe(entry.target, &m_connectionPoint);
    entry.target = nullptr;
    entry.server = nullptr;
    entry.parser->Stop(0);
}

void CNPTagBind::DestroyEntry(Entry& entry) {
    if (m_started || entry.target) StartOrStopBind(false, entry);
    entry.parser->Delete();
    entry.parser = nullptr;
}

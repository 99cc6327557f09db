// The object tree from the OBJ elements of a project document: each element becomes an object of
// its class, named, given its properties and script texts and hung under its parent before its
// own children are built. An element that cannot be built drops out with its subtree, silently.
// Not here: finding the elements in the document (project opening) or loading the file.
#include "project/project.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ref_count.h"
#include "core/class_registry.h"
#include "core/object.h"
#include "core/value.h"
#include "objects/class_row_maps.h"
#include "objects/panel_object.h"
#include "platform/utf8_assign.h"
#include "platform/xml_dom.h"
#include "project/server_settings.h"
#include "util/global.h"
#include "util/xml_unescape.h"

using platform::String;
using platform::XmlNode;

namespace {

// The element's attributes as views into the document, for the walk over every property of an
// object with custom properties; a look-up takes the first of that exact name, as the parser's own
// look-up does. Only the values that a property takes are converted, each when it is asked for.
class AttributeSet {
public:
    explicit AttributeSet(const std::vector<platform::XmlAttributeView>& views) {
        m_items.reserve(views.size());
        std::fill(std::begin(m_head), std::end(m_head), kNone);
        // Each slot chains its items in document order, so that the first of a name is found.
        int32_t tail[kSlots];
        for (const platform::XmlAttributeView& view : views) {
            Item& item = m_items.emplace_back(Item{view.name, view.value, {}, kNone});
            if (!IsAscii(view.name)) item.wideName = platform::Utf8ToUtf16(view.name);
            const size_t slot = item.wideName.empty() ? Slot(view.name) : Slot(std::u16string_view(item.wideName));
            const auto index = static_cast<int32_t>(m_items.size() - 1);
            if (m_head[slot] == kNone) {
                m_head[slot] = index;
            } else {
                m_items[static_cast<size_t>(tail[slot])].next = index;
            }
            tail[slot] = index;
        }
    }

    // The value as the document holds it (UTF-8); null when the element has no such attribute.
    // Every property of the class is asked for, most of them absent: a slot of a cheap hash
    // turns most of those away without a comparison and leaves few to compare for the rest.
    const std::string_view* Find(std::u16string_view name) const {
        for (int32_t i = m_head[Slot(name)]; i != kNone;) {
            const Item& item = m_items[static_cast<size_t>(i)];
            if (item.wideName.empty() ? SameAscii(item.name, name) : item.wideName == name) return &item.value;
            i = item.next;
        }
        return nullptr;
    }

private:
    static constexpr size_t kSlots = 64;
    static constexpr int32_t kNone = -1;

    struct Item {
        std::string_view name;
        std::string_view value;
        std::u16string wideName;  // only for a name beyond ASCII
        int32_t next;             // the next item of the same slot
    };

    static bool IsAscii(std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    // An ASCII name against any name: a unit beyond ASCII never equals one of its bytes.
    static bool SameAscii(std::string_view ascii, std::u16string_view name) {
        if (ascii.size() != name.size()) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            if (static_cast<char16_t>(static_cast<unsigned char>(ascii[i])) != name[i]) return false;
        }
        return true;
    }
    // The same slot for a name as UTF-16 and for an ASCII name as bytes.
    template <typename View>
    static size_t Slot(View name) {
        const size_t hash = name.empty() ? 0
                                         : name.size() * 31 + static_cast<char16_t>(name.front()) +
                                               static_cast<char16_t>(name.back()) * 7u;
        return hash % kSlots;
    }

    std::vector<Item> m_items;
    int32_t m_head[kSlots];
};

// A value as text, converted into `scratch`; empty for a missing one.
std::u16string_view Converted(const std::string_view* value, String& scratch) {
    if (!value) return {};
    platform::AssignUtf8ToUtf16(*value, scratch.str());
    return scratch.view();
}

// The parser has replaced the references once; the writer escaped the texts once more. Every
// reference starts with '&': most texts have none and are only converted. Empty for a missing
// text; `scratch` holds the result.
std::u16string_view Unescaped(const std::string_view* value, String& scratch) {
    if (!value || value->find('&') == std::string_view::npos) return Converted(value, scratch);
    // Unescaped as bytes, where the search for the next reference is a byte search, then
    // converted: the same units as the other way round.
    thread_local std::string bytes;
    bytes.assign(*value);
    util::UnescapeXmlInPlace(bytes);
    platform::AssignUtf8ToUtf16(bytes, scratch.str());
    return scratch.view();
}

// The first attribute of each name that the load reads besides the properties; null when absent.
struct NamedAttributes {
    const std::string_view* name = nullptr;
    const std::string_view* customize = nullptr;
    const std::string_view* customProp = nullptr;
    const std::string_view* bind = nullptr;
    const std::string_view* event = nullptr;

    explicit NamedAttributes(const std::vector<platform::XmlAttributeView>& views) {
        using namespace std::string_view_literals;
        for (const platform::XmlAttributeView& view : views) {
            const std::string_view** slot = view.name == "Name"sv         ? &name
                                            : view.name == "Customize"sv  ? &customize
                                            : view.name == "CustomProp"sv ? &customProp
                                            : view.name == "Bind"sv       ? &bind
                                            : view.name == "Event"sv      ? &event
                                                                          : nullptr;
            if (slot && !*slot) *slot = &view.value;
        }
    }
};

// The rows that the load reads before the properties, not among them.
bool IsReadApart(std::u16string_view name) {
    using namespace std::string_view_literals;
    return name == u"Name"sv || name == u"Customize"sv;
}

// The class table row that an attribute names; null when none does. ASCII names, as the tables'
// own are, are widened on the stack.
const CNObject::PROPERTYINFO* RowOfAttribute(const CNObject::PROPERTYINFO* table, int32_t size, std::string_view name) {
    char16_t wide[64];
    if (name.size() <= std::size(wide) &&
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::copy(name.begin(), name.end(), wide);
        return objects::FindClassRow(table, size, std::u16string_view(wide, name.size()));
    }
    return objects::FindClassRow(table, size, platform::Utf8ToUtf16(name));
}

// The rows that the last element of each of a few class tables named, by attribute position, and
// the order they were set in: the elements of one class mostly give the same attributes in the
// same order, so a name then costs one comparison instead of a look-up, and the order is kept.
class RecentRows {
public:
    using Row = CNObject::PROPERTYINFO;

    // One property to set: the attribute's position, the row's name and its common id (-1 for a
    // name outside the common vocabulary).
    struct Match {
        uint32_t at;
        int32_t commonId;
        std::u16string_view name;
    };

    // The properties that the attributes set, in row order, each from the first attribute of its
    // name; the attributes without a row, and those the load reads apart, are left out. Valid
    // until the next call.
    const std::vector<Match>& Resolve(const Row* table, int32_t size,
                                      const std::vector<platform::XmlAttributeView>& views) {
        Entry& entry = EntryOf(table, size);
        bool same = entry.count == views.size();
        if (entry.names.size() < views.size()) entry.names.resize(views.size());
        for (size_t i = 0; i < views.size(); ++i) {
            Resolved& resolved = entry.names[i];
            if (resolved.name == views[i].name) continue;
            same = false;
            resolved.name.assign(views[i].name);
            resolved.row = RowOfAttribute(table, size, views[i].name);
            if (resolved.row && IsReadApart(resolved.row->name)) resolved.row = nullptr;
            resolved.commonId = resolved.row ? CNPObject::CommonPropertyId(resolved.row->name) : -1;
        }
        if (!same) Order(entry, table, views.size());
        return entry.order;
    }

private:
    struct Resolved {
        std::string name;
        const Row* row = nullptr;
        int32_t commonId = -1;
    };
    struct Entry {
        const Row* table = nullptr;
        int32_t size = -1;
        std::vector<Resolved> names;
        size_t count = SIZE_MAX;  // the attributes that `order` was made for
        std::vector<Match> order;
    };

    // The matches of the first `count` names sorted by row, then position; the first of a row kept.
    static void Order(Entry& entry, const Row* table, size_t count) {
        std::vector<uint64_t> keys;
        keys.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            if (const Row* row = entry.names[i].row)
                keys.push_back(static_cast<uint64_t>(row - table) << 32 | static_cast<uint32_t>(i));
        }
        std::sort(keys.begin(), keys.end());
        entry.order.clear();
        for (size_t k = 0; k < keys.size(); ++k) {
            if (k > 0 && keys[k] >> 32 == keys[k - 1] >> 32) continue;
            const auto at = static_cast<uint32_t>(keys[k]);
            const Resolved& resolved = entry.names[at];
            entry.order.push_back(Match{at, resolved.commonId, std::u16string_view(resolved.row->name)});
        }
        entry.count = count;
    }

    Entry& EntryOf(const Row* table, int32_t size) {
        for (Entry& entry : m_entries) {
            if (entry.table == table && entry.size == size) return entry;
        }
        Entry& entry = m_entries[m_next];
        m_next = (m_next + 1) % m_entries.size();
        entry = Entry{table, size, {}, SIZE_MAX, {}};
        return entry;
    }

    std::array<Entry, 8> m_entries;
    size_t m_next = 0;
};

// Sets one property from its attribute; one that cannot be set costs that property only.
void SetFromAttribute(CNObject* object, std::u16string_view name, const std::string_view* value, String& scratch) {
    try {
        object->SetProperty(name, CNValue(Unescaped(value, scratch)));
    } catch (...) {
    }
}

// The same for a panel object's common name by its id (-1: by name).
void SetFromAttribute(CNPObject* panel, int32_t commonId, std::u16string_view name, const std::string_view* value,
                      String& scratch) {
    if (commonId < 0) return SetFromAttribute(panel, name, value, scratch);
    try {
        panel->SetCommonProperty(commonId, name, CNValue(Unescaped(value, scratch)));
    } catch (...) {
    }
}

// The properties of a panel object without custom properties whose table names each property
// once: the element's attributes are matched against the table, each once, and the matches set
// in table order, as the walk over every row would set them. False, with nothing set, for any
// other object.
bool SetTableProperties(CNObject* object, const std::vector<platform::XmlAttributeView>& views, String& scratch) {
    CNPObject* panel = CNPObject::FromObject(object);
    if (!panel) return false;
    const CNObject::PROPERTYINFO* table = panel->GetPropertyTable();
    const int32_t size = panel->GetPropertyTableSize();
    if (panel->GetPropertyCount() != size || !objects::ClassRowNamesUnique(table, size)) return false;
    // Copied before any setter runs, so that a load inside a setter cannot disturb the list. On
    // the stack for as many properties as elements usually set.
    thread_local RecentRows recent;
    const std::vector<RecentRows::Match>& order = recent.Resolve(table, size, views);
    std::array<RecentRows::Match, 64> onStack;
    std::vector<RecentRows::Match> onHeap;
    const RecentRows::Match* matches = onStack.data();
    if (order.size() > onStack.size()) {
        onHeap = order;
        matches = onHeap.data();
    } else {
        std::copy(order.begin(), order.end(), onStack.begin());
    }
    const size_t count = order.size();
    for (size_t m = 0; m < count; ++m)
        SetFromAttribute(panel, matches[m].commonId, matches[m].name, &views[matches[m].at].value, scratch);
    return true;
}

// Every property in property order, each looked up among the attributes.
void SetEveryProperty(CNObject* object, const std::vector<platform::XmlAttributeView>& views, String& scratch) {
    const AttributeSet attributes(views);
    const int32_t count = object->GetPropertyCount();
    for (int32_t i = 0; i < count; ++i) {
        try {
            const CNObject::PROPERTYINFO* record = object->GetPropertyInfo(i);
            if (!record || !record->name) continue;
            const std::u16string_view propertyName(record->name);
            const std::string_view* value = attributes.Find(propertyName);
            if (!value || IsReadApart(propertyName)) continue;
            // A custom property's record is rebuilt by the next look-up: keep the name, on the
            // stack when it is as short as the classes' own names are.
            char16_t shortName[32];
            String longName;
            std::u16string_view kept;
            if (propertyName.size() <= std::size(shortName)) {
                std::copy(propertyName.begin(), propertyName.end(), shortName);
                kept = std::u16string_view(shortName, propertyName.size());
            } else {
                longName = String(propertyName);
                kept = longName.view();
            }
            SetFromAttribute(object, kept, value, scratch);
        } catch (...) {
        }
    }
}

// The panel-server settings of a service object ("PSNode", "PSPanelPort", ...): it answers them
// beside its table, so neither walk above reaches them. In document order; a name the object's
// table or custom properties carry was set with them. The root lists its server rows in its
// table and reads only those.
void SetServerSettingAttributes(CNObject* object, const std::vector<platform::XmlAttributeView>& views,
                                String& scratch) {
    // Whether the table lists the server rows (they are read then): asked only of an element with one.
    int listsServerRows = -1;
    for (const platform::XmlAttributeView& view : views) {
        if (view.name.size() < 2 || view.name[0] != 'P' || view.name[1] != 'S') continue;
        const String name = String::FromUtf8(view.name);
        if (!SERVERSETTINGS::IsServerSettingName(name.view())) continue;
        try {
            if (listsServerRows < 0) listsServerRows = object->FindPropertyInfo(u"PSNode") ? 1 : 0;
            if (listsServerRows == 1) return;
            if (object->FindPropertyInfo(name.view())) continue;
        } catch (...) {
            continue;
        }
        SetFromAttribute(object, name.view(), &view.value, scratch);
    }
}

// The attribute views of an element being loaded and the buffer its texts are converted in,
// kept for the next element when this one is done: a load inside a setter or a script takes
// others.
class ElementBufferLease {
public:
    ElementBufferLease() {
        if (t_free.empty()) {
            // Room for the attributes a project file usually gives an element.
            views.reserve(32);
        } else {
            views = std::move(t_free.back().views);
            text = std::move(t_free.back().text);
            t_free.pop_back();
        }
    }
    ~ElementBufferLease() {
        views.clear();
        // A buffer that a long text grew is not kept.
        if (text.str().capacity() > kKeptTextUnits) text = String();
        t_free.push_back(Buffers{std::move(views), std::move(text)});
    }
    ElementBufferLease(const ElementBufferLease&) = delete;
    ElementBufferLease& operator=(const ElementBufferLease&) = delete;

    std::vector<platform::XmlAttributeView> views;
    String text;

private:
    static constexpr size_t kKeptTextUnits = 4096;
    struct Buffers {
        std::vector<platform::XmlAttributeView> views;
        String text;
    };
    static thread_local std::vector<Buffers> t_free;
};

thread_local std::vector<ElementBufferLease::Buffers> ElementBufferLease::t_free;

// The value of the first attribute of that name; null when there is none.
const std::string_view* FirstNamed(const std::vector<platform::XmlAttributeView>& views, std::string_view name) {
    for (const platform::XmlAttributeView& view : views) {
        if (view.name == name) return &view.value;
    }
    return nullptr;
}

// LoadObjectAttributes over the element's attribute views.
void ApplyAttributes(const std::vector<platform::XmlAttributeView>& views, CNObject* object, const String* name,
                     String& scratch) {
    const NamedAttributes named(views);

    // The name as the parser gives it: names are not escaped twice.
    if (name) {
        object->SetName(name->view());
    } else {
        object->SetName(Converted(named.name, scratch));
    }

    // The definitions first, so that the custom properties exist when their values are read.
    const std::string_view* custom = named.customize ? named.customize : named.customProp;
    if (custom) object->SetProperty(u"Customize", CNValue(Unescaped(custom, scratch)));

    if (!SetTableProperties(object, views, scratch)) SetEveryProperty(object, views, scratch);
    SetServerSettingAttributes(object, views, scratch);

    object->SetBindScript(Unescaped(named.bind, scratch));
    object->SetEventScript(Unescaped(named.event, scratch));
}

// Takes a failed object out of the parent (and so out of the engine) and drops the creation
// reference. An object the parent could not let go stays the parent's rather than dangle there.
void DiscardObject(CNObject* parent, CNObject* object) noexcept {
    if (!object) return;
    try {
        if (parent) parent->DetachChild(object);
        if (parent && object->GetParent() == parent && object->GetIndexInParent() >= 0) return;
        object->SetParent(nullptr);
    } catch (...) {
        return;
    }
    object->Release();
}

}  // namespace

CNObject* CNPProject::LoadObjectFromNode(int32_t, const XmlNode& node, CNObject* parent, platform::Window* attach,
                                         CNPViewConnectionPoint* view, const String* name, const String* key) {
    // The type check keeps a processing instruction whose target is "OBJ" out.
    if (node.Type() != platform::XmlNodeType::Element || node.Name().view() != u"OBJ") return nullptr;
    CNObject* object = nullptr;
    try {
        // Read once for the class id and the properties.
        ElementBufferLease attributes;
        node.AttributeViews(attributes.views);
        const std::string_view* clid = FirstNamed(attributes.views, "clid");
        if (!clid) return nullptr;
        object = CPanelControls::CreateObjectByClassId(String::FromUtf8(*clid));
        if (!object) return nullptr;
        // Held across the steps: a script compiled on the add may take the object out again.
        base::ScopedRef hold(object);
        // Known to the object early, so that its setters can reach the tree above it.
        if (parent) object->SetParent(parent);
        if (CNPObject* panel = CNPObject::FromObject(object)) panel->AttachToView(attach, view, false);
        ApplyAttributes(attributes.views, object, name, attributes.text);
        ApplyInitialValues(key, object);
        if (parent) {
            // AddChild refuses a child that already names a parent; it links the two itself.
            object->SetParent(nullptr);
            if (!parent->AddChild(object)) {
                object->Release();
                return nullptr;
            }
            // The parent's reference went with the object if a declaration removed it.
            if (object->IsRemoved() || object->GetParent() != parent) return nullptr;
        }
        return object;
    } catch (...) {
        DiscardObject(parent, object);
        return nullptr;
    }
}

bool CNPProject::LoadObjectChildren(int32_t flag, const XmlNode& node, CNObject* parent, platform::Window* attach,
                                    CNPViewConnectionPoint* view) {
    // Without a parent every object made here would be left without an owner.
    if (node.IsNull() || !parent) return false;
    if (m_loadDepth >= kMaxObjectDepth) return true;
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(++d) {}
        ~DepthGuard() { --depth; }
    } guard(m_loadDepth);
    // A child's script may take the parent out of the tree while its siblings still load.
    base::ScopedRef hold(parent);
    const platform::XmlNodeList children = node.ChildNodes();
    const size_t count = children.Length();
    for (size_t i = 0; i < count; ++i) {
        const XmlNode child = children.Item(i);
        if (CNObject* object = LoadObjectFromNode(flag, child, parent, attach, view, nullptr, nullptr)) {
            LoadObjectChildren(flag, child, object, attach, view);
        }
    }
    return true;
}

void CNPProject::LoadObjectAttributes(int32_t, const XmlNode& node, CNObject* object, const String* name) {
    if (!object) return;
    ElementBufferLease attributes;
    node.AttributeViews(attributes.views);
    ApplyAttributes(attributes.views, object, name, attributes.text);
}

bool CNPProject::ReadAttributeText(const XmlNode& element, std::u16string_view name, String& text) {
    String value;
    if (!element.GetAttribute(name, value)) return false;
    text = CQGlobal::UnescapeXml(value.view());
    return true;
}

// CNPObject: bulk copies by property name. CopyFrom copies the stored properties of another
// object, CopyObjectFrom makes this object a copy of another (custom properties and scripts too),
// CopyObj copies a whole subtree into new objects of the same classes, and the list operations
// apply "name:value" texts. Values travel by name; every target converts them with its setters.
// Not here: what classes with state of their own add to CopyFrom.
#include "objects/panel_object.h"

#include "base/ref_count.h"
#include "core/class_registry.h"
#include "objects/property_types.h"

namespace {

using objects::PropertyInfo;

// Rows that are not part of the stored state or that their flags keep from being copied.
bool IsCopied(const PropertyInfo& record) {
    constexpr uint32_t kNotCopied =
        objects::PropAttr::kNotCopied | objects::PropAttr::kHidden | objects::PropAttr::kNotCopied2;
    return record.name && record.saved != 0 && (record.attributes & kNotCopied) == 0;
}

bool IsTagType(uint32_t type) {
    namespace PropType = objects::PropType;
    return type == PropType::kTagIn || type == PropType::kTagOut || type == PropType::kTagInOut;
}

// Gets the property from the source and, when it answers, sets it here with the change notice.
void CopyOne(CNObject* target, CNObject* source, std::u16string_view name) {
    CNValue value;
    if (source->GetProperty(name, value)) target->SetProperty(name, value);
}

}  // namespace

bool CNPObject::CopyFrom(CNObject* source) {
    if (!source) return false;
    // A setter may run code that drops the last other reference to either object.
    base::ScopedRef holdThis(this);
    base::ScopedRef holdSource(source);
    const PropertyInfo* table = GetPropertyTable();
    const int32_t size = table ? GetPropertyTableSize() : 0;
    for (int32_t i = 0; i < size; ++i) {
        if (IsCopied(table[i])) CopyOne(this, source, table[i].name);
    }
    return true;
}

bool CNPObject::CopyObjectFrom(CNObject* source, const platform::String* newName) {
    if (!source) return false;
    base::ScopedRef holdThis(this);
    base::ScopedRef holdSource(source);

    SetName(newName ? newName->view() : source->GetName().view());
    {
        // The definition first: it rebuilds this object's custom properties.
        CNValue definition;
        if (source->GetProperty(u"Customize", definition)) SetProperty(u"Customize", definition);
    }
    for (int32_t i = 0, size = GetPropertyTableSize(); i < size; ++i) {
        const PropertyInfo* record = GetPropertyTableEntry(i);
        if (!record || !IsCopied(*record)) continue;
        const std::u16string_view name(record->name);
        if (name == u"Name" || name == u"Customize") continue;
        CopyOne(this, source, name);
    }

    CNPObject* panelSource = FromObject(source);
    if (panelSource && GetCustomPropertyCount() > 0) {
        // Counted again each time: a setter may change either object's definitions.
        for (int32_t i = 0; i < panelSource->GetCustomPropertyCount(); ++i) {
            const PropertyInfo* record = panelSource->GetCustomPropertyInfo(i);
            if (!record || !IsCopied(*record)) continue;
            const platform::String name(record->name);
            if (IsTagType(record->type)) {
                // A tag property travels as its tag text, not as the value its tag delivered.
                platform::String tagText;
                panelSource->GetTagProperty(name.view(), tagText);
                SetProperty(name.view(), CNValue(tagText.view()));
            } else {
                CopyOne(this, source, name.view());
            }
        }
    }

    SetBindScript(source->GetBindScript().view());
    SetEventScript(source->GetEventScript().view());
    return true;
}

bool CNPObject::SetPropertiesFromList(const CNValue* list) {
    if (!list) return true;
    // A copy: a setter on the way may change the value the list came from.
    const CNValue items(*list);
    bool refused = false;
    for (uint32_t i = 0, count = items.GetElementCount(); i < count; ++i) {
        const platform::String text = items.GetElement(i)->ToText();
        const int colon = text.Find(u':');
        if (colon <= 0) continue;
        const CNValue value(text.Mid(colon + 1).view());
        if (!SetProperty(text.Left(colon).view(), value)) refused = true;
    }
    return !refused;
}

bool CNPObject::SetPropertiesFromText(CNValue::ArgumentList& stack, int32_t) {
    // The argument list's last value; the engine keeps owning it.
    if (stack.empty()) return true;
    CNValue* list = stack.back();
    stack.pop_back();
    SetPropertiesFromList(list);
    return true;
}

CNPObject* CNPObject::CopyObj(CNPObject* parent, CNObject* source, platform::Window* window,
                              CNPViewConnectionPoint* view, const platform::String* newName) {
    if (!source) return nullptr;
    base::ScopedRef holdSource(source);
    // Read before the copy exists: a copy added below its own source is not copied again.
    const int32_t childCount = source->GetChildCount();
    CNObject* made = CPanelControls::CreateObjectByClassId(source->GetClassName());
    if (!made) return nullptr;
    CNPObject* copy = FromObject(made);
    if (!copy) {
        made->Release();
        return nullptr;
    }
    // The parent is known while the copy takes its properties; it is cleared again before the
    // add, which refuses a child that already names a parent.
    if (parent) copy->SetParent(parent);
    copy->AttachToView(window, view, false);
    copy->CopyObjectFrom(source, newName);
    if (parent) {
        copy->SetParent(nullptr);
        if (!parent->AddChild(copy)) {
            copy->Release();
            return nullptr;
        }
    }
    for (int32_t i = 0; i < childCount; ++i) {
        if (CNObject* child = source->GetChild(i)) CopyObj(copy, child, window, view, nullptr);
    }
    return copy;
}

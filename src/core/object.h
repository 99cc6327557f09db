// CNObject: the root class of every project object. It holds what each node of the project tree
// has (name, ordered children, parent, event and bind script texts) and declares the whole table
// of virtual operations that the tree, the project reader and writer, the property machinery,
// the script engine and the class registry call; most are placeholders that later classes fill.
// Not here: properties, events and drawing of panel objects (CNPObject in src/objects/).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/ref_count.h"
#include "core/child_list.h"
#include "core/script_method_info.h"
#include "core/script_text.h"
#include "core/value.h"
#include "platform/string.h"

class CNArgumentStack;
struct BUILTINCONTEXT;
class CNScript;

namespace util {
class TextStream;
}

class CNObject : public CQRefCnt {
public:
    // One property record of a class table or a custom property (seven fields, in this order).
    // Derived classes reach it as CNPObject::PROPERTYINFO.
    struct PROPERTYINFO {
        const char16_t* category;  // "Basic", "Position", ... ; "Customize" for custom properties
        const char16_t* name;      // unique within one class table
        uint32_t type;             // type code
        const char16_t* choices;   // choice list or extra text; may be null or empty
        uint32_t saved;            // 1: part of the stored state (written, copied, listed)
        uint32_t bindable;         // 1: offered for binding
        uint32_t attributes;       // attribute bits
    };

    // One record of an event table. Derived classes reach it as CNPObject::EVENTINFO.
    struct EVENTINFO {
        const char16_t* category;    // "Common" or "Control"
        const char16_t* name;        // the handler's name in the script
        const char16_t* parameters;  // comma-separated, "&" before a by-reference one; may be null
    };

    // Count 1, no parent, no children, empty texts; the object gets its id in the live-object
    // registry so that values can name it.
    CNObject();
    CNObject(const CNObject&) = delete;
    CNObject& operator=(const CNObject&) = delete;

    // ---- Script engine and identity.

    // The project's script engine; null here (and for any object without one).
    virtual CNScript* GetScript();
    // 1 after a parent removed or detached the object, 0 while in a child list or never in one.
    virtual int32_t IsRemoved();
    // The class id ("Form", "Label" ...); empty here.
    virtual platform::String GetClassName();
    // The object name ("Name" in the project file); empty when none was set.
    virtual platform::String GetName();
    virtual void SetName(std::u16string_view name);
    // The base name followed by one more than the largest number that a child's name carries
    // behind that base name, with at least two digits ("Label01", "Label100").
    virtual platform::String MakeIndexedName(std::u16string_view baseName);
    // A copy of the name here.
    virtual platform::String GetDisplayName();
    // The class id followed by ".xml" (".xml" alone for an empty class id).
    virtual platform::String GetClassFileName();

    // ---- Children. A parent owns one reference of each child.

    // 0 without children.
    virtual int32_t GetChildCount();
    // Null when the index is outside 0 .. count-1.
    virtual CNObject* GetChild(int32_t index);
    // Appends the child and takes over the caller's reference; the engine compiles its script.
    // False (the caller keeps its reference) for null, a child that has a parent, this object
    // or one of its ancestors.
    virtual bool AddChild(CNObject* child);
    // As AddChild, inserted before the child now at the index (count appends). False also for
    // an index outside 0 .. count.
    virtual bool InsertChild(int32_t index, CNObject* child);
    // Removes and releases the child with its whole subtree; false when it is not a child.
    virtual bool RemoveChild(CNObject* child);
    // Removes the child's own children first (deepest first), has the engine forget it, takes it
    // out of the list and releases it. False, and nothing changes, outside 0 .. count-1.
    virtual bool RemoveChildAt(int32_t index);
    // Moves the child at from to stand before the child now at to (count: the end). False for
    // from outside 0 .. count-1 or to outside 0 .. count; to = from or from + 1 moves nothing.
    virtual bool MoveChild(int32_t from, int32_t to);
    // RemoveChildAt for every index from the last to the first; always true.
    virtual bool RemoveAllChildren();
    // The object's index in its parent's list; -1 without a parent or when not found there.
    virtual int32_t GetIndexInParent();
    // The first child whose name equals the name exactly; -1 when none.
    virtual int32_t FindChildIndex(std::u16string_view name);
    // As FindChildIndex; null when none.
    virtual CNObject* FindChild(std::u16string_view name);
    // Compiles the object's script in subclasses; true here.
    virtual bool RegisterScript();
    // Appends the child like AddChild (same refusals, false) but has no separate compile
    // request: the child's own RegisterScript runs and its answer is returned.
    virtual bool AttachChild(CNObject* child);
    // Takes the child out of the list without releasing it: the caller now holds that reference
    // and the engine forgets the child. False when the pointer is not a child.
    virtual bool DetachChild(CNObject* child);

    // ---- Index paths: child indices from the top down, "0,3,2".

    // Climbs to the root, or stops below the first object whose class id equals classId (null:
    // no such stop). The empty text for the root or when the climb stops at once.
    virtual platform::String GetChildIndexList(const char16_t* classId);
    // As GetChildIndexList, stopping below the first index-path root when the flag is set.
    virtual platform::String GetChildIndexListFrom(bool stopAtIndexPathRoot);
    // The object that the path names, counted from this object; this object for the empty
    // text; null when an index on the way does not exist.
    virtual CNObject* ResolveChildIndexList(std::u16string_view path);
    // Whether index paths are counted from this object; false here.
    virtual bool IsIndexPathRoot();

    // Null for a root and for an object that was removed or detached.
    virtual CNObject* GetParent();
    // Stores the parent (not a counted reference).
    virtual void SetParent(CNObject* parent);
    // The topmost object above this one; this object when it has no parent.
    virtual CNObject* GetTopParent();

    // ---- Properties: placeholders that subclasses fill.

    // Null here.
    virtual const char16_t* GetPropertyName(int32_t index);
    // 0 here.
    virtual int32_t GetPropertyCount();
    // Null here and outside 0 .. count-1.
    virtual const PROPERTYINFO* GetPropertyInfo(int32_t index);
    // Null here.
    virtual const PROPERTYINFO* FindPropertyInfo(std::u16string_view name);
    // False here.
    virtual bool SetProperty(std::u16string_view name, const CNValue& value);
    // Applies "name:value" texts through SetProperty; false here.
    virtual bool SetPropertiesFromList(const CNValue* list);
    // False here (value untouched).
    virtual bool GetProperty(std::u16string_view name, CNValue& value);
    // False here (value untouched).
    virtual bool GetDefaultProperty(std::u16string_view name, CNValue& value);
    // False here (text untouched).
    virtual bool GetTagProperty(std::u16string_view name, platform::String& text);
    // False here (value untouched).
    virtual bool ReadProperty(std::u16string_view name, CNValue& value);
    // False here.
    virtual bool WriteProperty(std::u16string_view name, const CNValue& value);
    // SetProperty with the default value; false when there is no default or the set fails.
    virtual bool ResetProperty(std::u16string_view name);
    // 0 here.
    virtual int32_t GetStyleValue(std::u16string_view name);
    // The set of translated property names; false here (no set).
    virtual bool AddToNameSet(std::u16string_view name);
    virtual bool RemoveFromNameSet(std::u16string_view name);
    virtual bool IsInNameSet(std::u16string_view name);
    // A script method call; false here (the engine then reports the call as an error).
    virtual bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result);
    // Appends the script methods CallMethod answers, each with the argument counts it takes;
    // nothing here (an object without methods).
    virtual void ListScriptMethods(core::ScriptMethodList& methods);
    // Applies the list on top of the argument stack; false here.
    virtual bool SetPropertiesFromText(CNValue::ArgumentList& stack, int32_t unused);
    // ---- Properties by key: a name resolved once for the object's class, so that a script's
    // property site reaches the getter and setter by id instead of comparing names each time.

    // What a resolved name stands for: the name table of the class that answers it and the id
    // there. A null table: not resolved, and the named get and set serve.
    struct PropertyKey {
        // What the table of a key that reads its number straight is: the property's reader, and
        // for a key that writesNumber its writer.
        struct NumberReader {
            double (*read)(const CNObject&);
            bool (*write)(CNObject&, std::u16string_view name, double number) = nullptr;
        };
        const void* table = nullptr;
        int32_t id = -1;
        // The property's get only writes one number from the object's own fields and does
        // nothing else, and the table is its NumberReader: ReadNumber gives that number from
        // the object the key was resolved for, without the getter chain and without a value.
        bool readsNumber = false;
        // The property's set by the key runs script only through an event, whose hand-over first
        // takes the pending holds (core::PendingHolds): its caller may leave its holds pending.
        bool setsScriptOnlyByEvent = false;
        // With readsNumber: the table's write does what SetPropertyWithKey does for a value of
        // that one plain number, with the same effects and answer, for the object the key was
        // resolved for; a caller that holds the number need not hand a value over.
        bool writesNumber = false;

        bool IsResolved() const { return table != nullptr; }
        double ReadNumber(const CNObject& object) const {
            return static_cast<const NumberReader*>(table)->read(object);
        }
        bool WriteNumber(CNObject& object, std::u16string_view name, double number) const {
            return static_cast<const NumberReader*>(table)->write(object, name, number);
        }
        // The key of a name the object's class answers with no property of this object (neither
        // got nor set) while the stamp stays: by it a get and a set answer false and change
        // nothing, as by the name.
        static PropertyKey None() { return {&kNoneTable, -1}; }
        bool IsNone() const { return table == &kNoneTable; }

    private:
        static constexpr char kNoneTable = 0;
    };
    // Sites, bound properties and property values keep keys: two words.
    static_assert(sizeof(PropertyKey) <= 2 * sizeof(void*));
    // The name's key for this object as it is now; it stays good while PropertyStamp answers the
    // same. Unresolved here and for any name a class does not resolve.
    virtual PropertyKey ResolvePropertyKey(std::u16string_view name);
    // GetProperty by a key ResolvePropertyKey gave for the same name; GetProperty here (and for
    // an unresolved key). The same answer and the same effects as GetProperty.
    virtual bool GetPropertyWithKey(const PropertyKey& key, std::u16string_view name, CNValue& value);
    // SetProperty by such a key, with everything SetProperty does; SetProperty here (and for an
    // unresolved key).
    virtual bool SetPropertyWithKey(const PropertyKey& key, std::u16string_view name, const CNValue& value);
    // SetPropertyWithKey of value, which holds number as its one plain number (one element, one
    // dimension), by the key's writer when it has one: the same set without the value read back.
    bool SetNumberWithKey(const PropertyKey& key, std::u16string_view name, double number, const CNValue& value) {
        if (key.writesNumber) return key.WriteNumber(*this, name, number);
        return SetPropertyWithKey(key, name, value);
    }
    // Differs between any two objects and moves on whenever this object's keys may have changed
    // (its custom properties): a key kept with the stamp it was resolved at is good while both agree.
    uint64_t PropertyStamp() const { return m_propertyStamp; }
    // ---- Methods by key, as properties: a script's call site reaches the method by id.

    // A property name a call site passed to one object (SetProperty's first argument), with the
    // key that object resolved for it: good for that object while its stamp stays, so the site
    // keeping it forgets it whenever it resolves its method key again.
    struct KeptPropertyName {
        bool resolved = false;
        platform::String name;
        PropertyKey key;

        // The site's own constant when the site passes one uncopied: its text is the kept name
        // whenever resolved, as constants never change.
        const CNValue* constant = nullptr;

        // The key of argument's text for owner: the kept one for the site's constant or the same
        // text, else resolved and kept. The constant's answer inline, where most calls end.
        PropertyKey KeyFor(CNObject& owner, const CNValue* argument, std::u16string_view text) {
            if (resolved && argument && argument == constant) return key;
            return KeyForText(owner, text);
        }
        // KeyFor of another argument: the units compared as a block, not one by one.
        [[gnu::noinline]] PropertyKey KeyForText(CNObject& owner, std::u16string_view text) {
            const std::u16string_view kept = name.view();
            if (!resolved || kept.size() != text.size() || !std::equal(text.begin(), text.end(), kept.begin())) {
                name = platform::String(text);
                key = owner.ResolvePropertyKey(text);
                resolved = true;
            }
            return key;
        }
    };
    // A resolved method name: the table of the class that answers it and the id there; a null
    // table: not resolved, CallMethod serves.
    struct MethodKey {
        const void* table = nullptr;
        int32_t id = -1;
        // The call site's property name for a method that takes one; null without a site.
        KeptPropertyName* propertyName = nullptr;
        // The class answers the key through CallMethodByIndex without an argument list.
        bool byIndex = false;
        // The argument positions (bit 0: the first) whose values the method may change; a site
        // passes its constants uncopied at the others.
        uint32_t changedArguments = ~0u;

        bool IsResolved() const { return table != nullptr; }
    };
    // The method's key for this object as it is now; good while PropertyStamp answers the same.
    // Unresolved here and for any name a class does not resolve.
    virtual MethodKey ResolveMethodKey(std::u16string_view method);
    // CallMethod by a key ResolveMethodKey gave for the same name: the same answer and effects.
    // CallMethod here (and for an unresolved key).
    virtual bool CallMethodWithKey(const MethodKey& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                                   CNValue& result);
    // CallMethodWithKey for a key that says byIndex, with the arguments by position: the same
    // answer and effects. Here (for a class that takes no key so): through an argument list.
    virtual bool CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                                   CNValue& result);
    // What a call site may run itself for a key that says byIndex: the function that the call by
    // position with that many arguments runs, when the call does nothing else (no context, no
    // look-up, nothing of the object's). It answers as a built-in does: 1 when it ran; 0 when it
    // declined with nothing taken or touched, and the call through the key then goes on. Good
    // while *version holds what it held when given (the table it came from may be changed).
    // number: where the function only reads numbers and gives one number, the same function on
    // doubles (the arguments in call order, as many as the call has), for a site whose arguments
    // are all single numbers; false when it declines, and function then answers. Null: none.
    // onObject instead of function: the method itself, run on object (the one that gave it) with
    // the key as CallMethodByIndex takes it, when that call does nothing else around it; it
    // answers as CallMethodByIndex does, false when it declined with nothing taken or touched.
    struct DirectMethod {
        using Function = int32_t (*)(CNArgumentStack& arguments, CNValue& result, const BUILTINCONTEXT* context);
        using NumberFunction = bool (*)(const double* arguments, double& result);
        using ObjectFunction = bool (*)(CNObject& object, const MethodKey& key, std::u16string_view method,
                                        CNArgumentStack& arguments, CNValue& result);
        Function function = nullptr;
        const uint64_t* version = nullptr;
        uint64_t at = 0;
        NumberFunction number = nullptr;
        ObjectFunction onObject = nullptr;
        CNObject* object = nullptr;
        // Bit k: function may change argument k (or take it over), so a constant there is copied.
        uint32_t changedArguments = ~0u;

        bool IsCurrent() const { return (function || onObject) && *version == at; }
    };
    // None here: the site calls through the key.
    virtual DirectMethod DirectMethodOf(const MethodKey& key, size_t argumentCount);
    // The call of a key that takes a list (CallMethodWithKey, or CallMethod for an unresolved
    // one) with a list of the arguments, which are left with what the method did not take.
    bool CallMethodAsListed(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                            CNValue& result);
    // A call site's key and the stamp of the object it was resolved for.
    struct KeptMethodKey {
        uint64_t stamp = 0;
        MethodKey key;
        KeptPropertyName propertyName;
    };
    // The site's key for this object, resolved again when the site meets another object or this
    // one's keys changed, with the site's property name. A copy: a call the method makes through
    // the same site may resolve it for another object.
    MethodKey KeyAt(KeptMethodKey& kept, std::u16string_view method) {
        if (kept.stamp != m_propertyStamp) {
            kept.key = ResolveMethodKey(method);
            kept.stamp = m_propertyStamp;
            kept.propertyName.resolved = false;
        }
        MethodKey key = kept.key;
        key.propertyName = &kept.propertyName;
        return key;
    }
    // CallMethod through the site's key.
    bool CallMethodAt(KeptMethodKey& kept, std::u16string_view method, CNValue::ArgumentList& arguments,
                      CNValue& result) {
        const MethodKey key = KeyAt(kept, method);
        return key.IsResolved() ? CallMethodWithKey(key, method, arguments, result)
                                : CallMethod(method, arguments, result);
    }

    // CallMethodAt with the arguments by position, for a site whose kept key says byIndex; the
    // same answer and effects as through an argument list for any other key.
    bool CallMethodAt(KeptMethodKey& kept, std::u16string_view method, CNArgumentStack& arguments, CNValue& result) {
        const MethodKey key = KeyAt(kept, method);
        return key.byIndex ? CallMethodByIndex(key, method, arguments, result)
                           : CallMethodAsListed(key, method, arguments, result);
    }

    // The named-value table: empty everywhere (0, null, false).
    virtual int32_t GetNamedValueCount();
    virtual const char16_t* GetNamedValueName(int32_t index);
    virtual bool FindNamedValue(std::u16string_view name, int32_t& value);

    // ---- Events and scripts.

    // 0 here.
    virtual int32_t GetEventCount();
    // Null here.
    virtual const char16_t* GetEventName(int32_t index);
    // The record of that name, its parameter text stored in parameters when that is not null;
    // null here (parameters untouched).
    virtual const EVENTINFO* FindEventInfo(std::u16string_view name, const char16_t** parameters);
    // The index of the record of that name; -1 here.
    virtual int32_t FindEventIndex(std::u16string_view name);
    // The Event script text; empty when none was set.
    virtual platform::String GetEventScript();
    virtual void SetEventScript(std::u16string_view script);
    // Raises an event with the caller's values (first argument first); true, and nothing
    // happens, here.
    virtual bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments);
    // The Bind script text, one section per property; empty when none was set.
    virtual platform::String GetBindScript();
    virtual void SetBindScript(std::u16string_view script);
    // The bind text of one property's section, trimmed, brackets restored; empty when the bind
    // script has no such section.
    virtual platform::String GetScriptSection(std::u16string_view name);
    // One section of a bind script: its header's name (a view into the script) and its text
    // as GetScriptSection gives it.
    struct ScriptSection {
        std::u16string_view name;
        platform::String text;
    };
    // Every section of the script in one pass, in script order; a name heading two sections
    // keeps the first, as GetScriptSection does.
    static std::vector<ScriptSection> SplitScriptSections(const platform::String& script);
    // Rebuilds the bind script in property order with that section's text replaced; sections of
    // names that are no property are dropped, and empty ones vanish.
    virtual void SetScriptSection(std::u16string_view name, std::u16string_view text);

    // ---- Writing and layers.

    // Writes the object and its subtree as one element ("OBJ" when elementName is null); in
    // Unicode or the ANSI code page. Compact leaves out empty texts and default properties.
    // Nothing is written to a null file.
    virtual void WriteXml(util::TextStream* file, bool unicode, const char16_t* elementName, bool compact);
    // The layer for bringing to front or back (higher stays in front); 1 here.
    virtual int32_t GetZOrderLayer();

    // True for the panel objects: their cast from this class needs no run-time type look-up.
    bool IsPanelObject() const { return m_panelObject; }
    // Set by the script engine while the compiled form of this object's Event text is dropped
    // (it is compiled again when needed): a new text then tells the engine first.
    void SetScriptResting(bool resting) { m_scriptResting = resting; }

    // Moves on with every change of any object's child list or parent and with every object
    // that goes, program-wide: a list gathered from a tree is stale once this moved on.
    static uint64_t TreeGeneration() { return s_treeGeneration.load(std::memory_order_relaxed); }
    // Moves on with every change that may change what a call site found and kept: the tree, any
    // object's property keys, and what the layers above note (their look-up, their functions,
    // their function tables). A site that keeps it passes all of its checks with one compare.
    static uint64_t ResolutionEpoch() { return s_resolutionEpoch.load(std::memory_order_relaxed); }
    static void NoteResolutionChange() { s_resolutionEpoch.fetch_add(1, std::memory_order_relaxed); }

protected:
    static void NoteTreeChange() {
        s_treeGeneration.fetch_add(1, std::memory_order_relaxed);
        NoteResolutionChange();
    }
    // Keys resolved before may no longer hold (custom properties were added, removed or redefined).
    void NotePropertyKeysChanged() { m_propertyStamp = NextPropertyStamp(); }
    // Called once by the panel object's constructor.
    void MarkPanelObject() { m_panelObject = true; }
    // Releases any children still held (a subtree should have been emptied before its root goes,
    // but a left-over child must not leak) and leaves the live-object registry.
    ~CNObject() override;

private:
    // Null, this object, an ancestor of it, or a child that already has a parent.
    bool RefusesChild(CNObject* child);
    // Shared tail of AddChild, InsertChild and AttachChild.
    void LinkChild(int32_t index, CNObject* child);
    // The climb of both index-path operations; stop tells where it ends.
    template <typename Stop>
    platform::String BuildIndexPath(Stop stop);

    static inline std::atomic<uint64_t> s_treeGeneration{0};
    // Never repeats, so an object made at the address of one that went does not take its keys.
    static uint64_t NextPropertyStamp() {
        NoteResolutionChange();
        return s_propertyStamps.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    static inline std::atomic<uint64_t> s_propertyStamps{0};
    static inline std::atomic<uint64_t> s_resolutionEpoch{0};

    uint64_t m_propertyStamp = NextPropertyStamp();
    int32_t m_removed = 0;
    bool m_panelObject = false;
    bool m_scriptResting = false;
    platform::String m_name;
    core::ChildList m_children;
    CNObject* m_parent = nullptr;
    core::ScriptTexts m_scripts;
};

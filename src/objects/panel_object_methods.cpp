// CNPObject: the dispatcher of the common script methods and the methods themselves (tags and
// requests, expressions, hit tests, children, timers, properties, scripts, objects, focus,
// dragging, animation), plus "L" and the hand-over of other names to the view's dialog methods.
// Not here: the operations the methods call (their own sources) or class-specific methods.
#include "objects/panel_object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/ref_count.h"
#include "core/argument_stack.h"
#include "core/script_engine_link.h"
#include "objects/object_methods.h"
#include "objects/pending_hold.h"
#include "objects/property_name_index.h"
#include "objects/view_connection_point.h"
#include "platform/number_text.h"
#include "util/global.h"

using platform::String;
using M = objects::ObjMethod;

namespace {

// The script arguments by call position, from an argument list or a call's own array of them
// (a site that passes them by position); both keep the first argument at the back. Nothing is
// popped, so a call that is declined leaves the arguments as they came.
class Arguments {
public:
    explicit Arguments(CNValue::ArgumentList& list) : m_list(&list) {}
    explicit Arguments(CNArgumentStack& stack) : m_stack(&stack) {}

    // Inline: a method's reads of its arguments are a good part of its fixed cost.
    [[gnu::always_inline]] size_t Count() const { return m_stack ? m_stack->size() : m_list->size(); }
    [[gnu::always_inline]] bool Given(size_t i) const { return i < Count(); }
    // Null past the last argument. Only read: a method writes through Out alone, at the positions
    // ChangedArguments lists for it.
    [[gnu::always_inline]] const CNValue* At(size_t i) const { return Out(i); }
    [[gnu::always_inline]] CNValue* Out(size_t i) const {
        const size_t count = Count();
        if (i >= count) return nullptr;
        return m_stack ? (*m_stack)[count - 1 - i] : (*m_list)[count - 1 - i];
    }
    // The first element's text; empty for a missing argument, no elements or a none element.
    String Text(size_t i) const {
        const CNValue* v = At(i);
        return v ? v->GetTextOrEmpty(0) : String();
    }
    // The first element as a double; missing for a missing argument, 0 for one without elements.
    double Number(size_t i, double missing = 0.0) const {
        const CNValue* v = At(i);
        return v ? v->GetNumber(0) : missing;
    }
    // Whole numbers by truncation; outside the type's range 0.
    int32_t Long(size_t i, int32_t missing = 0) const { return Given(i) ? CQGlobal::DoubleToLong(Number(i)) : missing; }
    uint32_t ULong(size_t i, uint32_t missing = 0) const {
        return Given(i) ? CQGlobal::DoubleToULong(Number(i)) : missing;
    }
    uint16_t UShort(size_t i, uint16_t missing = 0) const {
        return Given(i) ? CQGlobal::DoubleToUShort(Number(i)) : missing;
    }
    // The object the first element holds; null when it holds none (or one that is gone).
    CNObject* Object(size_t i) const {
        const CNValue* v = At(i);
        if (!v || !v->IsObjectAt(0)) return nullptr;
        return dynamic_cast<CNObject*>(v->GetObject(0));
    }
    CNPObject* PanelObject(size_t i) const { return CNPObject::FromObject(Object(i)); }

private:
    CNValue::ArgumentList* m_list = nullptr;
    CNArgumentStack* m_stack = nullptr;
};

// Every element's text in element order (a single name is a one-element list).
std::vector<String> NamesOf(const CNValue* value) {
    std::vector<String> names;
    if (!value) return names;
    names.reserve(value->GetElementCount());
    for (uint32_t i = 0; i < value->GetElementCount(); ++i) names.push_back(value->GetTextOrEmpty(i));
    return names;
}

void SetFalse(CNValue& result) { result.SetBool(0); }

// Calls pair(name i, text i) for every name, the texts repeating from the first after the
// last; false for no text at all (nothing is called) or when a call failed (the rest still run).
template <typename Pair>
bool PairNamesWithTexts(const CNValue* names, const CNValue* texts, Pair pair) {
    const std::vector<String> textList = NamesOf(texts);
    if (textList.empty()) return false;
    bool all = true;
    const std::vector<String> nameList = NamesOf(names);
    for (size_t i = 0; i < nameList.size(); ++i) all = pair(nameList[i], textList[i % textList.size()]) && all;
    return all;
}

// One element of kind none ("nothing there"), as opposed to the empty value.
void SetNone(CNValue& result) { result.SetElement(CNValue::ELEMENT()); }

void SetObjectOrNone(CNValue& result, CNObject* object) {
    if (object) {
        result.SetObject(object);
    } else {
        SetNone(result);
    }
}

// An out argument was changed in place: a script value commits it to its variable or property.
void Deliver(CNValue& out) { out.WriteBack(); }

// result takes the shape of the model with every element none; empty for an empty model.
void ShapeLike(CNValue& result, const CNValue& model) {
    if (model.IsEmpty()) {
        result.Clear();
        return;
    }
    std::vector<uint32_t> sizes(model.GetDimensionCount());
    for (uint16_t d = 0; d < model.GetDimensionCount(); ++d) sizes[d] = model.GetDimensionSize(d);
    if (!result.SetDimensions(model.GetDimensionCount(), sizes.data())) result.Clear();
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The overlap of two integer rectangles; empty (all zero) when they only touch or do not meet.
platform::Rect Overlap(const platform::Rect& a, const platform::Rect& b) {
    const platform::Rect cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                             std::min(a.bottom, b.bottom)};
    return cut.IsEmpty() ? platform::Rect{} : cut;
}

// ---- Method families. Each answers false (declined, result untouched) only for an argument
// count it does not accept; the count is checked before anything changes. Each apart from
// ArgumentMethods, whose dispatch then goes on to them without a frame of its own.

[[gnu::noinline]] bool TagMethods(CNPObject& self, M method, const Arguments& args, CNValue& result) {
    switch (method) {
        case M::GetVal:
        case M::GetValue: {
            if (args.Count() != 1) return false;
            const CNValue* names = args.At(0);
            if (names->GetElementCount() <= 1) {
                CNValue* value = self.GetTagValue(args.Text(0).view(), 0, nullptr);
                if (!value) {
                    SetFalse(result);
                    return true;
                }
                result = *value;
                value->Release();
                return true;
            }
            const std::vector<String> list = NamesOf(names);
            CNValue values;
            values.SetArraySize(static_cast<uint32_t>(list.size()));
            for (uint32_t i = 0; i < list.size(); ++i) {
                if (CNValue* value = self.GetTagValue(list[i].view(), 0, nullptr)) {
                    values.SetElementAt(value->GetElement(0), i);
                    value->Release();
                }
            }
            result = values;
            return true;
        }
        case M::WriteVal:
        case M::SetValue:
            if (args.Count() != 2) return false;
            if (!self.WriteTagValue(args.Text(0).view(), *args.At(1))) SetFalse(result);
            return true;
        case M::ReadVal: {
            if (args.Count() < 2) return false;
            const int32_t mode = args.Given(2) ? CNPObject::ReadModeFromText(args.Text(2).view()) : 0;
            int32_t status = 0;
            CNValue* value = self.GetTagValue(args.Text(0).view(), mode, &status);
            if (!value) {
                SetFalse(result);
                return true;
            }
            CNValue& out = *args.Out(1);
            out = *value;
            value->Release();
            Deliver(out);
            if (status == 0) SetFalse(result);
            return true;
        }
        case M::AddTag: {
            if (args.Count() < 1) return false;
            const uint32_t linkMode = args.ULong(1, 1);
            bool all = true;
            for (const String& name : NamesOf(args.At(0))) all = self.AddTag(name.view(), linkMode) && all;
            if (!all) SetFalse(result);
            return true;
        }
        case M::DelTag:
            if (args.Count() != 1) return false;
            for (const String& name : NamesOf(args.At(0))) self.DelTag(name.view());
            return true;
        case M::ClearAllTag:
            self.ClearAllTag();
            return true;
        default:
            return false;
    }
}

[[gnu::noinline]] bool RequestMethods(CNPObject& self, M method, const Arguments& args, CNValue& result) {
    switch (method) {
        case M::ReadRequest:
        case M::ReadRefresh: {
            if (args.Count() < 1) return false;
            int32_t added = 0;
            for (const String& name : NamesOf(args.At(0))) {
                if (!self.ReadRequest(name.view())) {
                    // Only this call's requests go; a count of 0 would empty the whole queue.
                    if (added > 0) self.CancelReadRequests(added);
                    SetFalse(result);
                    return true;
                }
                ++added;
            }
            if (method == M::ReadRefresh) {
                const int32_t mode = args.Given(1) ? CNPObject::ReadModeFromText(args.Text(1).view()) : 1;
                if (!self.ReadRequestRefresh(mode)) SetFalse(result);
            }
            return true;
        }
        case M::ReadRequestRefresh:
            if (args.Count() != 1) return false;
            if (!self.ReadRequestRefresh(CNPObject::ReadModeFromText(args.Text(0).view()))) SetFalse(result);
            return true;
        case M::WriteRequest:
        case M::WriteRefresh: {
            if (args.Count() != 2) return false;
            const CNValue& values = *args.At(1);
            const uint32_t valueCount = values.GetElementCount();
            int32_t added = 0;
            const std::vector<String> names = NamesOf(args.At(0));
            for (uint32_t i = 0; i < names.size(); ++i) {
                // Several values pair up with the names, repeating from the first after the last.
                const bool ok = valueCount <= 1
                                    ? self.WriteRequest(names[i].view(), values)
                                    : self.WriteRequest(names[i].view(), CNValue(*values.GetElement(i % valueCount)));
                if (!ok) {
                    if (added > 0) self.CancelWriteRequests(added);
                    SetFalse(result);
                    return true;
                }
                ++added;
            }
            if (method == M::WriteRefresh && !self.WriteRequestRefresh()) {
                self.CancelWriteRequests(0);
                SetFalse(result);
            }
            return true;
        }
        case M::WriteRequestRefresh:
            if (!self.WriteRequestRefresh()) SetFalse(result);
            return true;
        default:
            return false;
    }
}

[[gnu::noinline]] bool ExpressionMethods(CNPObject& self, M method, const Arguments& args, CNValue& result) {
    switch (method) {
        case M::AddExpression: {
            if (args.Count() != 2) return false;
            const bool all =
                PairNamesWithTexts(args.At(0), args.At(1), [&self](const String& name, const String& text) {
                    return self.AddExpression(name.view(), text.view());
                });
            if (!all) SetFalse(result);
            return true;
        }
        case M::GetExpressionValue: {
            if (args.Count() < 2) return false;
            const bool useStored = args.Long(2, 1) != 0;
            CNValue& out = *args.Out(1);
            if (self.GetExpressionValue(args.Text(0).view(), out, useStored)) {
                Deliver(out);
            } else {
                SetFalse(result);
            }
            return true;
        }
        case M::DelExpression:
            if (args.Count() < 1) return false;
            for (const String& name : NamesOf(args.At(0))) self.DelExpression(name.view());
            return true;
        case M::DelAllExpression:
            self.DeleteExpressionsRecursive(false);
            return true;
        default:
            return false;
    }
}

[[gnu::noinline]] bool GeometryMethods(CNPObject& self, M method, const Arguments& args, CNValue& result) {
    switch (method) {
        case M::HitTest: {
            if (args.Count() == 2) {
                const platform::Point point{args.Long(0), args.Long(1)};
                result.SetBool(self.HitTest(point) ? 1 : 0);
                return true;
            }
            if (args.Count() != 1) return false;
            CNPObject* other = args.PanelObject(0);
            if (!other) {
                result.Clear();
                return true;
            }
            result.SetBool(Overlap(self.GetRect(), other->GetRect()).IsEmpty() ? 0 : 1);
            return true;
        }
        case M::Intersect: {
            if (args.Count() != 1) return false;
            CNPObject* other = args.PanelObject(0);
            if (!other) {
                result.Clear();
                return true;
            }
            const platform::Rect cut = Overlap(self.GetRect(), other->GetRect());
            CNValue numbers;
            numbers.SetArrayOfKind(CNValue::Kind::Number, 4);
            numbers.SetNumberAt(cut.left, 0);
            numbers.SetNumberAt(cut.top, 1);
            numbers.SetNumberAt(static_cast<double>(cut.Width()), 2);
            numbers.SetNumberAt(static_cast<double>(cut.Height()), 3);
            result = numbers;
            return true;
        }
        case M::BringToFront:
        case M::BringToBack: {
            const bool moved = method == M::BringToFront ? self.BringToFront() : self.BringToBack();
            if (!moved) SetFalse(result);
            self.Invalidate(0);
            return true;
        }
        case M::Redraw:
            self.Invalidate(0);
            return true;
        case M::GetAbsoluteRect: {
            const platform::Rect rect = self.GetViewRect();
            const double parts[4] = {static_cast<double>(rect.left), static_cast<double>(rect.top),
                                     static_cast<double>(rect.Width()), static_cast<double>(rect.Height())};
            for (size_t i = 0; i < 4 && args.Given(i); ++i) {
                CNValue& out = *args.Out(i);
                out.SetNumber(parts[i]);
                Deliver(out);
            }
            return true;
        }
        default:
            return false;
    }
}

[[gnu::noinline]] bool ChildMethods(CNPObject& self, M method, const Arguments& args, CNValue& result) {
    switch (method) {
        case M::GetChildObj: {
            if (args.Count() != 1) return false;
            if (args.At(0)->IsStringAt(0)) {
                SetObjectOrNone(result, self.FindChild(args.Text(0).view()));
            } else {
                SetObjectOrNone(result, self.GetChild(args.Long(0)));
            }
            return true;
        }
        case M::GetChildObjCount:
            result.SetNumber(self.GetChildCount());
            return true;
        case M::GetParentObj:
            SetObjectOrNone(result, self.GetParent());
            return true;
        case M::GetThisObj:
            if (args.Count() != 1) return false;
            result.SetObject(&self);
            return true;
        case M::DelObj: {
            if (args.Count() != 1) return false;
            const int32_t index = args.At(0)->IsStringAt(0) ? self.FindChildIndex(args.Text(0).view()) : args.Long(0);
            if (!self.RemoveChildAt(index)) SetFalse(result);
            return true;
        }
        default:
            return false;
    }
}

[[gnu::noinline]] bool TimerMethods(CNPObject& self, M method, const Arguments& args, CNValue& result) {
    switch (method) {
        case M::SetTimer: {
            if (args.Count() < 2) return false;
            const bool started = self.SetTimer(args.UShort(0), args.ULong(1), args.Long(2, -1), args.Number(3, 0.0),
                                               args.ULong(4, CNPObject::kDefaultTimerCatchUpLimit));
            if (!started) SetFalse(result);
            return true;
        }
        case M::KillTimer:
            if (args.Count() != 1) return false;
            if (!self.KillTimer(args.UShort(0))) SetFalse(result);
            return true;
        case M::KillAllTimer:
            self.KillAllTimer();
            return true;
        default:
            return false;
    }
}

// The name argument of SetProperty and GetProperty as a view: a text is read in a copy of its
// element (a longer text's storage shared, a short one held inline), so the name stays what it
// was whatever script the set or get runs does to the argument; the call site's own constant,
// which nothing changes, is read where it is; another kind is converted.
class NameArgument {
public:
    // The site's constant text, which most calls pass, inline; the others read apart.
    [[gnu::always_inline]] NameArgument(const CNValue* argument, const CNObject::KeptPropertyName* kept) {
        if (kept && argument && argument == kept->constant) {
            const CNValue::ELEMENT* element = argument->GetElement(0);
            if (element && element->GetKind() == CNValue::Kind::String) {
                m_view = *element->GetStringView();
                return;
            }
        }
        Read(argument);
    }
    NameArgument(const NameArgument&) = delete;
    NameArgument& operator=(const NameArgument&) = delete;

    std::u16string_view view() const { return m_view; }

private:
    [[gnu::noinline]] void Read(const CNValue* argument) {
        const CNValue::ELEMENT* element = argument ? argument->GetElement(0) : nullptr;
        if (element && element->GetKind() == CNValue::Kind::String) {
            m_view = *m_element.emplace(*element).GetStringView();
            return;
        }
        m_view = m_text.emplace(argument ? argument->GetTextOrEmpty(0) : String()).view();
    }

    // Made only where the name is read from them.
    std::optional<CNValue::ELEMENT> m_element;
    std::optional<String> m_text;
    std::u16string_view m_view;
};

// The site's kept key when the name argument is the call site's own constant text and the key was
// resolved for it, with the constant's text: what NameArgument reads and KeyFor answers, known
// without either; null otherwise. The caller copies the key (the call may run script that resolves
// the site's key again); the text stays, as constants never change.
[[gnu::always_inline]] inline const CNObject::PropertyKey* KeptConstantKey(const CNValue* argument,
                                                                           const CNObject::KeptPropertyName* kept,
                                                                           std::u16string_view& text) {
    if (!kept || !kept->resolved || !argument || argument != kept->constant || argument->GetElementCount() == 0)
        return nullptr;
    const CNValue::ELEMENT& element = *argument->GetElement(0);
    if (element.GetKind() != CNValue::Kind::String) return nullptr;
    text = *element.GetStringView();
    return &kept->key;
}

// SetProperty and GetProperty with a call site's kept name go by the key the object resolved for
// it (the same answer as by name); the key is taken before the call, which may run script that
// calls through the same site. Each in a function of its own: the other property methods' frame
// would cost every set and get; the name read any other way than from the site's kept constant
// apart again, so the common call pays none of its room.
[[gnu::noinline]] bool SetPropertyNamed(CNPObject& self, M method, const CNValue* nameArgument, const CNValue& value,
                                        CNObject::KeptPropertyName* kept) {
    const NameArgument name(nameArgument, kept);
    if (method == M::WriteProperty) return self.WriteProperty(name.view(), value);
    if (kept) return self.SetPropertyWithKey(kept->KeyFor(self, nameArgument, name.view()), name.view(), value);
    return self.SetProperty(name.view(), value);
}

// The sets hold the object themselves (HoldsObjectItself): a set of a place by its key runs script
// only through an event, which takes the hold left pending until then; every other set may run
// script anywhere, and holds the object throughout.
// Its two arguments found by the dispatch, which knows where they are held: nothing before the
// set moves them.
[[gnu::noinline]] bool SetPropertyMethod(CNPObject& self, M method, const CNValue* nameArgument, const CNValue& value,
                                         CNValue& result, CNObject::KeptPropertyName* kept) {
    std::u16string_view constant;
    const CNObject::PropertyKey* found =
        method == M::SetProperty ? KeptConstantKey(nameArgument, kept, constant) : nullptr;
    bool ok;
    if (found) {
        const CNObject::PropertyKey key = *found;
        if (CNPObject::SetsPlaceByRepaintRoute(key)) {
            objects::PendingHold hold(&self);
            ok = self.SetPropertyWithKey(key, constant, value);
        } else {
            base::ScopedRef hold(&self);
            ok = self.SetPropertyWithKey(key, constant, value);
        }
    } else {
        base::ScopedRef hold(&self);
        ok = SetPropertyNamed(self, method, nameArgument, value, kept);
    }
    if (!ok) SetFalse(result);
    return true;
}

[[gnu::noinline]] bool GetPropertyNamed(CNPObject& self, M method, const CNValue* nameArgument, CNValue& out,
                                        CNObject::KeptPropertyName* kept) {
    const NameArgument name(nameArgument, kept);
    if (method == M::ReadProperty) return self.ReadProperty(name.view(), out);
    if (kept) return self.GetPropertyWithKey(kept->KeyFor(self, nameArgument, name.view()), name.view(), out);
    return self.GetProperty(name.view(), out);
}

// The gets hold the object themselves (HoldsObjectItself): a get by a key that only reads a
// number of the object's own fields into a plain value, which commits it nowhere, runs no script,
// so nothing can let the object go while it runs; every other get may, and holds it.
// Its arguments found by the dispatch, as the set's.
[[gnu::noinline]] bool GetPropertyMethod(CNPObject& self, M method, const CNValue* nameArgument, CNValue& out,
                                         CNValue& result, CNObject::KeptPropertyName* kept) {
    std::u16string_view constant;
    const CNObject::PropertyKey* found =
        method == M::GetProperty ? KeptConstantKey(nameArgument, kept, constant) : nullptr;
    const bool byKey = found != nullptr;
    const CNObject::PropertyKey key = byKey ? *found : CNObject::PropertyKey();
    if (byKey && key.readsNumber && typeid(out) == typeid(CNValue)) {
        // A plain value's delivery does nothing.
        if (!self.GetPropertyWithKey(key, constant, out)) SetFalse(result);
        return true;
    }
    base::ScopedRef hold(&self);
    const bool ok =
        byKey ? self.GetPropertyWithKey(key, constant, out) : GetPropertyNamed(self, method, nameArgument, out, kept);
    if (ok) {
        Deliver(out);
    } else {
        SetFalse(result);
    }
    return true;
}

// The property methods other than the set and the get.
[[gnu::noinline]] bool PropertyMethods(CNPObject& self, M method, const Arguments& args, CNValue& result) {
    switch (method) {
        case M::GetTagProperty: {
            if (args.Count() != 1) return false;
            const CNValue& names = *args.At(0);
            CNValue texts;
            ShapeLike(texts, names);
            for (uint32_t i = 0; i < texts.GetElementCount(); ++i) {
                String text;
                if (self.GetTagProperty(names.GetTextOrEmpty(i).view(), text)) texts.SetStringAt(text.view(), i);
            }
            result = texts;
            return true;
        }
        case M::SetTagProperty: {
            if (args.Count() != 2) return false;
            const CNValue& names = *args.At(0);
            const CNValue& texts = *args.At(1);
            // A name without a text of its own is left as it is.
            const uint32_t count = std::min(names.GetElementCount(), texts.GetElementCount());
            for (uint32_t i = 0; i < count; ++i) {
                self.SetTagProperty(names.GetTextOrEmpty(i).view(), texts.GetTextOrEmpty(i).view());
            }
            CNValue shape;
            ShapeLike(shape, names);
            result = shape;
            return true;
        }
        case M::GetPropertyName: {
            std::vector<const char16_t*> names;
            const CNObject::PROPERTYINFO* table = self.GetPropertyTable();
            for (int32_t i = 0; table && i < self.GetPropertyTableSize(); ++i) {
                if (table[i].saved != 0 && !(table[i].attributes & 0x4)) names.push_back(table[i].name);
            }
            CNValue list;
            list.SetArraySize(static_cast<uint32_t>(names.size()));
            for (uint32_t i = 0; i < names.size(); ++i) list.SetStringAt(names[i] ? names[i] : u"", i);
            result = list;
            return true;
        }
        case M::CopyProperty: {
            if (args.Count() != 1) return false;
            CNObject* source = args.Object(0);
            if (!source || !self.CopyFrom(source)) SetFalse(result);
            return true;
        }
        default:
            return false;
    }
}

bool ScriptMethods(CNPObject& self, M method, CNValue::ArgumentList& list, const Arguments& args, CNValue& result) {
    switch (method) {
        case M::CallCommonEvent:
            if (args.Count() != 2) return false;
            // The call's own list goes on unchanged, without the object's event switches.
            if (CNScript* engine = self.GetScript()) engine->CallEvent(&self, u"OnCommonEvent", list);
            return true;
        case M::CallMethod: {
            if (args.Count() < 1) return false;
            const String function = args.Text(0);
            if (function.view() == u"CallMethod") {
                SetFalse(result);
                return true;
            }
            CNScript* engine = self.GetScript();
            if (!engine) return true;
            // The remaining arguments, still first at the back.
            CNValue::ArgumentList rest(list.begin(), list.end() - 1);
            return engine->CallEventWithResult(&self, function.view(), rest, result);
        }
        case M::GetBindScript: {
            if (args.Count() != 1) return false;
            const std::vector<String> names = NamesOf(args.At(0));
            CNValue texts;
            texts.SetArraySize(static_cast<uint32_t>(names.size()));
            for (uint32_t i = 0; i < names.size(); ++i)
                texts.SetStringAt(self.GetScriptSection(names[i].view()).view(), i);
            result = texts;
            return true;
        }
        case M::SetBindScript: {
            if (args.Count() != 2) return false;
            const bool all =
                PairNamesWithTexts(args.At(0), args.At(1), [&self](const String& name, const String& text) {
                    return self.SetBind(name.view(), text.view(), nullptr, nullptr);
                });
            if (!all) SetFalse(result);
            return true;
        }
        case M::GetEventScript:
            result.SetString(self.GetEventScript().view());
            return true;
        case M::SetEventScript:
            if (args.Count() != 1) return false;
            self.SetEventScript(args.Text(0).view());
            return true;
        default:
            return false;
    }
}

// Whether the candidate is the object or stands above it.
bool IsSelfOrAncestor(CNObject* candidate, CNObject* object) {
    for (CNObject* o = object; o; o = o->GetParent()) {
        if (o == candidate) return true;
    }
    return false;
}

[[gnu::noinline]] bool ObjectMethods(CNPObject& self, M method, const Arguments& args, CNValue& result) {
    switch (method) {
        case M::CopyObj: {
            CNPObject* copy = CNPObject::CopyObj(nullptr, &self, nullptr, self.GetView(), nullptr);
            if (copy) {
                result.SetObject(copy);
            } else {
                SetFalse(result);
            }
            return true;
        }
        case M::AttachObj: {
            if (args.Count() != 1) return false;
            CNPObject* child = args.PanelObject(0);
            // Refused before anything changes, as AttachChild itself would refuse it.
            if (!child || child->GetParent() || IsSelfOrAncestor(child, &self)) {
                SetFalse(result);
                return true;
            }
            CNPViewConnectionPoint* view = self.GetView();
            child->AttachToView(view ? view->GetFrameWnd() : nullptr, view, true);
            if (!self.AttachChild(child) && child->GetParent() != &self) {
                SetFalse(result);
                return true;
            }
            child->BuildBindsRecursive();
            return true;
        }
        case M::AddObj: {
            if (args.Count() != 1) return false;
            CNObject* child = args.Object(0);
            if (!child || !self.AddChild(child)) SetFalse(result);
            return true;
        }
        default:
            return false;
    }
}

[[gnu::noinline]] bool FocusMethods(CNPObject& self, M method) {
    switch (method) {
        case M::SetFocus:
            self.SetFocusTo(&self);
            return true;
        case M::LostFocus:
            self.KillFocusOf(&self);
            return true;
        case M::SetMouseCapture:
            self.SetMouseCapture();
            return true;
        case M::ReleaseMouseCapture:
            self.ReleaseMouseCapture();
            return true;
        default:
            return false;
    }
}

// The anchor words in the order they are looked for; the first one the mode text holds wins.
constexpr std::u16string_view kAnchorWords[] = {u"current",    u"center",   u"lefttop",
                                                u"leftbottom", u"righttop", u"rightbottom"};

int32_t AtLeast(int32_t value, int32_t floor) { return value < floor ? floor : value; }

// The three names of the one drag method: free, along x only, along y only.
enum class DragAxes { Both, X, Y, kCount };
constexpr auto kDragNames = objects::MakeNameIndex<DragAxes>({
    {DragAxes::Both, u"StartDrag"},
    {DragAxes::X, u"StartDragX"},
    {DragAxes::Y, u"StartDragY"},
});

[[gnu::noinline]] bool DragMethods(CNPObject& self, std::u16string_view name, M method, const Arguments& args,
                                   CNValue& result) {
    switch (method) {
        case M::StartDrag: {
            String mode = args.Text(0);
            mode.MakeLower();
            const bool resize = mode.Find(u"resize") >= 0;
            const DragAxes axes = kDragNames.Lookup(name).value_or(DragAxes::Both);
            // Resizing has no one-axis form.
            if (resize && axes != DragAxes::Both) return false;
            CNPObject* parent = CNPObject::FromObject(self.GetParent());
            if (!parent) {
                SetFalse(result);
                return true;
            }
            int32_t anchor = 0;
            bool started = false;
            for (size_t i = 0; i < std::size(kAnchorWords); ++i) {
                if (mode.Find(kAnchorWords[i]) >= 0) {
                    anchor = static_cast<int32_t>(i);
                    break;
                }
            }
            if (resize) {
                started = parent->StartDrag(&self, 1, anchor, 0, AtLeast(args.Long(1), 0), AtLeast(args.Long(2), 0),
                                            AtLeast(args.Long(3), 0), AtLeast(args.Long(4), 0));
            } else if (axes == DragAxes::Both) {
                const int32_t left = args.Long(1);
                const int32_t top = args.Long(2);
                const int32_t width = AtLeast(args.Long(3), 0);
                const int32_t height = AtLeast(args.Long(4), 0);
                started = parent->StartDrag(&self, 0, anchor, 0, left, top, ClampToInt32(int64_t{left} + width),
                                            ClampToInt32(int64_t{top} + height));
            } else {
                const int32_t start = args.Long(1);
                const int32_t extent = AtLeast(args.Long(2, 1), 1);
                const int32_t end = ClampToInt32(int64_t{start} + extent);
                if (axes == DragAxes::X) {
                    started = parent->StartDrag(&self, 0, anchor, 1, start, 0, end, 0);
                } else {
                    started = parent->StartDrag(&self, 0, anchor, 2, 0, start, 0, end);
                }
            }
            if (!started) SetFalse(result);
            return true;
        }
        case M::StopDrag:
            if (CNPObject* parent = CNPObject::FromObject(self.GetParent())) parent->StopDrag(&self);
            return true;
        case M::IsDrag: {
            CNPObject* parent = CNPObject::FromObject(self.GetParent());
            result.SetBool(parent && parent->IsDrag(&self) ? 1 : 0);
            return true;
        }
        default:
            return false;
    }
}

[[gnu::noinline]] bool AnimationMethods(CNPObject& self, M method, const Arguments& args, CNValue& result) {
    (void)result;
    switch (method) {
        case M::Animate: {
            if (args.Count() < 1) return false;
            const CNValue& given = *args.At(0);
            if (given.IsEmpty()) return true;
            const platform::Rect current = self.GetRect();
            // A missing or none element keeps the object's own value.
            auto part = [&given](uint32_t i, int64_t own) -> int64_t {
                if (i >= given.GetElementCount() || given.IsNoneAt(i)) return own;
                return CQGlobal::DoubleToLong(given.GetNumber(i));
            };
            const int64_t left = part(0, current.left);
            const int64_t top = part(1, current.top);
            const platform::Rect target{ClampToInt32(left), ClampToInt32(top),
                                        ClampToInt32(left + part(2, current.Width())),
                                        ClampToInt32(top + part(3, current.Height()))};
            String easing = args.Text(2);
            if (easing.IsEmpty()) easing = u"easeOutExpo";
            int32_t speedClass = 0;
            if (const int colon = easing.Find(u':'); colon >= 0) {
                speedClass = platform::Atol(easing.view().substr(0, static_cast<size_t>(colon)));
                if (speedClass < 0 || speedClass > 2) speedClass = 0;
                easing = String(easing.view().substr(static_cast<size_t>(colon) + 1));
            }
            const int32_t curve = CQGlobal::Instance().GetEasingNumber(easing.view());
            const String message = args.Text(3);
            self.Animate(args.ULong(1), speedClass, curve, current, target, message.view(), args.At(4));
            return true;
        }
        case M::StopAnimate:
            self.StopAnimate(CNPObject::kAnimateStopped);
            return true;
        default:
            return false;
    }
}

// The groups of the common methods that read their arguments only by position (a call site may
// pass them without a list), and Listed: the script methods, which hand the list on, and the
// names that go on to the view's dialog methods with it.
enum class Group { Tag, Request, Expression, Geometry, Child, Timer, Property, Object, Focus, Drag, Animation, Listed };

constexpr Group GroupOf(M method) {
    switch (method) {
        case M::GetVal:
        case M::GetValue:
        case M::WriteVal:
        case M::SetValue:
        case M::ReadVal:
        case M::AddTag:
        case M::DelTag:
        case M::ClearAllTag:
            return Group::Tag;
        case M::ReadRequest:
        case M::ReadRefresh:
        case M::ReadRequestRefresh:
        case M::WriteRequest:
        case M::WriteRefresh:
        case M::WriteRequestRefresh:
            return Group::Request;
        case M::AddExpression:
        case M::GetExpressionValue:
        case M::DelExpression:
        case M::DelAllExpression:
            return Group::Expression;
        case M::HitTest:
        case M::Intersect:
        case M::BringToFront:
        case M::BringToBack:
        case M::Redraw:
        case M::GetAbsoluteRect:
            return Group::Geometry;
        case M::GetChildObj:
        case M::GetChildObjCount:
        case M::GetParentObj:
        case M::GetThisObj:
        case M::DelObj:
            return Group::Child;
        case M::SetTimer:
        case M::KillTimer:
        case M::KillAllTimer:
            return Group::Timer;
        case M::SetProperty:
        case M::GetProperty:
        case M::GetTagProperty:
        case M::SetTagProperty:
        case M::WriteProperty:
        case M::ReadProperty:
        case M::GetPropertyName:
        case M::CopyProperty:
            return Group::Property;
        case M::CopyObj:
        case M::AttachObj:
        case M::AddObj:
            return Group::Object;
        case M::SetFocus:
        case M::LostFocus:
        case M::SetMouseCapture:
        case M::ReleaseMouseCapture:
            return Group::Focus;
        case M::StartDrag:
        case M::StopDrag:
        case M::IsDrag:
            return Group::Drag;
        case M::Animate:
        case M::StopAnimate:
            return Group::Animation;
        default:
            return Group::Listed;
    }
}

constexpr bool ReadsArgumentsOnly(M method) { return GroupOf(method) != Group::Listed; }

// The methods that hold the object themselves where they may run script (which may let every
// other reference to it go); the dispatchers hold it around every other one.
constexpr bool HoldsObjectItself(M method) {
    return method == M::GetProperty || method == M::ReadProperty || method == M::SetProperty ||
           method == M::WriteProperty;
}

// The argument positions a method of the groups above writes through Arguments::Out (bit 0: the
// first); every position for a Listed one, which takes the list itself.
uint32_t ChangedArguments(M method) {
    switch (method) {
        case M::ReadVal:
        case M::GetExpressionValue:
        case M::GetProperty:
        case M::ReadProperty:
            return 1u << 1;
        case M::GetAbsoluteRect:
            return 0xFu;
        default:
            return ReadsArgumentsOnly(method) ? 0u : ~0u;
    }
}

// The common methods of the groups above; false for a Listed one. Inline: a dispatch in its callers.
[[gnu::always_inline]] inline bool ArgumentMethods(CNPObject& self, M id, std::u16string_view method,
                                                   const Arguments& args, CNValue& result,
                                                   CNObject::KeptPropertyName* kept) {
    switch (GroupOf(id)) {
        case Group::Tag:
            return TagMethods(self, id, args, result);
        case Group::Request:
            return RequestMethods(self, id, args, result);
        case Group::Expression:
            return ExpressionMethods(self, id, args, result);
        case Group::Geometry:
            return GeometryMethods(self, id, args, result);
        case Group::Child:
            return ChildMethods(self, id, args, result);
        case Group::Timer:
            return TimerMethods(self, id, args, result);
        case Group::Property:
            // Each with exactly its name and its value; the arguments read here, inline, where the
            // dispatch knows how they are held.
            if (id == M::SetProperty || id == M::WriteProperty)
                return args.Count() == 2 && SetPropertyMethod(self, id, args.At(0), *args.At(1), result, kept);
            if (id == M::GetProperty || id == M::ReadProperty)
                return args.Count() == 2 && GetPropertyMethod(self, id, args.At(0), *args.Out(1), result, kept);
            return PropertyMethods(self, id, args, result);
        case Group::Object:
            return ObjectMethods(self, id, args, result);
        case Group::Focus:
            return FocusMethods(self, id);
        case Group::Drag:
            return DragMethods(self, method, id, args, result);
        case Group::Animation:
            return AnimationMethods(self, id, args, result);
        case Group::Listed:
            break;
    }
    return false;
}

// The two names outside the common table: "L" comes before it, "TestEnd" after the view's dialog
// methods (taken as handled, with nothing done).
enum class OutsideMethod { L, TestEnd, kCount };
constexpr auto kOutsideMethods = objects::MakeNameIndex<OutsideMethod>({
    {OutsideMethod::L, u"L"},
    {OutsideMethod::TestEnd, u"TestEnd"},
});

// The key table of the common methods; the key's id is the method's index.
constexpr char kCommonMethodKeys = 0;

// A common method that reads its arguments only by position as a call site runs it straight
// (CNObject::DirectMethod::onObject): what CallMethodByIndex runs for its key, the dispatch over
// the groups decided here once.
template <M kId>
bool RunCommonMethod(CNObject& object, const CNObject::MethodKey& key, std::u16string_view method,
                     CNArgumentStack& arguments, CNValue& result) {
    auto& self = static_cast<CNPObject&>(object);
    if constexpr (HoldsObjectItself(kId)) {
        return ArgumentMethods(self, kId, method, Arguments(arguments), result, key.propertyName);
    } else {
        base::ScopedRef hold(&self);
        return ArgumentMethods(self, kId, method, Arguments(arguments), result, key.propertyName);
    }
}

template <size_t... kIds>
constexpr auto CommonMethodRuns(std::index_sequence<kIds...>) {
    return std::array<CNObject::DirectMethod::ObjectFunction, sizeof...(kIds)>{
        (ReadsArgumentsOnly(static_cast<M>(kIds)) ? &RunCommonMethod<static_cast<M>(kIds)> : nullptr)...};
}
constexpr auto kCommonMethodRuns = CommonMethodRuns(std::make_index_sequence<objects::kObjMethodIndexCount>());
// The common methods' table never changes: their direct runs are good for as long as the key.
constexpr uint64_t kCommonMethodsVersion = 0;

}  // namespace

bool CNPObject::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const OutsideMethod outside = kOutsideMethods.Lookup(method).value_or(OutsideMethod::kCount);
    if (outside == OutsideMethod::L) {
        base::ScopedRef hold(this);
        const Arguments args(arguments);
        result.SetString(TranslateText(args.Text(0).view(), args.Text(1).view()).view());
        return true;
    }
    return CallTableMethod(objects::ObjMethodTable().Find(method), method, arguments, result,
                           outside == OutsideMethod::TestEnd);
}

CNObject::MethodKey CNPObject::ResolveCommonMethodKey(std::u16string_view method) {
    if (kOutsideMethods.Contains(method)) return {};
    const int32_t index = objects::ObjMethodTable().Find(method);
    if (index < 0 || index >= objects::kObjMethodIndexCount) return {};
    MethodKey key{&kCommonMethodKeys, index};
    key.byIndex = ReadsArgumentsOnly(static_cast<M>(index));
    key.changedArguments = ChangedArguments(static_cast<M>(index));
    return key;
}

bool CNPObject::CallMethodWithKey(const MethodKey& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                                  CNValue& result) {
    if (key.table != &kCommonMethodKeys) return CallMethod(method, arguments, result);
    return CallTableMethod(key.id, method, arguments, result, false, key.propertyName);
}

bool CNPObject::CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                                  CNValue& result) {
    if (key.table != &kCommonMethodKeys || !key.byIndex)
        return CNObject::CallMethodByIndex(key, method, arguments, result);
    // As CallTableMethod, with the arguments where the call site keeps them.
    const auto id = static_cast<M>(key.id);
    if (HoldsObjectItself(id))
        return ArgumentMethods(*this, id, method, Arguments(arguments), result, key.propertyName);
    base::ScopedRef hold(this);
    return ArgumentMethods(*this, id, method, Arguments(arguments), result, key.propertyName);
}

CNObject::DirectMethod CNPObject::DirectMethodOf(const MethodKey& key, size_t argumentCount) {
    if (key.table != &kCommonMethodKeys || !key.byIndex) return CNObject::DirectMethodOf(key, argumentCount);
    DirectMethod direct;
    direct.onObject = kCommonMethodRuns[static_cast<size_t>(key.id)];
    direct.object = this;
    direct.version = &kCommonMethodsVersion;
    return direct;
}

bool CNPObject::CallTableMethod(int32_t index, std::u16string_view method, CNValue::ArgumentList& arguments,
                                CNValue& result, bool testEnd, KeptPropertyName* propertyName) {
    // A method may run script that takes the object out of its tree.
    base::ScopedRef hold(this);
    const Arguments args(arguments);
    if (index >= 0 && index < objects::kObjMethodIndexCount) {
        const auto id = static_cast<M>(index);
        if (ReadsArgumentsOnly(id)) return ArgumentMethods(*this, id, method, args, result, propertyName);
        switch (id) {
            case M::CallCommonEvent:
            case M::CallMethod:
            case M::GetBindScript:
            case M::SetBindScript:
            case M::GetEventScript:
            case M::SetEventScript:
                return ScriptMethods(*this, id, arguments, args, result);
            case M::ShowToolTip:
                if (m_view) {
                    CNValue text;
                    GetProperty(u"ToolTipText", text);
                    m_view->ShowToolTip(text.GetTextOrEmpty(0).view(), this);
                }
                return true;
            case M::CallEvent:
            case M::DetachObj:
                // In the table without a method of their own: they go on like unknown names.
                break;
            default:
                // ArgumentMethods ran the others above.
                break;
        }
    }
    // The view's dialog methods run with this object's view.
    if (m_view) {
        const String viewName = m_view->GetName();
        if (m_view->CallDialogMethod(method, arguments, result, viewName.view())) return true;
    }
    return testEnd;
}

String CNPObject::TranslateText(std::u16string_view key, std::u16string_view language) {
    return m_view ? m_view->TranslateText(key, language) : String();
}

bool CNPObject::StartDrag(CNPObject* object, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    CQGlobal::Trace(u"[StartDrag] \"%s\" (%s) does not drag the objects on it: \"%s\" stays where it is", GetName(),
                    GetClassName(), object ? object->GetName() : String());
    return false;
}

void CNPObject::StopDrag(CNPObject*) {}

bool CNPObject::IsDrag(CNPObject*) { return false; }

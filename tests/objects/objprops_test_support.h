// Fakes for the property tests: an object that records its change notices, a view that records a
// pointer position, and a two-level class chain with tables, own names and one stand-in custom
// property, for the precedence of the chains. Only what those tests need.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects_test_support.h"

namespace objprops_test {

using objects_test::Utf8;

// "kind:text" of a value's first element ("bool:T", "number:20", "string:LEFT"); "empty" for none.
inline std::string Describe(const CNValue& value) {
    if (value.IsEmpty()) return "empty";
    return Utf8(value.GetTypeName(0)) + ":" + value.GetText(0).ToUtf8();
}

// Records the name of every change notice it gets.
class NoticeObject : public objects_test::TestObject {
public:
    using TestObject::TestObject;
    bool OnPropertyChanged(std::u16string_view name) override {
        notices.push_back(Utf8(name));
        return CNPObject::OnPropertyChanged(name);
    }
    std::vector<std::string> notices;
};

// A view that records the pointer at a position the test sets.
class MouseView final : public objects_test::FakeView {
public:
    platform::Point GetMousePos() override { return mouse; }

    platform::Point mouse;
};

// First level: "Caption", an enum "Align", and "Left", which the common names take first.
class LevelOne : public CNPControl {
public:
    static constexpr std::array<objects::PropertyInfo, 2> kOwnRows{{
        {u"Text", u"Caption", objects::PropType::kString, nullptr, 1, 1, 0},
        {u"Text", u"Align", objects::PropType::kEnum, u"LEFT,RIGHT,CENTER", 1, 1, 0},
    }};
    static constexpr auto kTable = objects::MakeClassPropertyTable(kOwnRows);

    explicit LevelOne(std::u16string_view name) { SetName(name); }
    void Destroy() override { delete this; }
    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(kTable.size()); }
    const PROPERTYINFO* GetPropertyTable() override { return kTable.data(); }

    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (CNPControl::SetPropertyByName(name, value)) return true;
        switch (kNames.Find(name)) {
            case kCaption:
                caption = value.GetText(0);
                break;
            case kAlign:
                align = GetPropertyChoiceIndex(u"Align", value.GetText(0).view());
                break;
            case kLeft:
                leftReached = true;
                break;
            default:
                return false;
        }
        handledBy.push_back("one:" + Utf8(name));
        return true;
    }
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (CNPControl::GetPropertyByName(mode, name, value)) return true;
        const bool current = mode == kPropertyCurrent;
        switch (kNames.Find(name)) {
            case kCaption:
                value.SetString(current ? caption.view() : u"");
                return true;
            case kAlign:
                value.SetString(current ? GetPropertyChoiceText(u"Align", align).view() : u"LEFT");
                return true;
            case kLeft:
                leftReached = true;
                return false;
            default:
                return false;
        }
    }

    platform::String caption;
    int32_t align = 0;
    bool leftReached = false;
    std::vector<std::string> handledBy;

protected:
    ~LevelOne() override = default;

private:
    enum Name { kCaption, kAlign, kLeft };
    static constexpr auto kNames =
        objects::MakeNameIndex<Name>({{kCaption, u"Caption"}, {kAlign, u"Align"}, {kLeft, u"Left"}});
};

// Second level: "Depth" and "Extra" of its own, and "Caption" again, which the first level takes.
// It also stands in for the custom properties with one named "Depth" and one named "Mood".
class LevelTwo final : public LevelOne {
public:
    static constexpr std::array<objects::PropertyInfo, 4> kOwnRows{{
        LevelOne::kOwnRows[0],
        LevelOne::kOwnRows[1],
        {u"Text", u"Depth", objects::PropType::kNumber, nullptr, 1, 1, 0},
        {u"Text", u"Extra", objects::PropType::kString, nullptr, 1, 1, 0},
    }};
    static constexpr auto kTable = objects::MakeClassPropertyTable(kOwnRows);

    using LevelOne::LevelOne;
    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(kTable.size()); }
    const PROPERTYINFO* GetPropertyTable() override { return kTable.data(); }

    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (LevelOne::SetPropertyByName(name, value)) return true;
        switch (kNames.Find(name)) {
            case kDepth:
                depth = value.GetNumber(0);
                break;
            case kExtra:
                extra = value.GetText(0);
                break;
            case kCaption:
                break;
            default:
                return false;
        }
        handledBy.push_back("two:" + Utf8(name));
        return true;
    }
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (LevelOne::GetPropertyByName(mode, name, value)) return true;
        switch (kNames.Find(name)) {
            case kDepth:
                value.SetNumber(depth);
                return true;
            case kExtra:
                value.SetString(extra.view());
                return true;
            case kCaption:
                value.SetString(u"two");
                return true;
            default:
                return false;
        }
    }

    double depth = 0;
    platform::String extra;
    double customDepth = 0;
    platform::String customMood;

protected:
    int32_t GetCustomPropertyCount() override { return 2; }
    const PROPERTYINFO* GetCustomPropertyInfo(int32_t index) override {
        return index >= 0 && index < 2 ? &kCustomRows[static_cast<size_t>(index)] : nullptr;
    }
    const PROPERTYINFO* FindCustomPropertyInfo(std::u16string_view name) override {
        for (const auto& row : kCustomRows) {
            if (name == row.name) return &row;
        }
        return nullptr;
    }
    bool GetCustomPropertyValue(std::u16string_view name, CNValue& value) override {
        if (name == u"Depth")
            value.SetNumber(customDepth);
        else if (name == u"Mood")
            value.SetString(customMood.view());
        else
            return false;
        return true;
    }
    bool SetCustomPropertyValue(std::u16string_view name, const CNValue& value) override {
        if (name == u"Depth")
            customDepth = value.GetNumber(0);
        else if (name == u"Mood")
            customMood = value.GetText(0);
        else
            return false;
        handledBy.push_back("custom:" + Utf8(name));
        return true;
    }

private:
    static constexpr std::array<objects::PropertyInfo, 2> kCustomRows{{
        {u"Customize", u"Depth", objects::PropType::kNumber, nullptr, 1, 1, objects::PropAttr::kCustom},
        {u"Customize", u"Mood", objects::PropType::kEnum, u"CALM,ANGRY", 1, 1, objects::PropAttr::kCustom},
    }};
    enum Name { kDepth, kExtra, kCaption };
    static constexpr auto kNames =
        objects::MakeNameIndex<Name>({{kDepth, u"Depth"}, {kExtra, u"Extra"}, {kCaption, u"Caption"}});
};

}  // namespace objprops_test

// A small object of any class id with a property table of its own (values, defaults, saved
// flags), for the XML writer and SVG export tests; and a temporary folder per test.
// Not a panel object: the writers only use the root class's operations.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/value.h"

namespace formats_test {

struct Property {
    Property(std::u16string n, CNValue v, std::optional<CNValue> d = std::nullopt, uint32_t s = 1)
        : name(std::move(n)), value(std::move(v)), defaultValue(std::move(d)), saved(s) {}

    std::u16string name;
    CNValue value;
    std::optional<CNValue> defaultValue;  // none: the object has no default for it
    uint32_t saved;
};

class TestObject : public CNObject {
public:
    TestObject(std::u16string classId, std::vector<Property> properties)
        : m_classId(std::move(classId)), m_properties(std::move(properties)) {
        for (const Property& p : m_properties) {
            m_infos.push_back({u"Basic", p.name.c_str(), 0, u"", p.saved, 0, 0});
        }
    }
    void Destroy() override { delete this; }
    platform::String GetClassName() override { return platform::String(m_classId); }
    int32_t GetPropertyCount() override { return static_cast<int32_t>(m_infos.size()); }
    const PROPERTYINFO* GetPropertyInfo(int32_t index) override {
        return index >= 0 && index < GetPropertyCount() ? &m_infos[static_cast<size_t>(index)] : nullptr;
    }
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        const Property* p = Find(name);
        if (!p) return false;
        value = p->value;
        return true;
    }
    bool GetDefaultProperty(std::u16string_view name, CNValue& value) override {
        const Property* p = Find(name);
        if (!p || !p->defaultValue) return false;
        value = *p->defaultValue;
        return true;
    }

private:
    ~TestObject() override = default;
    const Property* Find(std::u16string_view name) const {
        for (const Property& p : m_properties) {
            if (p.name == name) return &p;
        }
        return nullptr;
    }

    std::u16string m_classId;
    std::vector<Property> m_properties;  // fixed after construction: m_infos points into it
    std::vector<PROPERTYINFO> m_infos;
};

// A new object; the caller (or the parent it is added to) owns its reference.
inline TestObject* Make(std::u16string classId, std::vector<Property> properties = {}, std::u16string_view name = {}) {
    auto* object = new TestObject(std::move(classId), std::move(properties));
    if (!name.empty()) object->SetName(name);
    return object;
}

// Adds the child and hands it back, for building trees inline.
inline CNObject* Add(CNObject* parent, CNObject* child) {
    EXPECT_TRUE(parent->AddChild(child));
    return child;
}

// Releases the root of a test tree at the end of a scope.
struct Root {
    CNObject* object;
    ~Root() { object->Release(); }
    CNObject* operator->() const { return object; }
};

// An empty folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "formats_test_XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// UTF-16LE bytes of an ASCII-or-BMP text, as a raw UTF-16 writer produces them.
inline std::string Utf16LeBytes(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

}  // namespace formats_test

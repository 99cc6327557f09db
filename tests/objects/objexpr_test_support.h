// Fakes for the expression and copy tests: a bind parser whose next result the test sets, a view
// that makes those parsers, and two registrable object classes with small property tables of their
// own (stored, not stored, and not-copied rows). Only what those tests need.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/class_factory.h"
#include "objects/bind_script_parser.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects_test_support.h"

namespace objexpr_test {

using objects_test::Utf8;

// Evaluate(0) answers the pending result once (what a changed tag would give); Evaluate(1)
// answers the current result whenever there is one. Calls of interest go to the log as
// "text:Call".
class ExprParser final : public CNBindScriptParser {
public:
    ExprParser(std::u16string_view text, std::vector<std::string>* log) : m_text(Utf8(text)), m_log(log) {}

    bool Parse(std::u16string_view text) override {
        Log("Parse(" + Utf8(text) + ")");
        return parseOk;
    }
    bool Start(int32_t) override {
        Log("Start");
        return startOk;
    }
    bool Stop(int32_t) override {
        Log("Stop");
        return true;
    }
    void Delete() override {
        Log("Delete");
        delete this;
    }
    CNValue* Evaluate(int32_t force) override {
        if (!current || (!force && !pending)) return nullptr;
        pending = false;
        return new CNValue(*current);
    }

    // The value the formula has now; the next unforced evaluation delivers it.
    void Change(const CNValue& value) {
        current = value;
        pending = true;
    }

    bool parseOk = true;
    bool startOk = true;
    std::optional<CNValue> current;
    bool pending = false;

private:
    ~ExprParser() override = default;
    void Log(const std::string& what) {
        if (m_log) m_log->push_back(m_text + ":" + what);
    }

    std::string m_text;
    std::vector<std::string>* m_log;
};

// Makes an ExprParser for every request (none while makesParsers is clear); the newest parser of
// each text is kept by text, and every request is recorded as "text:input" or "text:output".
class ExprView final : public objects_test::FakeView {
public:
    CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input) override {
        requests.push_back(Utf8(text) + (input ? ":input" : ":output"));
        if (!makesParsers) return nullptr;
        auto* parser = new ExprParser(text, &log);
        parser->parseOk = parseOk;
        parser->startOk = startOk;
        parsers[Utf8(text)] = parser;
        return parser;
    }

    bool makesParsers = true;
    bool parseOk = true;
    bool startOk = true;
    std::vector<std::string> requests;
    std::vector<std::string> log;
    std::map<std::string, ExprParser*> parsers;  // not owned; valid while the expression lives
};

// A class with a table of its own rows beside the common ones: each own row stores a text, and
// every change notice is recorded. Derived classes give other ids and tables.
class CopyItem : public CNPControl {
public:
    static constexpr std::array<objects::PropertyInfo, 5> kOwnRows{{
        {u"Text", u"Caption", objects::PropType::kString, nullptr, 1, 1, 0},
        {u"Text", u"Secret", objects::PropType::kString, nullptr, 1, 0, objects::PropAttr::kNotCopied},
        {u"Text", u"Covert", objects::PropType::kString, nullptr, 1, 0, objects::PropAttr::kHidden},
        {u"Text", u"Scratch", objects::PropType::kString, nullptr, 1, 0, objects::PropAttr::kNotCopied2},
        {u"Text", u"Transient", objects::PropType::kString, nullptr, 0, 1, 0},
    }};
    static constexpr auto kTable = objects::MakeClassPropertyTable(kOwnRows);

    CopyItem() = default;
    // The log is the shape AddNew hands over; it is not used.
    explicit CopyItem(std::u16string_view name, std::vector<std::string>* = nullptr) { SetName(name); }
    void Destroy() override { delete this; }
    platform::String GetClassName() override { return u"ObjexprItem"; }
    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(kTable.size()); }
    const PROPERTYINFO* GetPropertyTable() override { return kTable.data(); }

    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (CNPControl::SetPropertyByName(name, value)) return true;
        if (!OwnsText(name)) return false;
        texts[Utf8(name)] = value.GetText(0).ToUtf8();
        return true;
    }
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (CNPControl::GetPropertyByName(mode, name, value)) return true;
        if (!OwnsText(name)) return false;
        const auto found = texts.find(Utf8(name));
        value.SetString(platform::String::FromUtf8(found == texts.end() ? "" : found->second).view());
        return true;
    }
    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        sets.push_back(Utf8(name));
        return CNPControl::SetProperty(name, value);
    }

    std::map<std::string, std::string> texts;
    // The name of every SetProperty call, in call order.
    std::vector<std::string> sets;

protected:
    ~CopyItem() override = default;
    // Whether the name is one of this class's own text rows.
    virtual bool OwnsText(std::u16string_view name) {
        for (const auto& row : kOwnRows) {
            if (name == row.name) return true;
        }
        return false;
    }
};

// Another class: "Caption" and "Remark" of its own, so a copy between the two classes meets a
// name the source does not answer.
class CopyOther final : public CopyItem {
public:
    static constexpr std::array<objects::PropertyInfo, 2> kOtherRows{{
        {u"Text", u"Caption", objects::PropType::kString, nullptr, 1, 1, 0},
        {u"Text", u"Remark", objects::PropType::kString, nullptr, 1, 1, 0},
    }};
    static constexpr auto kOtherTable = objects::MakeClassPropertyTable(kOtherRows);

    using CopyItem::CopyItem;
    platform::String GetClassName() override { return u"ObjexprOther"; }
    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(kOtherTable.size()); }
    const PROPERTYINFO* GetPropertyTable() override { return kOtherTable.data(); }

protected:
    bool OwnsText(std::u16string_view name) override { return name == u"Caption" || name == u"Remark"; }
};

// A group class: it only differs from the item by its id.
class CopyGroup final : public CopyItem {
public:
    using CopyItem::CopyItem;
    platform::String GetClassName() override { return u"ObjexprGroup"; }
};

// An object class the registry does not know.
class Unregistered final : public CopyItem {
public:
    using CopyItem::CopyItem;
    platform::String GetClassName() override { return u"ObjexprNowhere"; }
};

// Registers the three copy classes for the length of a test.
struct CopyClasses {
    CNObjectClassFactoryStandard<CopyItem> item{u"ObjexprItem", u"", 0, u"ObjexprTests", 0, 0, u""};
    CNObjectClassFactoryStandard<CopyOther> other{u"ObjexprOther", u"", 0, u"ObjexprTests", 1, 0, u""};
    CNObjectClassFactoryStandard<CopyGroup> group{u"ObjexprGroup", u"", 0, u"ObjexprTests", 2, 0, u""};
};

}  // namespace objexpr_test

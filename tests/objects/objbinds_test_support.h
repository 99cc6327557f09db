// Small fakes for the bind and script-tag tests: a bind parser whose tag value the test sets, a
// tag server suite that records its calls, a view that makes the fake parsers and hands out the
// suite, and an object with a few bindable properties of its own. Only what those tests need.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "objects/bind_script_parser.h"
#include "objects/bind_tag_server.h"
#include "objects_test_support.h"

namespace objbinds_test {

using objects_test::Utf8;

// Input: Evaluate answers the tag's value when it arrived since the last evaluation or the
// parser is marked. Output: Evaluate writes the owner's property when marked and answers the
// write's success. Every call of interest goes to the shared log as "text:Call".
class FakeParser final : public CNBindScriptParser {
public:
    FakeParser(std::u16string_view text, bool input, std::vector<std::string>* log)
        : m_text(Utf8(text)), m_input(input), m_log(log) {}

    bool Parse(std::u16string_view) override { return parseOk; }
    bool Start(int32_t) override { return startOk; }
    bool Stop(int32_t) override {
        Log("Stop");
        return true;
    }
    void Delete() override {
        Log("Delete");
        delete this;
    }
    void GetReferenceNames(std::vector<platform::String>& names) override {
        names.insert(names.end(), references.begin(), references.end());
    }
    CNValue* Evaluate(int32_t) override {
        if (m_input) {
            if (!tag || !(arrived || IsDirty())) return nullptr;
            arrived = false;
            SetDirty(false);
            return new CNValue(*tag);
        }
        if (!IsDirty()) return nullptr;
        SetDirty(false);
        CNValue value;
        GetOwner()->GetProperty(GetPropertyName(), value);
        writes.push_back(value.GetText(0).ToUtf8());
        return new CNValue(writeOk ? 1.0 : 0.0);
    }

    // A new tag value: the next input evaluation delivers it.
    void Arrive(const CNValue& value) {
        tag = value;
        arrived = true;
    }
    bool IsInput() const { return m_input; }
    const std::string& Text() const { return m_text; }

    bool parseOk = true;
    bool startOk = true;
    std::vector<platform::String> references;
    std::optional<CNValue> tag;
    bool arrived = false;
    bool writeOk = true;
    std::vector<std::string> writes;

private:
    ~FakeParser() override = default;
    void Log(const char* what) {
        if (m_log) m_log->push_back(m_text + ":" + what);
    }

    std::string m_text;
    bool m_input;
    std::vector<std::string>* m_log;
};

// Tags are records of the suite, handed out as opaque pointers (never read as tags).
class FakeSuite final : public objects::TagServerInterface {
public:
    struct Tag {
        std::string name;
        CNValue value;
        int subscriptions = 0;
        uint32_t linkMode = 0;
    };

    // Makes a tag that GetTag can answer.
    void Known(const std::string& name, double value = 0) {
        m_tags[name].name = name, m_tags[name].value = CNValue(value);
    }
    Tag& At(const std::string& name) { return m_tags.at(name); }

    CNPTag* GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) override {
        auto found = m_tags.find(Utf8(name));
        if (found == m_tags.end()) return nullptr;
        calls.push_back("GetTag:" + found->first);
        lastSubscriber = subscriber;
        ++found->second.subscriptions;
        found->second.linkMode = linkMode;
        return Handle(found->second);
    }
    void Unsubscribe(CNPTag* tag, ServerConnectionPoint*) override {
        calls.push_back("Unsubscribe:" + Of(tag).name);
        --Of(tag).subscriptions;
    }
    CNValue* ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) override {
        calls.push_back("ReadValue:" + Of(tag).name + ":" + std::to_string(readMode));
        if (status) *status = 1;
        return new CNValue(Of(tag).value);
    }
    bool WriteValue(CNPTag* tag, const CNValue& value) override {
        Of(tag).value = value;
        return writeOk;
    }
    bool ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) override {
        std::string call = "ReadTags:" + std::to_string(readMode);
        for (CNPTag* tag : tags) call += ":" + Of(tag).name;
        calls.push_back(call);
        return readOk;
    }
    bool WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) override {
        std::string call = "WriteTags";
        for (size_t i = 0; i < tags.size(); ++i) call += ":" + Of(tags[i]).name + "=" + values[i]->GetText(0).ToUtf8();
        calls.push_back(call);
        return writeOk;
    }

    bool readOk = true;
    bool writeOk = true;
    std::vector<std::string> calls;
    ServerConnectionPoint* lastSubscriber = nullptr;

private:
    static CNPTag* Handle(Tag& tag) { return reinterpret_cast<CNPTag*>(&tag); }
    static Tag& Of(CNPTag* tag) { return *reinterpret_cast<Tag*>(tag); }

    std::map<std::string, Tag> m_tags;
};

// Makes FakeParsers (set up per text beforehand when they are to fail) and hands out the suite.
class BindView final : public CNPViewConnectionPoint {
public:
    struct Setup {
        bool parseOk = true;
        bool startOk = true;
        std::vector<platform::String> references;
    };

    bool GetViewMode() override { return false; }
    bool IsDesignMode() override { return false; }
    void MarkDirty(int32_t) override {}
    CNPInPlaceEdit* GetInPlaceEdit() override { return nullptr; }
    CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input) override {
        auto* parser = new FakeParser(text, input, &log);
        if (auto found = setups.find(Utf8(text)); found != setups.end()) {
            parser->parseOk = found->second.parseOk;
            parser->startOk = found->second.startOk;
            parser->references = found->second.references;
        }
        log.push_back(Utf8(text) + (input ? ":CreateInput" : ":CreateOutput"));
        made.push_back(parser);
        return parser;
    }
    CNScript* GetScript() override { return nullptr; }
    int32_t GetLoginState() override { return 0; }
    bool SendInfoMessage(std::u16string_view, int32_t) override { return false; }
    CNPObject* GetRoot() override { return root; }
    util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats() override { return nullptr; }
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() override { return nullptr; }
    platform::String TranslateText(std::u16string_view key, std::u16string_view) override { return key; }
    void BeginAnimation(int32_t) override {}
    void EndAnimation(int32_t) override {}
    objects::TagServerInterface* GetTagServer() override { return suite; }

    std::map<std::string, Setup> setups;
    std::vector<std::string> log;
    // Every parser made, in order; a deleted one stays in the list (the log tells).
    std::vector<FakeParser*> made;
    CNPObject* root = nullptr;
    objects::TagServerInterface* suite = nullptr;
};

// An object with its own table: Value (number), Text (string), FillColor (colour) and
// BindWatchTime are bindable, Secret is not. It logs its bind hooks and what its setter saw.
class BindObject : public objects_test::TestObject {
public:
    explicit BindObject(std::u16string_view name, std::vector<std::string>* log = nullptr)
        : TestObject(name, log), m_hookLog(log) {}

    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(std::size(kTable)); }
    const PROPERTYINFO* GetPropertyTable() override { return kTable; }
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (CNPObject::GetPropertyByName(mode, name, value)) return true;
        auto found = values.find(Utf8(name));
        if (found == values.end() || !IsOwn(name)) return false;
        value = found->second;
        return true;
    }
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (CNPObject::SetPropertyByName(name, value)) return true;
        if (!IsOwn(name)) return false;
        values[Utf8(name)] = value;
        sets.push_back(Utf8(name) + "=" + value.GetText(0).ToUtf8() + (IsInputBinding() ? " (input)" : ""));
        return true;
    }
    TagPropertyBind* GetTagPropertyBind(int32_t index) override {
        return index >= 0 && static_cast<size_t>(index) < tagProperties.size() ? &tagProperties[index] : nullptr;
    }
    void OnBindsBuilt() override { Hook("OnBindsBuilt"); }
    void OnRefreshBinds(int32_t mode) override { Hook("OnRefreshBinds(" + std::to_string(mode) + ")"); }
    void OnReleaseBinds() override { Hook("OnReleaseBinds"); }

    std::map<std::string, CNValue> values;
    std::vector<std::string> sets;
    std::vector<TagPropertyBind> tagProperties;

private:
    static constexpr PROPERTYINFO kTable[] = {
        {u"Basic", u"Value", 3, nullptr, 1, 1, 0},         {u"Basic", u"Text", 4, nullptr, 1, 1, 0},
        {u"Fill", u"FillColor", 6, nullptr, 1, 1, 0},      {u"Basic", u"Secret", 4, nullptr, 1, 0, 0},
        {u"Basic", u"BindWatchTime", 2, nullptr, 1, 1, 0},
    };
    static bool IsOwn(std::u16string_view name) {
        for (const PROPERTYINFO& row : kTable) {
            if (name == row.name) return true;
        }
        return false;
    }
    void Hook(const std::string& what) {
        if (m_hookLog) m_hookLog->push_back(GetName().ToUtf8() + ":" + what);
    }

    std::vector<std::string>* m_hookLog;
};

}  // namespace objbinds_test

// Shared pieces of the bind tests: a fixed clock, a real tag server suite in local mode behind
// the bind connection point, a real root with one form attached to a view that makes its bind
// parsers through the connection point, and helpers to set and read memory tags.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "browser/binds/bind_connection_point.h"
#include "browser/binds/bind_parsers.h"
#include "core/value.h"
#include "objects/view_connection_point.h"
#include "platform/clock.h"
#include "platform/file_time.h"
#include "project/form.h"
#include "project/root_client.h"
#include "tags/tag_server_suite.h"

namespace binds_test {

inline std::string Utf8(const platform::String& text) { return text.ToUtf8(); }

// The browser view as the bind machinery sees it: parsers from the connection point.
class BindView : public CNPViewConnectionPoint {
public:
    explicit BindView(browser::BindConnectionPoint& point) : m_point(point) {}
    CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input) override {
        return m_point.CreateBindParser(text, input);
    }
    CNPObject* GetRoot() override { return m_point.GetRoot(); }
    bool IsDesignMode() override { return false; }

private:
    browser::BindConnectionPoint& m_point;
};

// A subscriber that wants nothing, for the test's own tag access.
class Quiet : public CNPTagServer::ServerConnectionPoint {};

// Deletes a parser at the end of a scope.
struct ParserHolder {
    explicit ParserHolder(CNBindScriptParser* p = nullptr) : parser(p) {}
    ~ParserHolder() {
        if (parser) parser->Delete();
    }
    ParserHolder(const ParserHolder&) = delete;
    ParserHolder& operator=(const ParserHolder&) = delete;
    CNBindScriptParser* operator->() const { return parser; }
    CNBindScriptParser* parser;
};

class BindsFixture : public ::testing::Test {
protected:
    BindsFixture() : m_clock(platform::FileTime{133'000'000'000'000'000ULL}, 1000), m_override(m_clock) {
        m_point.SetRoot(m_root);
        m_point.SetTagServer(&m_suite);
        m_root->GetSettings().tagDebug = true;  // local mode: no panel server
        m_root->AttachToView(nullptr, &m_view, true);
        m_form = new CNPForm();
        m_form->SetName(u"F");
        m_root->AddChild(m_form);
        m_form->AttachToView(nullptr, &m_view, true);
    }
    ~BindsFixture() override {
        m_point.DisconnectTagsAndReleaseBinds();
        m_suite.Stop();
        m_root->Release();
    }

    void StartSuite() { m_suite.Start(1, true, u"", 0, 50, nullptr); }

    // Writes the tag through the suite (the change reaches subscribers at the next dispatch).
    void SetTag(std::u16string_view name, const CNValue& value) {
        CNPTag* tag = m_suite.GetTag(name, 0, &m_quiet);
        ASSERT_NE(tag, nullptr) << Utf8(platform::String(name));
        m_suite.WriteValue(tag, value);
        m_suite.Unsubscribe(tag, &m_quiet);
    }
    // Element 0 of the tag as text; "<none>" for a tag the suite refuses.
    std::string TagText(std::u16string_view name) {
        CNPTag* tag = m_suite.GetTag(name, 0, &m_quiet);
        if (!tag) return "<none>";
        CNValue* value = m_suite.ReadValue(tag, 0, nullptr);
        m_suite.Unsubscribe(tag, &m_quiet);
        const std::string text = value ? Utf8(value->GetTextOrEmpty(0)) : "<null>";
        if (value) value->Release();
        return text;
    }
    std::string Property(CNPObject* object, std::u16string_view name) {
        CNValue value;
        if (!object->GetProperty(name, value)) return "<none>";
        return Utf8(value.GetTextOrEmpty(0));
    }
    // A parser made by the connection point for the form's property, parsed and started.
    CNBindScriptParser* Make(std::u16string_view text, bool input, std::u16string_view property = u"Title") {
        CNBindScriptParser* parser = m_point.CreateBindParser(text, input);
        parser->SetOwner(m_form);
        parser->SetPropertyName(property);
        EXPECT_TRUE(parser->Parse(text));
        EXPECT_TRUE(parser->Start(0)) << Utf8(platform::String(text));
        return parser;
    }
    // Evaluates and answers element 0 as text; "<null>" for no value.
    static std::string Eval(CNBindScriptParser* parser, int32_t force = 0) {
        CNValue* value = parser->Evaluate(force);
        if (!value) return "<null>";
        const std::string text = Utf8(value->GetTextOrEmpty(0));
        value->Release();
        return text;
    }

    platform::FixedClock m_clock;
    platform::ScopedClockOverride m_override;
    CNPTagServerSuite m_suite;
    browser::BindConnectionPoint m_point;
    BindView m_view{m_point};
    CNPRootClient* m_root = new CNPRootClient();
    CNPForm* m_form = nullptr;
    Quiet m_quiet;
};

}  // namespace binds_test

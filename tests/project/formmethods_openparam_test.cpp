// "GetOpenParam" and "IsOpenParam": the whole parameter without a key, the text after the first
// ':' of the first element whose key matches (with case), and with the map flag the decoded
// value literals, "[map]" values keeping their flag and "&mapstr;" texts passed on unchanged.
#include <gtest/gtest.h>

#include "formmethods_test_support.h"
#include "project/project.h"

namespace {

using namespace formmethods_test;
using platform::String;

// A parameter of the texts, one dimension.
CNValue Parameter(const std::vector<String>& texts, bool map) {
    CNValue value;
    const uint32_t count = static_cast<uint32_t>(texts.size());
    EXPECT_TRUE(value.SetDimensions(1, &count));
    for (uint32_t i = 0; i < count; ++i) value.SetStringAt(texts[i].view(), i);
    value.SetMapValue(map);
    return value;
}

class FormMethodsOpenParam : public ::testing::Test {
protected:
    // The result of the method with the key (none: no argument), preset to true.
    CNValue Ask(std::u16string_view method, const char16_t* key) {
        CNValue result;
        result.SetBool(1);
        CNValue keyValue(key ? key : u"");
        EXPECT_TRUE(key ? Call(m_form.get(), method, {&keyValue}, result) : Call(m_form.get(), method, {}, result));
        return result;
    }

    Owned<CNPForm> m_form{forms_test::NewForm(nullptr, 100, 100)};
};

TEST_F(FormMethodsOpenParam, PlainTextsByKey) {
    CNValue parameter = Parameter({u"id:42", u"mode:edit", u"x:", u"novalue", u"url:http://h:8080/a", u"id:43"}, false);
    parameter.SetElementAt(nullptr, 3);  // a none element is skipped
    m_form->SetOpenParameter(parameter);
    struct Case {
        const char16_t* key;
        const char* text;  // null: an empty value
    };
    const Case cases[] = {
        {u"id", "42"},      {u"mode", "edit"},     {u"x", ""},       {u"url", "http://h:8080/a"},
        {u"Mode", nullptr}, {u"novalue", nullptr}, {u"zz", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.key).ToUtf8());
        const CNValue result = Ask(u"GetOpenParam", c.key);
        if (!c.text) {
            EXPECT_TRUE(result.IsEmpty());
            continue;
        }
        ASSERT_TRUE(result.IsStringAt(0));
        EXPECT_EQ(result.GetElementCount(), 1u);
        EXPECT_EQ(result.GetText(0).ToUtf8(), c.text);
    }
    // Without a key, or with an empty one: the whole parameter.
    for (const char16_t* key : {static_cast<const char16_t*>(nullptr), u""}) {
        const CNValue whole = Ask(u"GetOpenParam", key);
        EXPECT_EQ(whole.GetElementCount(), 6u);
        EXPECT_EQ(whole.GetText(4).ToUtf8(), "url:http://h:8080/a");
    }
}

TEST_F(FormMethodsOpenParam, IsOpenParamByKeyOrForAnyElement) {
    m_form->SetOpenParameter(Parameter({u"id:42", u"mode:edit", u"flag"}, false));
    struct Case {
        const char16_t* key;
        int32_t expected;
    };
    for (const Case& c :
         {Case{u"mode", 1}, Case{u"Mode", 0}, Case{u"id", 1}, Case{u"flag", 0}, Case{u"", 1}, Case{nullptr, 1}}) {
        SCOPED_TRACE(c.key ? String(c.key).ToUtf8() : "<none>");
        const CNValue result = Ask(u"IsOpenParam", c.key);
        ASSERT_TRUE(result.IsBoolAt(0));
        EXPECT_EQ(result.GetBool(0), c.expected);
    }
    // A form opened without a parameter.
    m_form->SetOpenParameter(CNValue());
    EXPECT_EQ(Ask(u"IsOpenParam", nullptr).GetBool(0), 0);
    EXPECT_EQ(Ask(u"IsOpenParam", u"id").GetBool(0), 0);
    EXPECT_TRUE(Ask(u"GetOpenParam", nullptr).IsEmpty());
}

TEST_F(FormMethodsOpenParam, MapValuesAreDecoded) {
    CNValue inner = Parameter({u"a:" + CNPProject::EncodeMapText(u"1", false)}, true);
    const String innerLiteral = inner.ToLiteral(CNValue::LiteralEscape::Escaped);
    m_form->SetOpenParameter(Parameter(
        {
            u"n:" + CNPProject::EncodeMapText(u"42", false),
            u"s:" + CNPProject::EncodeMapText(u"\"say \\\"hi\\\"\"", false),
            u"list:" + CNPProject::EncodeMapText(u"c(1,\"b\")", false),
            u"m:" + CNPProject::EncodeMapText(innerLiteral.view(), true),
            u"raw:&mapstr;abc",
        },
        true));

    const CNValue number = Ask(u"GetOpenParam", u"n");
    ASSERT_TRUE(number.IsNumberAt(0));
    EXPECT_EQ(number.GetNumber(0), 42);
    EXPECT_FALSE(number.IsMapValue());

    const CNValue text = Ask(u"GetOpenParam", u"s");
    ASSERT_TRUE(text.IsStringAt(0));
    EXPECT_EQ(text.GetText(0).ToUtf8(), "say \"hi\"");

    const CNValue list = Ask(u"GetOpenParam", u"list");
    ASSERT_EQ(list.GetElementCount(), 2u);
    EXPECT_EQ(list.GetText(1).ToUtf8(), "b");

    const CNValue map = Ask(u"GetOpenParam", u"m");
    EXPECT_TRUE(map.IsMapValue());
    ASSERT_EQ(map.GetElementCount(), 1u);
    EXPECT_EQ(map.GetText(0), inner.GetText(0));

    const CNValue raw = Ask(u"GetOpenParam", u"raw");
    ASSERT_TRUE(raw.IsStringAt(0));
    EXPECT_EQ(raw.GetText(0).ToUtf8(), "&mapstr;abc");
}

}  // namespace

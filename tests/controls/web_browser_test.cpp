// The web browser object without a page (no view window, as in design mode or when the engine
// could not start): its tables, its defaults of border and fill, the methods' answers, and its
// drawing of nothing of its own by default.
#include <gtest/gtest.h>

#include "controls/web_browser.h"
#include "frame_test_support.h"

namespace {

using frame_test::Scene;
using platform::Rect;

TEST(WebBrowser, TablesAndTheDefaultsOfBorderAndFill) {
    Scene<CNPWebBrowser> web(Rect{0, 0, 40, 30});
    EXPECT_EQ(web.object->GetClassName(), platform::String(u"WebBrowser"));
    EXPECT_EQ(web.object->GetPropertyTableSize(), 50);
    ASSERT_EQ(web.object->GetEventCount(), 7);
    EXPECT_EQ(std::u16string_view(web.object->GetEventTable()[2].name), u"OnLogin");
    EXPECT_EQ(std::u16string_view(web.object->GetEventTable()[2].parameters), u"login,level");
    const struct {
        const char16_t* name;
        const char* value;
    } defaults[] = {
        {u"Border", "F"},
        {u"BorderColor", "@BorderColor"},
        {u"BorderLine", "SOLID"},
        {u"BorderWidth", "1"},
        {u"BorderStyle", "FLAT"},
        {u"Fill", "F"},
        {u"FillColor", "@FillColor"},
        {u"FillStyle", "SOLID"},
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(platform::String(d.name).ToUtf8());
        EXPECT_EQ(web.Get(d.name), d.value);
        EXPECT_EQ(web.Get(d.name, CNPObject::kPropertyDefault), d.value);
    }
    EXPECT_TRUE(web.Set(u"FillStyle", u"CROSS"));
    EXPECT_EQ(web.Get(u"FillStyle"), "CROSS");
    EXPECT_TRUE(web.Repainted());
    EXPECT_EQ(web.Get(u"Text"), "<none>");
}

TEST(WebBrowser, MethodsWithoutAPageAnswerAndDoNothing) {
    Scene<CNPWebBrowser> web(Rect{0, 0, 40, 30});
    ASSERT_EQ(web.object->GetWebView(), nullptr);
    CNValue result;
    CNValue::ArgumentList none;
    EXPECT_FALSE(web.object->CallMethod(u"Navigate", none, result));
    CNValue address(u"http://127.0.0.1/");
    CNValue::ArgumentList one{&address};
    EXPECT_TRUE(web.object->CallMethod(u"Navigate", one, result));
    for (const char16_t* method : {u"GoBack", u"GoForward", u"GoHome", u"GoSearch", u"Refresh", u"Stop"}) {
        EXPECT_TRUE(web.object->CallMethod(method, none, result)) << platform::String(method).ToUtf8();
    }
    result.SetNumber(5);
    EXPECT_TRUE(web.object->CallMethod(u"GetLocationURL", none, result));
    EXPECT_EQ(result.GetText(0).ToUtf8(), "");
}

TEST(WebBrowser, DrawsNothingOfItsOwnByDefaultAndItsFillWhenAsked) {
    Scene<CNPWebBrowser> web(Rect{0, 0, 20, 10});
    EXPECT_EQ(frame_test::CountColor(web.Render(20, 10), Rect{0, 0, 20, 10}, frame_test::kWhite), 200);
    web.Set(u"Fill", CNValue(true));
    web.Set(u"FillColor", u"#0000FF");
    EXPECT_EQ(frame_test::CountColor(web.Render(20, 10), Rect{0, 0, 20, 10}, frame_test::kBlue), 200);
}

}  // namespace

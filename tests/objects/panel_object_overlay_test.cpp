// The diagnostic overlay of property values: which objects it visits by depth and that objects
// without non-empty values draw nothing.
#include <gtest/gtest.h>

#include <map>

#include "objects_test_support.h"
#include "platform/device_context.h"

using namespace objects_test;

namespace {

// Answers "Value" and "Empty" and counts how often it was asked.
class ValueObject : public TestObject {
public:
    using TestObject::TestObject;
    bool GetProperty(std::u16string_view name, CNValue& value) override {
        ++asked;
        if (name == u"Value" && !text.empty()) {
            value.SetString(text);
            return true;
        }
        if (name == u"Empty") {
            value.SetString(u"");
            return true;
        }
        return false;
    }
    std::u16string text;
    int asked = 0;
};

bool AllWhite(const platform::Image& image) {
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            if (image.GetPixel(x, y) != 0x00FFFFFF) return false;
        }
    }
    return true;
}

}  // namespace

TEST(PanelObjectOverlay, DepthDecidesHowFarDownItGoes) {
    struct Case {
        int32_t depth;
        int top, child, grandchild;
    };
    const Case cases[] = {{0, 1, 0, 0}, {1, 1, 1, 0}, {-1, 1, 1, 1}};
    platform::Image image(10, 10);
    platform::DeviceContext dc(image);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Owned<ValueObject> top(new ValueObject(u"top"));
        auto* child = AddNew<ValueObject>(top.get(), u"child");
        auto* grandchild = AddNew<ValueObject>(child, u"grandchild");
        top->DrawPropertyValues(c.depth, u"Missing", &dc);
        EXPECT_EQ(top->asked, c.top);
        EXPECT_EQ(child->asked, c.child);
        EXPECT_EQ(grandchild->asked, c.grandchild);
    }
}

TEST(PanelObjectOverlay, OnlyNonEmptyValuesAreDrawn) {
    platform::GuiSession gui;
    platform::Image image(80, 40);
    {
        platform::DeviceContext dc(image);
        Owned<ValueObject> object(new ValueObject(u"o"));
        object->DrawPropertyValues(0, u"Empty,Missing,Value", &dc);
        EXPECT_TRUE(AllWhite(image));

        object->text = u"42";
        object->DrawPropertyValues(0, u"Empty,Missing,Value", &dc);
    }
    // The frame starts at the object's view rectangle's corner, here (0, 0).
    EXPECT_EQ(image.GetPixel(0, 0), 0u);
    EXPECT_FALSE(AllWhite(image));
}

// What a new panel object is before a project sets anything: its switches and tooltip as the
// properties read them, its geometry and state, the empty hooks, and freeing a list of text
// pairs. (The name set before first use is in panel_object_model_test.cpp.)
#include <gtest/gtest.h>

#include "objects/panel_object.h"

namespace {

// The panel object base with nothing of its own.
class BarePanelObject final : public CNPObject {
public:
    void Destroy() override { delete this; }
};

struct Held {
    BarePanelObject* object = new BarePanelObject();
    ~Held() { object->Release(); }
    BarePanelObject* operator->() const { return object; }
};

TEST(PanelObjectDefaults, NewObjectReadsTheConstructionDefaults) {
    const struct {
        std::u16string_view name;
        std::u16string_view text;
    } cases[] = {
        // Visible, enabled, takes input, draws its image, can take the focus, sends output
        // binds and runs events; not a tab stop, not edit-locked.
        {u"Visible", u"T"},
        {u"Enabled", u"T"},
        {u"EnabledInput", u"T"},
        {u"EnabledImage", u"T"},
        {u"Focusable", u"T"},
        {u"EnabledBindOutput", u"T"},
        {u"EnabledEvent", u"T"},
        {u"TabStop", u"F"},
        {u"EditLock", u"F"},
        {u"IsInputBinding", u"F"},
        {u"MaskOutputBindTillInput", u"F"},
        {u"AllowMouseUpWithoutDown", u"F"},
        {u"AutoResizeX", u"LEFT"},
        {u"AutoResizeY", u"TOP"},
        // The tooltip shows text and follows the mouse on both axes.
        {u"ToolTipType", u"TEXT"},
        {u"ToolTipX", u"MOUSE"},
        {u"ToolTipY", u"MOUSE"},
        {u"ToolTipText", u""},
        {u"Comment", u""},
        {u"Left", u"0"},
        {u"Top", u"0"},
        {u"Width", u"0"},
        {u"Height", u"0"},
        {u"TabIndex", u"0"},
        {u"Name", u""},
    };
    Held held;
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        CNValue value;
        ASSERT_TRUE(held->GetProperty(c.name, value));
        EXPECT_EQ(value.GetText(), platform::String(c.text));
    }
    // The flag word as a whole: the switches above plus the design visibility bit.
    EXPECT_EQ(held->GetFlags(), 0x6803Eu);
    EXPECT_TRUE(held->GetFlags() & CNPObject::kFlagDesignVisible);
    EXPECT_EQ(held->GetState(), 0u);
    EXPECT_EQ(held->GetView(), nullptr);
    EXPECT_EQ(held->GetScript(), nullptr);
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(held->GetParent(), nullptr);
    EXPECT_EQ(held->GetChildCount(), 0);
    EXPECT_TRUE(held->GetEventScript().IsEmpty());
}

TEST(PanelObjectDefaults, BaseDrawAndInitializeHookDoNothing) {
    Held held;
    // No device context is touched, so none is needed.
    held->Draw(nullptr, platform::Rect{0, 0, 100, 100}, 1.0, 1.0);
    held->Initialize(false);
    EXPECT_EQ(held->GetState(), CNPObject::kStateInitialized);
    EXPECT_EQ(held->GetFlags(), 0x6803Eu);
}

TEST(PanelObjectDefaults, DeletingAStringPairListFreesEveryRecordAndEmptiesIt) {
    StringPairList list;
    DeleteStringPairList(list);
    EXPECT_TRUE(list.empty());
    for (const char16_t* name : {u"a", u"b", u"c"}) list.push_back(new STRINGPAIR{name, u"value"});
    DeleteStringPairList(list);
    // The leak checker of the sanitizer build sees a record left behind.
    EXPECT_EQ(list.size(), 0u);
    list.push_back(new STRINGPAIR{u"again", u""});
    DeleteStringPairList(list);
    EXPECT_TRUE(list.empty());
}

}  // namespace

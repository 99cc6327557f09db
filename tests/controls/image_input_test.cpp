// Mouse and keyboard on the image controls: the simple image's normal, hover and push pictures
// and when it repaints; the image switch driven by the mouse and the space key like a switch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/image_controls.h"
#include "image_test_support.h"
#include "platform/key_codes.h"

namespace {

using image_test::ImageScene;
using image_test::kBlue;
using image_test::kGreen;
using image_test::kRed;

constexpr uint32_t kSpace = static_cast<uint32_t>(platform::vk::kSpace);

struct Step {
    const char* what;
    std::function<void(CNPObject*)> input;
    uint32_t color;
    bool repaints;
};

template <typename T>
void RunSteps(ImageScene<T>& scene, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const size_t before = scene.view.dirtyMarks.size();
        step.input(scene.image);
        EXPECT_EQ(scene.view.dirtyMarks.size() > before, step.repaints);
        EXPECT_EQ(scene.Render().GetPixel(50, 30), step.color);
    }
}

const auto kIn = [](CNPObject* o) { o->OnMouseIn(0, 50, 30); };
const auto kDown = [](CNPObject* o) { o->OnLButtonDown(0, 50, 30); };
const auto kUp = [](CNPObject* o) { o->OnLButtonUp(0, 50, 30); };
const auto kOut = [](CNPObject* o) { o->OnMouseOut(0, 250, 30); };

TEST(ImageInput, TheSimpleImageShowsHoverAndPushPictures) {
    ImageScene<CNPImageSimple> scene;
    ASSERT_TRUE(scene.WriteSolid("n.bmp", kRed));
    ASSERT_TRUE(scene.WriteSolid("h.bmp", kGreen));
    ASSERT_TRUE(scene.WriteSolid("p.bmp", kBlue));
    scene.Set(u"FileNormal", u"n.bmp");
    scene.Set(u"FileHover", u"h.bmp");
    scene.Set(u"FilePush", u"p.bmp");
    RunSteps(scene, {
                        {"pointer in", kIn, kGreen, true},
                        {"button down", kDown, kBlue, true},
                        {"button up", kUp, kGreen, true},
                        {"button down again", kDown, kBlue, true},
                        {"pointer out also ends the press", kOut, kRed, true},
                    });
}

TEST(ImageInput, ASimpleImageWithOnlyItsNormalPictureNeverRepaintsForTheMouse) {
    ImageScene<CNPImageSimple> scene;
    ASSERT_TRUE(scene.WriteSolid("n.bmp", kRed));
    scene.Set(u"FileNormal", u"n.bmp");
    RunSteps(
        scene,
        {{"in", kIn, kRed, false}, {"down", kDown, kRed, false}, {"up", kUp, kRed, false}, {"out", kOut, kRed, false}});

    // A held button without a push picture falls back to normal, not to hover.
    ASSERT_TRUE(scene.WriteSolid("h.bmp", kGreen));
    scene.Set(u"FileHover", u"h.bmp");
    RunSteps(scene, {{"in", kIn, kGreen, true}, {"down", kDown, kRed, false}});
}

TEST(ImageInput, TheImageSwitchFollowsTheMouseByItsSwitchType) {
    ImageScene<CNPImageSwitch> scene;
    ASSERT_TRUE(scene.WriteSolid("on.bmp", kRed));
    ASSERT_TRUE(scene.WriteSolid("off.bmp", kBlue));
    scene.Set(u"FileOn", u"on.bmp");
    scene.Set(u"FileOff", u"off.bmp");
    scene.engine.TakeCalls();
    // A_SWITCH: on while held.
    RunSteps(scene, {{"down", kDown, kRed, true}, {"up", kUp, kBlue, true}});
    std::vector<std::string> switched;
    for (const std::string& call : scene.engine.TakeCalls())
        if (call.find("OnSwitchChanged") != std::string::npos) switched.push_back(call);
    EXPECT_EQ(switched, (std::vector<std::string>{"I.OnSwitchChanged(T)", "I.OnSwitchChanged(F)"}));
}

TEST(ImageInput, AHeldSpaceKeyTogglesOnceAndLeavingReleasesIt) {
    ImageScene<CNPImageSwitch> scene;
    ASSERT_TRUE(scene.WriteSolid("on.bmp", kRed));
    ASSERT_TRUE(scene.WriteSolid("off.bmp", kBlue));
    scene.Set(u"FileOn", u"on.bmp");
    scene.Set(u"FileOff", u"off.bmp");
    scene.Set(u"SwitchType", u"ALTERNATE_SWITCH");
    const auto keyDown = [](CNPObject* o) { o->OnKeyDown(kSpace, 1, 0); };
    const auto keyUp = [](CNPObject* o) { o->OnKeyUp(kSpace, 1, 0); };
    const auto otherKey = [](CNPObject* o) { o->OnKeyDown('A', 1, 0); };
    const auto focusOut = [](CNPObject* o) { o->OnFocusOut(); };
    RunSteps(scene, {
                        {"space down arms the switch", keyDown, kBlue, true},
                        {"key repeat", keyDown, kBlue, false},
                        {"another key", otherKey, kBlue, false},
                        {"space up toggles", keyUp, kRed, true},
                        {"space up again does nothing", keyUp, kRed, false},
                        {"space down", keyDown, kRed, true},
                        {"leaving ends the press as a release", focusOut, kBlue, true},
                    });
    EXPECT_FALSE(scene.image->IsSpaceHeld());
}

}  // namespace

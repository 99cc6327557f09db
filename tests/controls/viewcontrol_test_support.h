// Fixtures for the view control tests: the lower layers' classes for one suite, a project with a
// real root, real form definitions and a recording engine, a holding browser view showing an
// outer form with one view control on it, and helpers for script calls and rendering.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/startup_sequence.h"
#include "browser/views/project_base.h"
#include "browser/views/view_browser.h"
#include "browser/views/view_browser_control.h"
#include "controls/view_control.h"
#include "core/object_class_registrations.h"
#include "objects/objects_test_support.h"
#include "objects/startup_steps.h"
#include "platform/device_context.h"
#include "platform/xml_dom.h"
#include "project/form.h"
#include "project/root_client.h"
#include "project/startup_steps.h"
#include "util/startup_steps.h"

namespace vctest {

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kBlue = 0x00FF0000;   // "#0000FF"
inline constexpr uint32_t kGreen = 0x0000FF00;  // "#00FF00"
inline constexpr uint32_t kRed = 0x000000FF;    // "#FF0000"
inline constexpr uint32_t kBlack = 0x00000000;

// Two forms: Inner 200 x 100 in green, Other 400 x 400 in red.
inline constexpr char16_t kForms[] =
    u"<ROOT><FORMROOT clid=\"Client\" Name=\"proj\">"
    u"<OBJ clid=\"Form\" Name=\"Inner\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"100\" FillColor=\"#00FF00\"/>"
    u"<OBJ clid=\"Form\" Name=\"Other\" Left=\"0\" Top=\"0\" Width=\"400\" Height=\"400\" FillColor=\"#FF0000\"/>"
    u"</FORMROOT></ROOT>";

class Project : public browser::ProjectBase {
public:
    Project() : root(new CNPRootClient()) { loaded = document.LoadText(kForms); }
    ~Project() override { root->Release(); }
    CNPRootClient* GetRoot() override { return root; }
    CNScript* GetScript() override { return &engine; }
    bool IsDesignMode() override { return design; }
    std::vector<const platform::XmlDocument*> GetFormDocuments() override { return {&document}; }
    void BeginAnimation(int32_t speedClass) override { animations.push_back(speedClass); }

    CNPRootClient* root;
    platform::XmlDocument document;
    bool loaded = false;
    objects_test::FakeEngine engine;
    bool design = false;
    std::vector<int32_t> animations;
};

// The classes of the lower layers for the suite.
class Suite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_sequence = new base::StartupSequence();
        util::AddStartupSteps(*s_sequence);
        core::AddStartupSteps(*s_sequence);
        objects::AddStartupSteps(*s_sequence);
        project::AddStartupSteps(*s_sequence);
        s_ran = s_sequence->Run();
    }
    static void TearDownTestSuite() {
        s_sequence->Shutdown();
        delete s_sequence;
        s_sequence = nullptr;
        for (const char16_t* id : {u"Folder", u"Form", u"Client", u"Group", u"BlinkFormatParser"})
            core::BindObjectClass(id, nullptr);
    }
    static inline base::StartupSequence* s_sequence = nullptr;
    static inline bool s_ran = false;
};

// An outer form 300 x 300 in the holding view, with the view control "VC" at (10, 10, 210, 130).
class Scene : public Suite {
protected:
    void SetUp() override {
        ASSERT_TRUE(s_ran);
        ASSERT_TRUE(project.loaded);
        holder.SetProject(&project);
        holder.SetName(u"MainView");
        outer = new CNPForm();
        outer->SetName(u"Outer");
        outer->SetRect({0, 0, 300, 300});
        outer->SetViewRect({0, 0, 300, 300});
        project.root->AddChild(outer);
        control = new CNPViewControl();
        control->SetName(u"VC");
        outer->AddChild(control);
        control->SetRect(kControlRect);
        outer->AttachToView(nullptr, &holder, true);
        holder.SetCurrentForm(outer);
        outer->Initialize(true);
        project.engine.TakeCalls();
    }
    // The outer form goes while the holding view it reports to still exists.
    void TearDown() override {
        holder.ReleaseChildViews();
        holder.SetCurrentForm(nullptr);
        project.root->RemoveChild(outer);
    }

    void Set(std::u16string_view name, std::u16string_view text) { control->SetProperty(name, CNValue(text)); }
    void Set(std::u16string_view name, double number) { control->SetProperty(name, CNValue(number)); }
    std::string Get(std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value;
        if (!control->GetPropertyByName(mode, name, value)) return "<none>";
        return value.GetText(0).ToUtf8();
    }

    // One script call: arguments in written order, the engine's order (first at the back) inside.
    struct Call {
        bool ok = false;
        CNValue result;
        std::vector<std::unique_ptr<CNValue>> arguments;
        std::string Result() const { return result.GetText(0).ToUtf8(); }
    };
    Call Invoke(std::u16string_view method, std::vector<CNValue> arguments = {}) {
        Call call;
        CNValue::ArgumentList list;
        for (CNValue& a : arguments) call.arguments.push_back(std::make_unique<CNValue>(a));
        for (auto it = call.arguments.rbegin(); it != call.arguments.rend(); ++it) list.push_back(it->get());
        call.result.SetBool(1);
        call.ok = control->CallMethod(method, list, call.result);
        return call;
    }

    // Runs the views' fast tick: queued form requests open and the forms initialise.
    void Tick() { holder.OnProjectTick(0, 0); }
    // The inner form's name; "" without one.
    std::string Shown() {
        CNPForm* form = control->GetInnerForm();
        return form ? form->GetName().ToUtf8() : std::string();
    }
    platform::Image Render() {
        platform::Image image(300, 300, kWhite);
        platform::DeviceContext dc(image);
        control->Draw(&dc, kControlRect, 1.0, 1.0);
        return image;
    }
    // The engine's calls of the control's own event.
    std::vector<std::string> TitleEvents() {
        std::vector<std::string> events;
        for (const std::string& call : project.engine.TakeCalls())
            if (call.rfind("VC.OnClickTitleBar", 0) == 0) events.push_back(call.substr(18));
        return events;
    }

    static constexpr platform::Rect kControlRect{10, 10, 210, 130};
    Project project;
    CNPViewBrowser holder;
    CNPForm* outer = nullptr;
    CNPViewControl* control = nullptr;
};

inline CNValue Numbers(std::vector<double> numbers) {
    CNValue value;
    value.SetArrayOfKind(CNValue::Kind::Number, static_cast<uint32_t>(numbers.size()));
    for (uint32_t i = 0; i < numbers.size(); ++i) value.SetNumberAt(numbers[i], i);
    return value;
}

}  // namespace vctest

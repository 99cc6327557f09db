// Test support for the form dialog tests: a running project in a main frameset under the
// off-screen windowing system, with the list of open dialogs over it and argument lists for the
// dialog methods (the project browser's own). For tests only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browser/dialogs/basis_dialog_list.h"
#include "browser/dialogs/dialog_methods.h"
#include "builtins/builtins_test_support.h"
#include "opening_test_support.h"
#include "platform/window.h"
#include "platform/window_test_input.h"
#include "project/form.h"

namespace dialogsrttest {

using builtins::test::Args;
using openingtest::Text;

class DialogSuite : public openingtest::ClassesSuite {
protected:
    void SetUp() override {
        ClassesSuite::SetUp();
        ASSERT_TRUE(m_main.Create(nullptr, platform::Rect{0, 0, 800, 600}, platform::ws::kVisible));
        m_browser = std::make_unique<openingtest::OpeningBrowser>();
        ASSERT_TRUE(m_browser->CreateFrameset(&m_main, &m_main));
        m_dialogs = &m_browser->GetDialogs();
    }
    void TearDown() override {
        m_dialogs = nullptr;
        m_browser.reset();
        // The dialogs free themselves from the event loop.
        platform::test::ProcessEvents();
        m_main.Destroy();
        ClassesSuite::TearDown();
    }

    // Opens a project with the forms (and root attributes); fails the test when it does not run.
    void Open(const std::string& forms, const std::string& rootAttributes = std::string()) {
        const std::string path = WriteProject("p.xml", "DefaultForm=\"Main\" " + rootAttributes,
                                              openingtest::ClassesSuite::Form("Main") + forms);
        ASSERT_TRUE(m_browser->OpenProject(Text(path), 0))
            << (m_browser->ui.messages.empty() ? "" : m_browser->ui.messages[0]);
    }
    static std::string DialogForm(const std::string& name, const std::string& extra = std::string()) {
        return openingtest::ClassesSuite::Form(name, "Width=\"200\" Height=\"100\" " + extra);
    }

    // Runs a dialog method as the root would (no calling view); the answer, result in out.
    int32_t Call(std::u16string_view name, Args& args, CNValue& out, std::u16string_view caller = {}) {
        out = CNValue(true);
        return browser::CallDialogMethod(*m_dialogs, name, args.List(), out, caller, nullptr);
    }
    // The result of a call that must be handled: "true", "false" or "0" for not handled.
    std::string Run(std::u16string_view name, Args&& args, std::u16string_view caller = {}) {
        CNValue out;
        if (Call(name, args, out, caller) == 0) return "0";
        return out.GetBool() ? "true" : "false";
    }

    std::string FormOf(std::u16string_view viewName) {
        CNPViewBrowser* view = m_dialogs->FindDialogView(viewName);
        if (!view) return "<none>";
        return view->GetForm() ? view->GetForm()->GetName().ToUtf8() : std::string();
    }

    platform::WidgetSession m_session;
    platform::Window m_main;
    std::unique_ptr<openingtest::OpeningBrowser> m_browser;
    browser::DialogList* m_dialogs = nullptr;
};

}  // namespace dialogsrttest

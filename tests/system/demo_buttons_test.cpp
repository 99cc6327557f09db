// Every button of every page of the demo, clicked as a user clicks it: no script may end with an
// error box. Pages and buttons are read from examples/demo/demo.xml itself, so a button added
// to the demo is clicked too. A message box or a form dialog a button means to open is closed
// again; a pop-up menu is dismissed with Escape.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kHeaderBlue = 0x4285F4;  // the header's fill in the start theme

struct DemoButton {
    std::string name;
    Rect rect;  // form coordinates
};

// A view control of a form: the form it shows, stretched over its area below a title bar.
struct DemoViewControl {
    std::string form;
    Rect rect;  // form coordinates
    std::string titleBar;
    int titleHeight = 20;
};

struct DemoForm {
    std::string name, title;
    int width = 0, height = 0;
    std::vector<DemoButton> buttons;
    std::vector<DemoViewControl> views;
};

std::string DemoText() {
    std::ifstream in(Session::SourceDir() / "examples/demo/demo.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the element's attribute (its first occurrence); empty when there is none.
std::string AttributeText(const std::string& element, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = element.find(key);
    if (at == std::string::npos) return std::string();
    const size_t from = at + key.size();
    return element.substr(from, element.find('"', from) - from);
}

int Attribute(const std::string& element, const std::string& name) {
    const std::string text = AttributeText(element, name);
    return text.empty() ? 0 : std::stoi(text);
}

// The elements in file order, each the text from its "<OBJ" to the next one's.
std::vector<std::string> Elements(const std::string& text) {
    std::vector<std::string> elements;
    for (size_t at = text.find("<OBJ "); at != std::string::npos;) {
        const size_t next = text.find("<OBJ ", at + 1);
        elements.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return elements;
}

// The forms in file order with their buttons.
std::vector<DemoForm> DemoForms() {
    std::vector<DemoForm> forms;
    for (const std::string& element : Elements(DemoText())) {
        const std::string clid = AttributeText(element, "clid"), name = AttributeText(element, "Name");
        const Rect rect{Attribute(element, "Left"), Attribute(element, "Top"), Attribute(element, "Width"),
                        Attribute(element, "Height")};
        if (clid == "Form") {
            forms.push_back({name,
                             AttributeText(element, "Title"),
                             Attribute(element, "Width"),
                             Attribute(element, "Height"),
                             {},
                             {}});
        } else if ((clid == "Button" || clid == "ToggleButton") && !forms.empty()) {
            forms.back().buttons.push_back({name, rect});
        } else if (clid == "ViewControl" && !forms.empty() && AttributeText(element, "Stretch") == "STRETCH_FULL") {
            const int titleHeight =
                AttributeText(element, "TitleHeight").empty() ? 20 : Attribute(element, "TitleHeight");
            forms.back().views.push_back(
                {AttributeText(element, "BasedFormName"), rect, AttributeText(element, "TitleBar"), titleHeight});
        }
    }
    return forms;
}

const DemoForm* FindForm(const std::vector<DemoForm>& forms, const std::string& name) {
    for (const DemoForm& f : forms)
        if (f.name == name) return &f;
    return nullptr;
}

// The pages the navigation opens in the main frame, each with the navigation button that does.
struct Page {
    std::string form, navButton;
};

std::vector<Page> DemoPages() {
    std::vector<Page> pages;
    const std::string open = "OpenViewForm(\"main\", \"";
    for (const std::string& element : Elements(DemoText())) {
        const std::string name = AttributeText(element, "Name");
        const size_t at = element.find(open);
        if (name.rfind("Nav", 0) != 0 || at == std::string::npos) continue;
        const size_t from = at + open.size();
        pages.push_back({element.substr(from, element.find('"', from) - from), name});
    }
    return pages;
}

void PrintTo(const Page& page, std::ostream* out) { *out << page.form; }

class DemoSweep : public testing::Test {
protected:
    void SetUp() override {
        forms = DemoForms();
        program = &session.Start({(Session::SourceDir() / "examples/demo/demo.xml").string()});
        window = WaitForMainWindow(session, *program);
        ASSERT_TRUE(window);
        ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - Start")) << program->Output();
        ASSERT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000));
        const FormArea header = FindColorArea(session.Capture(*window), kHeaderBlue);
        ASSERT_TRUE(header.found);
        x0 = header.rect.x;
        y0 = header.rect.y + 54;
    }

    // The navigation frame's form at the left, the main frame's to its right.
    void ClickNav(const DemoButton& b) { session.Click(*window, x0 + b.rect.CenterX(), y0 + b.rect.CenterY()); }
    void ClickMain(const DemoButton& b) { session.Click(*window, x0 + 204 + b.rect.CenterX(), y0 + b.rect.CenterY()); }
    // A button of the form a view control of the main frame's form shows, stretched over the
    // control's area below (or above) its title bar.
    void ClickInView(const DemoViewControl& view, const DemoForm& shown, const DemoButton& b) {
        Rect area = view.rect;
        if (view.titleBar == "TOP") area.y += view.titleHeight;
        if (view.titleBar == "TOP" || view.titleBar == "BOTTOM") area.height -= view.titleHeight;
        const int x = area.x + b.rect.CenterX() * area.width / shown.width;
        const int y = area.y + b.rect.CenterY() * area.height / shown.height;
        session.Click(*window, x0 + 204 + x, y0 + y);
    }

    const DemoButton* NavButton(const std::string& name) const {
        for (const DemoButton& b : FindForm(forms, "Nav")->buttons)
            if (b.name == name) return &b;
        return nullptr;
    }

    void OpenPage(const Page& page) {
        const DemoForm* form = FindForm(forms, page.form);
        ASSERT_TRUE(form);
        const DemoButton* nav = NavButton(page.navButton);
        ASSERT_TRUE(nav);
        ClickNav(*nav);
        ASSERT_TRUE(WaitForTitle(session, *window, "Trellane demo - " + form->title))
            << page.form << ": " << TitleOf(session, *window);
    }

    // After a click: an error box fails the test; any other dialog (a message box or form dialog
    // the button means to open) is closed, and a pop-up menu is dismissed.
    void Settle(const std::string& what) {
        Session::WaitUntil(
            [&] {
                for (const WindowInfo& w : session.Windows())
                    if (w.dialog || w.popup) return true;
                return false;
            },
            1s);
        for (int round = 0; round < 4; ++round) {
            bool any = false;
            for (const WindowInfo& w : session.Windows()) {
                if (w.popup) {
                    session.Key("Escape");
                    any = true;
                    continue;
                }
                if (!w.dialog) continue;
                any = true;
                const std::string text = session.MessageBoxText(w);
                EXPECT_EQ(text.find("Error"), std::string::npos) << what << ": " << text;
                if (w.title.find("Demo dialog") != std::string::npos) {
                    ClickDialogButtons(w, what);
                } else {
                    session.Key("Return");
                }
                WaitGone(session, w, 10s);
            }
            if (!any) break;
        }
    }

    // The demo's form dialog: its buttons, the last one closing it.
    void ClickDialogButtons(const WindowInfo& dialog, const std::string& what) {
        const DemoForm* form = FindForm(forms, "DemoDialog");
        ASSERT_TRUE(form);
        for (const DemoButton& b : form->buttons) {
            session.Click(dialog, b.rect.CenterX(), b.rect.CenterY());
            Session::WaitUntil([] { return false; }, 1s);
            for (const WindowInfo& w : session.Windows()) {
                if (!w.dialog || w.id == dialog.id) continue;
                EXPECT_EQ(session.MessageBoxText(w).find("Error"), std::string::npos) << what << " " << b.name;
            }
        }
    }

    std::vector<DemoForm> forms;
    Session session;
    Program* program = nullptr;
    std::optional<WindowInfo> window;
    int x0 = 0, y0 = 0;
};

class DemoButtons : public DemoSweep, public testing::WithParamInterface<Page> {};

TEST_P(DemoButtons, EveryButtonOfThePageRunsWithoutAnErrorBox) {
    const Page page = GetParam();
    OpenPage(page);
    const DemoForm* form = FindForm(forms, page.form);
    ASSERT_TRUE(form);
    for (const DemoButton& b : form->buttons) {
        ClickMain(b);
        Settle(page.form + "." + b.name);
        // A button may open another page: come back for the next one.
        if (TitleOf(session, *window) != "Trellane demo - " + form->title) OpenPage(page);
    }
    // The buttons of the forms the page's view controls show.
    for (const DemoViewControl& view : form->views) {
        const DemoForm* shown = FindForm(forms, view.form);
        ASSERT_TRUE(shown && shown->width > 0 && shown->height > 0) << view.form;
        for (const DemoButton& b : shown->buttons) {
            ClickInView(view, *shown, b);
            Settle(page.form + "." + view.form + "." + b.name);
            if (TitleOf(session, *window) != "Trellane demo - " + form->title) OpenPage(page);
        }
    }
    Settle(page.form + " at the end");
}

std::string PageName(const testing::TestParamInfo<Page>& info) { return info.param.form; }

INSTANTIATE_TEST_SUITE_P(Pages, DemoButtons, testing::ValuesIn(DemoPages()), PageName);

// The navigation frame's own buttons: pages, history, theme, language and the form dialog.
TEST_F(DemoSweep, EveryNavigationButtonRunsWithoutAnErrorBox) {
    for (const DemoButton& b : FindForm(forms, "Nav")->buttons) {
        ClickNav(b);
        Settle("Nav." + b.name);
    }
}

}  // namespace
}  // namespace systemtest

// CNPRootClientBrowser: the project root as the running project's scripts see it ("root"). It
// adds to the model's root the link to the project browser, the project document it was built
// from, the resource documents added later, the server-login requirement, the last-error text
// and the root method dispatcher. Not here: the methods of files, programs, configuration and
// maps (root_methods_files.h) or of the window, input and system (root_methods_window.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "browser/root/root_answer.h"
#include "builtins/builtin_context.h"
#include "core/value.h"
#include "objects/object_methods.h"
#include "platform/string.h"
#include "project/project_xml.h"
#include "project/root_client.h"

class CNPView;

// Further XML documents of the root, owned.
using CNPXmls = std::vector<std::unique_ptr<CNPXml>>;

// The root's method names and indices.
class ROOTMETHOD final : public SELECTMAP {
public:
    // The highest index of the table.
    static constexpr int32_t kMaxIndex = 152;
    void Fill() override;
};

namespace browser {

class RunningProject;

// The program's one root method table, built and filled on the first call; never null.
ROOTMETHOD& RootMethodTable();

}  // namespace browser

class CNPRootClientBrowser : public CNPRootClient, public CNPXml {
public:
    // No project browser; the server-login requirement is set.
    CNPRootClientBrowser();

    void Destroy() override { delete this; }

    // The root's own methods, then the common built-ins, the project browser's dialog methods and
    // the methods of every panel object; false when nobody knows the name (or a method was given
    // too few arguments).
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // A common built-in that no name of the root's own comes before: its function's id, which
    // CallMethodWithKey runs without the name look-ups. Unresolved for every other name.
    MethodKey ResolveMethodKey(std::u16string_view method) override;
    // Such a key takes its arguments by position (byIndex): the function reads the caller's array.
    DirectMethod DirectMethodOf(const MethodKey& key, size_t argumentCount) override;
    bool CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                           CNValue& result) override;
    bool CallMethodWithKey(const MethodKey& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                           CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;
    // Adds no property of its own to the root's chain, so the root's common names by id hold.
    const std::type_info& CommonChainClass() const override { return typeid(CNPRootClientBrowser); }
    // Marks every view of the main frameset and every open dialog view for a full redraw;
    // nothing without a project browser.
    void RedrawAllViews() override;

    // The project browser (not owned); null until the opening sets it.
    browser::RunningProject* GetProjectBrowser() const { return m_projectBrowser; }
    void SetProjectBrowser(browser::RunningProject* browser) { m_projectBrowser = browser; }

    // Whether the guarded methods need a server login (set after construction).
    bool IsServerLoginRequired() const { return m_serverLoginRequired != 0; }
    void SetServerLoginRequired(bool required) { m_serverLoginRequired = required ? 1 : 0; }
    // True when no login is required or the login stub is logged in; otherwise shows the
    // "can't call" message naming the method and gives false.
    bool RequireServerLogin(std::u16string_view methodName);

    // The view of the name; an empty name means the root's DefaultView, then the main view. Null
    // without a project browser or when there is no such view.
    CNPView* FindView(std::u16string_view name);
    // The view of exactly that name (no default); null when none.
    CNPView* FindViewByName(std::u16string_view name);

    // When the view belongs to a view control, passes the call on to that control and gives true
    // with its answer in `answer` (Declined when the control does not run it); false (answer
    // untouched) for null or a plain view.
    static bool ForwardToViewControl(CNPView* view, std::u16string_view method, CNValue::ArgumentList& arguments,
                                     CNValue& result, browser::RootAnswer& answer);

    // The text of the last failure a method reported; empty when none.
    const platform::String& GetLastErrorText() const { return m_lastError; }
    void SetLastErrorText(const platform::String& text) { m_lastError = text; }

    // The custom properties, open to the project opening, which copies them into the root kept
    // untranslated.
    using CNPObject::GetCustomPropertyCount;
    using CNPObject::GetCustomPropertyInfo;
    using CNPObject::GetCustomPropertyValue;
    using CNPObject::SetCustomPropertyText;
    using CNPObject::SetCustomPropertyValue;

    // The documents added by AddResourceFile, deleted with the root.
    CNPXmls& GetResourceDocuments() { return m_resourceDocuments; }

    // The dispatcher's step for the root's own names; NotMine when the name is not one of the root's.
    browser::RootAnswer CallRootMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result);

protected:
    ~CNPRootClientBrowser() override;

private:
    // The formats the common built-ins are given.
    BUILTINCONTEXT BuiltinContext();
    // CallMethod's steps after the common built-ins.
    bool CallMethodPastBuiltins(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result);

    CNPXmls m_resourceDocuments;
    int32_t m_serverLoginRequired = 1;
    browser::RunningProject* m_projectBrowser = nullptr;
    platform::String m_lastError;
};

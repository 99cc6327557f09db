// browser::ProjectBase: the running project as the views see it. It adds to the project model's
// CNPProject a lock, the view-wide modes (mouse mode, zoom-in ratio, comment display), the active
// view and dialog names, the opening and releasing of forms in views, and every request the views
// forward to the project browser, each as a virtual operation with a neutral answer (0, false,
// null, empty) that the project browser overrides. Not here: the project browser itself, the
// clock, menus or the opening of the project.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/critical.h"
#include "core/value.h"
#include "platform/ole_date.h"
#include "platform/string.h"
#include "platform/xml_dom.h"
#include "project/frame_view.h"
#include "project/project.h"
#include "util/blink_ops.h"
#include "util/datetime_table_ops.h"
#include "util/number_format_ops.h"

class CNBindScriptParser;
class CNObject;
class CNPForm;
class CNPFramesetWnd;
class CNPObject;
class CNPRootClient;
class CNPView;
class CNScript;
class SERVERSETTINGS;

namespace objects {
class TagServerInterface;
}
namespace platform {
class Window;
}

namespace browser {

class FormIndex;

class ProjectBase : public CNPProject, public CQCriticalHandle {
public:
    ProjectBase();
    ~ProjectBase() override;

    // ---- The view-wide modes.

    // Mouse mode: 0 normal, 1 zoom in, 3 mouse selection.
    virtual int32_t GetMouseMode();
    // Stores the mode; returns the value set.
    virtual int32_t SetMouseMode(int32_t mode);
    // The project's first flag; 0 in the browser.
    virtual int32_t GetProjectFlagA();
    // Whether scroll bars keep a fixed size; false in the browser.
    virtual bool IsFixedScrollBarMode();
    // The second mode value and its setter (returns the value set).
    virtual int32_t GetSecondMode();
    virtual int32_t SetSecondMode(int32_t value);
    // Whether forms are shown for editing; false (run mode).
    virtual bool IsDesignMode();
    // The project's second flag; 0 in the browser.
    virtual int32_t GetProjectFlagB();

    // The zoom-in step; values below 1 are stored as 1.
    double GetZoomInRatio() const { return m_zoomInRatio; }
    void SetZoomInRatio(double ratio) { m_zoomInRatio = ratio < 1.0 ? 1.0 : ratio; }
    // Comment display: flag, child level (-1 all) and the property shown.
    int32_t GetCommentDisplay() const { return m_commentDisplay; }
    void SetCommentDisplay(int32_t on) { m_commentDisplay = on; }
    int32_t GetCommentChildLevel() const { return m_commentChildLevel; }
    void SetCommentChildLevel(int32_t level) { m_commentChildLevel = level; }
    const platform::String& GetCommentProperty() const { return m_commentProperty; }
    void SetCommentProperty(const platform::String& name) { m_commentProperty = name; }

    // ---- Windows and views (all null here).

    // The window that hosts the browser's frameset.
    virtual platform::Window* GetMainWindow();
    // The frame window of the main view.
    virtual platform::Window* GetMainViewFrameWindow();
    // The main frameset window.
    virtual CNPFramesetWnd* GetMainFrameset();
    virtual CNPView* GetMainView();
    // Whether the main window is hidden behind the taskbar icon; false here.
    virtual bool IsTaskbarIconMode();
    // Whether the wait cursor is shown; false here.
    virtual bool IsWaitCursor();
    // Renews the main window's title; nothing here.
    virtual void UpdateTitle();
    // Full screen (mode 0 off, 1 on); false here (nothing changed).
    virtual bool SetFullScreenMode(int32_t mode, bool posted);

    // ---- Active view and dialog.

    // Makes the view the active one and raises the root's change events; false when it already
    // is (or for null).
    bool SetActiveView(CNPView* view);
    CNPView* GetActiveView() const { return m_activeView; }
    const platform::String& GetActiveViewName() const { return m_activeViewName; }
    const platform::String& GetPrevActiveViewName() const { return m_prevActiveViewName; }
    const platform::String& GetActiveDialogName() const { return m_activeDialogName; }
    const platform::String& GetPrevActiveDialogName() const { return m_prevActiveDialogName; }
    // Forgets the view when it is the active one (a view that goes away calls it).
    void ForgetView(CNPView* view);

    // ---- Project services (null, false, 0 or empty here).

    virtual CNPRootClient* GetRoot();
    virtual CNScript* GetScript();
    virtual objects::TagServerInterface* GetTagServer();
    // A new bind parser owned by the caller; null here.
    virtual CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input);
    // The path to load for a file reference of the project; empty here.
    virtual platform::String ResolveFileReference(std::u16string_view reference, int32_t flag);
    // The name resolved against the project location; empty here.
    virtual platform::String ResolvePath(std::u16string_view fileName);
    // The effective language of the project; empty here.
    virtual platform::String GetLanguage();
    // The text's translation (empty language: the project's); empty here.
    virtual platform::String Translate(std::u16string_view text, std::u16string_view language);
    // The root's server settings record; null without a root.
    virtual SERVERSETTINGS* GetServerSettings();
    // Format tables of the root; null without a root.
    virtual util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats();
    virtual util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats();
    virtual util::BlinkOps::BLINKFORMATTABLE* GetBlinkFormats();
    // Login: state, logged-in flag, the server's time (false when none was read).
    virtual int32_t GetLoginState();
    virtual bool IsLoggedIn();
    virtual bool GetServerTime(platform::OleDate& time);
    // The "RCMsg" information request; false here.
    virtual bool SendInfoMessage(std::u16string_view text, int32_t detail);
    // A dialog method by name with the calling view's name; false (result untouched) here.
    virtual bool CallDialogMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result,
                                  std::u16string_view viewName);
    // The process-wide instance number of this project browser; 0 here.
    virtual int32_t GetBrowserInstanceId();
    // Running animations per speed class (0, 1, 2); nothing here.
    virtual void BeginAnimation(int32_t speedClass);
    virtual void EndAnimation(int32_t speedClass);

    // ---- Menus.

    // Keeps (set) or forgets (only the kept one) the target of popup or main menu commands.
    virtual void SetPopupMenuTarget(bool set, CNPObject* object);
    virtual void SetMainMenuTarget(bool set, CNPObject* object);
    // The command id of a menu command name; 0 here.
    virtual int32_t GetMenuCommandId(std::u16string_view name);
    // Queues a built-in command for the main frame to carry out; false when there is no main
    // frame, and here.
    virtual bool PostFrameCommand(int32_t commandId);
    // The enabled and check state of a command; false (untouched) here.
    virtual bool GetCommandState(int32_t commandId, int32_t& enabled, int32_t& checked);
    virtual void OnPopupMenuCommand(uint32_t commandId);
    virtual void OnUpdatePopupMenuCommand(uint32_t commandId, project::CommandUpdate& update);
    virtual void OnThemeMenuCommand(uint32_t commandId);
    virtual void OnUpdateThemeMenuCommand(uint32_t commandId, project::CommandUpdate& update);
    // The form of the active view gets the tab key; false when there is none.
    virtual bool HandleTabKey(uint32_t keyCode);

    // ---- Forms in views.

    // The documents searched for form definitions, in order (project, includes, system project);
    // none here. A document not yet parsed is left out and comes from GetLateFormDocument.
    virtual std::vector<const platform::XmlDocument*> GetFormDocuments();
    // A document searched after those of GetFormDocuments, parsed by this call when a search
    // first gets that far (the system project); null when there is none or it is already among
    // GetFormDocuments' list. None here.
    virtual const platform::XmlDocument* GetLateFormDocument();
    // The default stretch text that form opening may set ("NONE", "STRETCH_FULL", ...).
    const platform::String& GetDefaultStretchText() const { return m_defaultStretchText; }
    void SetDefaultStretchText(const platform::String& text) { m_defaultStretchText = text; }

    // Finds the form definition, builds the form under the root, resolves the stretch code (into
    // resolvedStretch when given) and queues it on the view; null when not found or not built,
    // without root or view.
    virtual CNPForm* OpenFormInView(CNPView* view, std::u16string_view basedFormName, std::u16string_view formName,
                                    int32_t stretch, const CNValue* openParameter, bool addToHistory,
                                    bool setDefaultStretch, int32_t* resolvedStretch);
    // Terminates the form, releases its tags, expressions and binds, and removes it from the root
    // (which frees it); nothing for null.
    virtual void ReleaseForm(CNPForm* form);
    // The view lets its form go (released as above); true (also for an empty view); false for null.
    virtual bool CloseViewForm(CNPView* view);
    // History moves of the view; the form queued, null when there is no entry or no form.
    virtual CNPForm* OpenPrevForm(CNPView* view);
    virtual CNPForm* OpenNextForm(CNPView* view);
    // Opens the configured form of every leaf frame of the frameset; true.
    virtual bool OpenFramesetForms(CNPFramesetWnd* frameset);

private:
    // The index of the current documents, built at the first search of each and again for a
    // reloaded one; those no longer searched are dropped.
    const FormIndex& FormIndexOf(const platform::XmlDocument& document,
                                 const std::vector<const platform::XmlDocument*>& current);

    int32_t m_mouseMode = 0;
    double m_zoomInRatio = 1.5;
    int32_t m_secondMode = 0;
    int32_t m_commentDisplay = 0;
    int32_t m_commentChildLevel = -1;
    platform::String m_commentProperty;

    CNPView* m_activeView = nullptr;
    platform::String m_activeViewName;
    platform::String m_prevActiveViewName;
    platform::String m_activeDialogName;
    platform::String m_prevActiveDialogName;
    platform::String m_defaultStretchText;
    std::vector<std::pair<const platform::XmlDocument*, std::unique_ptr<FormIndex>>> m_formIndexes;
};

}  // namespace browser

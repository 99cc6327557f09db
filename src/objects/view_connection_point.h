// CNPViewConnectionPoint: everything a panel object asks of the running project goes through this
// interface of the view that shows it (engine, design mode, repaint marks, windows, images, file
// paths, form opening, login state, formats, menus, tool tips, translation, the animation clock).
// Every request has a neutral answer here; the views implement them.
// Not here: the views themselves, their windows or their forms.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "platform/draw_types.h"
#include "platform/ole_date.h"
#include "platform/string.h"
#include "util/blink_ops.h"
#include "util/datetime_table_ops.h"
#include "util/number_format_ops.h"

class CNScript;
class CNPObject;
class CNPInPlaceEdit;
class CNBindScriptParser;
class CNImageHolder;
class SERVERSETTINGS;

namespace objects {
class FormFrameWindow;
class FormWindow;
class TagServerInterface;
struct DesignGrid;
}  // namespace objects
namespace platform {
class CaptureSource;
class Window;
}  // namespace platform

class CNPViewConnectionPoint {
public:
    virtual ~CNPViewConnectionPoint() = default;

    // ---- The view and its mode.

    // Whether this is the child view of a view control; false here.
    virtual bool IsControlView();
    // The view control that shows this child view; null here.
    virtual CNPObject* GetOwnerControl();
    // The project's view-mode flag (shapes keep their rotation centre with it); false here.
    virtual bool GetViewMode();
    // Whether the view shows its form for editing rather than running; true here.
    virtual bool IsDesignMode();
    // Whether scroll bars keep a fixed size; true here.
    virtual bool IsFixedScrollBarMode();
    // The project's second flag; 0 here.
    virtual int32_t GetProjectFlagB();
    // Marks the view (with all set also its current form) for its next redraw pass; nothing here.
    virtual void MarkDirty(int32_t all);
    // MarkDirty with all, and the next paint copies the whole client area; nothing here.
    virtual void MarkRedrawAll();
    // Asks the view's owner to close the view; nothing here.
    virtual void RequestClose();
    // Queues the opening of a built form (null: close the form) for the next tick; nothing here.
    virtual void QueueFormRequest(CNPObject* form, bool addToHistory, std::u16string_view basedFormName,
                                  std::u16string_view formName, int32_t stretch, bool setDefaultStretch);
    // The last pointer position the view saw, in frame-window pixels; (0, 0) here.
    virtual platform::Point GetMousePos();
    // The view's own in-place edit window; null where a view has none.
    virtual CNPInPlaceEdit* GetInPlaceEdit();
    // Makes the view's in-place edit window end its editing with the code; nothing here.
    virtual void EndInPlaceEditNotify(int32_t code);

    // ---- Windows (all null here).

    virtual platform::Window* GetMainWnd();
    virtual platform::Window* GetHostWnd();
    virtual platform::Window* GetFramesetWnd();
    virtual platform::Window* GetFrameWnd();
    virtual platform::Window* GetMainViewFrameWnd();

    // ---- The windows of the shown form, as the form moves and captures them (all null here).

    // The frame window that shows the form.
    virtual objects::FormFrameWindow* GetFormFrameWindow();
    // The dialog or frame that holds the frame window.
    virtual objects::FormWindow* GetFormHostWindow();
    // The view's offset inside its host window; (0, 0) here.
    virtual platform::PointD GetViewOffset();
    // The window the screenshot methods take a picture of: the view's capture window, else its
    // frame window.
    virtual platform::CaptureSource* GetCaptureWindow();
    // The design grid of a view that shows forms for design; null for the browser's views.
    virtual const objects::DesignGrid* GetDesignGrid();

    // ---- Project services.

    // The project root's server settings; null here.
    virtual SERVERSETTINGS* GetServerSettings();
    // A new bind parser owned by the caller (input parser for input set); null when none can be made.
    virtual CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input);
    // The project's script engine; null when the project has none.
    virtual CNScript* GetScript();
    // The project's tag server suite; null here.
    virtual objects::TagServerInterface* GetTagServer();
    // The shared holder of an image from the project's cache, one reference for the caller; null
    // here and for an empty name.
    virtual CNImageHolder* GetImage(std::u16string_view name);
    // Takes back one reference of a holder from GetImage; false when the view has no image store
    // to take it (the caller then drops the reference itself), and here.
    virtual bool ReleaseImage(CNImageHolder* holder);
    // The path to load for a file reference of the project; empty here.
    virtual platform::String ResolveFilePath(std::u16string_view reference, int32_t flag);
    // Child views of view controls: open (both names, one may be empty), close, history moves.
    // False here (close: true).
    virtual bool OpenFormInChildView(CNPViewConnectionPoint* childView, std::u16string_view basedFormName,
                                     std::u16string_view formName, int32_t stretch, const CNValue* openParameter,
                                     int32_t* resolvedStretch);
    virtual bool CloseChildViewForm(CNPViewConnectionPoint* childView);
    virtual bool OpenPrevFormInChildView(CNPViewConnectionPoint* childView);
    virtual bool OpenNextFormInChildView(CNPViewConnectionPoint* childView);
    // Whether the view can go back / forward in its form history; false here.
    virtual bool HasPrevForm(CNPViewConnectionPoint* view);
    virtual bool HasNextForm(CNPViewConnectionPoint* view);
    // Empties both history lists of the view; false here and for null.
    virtual bool ClearChildViewHistory(CNPViewConnectionPoint* view);
    // Opens the newest queued form; true here (nothing to do).
    virtual bool ProcessFormRequests();
    // The login state of the project's login server; 0 without a project.
    virtual int32_t GetLoginState();
    // Whether the login server is logged in; false here.
    virtual bool IsLoggedIn();
    // Hands a message to the project; false when the project did not take it.
    virtual bool SendInfoMessage(std::u16string_view text, int32_t detail);
    // A dialog method of the project with this view as caller; false (result untouched) here.
    virtual bool CallDialogMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result,
                                  std::u16string_view viewName);
    // The view's name and its setter; empty and nothing here.
    virtual platform::String GetName();
    virtual void SetName(std::u16string_view name);
    // The view's own name where GetName reports a leading view's; empty here.
    virtual platform::String GetOwnName();
    // The id text of the form the view recorded when it opened the form; empty here.
    virtual platform::String GetFormId();
    // The name scripts see for the view; GetName here.
    virtual platform::String GetScriptViewName();
    // The project form the shown form was built from; empty here.
    virtual platform::String GetCurrentBasedFormName();
    // The file name resolved against the project location; empty here.
    virtual platform::String GetProjectFilePath(std::u16string_view fileName);
    // The form the view shows; null here.
    virtual CNPObject* GetCurrentForm();
    // The project's root object; null without a project.
    virtual CNPObject* GetRoot();
    // The master switch of events: the root's EnabledEvent, true without a root.
    virtual bool IsEventEnabled();

    // ---- Menus.

    // Keeps (set) or forgets the object that receives popup / main menu commands; nothing here.
    virtual void SetPopupMenuTarget(bool set, CNPObject* object);
    virtual void SetMainMenuTarget(bool set, CNPObject* object);
    // The command id of a menu command name; 0 here.
    virtual int32_t GetMenuCommandId(std::u16string_view name);
    // The command's enabled and check state; false (untouched) here.
    virtual bool GetMenuCommandState(int32_t commandId, int32_t& enabled, int32_t& checked);
    // Posts a built-in command to the view's frame window, which the main frame carries out later;
    // false when the view has no frame window, and here.
    virtual bool PostFrameCommand(int32_t commandId);
    // Commands of script-built menus (44000-44499) and their update; nothing here.
    virtual void OnPopupMenuCommand(uint32_t commandId);
    virtual void OnUpdatePopupMenuCommand(uint32_t commandId, bool& enabled, bool& checked);
    // Choices of the visual theme list (43980-43999) and their update; nothing here.
    virtual void OnThemeMenuCommand(uint32_t commandId);
    virtual void OnUpdateThemeMenuCommand(uint32_t commandId, bool& enabled, bool& checked);

    // ---- Tool tips, keys, clock.

    // Shows the text as the object's tool tip; nothing here.
    virtual void ShowToolTip(std::u16string_view text, CNPObject* object);
    // Hides the tool tip (0: at once, else once shown that long); nothing here.
    virtual void HideToolTip(uint32_t milliseconds);
    // The tab key for the form of the active view; false here.
    virtual bool HandleTabKey(uint32_t keyCode);
    // Hands a key to the tab handling of this view's current form (an input ended by Tab or
    // Enter moves the focus on); nothing here and without a form.
    virtual void PassKeyToForm(uint32_t keyCode);
    // With true the view's next key-down handling skips its key once: the key that ended an
    // input must not act again on the form; nothing here.
    virtual void SetSkipKeyDown(bool skip);
    // Whether the key (a virtual-key code) is down now, as the key flags of events read it;
    // false here, and for a code that no key has.
    virtual bool IsKeyDown(int32_t virtualKey);
    // The project browser's instance number; 0 here.
    virtual int32_t GetBrowserInstanceId();
    // The server's time; false (time untouched) here.
    virtual bool GetServerTime(platform::OleDate& time);
    // The project's number, date-time and blink format tables; null when it has none.
    virtual util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats();
    virtual util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats();
    virtual util::BlinkOps::BLINKFORMATTABLE* GetBlinkFormats();
    // The text of the key in the language (empty language: the current one); empty here.
    virtual platform::String TranslateText(std::u16string_view key, std::u16string_view language);
    // Stores the view's key-down-seen flag; nothing here.
    virtual void SetKeyDownSeen(bool seen);
    // Counts a running animation of a speed class (0, 1, 2) up and down; nothing here.
    virtual void BeginAnimation(int32_t speedClass);
    virtual void EndAnimation(int32_t speedClass);
    // The cursor a script or object set for the view (0: none) and its setter; 0 and nothing here.
    virtual intptr_t GetCustomCursor();
    virtual void SetCustomCursor(intptr_t cursor);
    // Whether the application's window is visible; true here.
    virtual bool IsApplicationVisible();
};

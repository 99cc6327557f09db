// CNPForm (class id "Form"): one page of the project, shown by a view in a view rectangle of its
// frame window. It keeps its appearance in one settings record, answers its properties through
// one row table, selects the theme and language it is painted in, paints its background (fill
// and the shared background image) and the design grid, maps view and form coordinates by its
// zoom, routes the view's mouse and keyboard input to its controls, keeps the mouse capture,
// tells its children of resizes and keeps the parameter it was opened with.
// Not here: the row table itself (form_settings.h), the zoom and scroll-bar arithmetic
// (form_geometry.h), the frame window or the view; the script methods live in form_methods.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"
#include "project/collection.h"
#include "project/root_client.h"

class CNImageHolder;
class CNPForm;

class CNPForm : public CNPCollectionBase {
public:
    static constexpr size_t kPropertyTableSize = 45;
    // The common events, "OnInitializeDone", "OnBeforeInitialize" and "OnDialogClose".
    static constexpr int32_t kEventCount = 23;

    static constexpr const char16_t* kTabModeChoices = u"NONE,INDEX,DOWN,RIGHT,TABINDEX";
    static constexpr const char16_t* kDrawModeChoices = u"NORMAL,ACCELERATE";
    // DrawMode: every paint draws the whole form, or only what was marked for repainting.
    static constexpr int32_t kDrawModeNormal = 0;
    static constexpr int32_t kDrawModeAccelerate = 1;
    static constexpr const char16_t* kAllowZoomChoices = u"DEFAULT,TRUE,FALSE";
    static constexpr const char16_t* kStretchChoices =
        u"CURRENT,ROOT,NONE,STRETCH_FULL,STRETCH_KEEPRATE,RESIZE_FULL,RESIZE_KEEPRATE";

    // The form's appearance. Every field with a property starts at the default of its row in the
    // form's row table (form_settings.cpp).
    struct FORMSETTINGS {
        // All defaults; the fill colour links the theme colour "@FormColor".
        FORMSETTINGS();

        double fillOpacity = 1.0;    // the background is painted with alpha fillOpacity * 255
        CNThemeColor fillColor;      // FillColor
        CNThemeColor viewFillColor;  // ViewFillColor; no colour: the root's
        bool focusHover = false;     // FocusHover
        bool focusRect = false;      // FocusRect
        int32_t drawMode = 0;        // DrawMode: NORMAL, ACCELERATE
        platform::String title;      // Title
        platform::String imageFile;  // ImageFile
        int32_t imageSpaceLeft = 0;  // ImageSpaceLeft ...
        int32_t imageSpaceTop = 0;
        int32_t imageSpaceRight = 0;
        int32_t imageSpaceBottom = 0;
        int32_t allowZoom = 0;         // AllowZoom: DEFAULT, TRUE, FALSE
        int32_t tabMode = 0;           // TabMode: NONE, INDEX, DOWN, RIGHT, TABINDEX
        bool hiddenForm = false;       // HiddenForm
        int32_t stretch = 0;           // Stretch: a stretch code
        platform::String language;     // LocaleLanguage; empty: the project's
        platform::String visualTheme;  // VisualTheme; empty: the project's
        bool menuCandidate = false;    // MenuCandidate
        platform::String menuFilter;   // MenuFilter
        platform::String menuParam;    // MenuParam
    };

    // A scroll request of one axis: the view's painting takes a pending position.
    struct SCROLLREQUEST {
        bool pending = false;
        int32_t position = 0;
    };

    // The 45 rows, in table order, taken from the row table.
    static const std::array<PROPERTYINFO, kPropertyTableSize> kPropertyTable;

    // Default settings, view rectangle (0, 0, 0, 0), no image, layout pending, the Tab order
    // wrapping, an empty folder name and an empty open parameter.
    CNPForm();

    void Destroy() override { delete this; }
    // A form that is its own focus child or capture holder holds references to itself; when
    // only those are left besides the caller's, they go first so that the form can end.
    int32_t Release() override;
    // The form's references to itself that Release counts: focus, capture, hover, drag.
    static constexpr int32_t kMostSelfReferences = 4;
    // Release acts while the count is that of those references and the caller's.
    int32_t ReleaseActsAtMost() const override { return kMostSelfReferences + 1; }
    // "Form".
    platform::String GetClassName() override;
    // The name; with a LocaleLanguage, "name [language]" (Form01 [en]).
    platform::String GetDisplayName() override;
    // False: the form itself is never a tab stop, so it draws no focus rectangle or hover frame.
    bool AcceptsFocusNext() override;
    bool AcceptsFocusPrev() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override;

    // The record that answers every default query; built on the first call, never changed.
    static const FORMSETTINGS& GetDefaultSettings();
    FORMSETTINGS& GetSettings() { return m_settings; }
    const FORMSETTINGS& GetSettings() const { return m_settings; }

    // ---- Properties by name.

    // Left, Top, CenterX, CenterY repaint and move nothing; then the common names (no switch
    // names); then the form's own names. Each taken name repaints the form; false, without a
    // repaint, for a name nobody takes.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The common names first; then the form's own (mode kPropertyCurrent from the form's record,
    // any other mode from the default record). WidthRatio, HeightRatio, VisualTheme and
    // LocaleLanguage answer only the current value. False (value untouched) otherwise.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id and the repaint, as the setter above; false (by name) for the
    // names a form takes without moving. The getter's chain asks the common getter first.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    // For a form itself, the chain above for every name but those it takes without moving.
    bool SetsCommonThenRepaints(int32_t id) const override;
    // A form itself answers the common names, its custom properties and its own settings and
    // nothing else: any other name resolves to no property (PropertyKey::None) while its stamp
    // stays. A subclass keeps the base's answer.
    objects::PropertyKey ResolvePropertyKey(std::u16string_view name) override;
    const std::type_info& CommonChainClass() const override;
    // TabMode's index.
    int32_t GetTabOrderMode() override;

    // ---- Theme and language of painting.

    // Selects, in the global instance, the name when it is not empty, else the form's
    // VisualTheme, else the root's. Nothing without a view or a root.
    void ApplyVisualTheme(const platform::String& name);
    // Selects the form's LocaleLanguage, else the root's language; nothing without a view or a
    // root, or when both are empty.
    void ApplyLocaleLanguage();

    // ---- Drawing.

    // The design grid into the form's area (view coordinates) at the zoom. Nothing without a
    // view that supplies grid settings, with ShowGrid off, a null context, or a step below 1.
    void DrawGrid(platform::DeviceContext* dc, const platform::Rect& area, double zoomX, double zoomY);
    // The background into the rectangle (view coordinates): the fill colour (solid at opacity
    // 1.0, else blended at alpha opacity * 255), the background image taken again from the view
    // when ImageFile changed and drawn inside the image spaces, and in design mode an outline in
    // the shade of ViewFillColor when the form has no fill or fills in that colour. Nothing for
    // a null context.
    void PaintBackground(platform::DeviceContext* dc, const platform::Rect& rect);
    // The form is drawn and its fill colour, solid, covers every pixel of its view rectangle.
    bool HasOpaqueBackground();
    // The background, the grid while shown for design, then every child in index order.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // Gives the background image holder back through the view (or drops it without one).
    void OnTerminateHook() override;

    // ---- Geometry and zoom.

    // Stores the view rectangle; GetViewRect answers it.
    void SetViewRect(const platform::Rect& rect);
    platform::Rect GetViewRect() override;
    // Stores the rectangle, paints the form at its zoom with its focus and hover marks and
    // ends the pending layout: from then on the form takes mouse input.
    void SetViewRectAndRescale(platform::DeviceContext* dc, const platform::Rect& rect);
    // View over form extent; 1.0 when the form or the view rectangle has no width or height.
    double GetZoomX() override;
    double GetZoomY() override;
    // Between view and form coordinates by the zoom (FormGeometry); unchanged at zoom 1 for a
    // form or view rectangle without width or height.
    platform::Rect ViewToLocalRect(const platform::Rect& rect) override;
    platform::Point ViewToLocalPoint(int32_t x, int32_t y) override;
    platform::Rect LocalToViewRect(const platform::Rect& rect) override;
    platform::Point LocalToViewPoint(int32_t x, int32_t y) override;
    // Tells the children of a new size (first as such until the form was resized once), or
    // fires "OnResize" on them at the first unchanged size; then stores the rectangle and fires
    // its own "OnResize". Only while alive or shown for design; nothing for a second unchanged size.
    void OnRectChanging(RectD& rect) override;

    // ---- Input (points in view coordinates).

    // The capture holder, else the topmost visible child at the point, else the form when hit;
    // null when none, or when the one found is not input-enabled in its tree.
    CNPObject* ObjectAt(int32_t x, int32_t y);
    // The left press: focus to the target, the press to it, the press broadcast over the tree
    // (argument a is the handled object's live-object id, 0 for none). The handled object, or
    // the form when nothing took it or the layout is pending.
    CNPObject* HandleLButtonDown(uint32_t flags, int32_t x, int32_t y);
    bool IsLayoutPending() const { return m_layoutPending; }
    // The object that got the last button press; null when the press hit nothing or after a
    // release. Not a reference: compared only.
    CNPObject* GetPressedObject() const { return m_pressed; }

    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnMButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseIn(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t flags, int32_t x, int32_t y) override;

    // An embedded view hands the request to its hosting object. Otherwise the object becomes the
    // capture holder and, when not null, the frame window takes the mouse capture.
    void SetMouseCaptureTo(CNPObject* object) override;
    // An embedded view hands the request on; otherwise only the capture holder lets it go (and
    // the frame window its capture); any other object changes nothing.
    void ReleaseMouseCaptureOf(CNPObject* object) override;

    // ---- The windows around the view (the form's script methods use them).

    // The host window's position in its parent less the view offset; false without a host
    // window or when the parent lies at 10000 or more.
    bool GetHostWindowPos(int32_t& x, int32_t& y);
    // The frame window's outer size; false without a frame window.
    bool GetViewWindowSize(int32_t& width, int32_t& height);
    // Moves the host window so that the frame window's top-left is at (x, y) and its outer
    // size is (width, height), -1 keeping a dimension; false without a host or frame window.
    bool MoveHostWindow(int32_t x, int32_t y, int32_t width, int32_t height);

    // ---- Script methods (form_methods.cpp).

    // The form's methods of its view and windows (names, ids, position and size, screenshots
    // and thumbnails, focus, zoom and stretch), its size and its open parameter; any other name
    // goes to the group methods. False (result untouched) for a name nobody takes or fewer
    // arguments than a method needs; a form without a view answers its view methods with false
    // (an empty result for the names and the form id).
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // For a form itself, the key of a common method that neither the form's nor the
    // collection's names take first; unresolved for a subclass.
    MethodKey ResolveMethodKey(std::u16string_view method) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // ---- State the view and the frame window use.

    SCROLLREQUEST& ScrollRequestX() { return m_scrollX; }
    SCROLLREQUEST& ScrollRequestY() { return m_scrollY; }
    // The background image holder; null while there is none.
    CNImageHolder* GetBackgroundImage() const { return m_imageHolder; }
    // Takes over the caller's reference; the previous holder goes back through the view.
    void SetBackgroundImage(CNImageHolder* holder);
    // Set by ImageFile: the background image is to be taken again.
    bool IsImageChanged() const { return m_imageChanged; }
    void SetImageChanged(bool on) { m_imageChanged = on; }
    bool WasResizedOnce() const { return m_resizedOnce; }

    // ---- Set by the project browser when it opens the form.

    // The project folder the form was found in; empty until set.
    const platform::String& GetFolderName() const { return m_folderName; }
    void SetFolderName(const platform::String& name) { m_folderName = name; }
    // The parameter of the request that opened the form: texts "key:value", map literals in the
    // value parts when it carries the map flag; an empty value (no elements, quality
    // uncertain) when the form was opened without one.
    const CNValue& GetOpenParameter() const { return m_openParameter; }
    CNValue& GetOpenParameter() { return m_openParameter; }
    void SetOpenParameter(const CNValue& parameter) { m_openParameter = parameter; }

protected:
    // Gives up the background image holder; the collection base ends the rest.
    ~CNPForm() override;

private:
    // The view's form interfaces; null without a view or when it lacks them.
    // The root of the view, else up the parent chain; null without one.
    CNPRootClient* PaintingRoot();
    // Hands the holder back through the view, or releases it without one.
    void GiveBackImage(CNImageHolder* holder);
    // Gives the current holder back and takes the one of ImageFile from the view.
    void ReloadBackgroundImage();
    // Release for a form that holds at least one reference to itself.
    int32_t ReleaseHoldingItself();
    // The routing shapes of the input handlers; call(target, self) runs the target's handler,
    // the CNPObject one when self (the target is the form).
    template <typename Call>
    void ReleaseButton(int32_t x, int32_t y, Call call);
    template <typename Call>
    void ToObjectAt(int32_t x, int32_t y, Call call);
    template <typename Call>
    void ToFocusChild(Call call);
    // OnRectChanging's work on a live form or one shown for design.
    void ResizeTo(RectD& rect);

    FORMSETTINGS m_settings;
    platform::Rect m_viewRect;
    SCROLLREQUEST m_scrollX;
    SCROLLREQUEST m_scrollY;
    CNImageHolder* m_imageHolder = nullptr;
    CNPObject* m_pressed = nullptr;
    bool m_imageChanged = false;
    bool m_layoutPending = true;
    bool m_resizedOnce = false;
    // Set while OnRectChanging stores the rectangle itself, which runs OnRectChanging again.
    bool m_storingRect = false;
    // Set while Release lets go of the form's references to itself.
    bool m_droppingSelf = false;
    platform::String m_folderName;
    CNValue m_openParameter;
};

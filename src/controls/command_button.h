// CNPCommandButton, class id "Button": the push button of the forms. Press, release and leave
// drive its "SwitchValue" through the shared switch rules ("OnSwitchChanged", then the output
// bind); it draws a face that follows value, pointer and press, with a caption, an image from the
// project's image store and a lamp. The drawing lives in command_button_draw.cpp.
// Not here: the toggle button's own rules, or the class registry rows (core).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/rect_hook_need.h"
#include "objects/border.h"
#include "objects/control.h"
#include "objects/property_types.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/device_context.h"
#include "platform/draw_types.h"
#include "platform/string.h"

class CNImageHolder;

namespace controls {

// Binds the class id "Button" to CNPCommandButton; false when the binding is refused
// (core::BindObjectClass's answer).
bool BindCommandButtonClass();

}  // namespace controls

class CNPCommandButton : public CNPControl {
public:
    // "PushType".
    static constexpr int32_t kPushNone = 0;
    static constexpr int32_t kPushMouse = 1;
    static constexpr int32_t kPushValue = 2;
    // "FillType".
    enum FillType : int32_t {
        kFillNone = 0,
        kFillFull = 1,
        kFillTop = 2,
        kFillBottom = 3,
        kFillLeft = 4,
        kFillRight = 5
    };
    // "TextAlignX".
    static constexpr int32_t kAlignLeft = 0;
    static constexpr int32_t kAlignCenter = 1;
    static constexpr int32_t kAlignRight = 2;

    // The face's fill: always on (no property turns it off), a colour and a fill style.
    struct FILL {
        int32_t fill = 1;
        CNThemeColor fillColor;
        objects::FillStyleValue fillStyle;
    };

    // The saved properties and the switch state; the constructor sets the defaults and links the
    // theme colours.
    struct PROPERTY {
        PROPERTY();

        CNBorder border;
        FILL fill;
        platform::String text{u"Button"};
        CNThemeColor textColor;
        CNFont textFont;
        int32_t textLineSpace = 0;
        CNPSwitchControl::SWITCHSTATE switchState;
        CNThemeColor fillColorOn;
        CNThemeColor fillColorPush;
        CNThemeColor fillColorHover;
        double textCenterX = 0.5;
        double textCenterY = 0.5;
        int32_t light = 0;
        int32_t lightValue = 0;
        CNThemeColor lightColorOn;
        CNThemeColor lightColorOff;
        CNThemeColor lightOutlineColor{0u};  // no property
        double lightLeft = 0.1;
        double lightRight = 0.9;
        double lightTop = 0.1;
        double lightBottom = 0.3;
        platform::String imageFile;
        double imageLeft = 0.05;
        double imageRight = 0.95;
        double imageTop = 0.05;
        double imageBottom = 0.95;
        int32_t imageSizeX = 0;
        int32_t imageSizeY = 0;
        int32_t borderRound = 0;
        int32_t pushType = kPushMouse;
        CNThemeColor imageColor{CNThemeColor::kNoColor};
        int32_t textAlignX = kAlignCenter;
        int32_t textPaddingLeft = 0;
        int32_t textPaddingRight = 0;
        int32_t fillType = kFillFull;
        double fillSize = 2.0;
        CNThemeColor textColorOn{CNThemeColor::kNoColor};
    };

    static constexpr int32_t kEventCount = 21;
    static constexpr size_t kOwnPropertyCount = 43;
    static constexpr size_t kPropertyCount = 83;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that default-mode queries answer from; made on first use.
    static const PROPERTY& DefaultProperty();

    // Default record; space-key flag, reload flag and image holder cleared.
    CNPCommandButton();

    void Destroy() override { delete this; }
    // "Button".
    platform::String GetClassName() override;
    // The border style's current value for "BorderStyle"; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    // The 20 common events, then "OnSwitchChanged" (parameter "value").
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The base's names first; then the button's own; each taken name ends with a repaint and
    // answers true. False for a name nobody serves.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first; then the button's own from the record (current mode) or the
    // default record. False (value untouched) for a name nobody serves, "DefaultFile" included.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // A B_SWITCH that runs starts switched on through SetProperty, without "OnSwitchChanged".
    void OnBeforeInitialize() override;
    // Hands the image holder back to the project's image store.
    void OnTerminateHook() override;
    // The pressed state and the pushed look, then DrawButton; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // Each feeds press, release or leave into the switch and repaints when it asks; then the
    // base handler. The space key presses once until its release or the loss of focus.
    void OnFocusOut() override;
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    // Repaints when a hover colour is set; then the base handler.
    void OnMouseIn(uint32_t flags, int32_t x, int32_t y) override;
    // The leave input; repaints when it asks or a hover colour is set; then the base handler.
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;

    // Draws face, border, image, lamp and caption in the rectangle; the record is left as it was.
    void DrawButton(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY, bool pressed,
                    bool pushed, bool value);

    // The strip thickness of a fill size: 0 for s <= 0, trunc(s x extent) below 1, else
    // trunc(trunc(s) x zoom) and at least 1 (0 for a NaN size).
    static int32_t GetFillExtent(double size, int64_t extent, double zoom);
    // The rectangle of four inset values (fractions of the width or height up to 1, pixels above),
    // all measured from the left and top edges of the rectangle.
    static platform::Rect InsetRect(const platform::Rect& rect, double left, double top, double right, double bottom);
    // The image rectangle after the size rule for wanted sizes sizeX, sizeY and an image of
    // imageWidth x imageHeight; the rectangle unchanged where no size is wanted.
    static platform::Rect FitImageRect(const platform::Rect& rect, int32_t sizeX, int32_t sizeY, int32_t imageWidth,
                                       int32_t imageHeight);

    const PROPERTY& GetButtonProperty() const { return m_property; }
    bool IsSpaceKeyHeld() const { return m_spaceKey != 0; }
    // The holder of the last fetch; null when none is held.
    CNImageHolder* GetImageHolder() const { return m_imageHolder; }

protected:
    ~CNPCommandButton() override = default;

    // Runs one input through the switch rules; whether the button must be repainted.
    bool SendSwitchInput(CNPSwitchControl::SwitchInput input);
    // Gives the held holder back to the store and clears it; nothing when none is held.
    void ReleaseImage();
    // When the reload flag is set: gives the old holder back and takes the one for "ImageFile".
    void FetchImage();

    PROPERTY m_property;
    int32_t m_spaceKey = 0;
    int32_t m_reloadImage = 0;
    CNImageHolder* m_imageHolder = nullptr;  // one reference, from the project's image store
    platform::TextLayout m_captionLayout;    // the caption's layout, kept between paints
};

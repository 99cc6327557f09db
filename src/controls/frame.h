// CNPFrame, class id "Frame": a captioned group outline, etched or flat, whose caption sits on
// the top edge and breaks the line. CNP3DFrame, class id "3DFrame": a bordered, filled panel.
// Both only decorate: their hit tests leave the inside of an unfilled frame to the objects in it.
// Not here: input, script methods or events of their own (they have none); the class registry
// rows (core/object_class_registrations.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/panel_style.h"
#include "controls/rect_hook_need.h"
#include "core/enum_value.h"
#include "objects/border.h"
#include "objects/control.h"
#include "objects/style_fields.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"

namespace controls {

// Binds "Frame", "3DFrame" and "GridLines" to their classes; false when any binding is refused
// (core::BindObjectClass's answer).
bool BindFrameClasses();

}  // namespace controls

class CNPFrame : public CNPControl {
public:
    // The outline styles, {text, value}, ended by an entry without text.
    static constexpr int32_t kStyle3D = 0;
    static constexpr int32_t kStyleFlat = 1;
    static const CNEnum::CHOICE kFrameStyleChoices[3];

    // The frame's settings; the constructor sets the defaults with their theme links.
    struct PROPERTY {
        PROPERTY();

        CNEnum borderStyle;               // "@BorderStyle"
        platform::String text{u"Frame"};  // empty: no caption, a closed outline
        CNThemeColor textColor;           // "@TextColor"
        CNFont textFont;
        CNThemeColor borderColor;  // "@BorderColor", the FLAT line
        int32_t borderWidth = 1;   // FLAT pen width in device pixels, not zoomed
        int32_t textOffset = 8;    // caption's left end from the left edge, in form pixels
    };

    static constexpr size_t kPropertyCount = 47;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that default-mode queries answer from.
    static const PROPERTY& DefaultProperty();

    CNPFrame();

    void Destroy() override { delete this; }
    // "Frame".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names first, then the frame's; every handled name repaints. False, without a
    // repaint, for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the frame's from the record (current mode) or the default
    // record (other modes). False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // True within 4 pixels of an edge of the view rectangle; the inside is never hit.
    bool HitTest(const platform::Point& point) override;
    // The caption, then the outline around it; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // Draws the caption centred on the top edge and answers its rectangle; the all-zero
    // rectangle, nothing drawn, for an empty text.
    platform::Rect DrawCaption(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY);
    // The outline by the style, broken where the caption rectangle lies (none when it has no width).
    void DrawOutline(platform::DeviceContext& dc, const platform::Rect& rect, const platform::Rect& caption);

    const PROPERTY& GetRecord() const { return m_prop; }

protected:
    ~CNPFrame() override = default;

    PROPERTY m_prop;
};

class CNP3DFrame : public CNPControl {
public:
    using FILL = controls::PanelFill;

    // The panel's settings: a border followed by a fill, with their defaults and theme links.
    struct PROPERTY : controls::PanelStyle {
        PROPERTY();
    };

    static constexpr size_t kPropertyCount = 50;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that default-mode queries answer from.
    static const PROPERTY& DefaultProperty();

    CNP3DFrame();

    void Destroy() override { delete this; }
    // "3DFrame".
    platform::String GetClassName() override;
    // The border style's value for exactly "BorderStyle"; 0 for any other name.
    int32_t GetStyleValue(std::u16string_view name) override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names first, then the panel's; every handled name repaints. False, without a
    // repaint, for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the panel's from the record (current mode) or the default
    // record (other modes). False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // Filled: anywhere in the view rectangle; unfilled: within 4 pixels of an edge.
    bool HitTest(const platform::Point& point) override;
    // Background and border, always as enabled; nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    const PROPERTY& GetRecord() const { return m_prop; }

protected:
    ~CNP3DFrame() override = default;

    PROPERTY m_prop;
};

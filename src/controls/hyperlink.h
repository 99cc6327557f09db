// CNPHyperLink, class id "HyperLink": a one-line text that looks and reacts like a link: another
// colour and an underline while the mouse is over it, a third colour while the left button is
// held on it, grey when disabled.
// Not here: what a click does (the object's event script, through the common mouse events);
// background or border (it draws none).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/rect_hook_need.h"
#include "objects/control.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/string.h"

class CNPHyperLink : public CNPControl {
public:
    // The link's settings; the constructor sets the defaults with their theme links.
    struct PROPERTY {
        PROPERTY();

        platform::String text{u"HyperLink"};
        CNThemeColor textColor{0xFF0000u};  // pure blue, not linked
        CNFont textFont;
        int32_t textAlignX = 1;       // 0 LEFT, 1 CENTER, 2 RIGHT
        int32_t textAlignY = 1;       // 0 TOP, 1 CENTER, 2 BOTTOM
        CNThemeColor hoverTextColor;  // "@HoverColor2"
        CNThemeColor pushTextColor;   // "@SelectColor"
        int32_t hoverUnderline = 1;
    };

    static constexpr size_t kPropertyCount = 48;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // The process-wide default record that default-mode queries answer from; never null.
    static const PROPERTY& DefaultRecord();

    // The defaults; neither hovered nor pushed; the link's rectangle empty until the first draw.
    CNPHyperLink();

    void Destroy() override { delete this; }
    // "HyperLink".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The base's names first, then the link's eight; every handled name repaints and answers
    // true. False, without a repaint, for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first, then the link's eight from the record (mode kPropertyCurrent) or
    // the default record. False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common setter by the id as the setter above reaches it, then its repaint.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // The base's rectangle hook, which has nothing to do.
    RectHookNeed RectHookNeedOfClass() const override { return controls::RectHookNeverFor(*this); }

    // The text on one line in the colour of its state, underlined while hovered when asked;
    // then the rectangle becomes the link's rectangle. Nothing without a context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // Each updates the hover and pushed flags (a change repaints), then runs the base handler,
    // which keeps the common mouse states and fires the common events.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;

    bool IsHovered() const { return m_hover != 0; }
    bool IsPushed() const { return m_pushed != 0; }
    const platform::Rect& GetLinkRect() const { return m_linkRect; }
    const PROPERTY& GetRecord() const { return m_property; }

protected:
    ~CNPHyperLink() override = default;

    PROPERTY m_property;

private:
    int32_t m_hover = 0;
    int32_t m_pushed = 0;
    platform::Rect m_linkRect;
};

// CNThemeColor: the value of every colour property, a fixed colour (0x00BBGGRR, 0xFFFFFFFF for
// none) or a link to a colour of the visual theme, whose shared holder the theme table rewrites
// in place, so a linked value follows theme changes untouched. Not here: the theme table itself.
#pragma once

#include <cstdint>

#include "platform/string.h"
#include "util/theme_ops.h"

class CNThemeColor {
public:
    using THEMECOLOR = util::ThemeOps::THEMECOLOR;

    static constexpr uint32_t kNoColor = 0xFFFFFFFF;

    // No colour, no link.
    CNThemeColor() = default;
    // That colour, no link.
    explicit CNThemeColor(uint32_t color) : m_color(color) {}
    // A text beginning with "@" links the theme colour of that name (an unknown name gets a new
    // empty entry, which a later theme can fill) and leaves no fixed colour; any other text is a
    // fixed colour "#RRGGBB" without link, the empty text giving no colour.
    explicit CNThemeColor(const platform::String& text);

    // The linked holder's current colour, else the fixed colour; kNoColor for none.
    uint32_t GetColor() const;
    // The linked theme colour's name ("@..."), else "#" and six upper-case hexadecimal digits,
    // red first; empty for no colour.
    platform::String GetText() const;
    // Sets the value from a text as the text constructor does, except that linking keeps the
    // fixed colour.
    void ParseText(const platform::String& text);

    // The fixed colour, whether or not linked.
    uint32_t GetFixedColor() const { return m_color; }
    // The theme's holder; null for a fixed colour. The theme table owns it.
    THEMECOLOR* GetLink() const { return m_link; }
    bool IsLinked() const { return m_link != nullptr; }

    friend bool operator==(const CNThemeColor&, const CNThemeColor&) = default;

private:
    uint32_t m_color = kNoColor;
    THEMECOLOR* m_link = nullptr;
};

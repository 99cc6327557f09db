// The text style of titles, labels and annotations: the font it starts from, its angles, how
// the size follows a reference rectangle, colours, placement around the text point and the
// number format of label texts. A plain record; text markers build the font from it.
#pragma once

#include <cstdint>

#include "chart/bf_color.h"
#include "chart/bf_geometry.h"
#include "chart/cf_string.h"
#include "platform/font_record.h"

class bf_Display;

class cf_TextStyle {
public:
    static constexpr double kDefaultSize = 5.0;
    static constexpr double kDefaultWidthRatio = 45.0;
    static constexpr double kDefaultAspect = 1.33333333;
    static constexpr double kDefaultReference = 400.0;

    cf_TextStyle();

    // Values of 0 or less take the field's default.
    void SetSize(double v) { m_size = v > 0.0 ? v : kDefaultSize; }
    void SetWidthRatio(double v) { m_widthRatio = v > 0.0 ? v : kDefaultWidthRatio; }
    void SetAspect(double v) { m_aspect = v > 0.0 ? v : kDefaultAspect; }
    void SetReference(double v) { m_reference = v > 0.0 ? v : kDefaultReference; }
    double GetSize() const { return m_size; }
    double GetWidthRatio() const { return m_widthRatio; }
    double GetAspect() const { return m_aspect; }
    double GetReference() const { return m_reference; }
    // An explicit reference rectangle ends the automatic one.
    void SetReferenceRect(const bf_Rect& rect) {
        m_referenceRect = rect;
        m_autoRect = 0;
    }
    // Setting one stagger form clears the other.
    void SetStagger(int32_t on) {
        m_stagger = on;
        m_stagger2 = 0;
    }
    void SetStagger2(int32_t on) {
        m_stagger2 = on;
        m_stagger = 0;
    }
    // Text and character angle together, from whole degrees.
    void SetAngle(int32_t degrees) { m_escapement = m_orientation = degrees * 10; }
    int32_t GetAngleDegrees() const { return m_escapement / 10; }
    double GetAngleRadians() const;
    // The font to write in: sized from the reference rectangle (twips) in percent mode, else
    // from the description's own measured cell.
    platform::FontRecord MakeFont(bf_Display* display);
    // A value as label text in the style's number format, which is used only when it holds one
    // conversion for a double and otherwise only literal text and "%%"; "%g" in its place else.
    cf_String FormatNumber(double value) const;
    // Exactly one horizontal and one vertical placement holds; a vertical one ends staggering.
    void PlaceLeft() { SetHorizontal(1, 0, 0); }
    void PlaceRight() { SetHorizontal(0, 1, 0); }
    void PlaceCentre() { SetHorizontal(0, 0, 1); }
    void PlaceAbove() { SetVertical(1, 0, 0); }
    void PlaceBelow() { SetVertical(0, 1, 0); }
    void PlaceMiddle() { SetVertical(0, 0, 1); }

    platform::FontRecord m_font;
    int32_t m_escapement = 0;   // tenths of a degree
    int32_t m_orientation = 0;  // tenths of a degree
    int32_t m_sizeInPercent = 1;
    bf_Rect m_referenceRect;
    int32_t m_autoRect = 1;
    bf_Color m_textColor = kChartBlack;
    bf_Color m_backColor = kChartWhite;
    int32_t m_placeLeft = 0;
    int32_t m_placeRight = 0;
    int32_t m_placeCentre = 1;
    int32_t m_placeAbove = 0;
    int32_t m_placeBelow = 0;
    int32_t m_placeMiddle = 1;
    int32_t m_stagger = 0;
    int32_t m_stagger2 = 0;
    cf_String m_numberFormat{u"%g"};

private:
    void SetHorizontal(int32_t left, int32_t right, int32_t centre) {
        m_placeLeft = left;
        m_placeRight = right;
        m_placeCentre = centre;
    }
    void SetVertical(int32_t above, int32_t below, int32_t middle) {
        m_placeAbove = above;
        m_placeBelow = below;
        m_placeMiddle = middle;
        m_stagger = m_stagger2 = 0;
    }

    double m_size = kDefaultSize;
    double m_widthRatio = kDefaultWidthRatio;
    double m_aspect = kDefaultAspect;
    double m_reference = kDefaultReference;
};

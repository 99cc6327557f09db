// The device context the objects draw through, with the edge rules of the Windows drawing
// functions they were written for: a frame's pen is centred on the edge pixels, fills leave
// out the right and bottom edges, a line leaves out its end point, a dotted XOR focus frame
// and the text layout flags; polygons by fill mode, pies, chords, arcs, hatch brushes, clip
// regions, wide pens with dashes and caps, turned text and a few anti-aliased figures. It
// draws on off-screen images; colours are 0x00BBGGRR with kNoColor for none; images may carry
// alpha. Not here: paths, gradients, image files (image_file.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/clip_region.h"
#include "platform/draw_types.h"
#include "platform/font_record.h"
#include "platform/string.h"

namespace platform {

// A colour value that draws nothing (no pen, a hollow brush).
inline constexpr uint32_t kNoColor = 0xFFFFFFFF;

// Pen styles in the numbering of the Windows pen styles (0 solid ... 5 null, 7 the pen's own
// dash runs).
enum class PenStyle : int32_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5, User = 7 };

// A cosmetic pen keeps the one-pixel walk and its dashes only at width 1 (wider ones draw solid
// with round ends); a geometric pen strokes at any width with its dashes, ends and joins.
enum class PenType : int32_t { Cosmetic = 0, Geometric = 1 };
enum class LineCap : int32_t { Round = 0, Square = 1, Flat = 2 };
enum class LineJoin : int32_t { Round = 0, Bevel = 1, Miter = 2 };

// A pen. Width 0 draws as width 1; a dashed cosmetic style with a width above 1 draws solid, as
// there. A pen of width w centred on pixel c covers the pixels c - w/2 to c - w/2 + w - 1.
// Geometric dash runs are in pen widths for the named styles (3-1, 1-1, 3-1-1-1, 3-1-1-1-1-1)
// and in pixels for PenStyle::User (the first dashCount entries, on and off in turn; none or
// all zero draws solid).
struct Pen {
    PenStyle style = PenStyle::Solid;
    int32_t width = 1;
    uint32_t color = 0;  // kNoColor: no line
    PenType type = PenType::Cosmetic;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    std::array<uint8_t, 8> dashes{};
    int32_t dashCount = 0;

    friend bool operator==(const Pen&, const Pen&) = default;
};

// Brush styles in the numbering of the Windows brush styles.
enum class BrushStyle : int32_t { Solid = 0, Hollow = 1, Hatched = 2 };

// A brush; kNoColor or BrushStyle::Hollow is the hollow brush. A hatched brush paints the hatch
// lines (hatch_pattern.h, aligned to the target's origin) in the colour and the gaps in the
// background colour when the background mode is opaque; transparent gaps leave what is there.
struct Brush {
    uint32_t color = kNoColor;
    BrushStyle style = BrushStyle::Solid;
    HatchStyle hatch = HatchStyle::Horizontal;

    friend bool operator==(const Brush&, const Brush&) = default;
};

// Where TextOut's point lies on the text, with the values of the Windows text alignment flags.
struct TextAlign {
    static constexpr uint32_t kLeft = 0x0;
    static constexpr uint32_t kRight = 0x2;
    static constexpr uint32_t kCenter = 0x6;
    static constexpr uint32_t kTop = 0x0;
    static constexpr uint32_t kBottom = 0x8;
    static constexpr uint32_t kBaseline = 0x18;
};

// Layout flags of DrawText, with the values of the Windows text format flags.
struct TextFormat {
    static constexpr uint32_t kLeft = 0x0;
    static constexpr uint32_t kCenter = 0x1;
    static constexpr uint32_t kRight = 0x2;
    static constexpr uint32_t kTop = 0x0;
    static constexpr uint32_t kVCenter = 0x4;  // with kSingleLine only
    static constexpr uint32_t kBottom = 0x8;   // with kSingleLine only
    static constexpr uint32_t kWordBreak = 0x10;
    static constexpr uint32_t kSingleLine = 0x20;
    static constexpr uint32_t kNoClip = 0x100;
    static constexpr uint32_t kCalcRect = 0x400;
    static constexpr uint32_t kNoPrefix = 0x800;  // without it "&x" underlines x and "&&" is "&"
    static constexpr uint32_t kEndEllipsis = 0x8000;
};

enum class BackgroundMode : int32_t { Transparent = 1, Opaque = 2 };

// An off-screen image to draw on and read back: opaque pixels, or pixels with alpha (WithAlpha).
class Image {
public:
    // A width or height below 1 gives a null image, on which nothing is drawn.
    Image(int32_t width, int32_t height, uint32_t fillColor = 0x00FFFFFF);
    ~Image();
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool IsNull() const;
    // 0 for a null image.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    // The pixel's colour; kNoColor outside the image.
    uint32_t GetPixel(int32_t x, int32_t y) const;
    // Paints every pixel; kNoColor does nothing. Not while a device context draws on it.
    void Fill(uint32_t color);

    // An image with an alpha channel, every pixel transparent black at first; a width or height
    // below 1 gives a null image.
    static Image WithAlpha(int32_t width, int32_t height);
    // An opaque image kept from paint to paint (a window's picture, a view's off-screen form):
    // one of a window's size is first written with far fewer page faults (picture_memory.h).
    // Pictures made and dropped within a paint are ordinary ones, whose memory the heap reuses.
    static Image Kept(int32_t width, int32_t height, uint32_t fillColor);
    // True for an image with an alpha channel; false for an opaque or a null image.
    bool HasAlpha() const;
    // The pixel's alpha, 0 (transparent) to 255; 255 on an opaque image, 0 outside the image.
    uint32_t GetAlpha(int32_t x, int32_t y) const;
    // The pixel rows, top row first and GetStride() bytes apart; each pixel is four bytes blue,
    // green, red, alpha (not premultiplied; always 255 on an opaque image, where it must stay
    // so). Null for a null image. Not while a device context draws on it.
    uint8_t* GetBits();
    const uint8_t* GetBits() const;
    // Bytes from one row to the next; 0 for a null image.
    int32_t GetStride() const;
    // A copy resized to width x height with smooth filtering, alpha kept; a null image when this
    // one is null or the size is below 1.
    Image Scaled(int32_t width, int32_t height) const;

    struct Data;
    // An image over a picture of the platform folder's own (only it knows Data).
    explicit Image(std::unique_ptr<Data> data);

private:
    std::unique_ptr<Data> m_data;
    friend class DeviceContext;
};

// Fonts and text need the windowing system, which exists while the program's one GUI
// application object does. The program makes that object itself; tools and tests without one
// hold a GuiSession while they draw text (it needs a display or QT_QPA_PLATFORM=offscreen).
class GuiSession {
public:
    // Makes the application object when there is none yet.
    GuiSession();
    // Deletes the application object only when this session made it.
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    // True when an application object exists (ours or the program's).
    static bool IsActive();

private:
    bool m_owned = false;
};

// A text laid out by DrawText and kept for the next DrawText of the same text in the same font,
// flags and size of rectangle (a label's caption between paints); laid out again when one of
// them changed. Only single lines are kept; others are laid out at every draw.
class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Whether the last draw through it used a kept layout (false before any, and for a text that
    // is laid out at every draw).
    bool IsKept() const;

    struct Data;

private:
    std::unique_ptr<Data> m_data;
    friend class DeviceContext;
};

// A new context draws with a black 1-pixel solid pen and a white brush, the default font, black
// text on an opaque white background, no clip, the current position at (0, 0). Coordinates are
// the target's pixels, (0, 0) at its top left.
class DeviceContext {
public:
    // Draws on the image until destroyed; a null image gives a context that draws nothing.
    explicit DeviceContext(Image& image);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // False when the context has nothing to draw on.
    bool IsValid() const;

    // ---- State. Each Select or Set returns what was in force before.

    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    FontRecord SelectFont(const FontRecord& font);
    uint32_t SetTextColor(uint32_t color);  // kNoColor: text is not drawn
    uint32_t SetBkColor(uint32_t color);
    BackgroundMode SetBkMode(BackgroundMode mode);
    // Clips to the rectangle (replacing any clip); an empty rectangle clips everything away.
    void SetClipRect(const Rect& rect);
    // Clips to the intersection of the current clip and the rectangle.
    void IntersectClipRect(const Rect& rect);
    // Drawing is no longer clipped (but for the target's edges).
    void ClearClip();
    // Clips to the region (replacing any clip); an empty region clips everything away.
    void SelectClipRegion(const ClipRegion& region);
    // Clips to the intersection of the current clip (the whole target when none) and the region.
    void IntersectClipRegion(const ClipRegion& region);
    // The clip in force; the whole target when drawing is not clipped, empty on a null target.
    ClipRegion GetClipRegion() const;
    PolyFillMode SetPolyFillMode(PolyFillMode mode);
    uint32_t SetTextAlign(uint32_t align);
    // Saves pen, brush, font, colours, modes, position and clip; Restore returns to the last
    // saved state and does nothing when none is saved.
    void Save();
    void Restore();

    // ---- Drawing.

    // Outlined with the pen centred on the pixels of columns left and right - 1 and rows top and
    // bottom - 1, filled inside with the brush (the fill covers left to right - 2 and top to
    // bottom - 2, so without a pen the figure is one pixel smaller). Edges are put in order first.
    void Rectangle(const Rect& rect);
    // Paints left to right - 1 and top to bottom - 1 in the colour; nothing for an empty
    // rectangle or kNoColor.
    void FillRect(const Rect& rect, uint32_t color);
    // The same with a brush: solid, or a hatch whose gaps take the background colour when the
    // background mode is opaque. Nothing for an empty rectangle or a hollow brush.
    void FillRect(const Rect& rect, const Brush& brush);
    // The current position for LineTo.
    void MoveTo(int32_t x, int32_t y);
    // A line from the current position to the point, which is left out, and which becomes the
    // current position.
    void LineTo(int32_t x, int32_t y);
    // Lines through the points in order, the last point left out; nothing for fewer than two.
    // The current position is neither used nor changed.
    void Polyline(std::span<const Point> points);
    // The ellipse in the box left to right - 1, top to bottom - 1: outlined with the pen,
    // filled with the brush; as Rectangle, without a pen it is one pixel smaller.
    void Ellipse(const Rect& rect);
    // XOR dotted frame on the pixels of columns left and right - 1 and rows top and bottom - 1,
    // every other pixel (those whose x + y is even); drawn twice it is gone. Nothing when empty.
    void DrawFocusRect(const Rect& rect);
    // Inverts every pixel of left to right - 1 and top to bottom - 1 (the colour becomes its
    // complement); done twice it is gone. Nothing for an empty rectangle.
    void InvertRect(const Rect& rect);
    // Lays out the text in the rectangle by the TextFormat flags in the selected font and text
    // colour (on the background colour when opaque) and returns its height. With kCalcRect
    // nothing is drawn and the rectangle becomes the text's size at its left and top (lines
    // broken at its width with kWordBreak). 0 for an empty text or without a GuiSession.
    int32_t DrawText(std::u16string_view text, Rect& rect, uint32_t format);
    // The same, with the layout kept in the given TextLayout: the pixels and the answer are
    // DrawText's, the layout is done again only when text, font, flags or the rectangle's size
    // differ from the kept one's.
    int32_t DrawText(TextLayout& kept, std::u16string_view text, Rect& rect, uint32_t format);
    // Width and height of one line of the text in the selected font, '&' counting as a
    // character; width 0 for an empty text, (0, 0) without a GuiSession.
    Size GetTextExtent(std::u16string_view text);
    // The selected font's average character width in pixels; 0 without a GuiSession.
    int32_t GetAverageCharWidth();
    // Draws the whole image stretched into left to right - 1 and top to bottom - 1 (the aspect
    // ratio is not kept), smoothly filtered, its alpha blended over what is there. With a colour
    // other than kNoColor every pixel is drawn in that colour with its own alpha: a silhouette.
    // Nothing for a null image or an empty rectangle (an inverted one is not mirrored).
    void DrawImage(const Image& image, const Rect& rect, uint32_t silhouetteColor = kNoColor);
    // The source part of the image (cut to the image) stretched into the target rectangle,
    // smoothly filtered, each pixel's alpha times alpha / 255 blended over what is there.
    // Nothing for a null image, an empty rectangle or part, or an alpha of 0.
    void DrawImagePart(const Image& image, const Rect& target, const Rect& source, uint32_t alpha = 255);

    // The image's pixels from sourceTopLeft on copied unscaled into the target rectangle,
    // alpha included (no blending): the copy of an off-screen picture to the screen. Nothing for
    // a null image or an empty rectangle; what lies outside the image is left alone.
    void BitBlt(const Rect& target, const Image& image, Point sourceTopLeft);

    // ---- More figures, with the Windows rules: outlines with the pen (centred on the figure's
    // edge pixels), fills with the brush; aliased.

    // The closed outline through the points, filled by the fill mode; nothing for fewer than two.
    void Polygon(std::span<const Point> points);
    // The rectangle with corners rounded by ellipses ellipseWidth x ellipseHeight (held to the
    // rectangle's size); as Rectangle when either is below 2.
    void RoundRect(const Rect& rect, int32_t ellipseWidth, int32_t ellipseHeight);
    // Parts of the ellipse in the box, drawn counter-clockwise from where the ray from the centre
    // to the first point meets the ellipse to where the ray to the second does (the whole
    // ellipse when both rays agree). Arc draws the curve with the pen only; Pie adds the two
    // radii and Chord the straight line between the ends, both filled with the brush.
    void Arc(const Rect& box, Point first, Point second);
    void Pie(const Rect& box, Point first, Point second);
    void Chord(const Rect& box, Point first, Point second);
    // Paints one pixel (within the clip); answers the colour painted, kNoColor when nothing was.
    uint32_t SetPixel(int32_t x, int32_t y, uint32_t color);
    // The target's pixel; kNoColor outside it.
    uint32_t GetPixel(int32_t x, int32_t y) const;
    // One line of text at the point placed by the text alignment, turned counter-clockwise by
    // the font's escapement (tenths of a degree) about that point, in the text colour (on the
    // background colour when opaque). Nothing for an empty text or without a GuiSession.
    void TextOut(int32_t x, int32_t y, std::u16string_view text);

    // ---- Anti-aliased figures in the coordinates of the smooth vector drawing: an integer
    // coordinate is a pixel's centre, (x, y, width, height) boxes as there. Pens are stroked
    // at their width (no one-pixel walk), with their dashes, ends and joins.

    // The ellipse in the box filled with the brush (a solid colour or a hatch), then outlined.
    void SmoothEllipse(double x, double y, double width, double height);
    // The curve of the ellipse in the box from the start angle over the sweep, in degrees
    // clockwise on the screen from the positive x axis, the angles meeting the ellipse where the
    // rays at them do; with the pen only.
    void SmoothArc(double x, double y, double width, double height, double startAngle, double sweepAngle);
    // Lines through the points in order (the last point included), with the pen only.
    void SmoothPolyline(std::span<const PointD> points);
    // The closed outline through the points filled by the fill mode, then outlined.
    void SmoothPolygon(std::span<const PointD> points);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform

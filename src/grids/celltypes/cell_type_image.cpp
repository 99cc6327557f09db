// The image kind (a picture, optionally beside the cell's text) and the header button (a sort or
// filter mark with the header's text): settings, layout and drawing.
// Not here: the face record and the other button kinds (cell_type_button.cpp), or the sort and
// clear actions the grid runs when a header button is released.
#include <algorithm>

#include "grids/cell_store.h"
#include "grids/celltypes/cell_marks.h"
#include "grids/celltypes/cell_text_draw.h"
#include "grids/celltypes/cell_type_button.h"
#include "grids/celltypes/cell_type_detail.h"
#include "grids/filters/filter.h"
#include "objects/property_name_index.h"
#include "platform/device_context.h"

using CCellType = CNPGridObject::CCellType;
using CCellTypeImage = CNPGridObject::CCellTypeImage;
using CCellTypeHeaderButton = CNPGridObject::CCellTypeHeaderButton;

namespace {

using grids::detail::LayoutOf;
using grids::detail::Offset;

constexpr std::u16string_view kAlignX = u"LEFT,CENTER,RIGHT";
constexpr std::u16string_view kAlignY = u"TOP,CENTER,BOTTOM";
constexpr std::u16string_view kPushTypes = u"NONE,MOUSE";
constexpr std::u16string_view kTextPositions = u"NONE,LEFT,RIGHT";
constexpr std::u16string_view kActionTypes =
    u"NONE,SORT2STATE,SORT3STATE,CLEARSEARCHFILTER,CLEARFIELDFILTER,CLEARSORTFILTER";
constexpr std::u16string_view kMarkTypes =
    u"NONE,CLEARSEARCHFILTER,CLEARFIELDFILTER,CLEARSORTFILTER,SORT2STATE,SORT3STATE,UPARROW,DOWNARROW,LEFTARROW,"
    u"RIGHTARROW,CIRCLE,FILTER,CROSS,SEARCH";

int32_t Scaled(int32_t pixels, double scale) { return util::TextOps::DoubleToLong(pixels * scale); }

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// An image's own names, after the common and the face's.
enum class ImageName {
    kTextColor,
    kImageAlignX,
    kButtonBorderRound,
    kFile,
    kImageColor,
    kPushType,
    kImageTextPos,
    kImageMarginX2,
    kImageMarginX1,
    kImageSizeX,
    kImageSizeY,
    kEnabled,
    kCount
};
constexpr auto kImageNames = objects::MakeNameIndex<ImageName>({
    {ImageName::kTextColor, u"TextColor"},
    {ImageName::kImageAlignX, u"ImageAlignX"},
    {ImageName::kButtonBorderRound, u"ButtonBorderRound"},
    {ImageName::kFile, u"File"},
    {ImageName::kImageColor, u"ImageColor"},
    {ImageName::kPushType, u"PushType"},
    {ImageName::kImageTextPos, u"ImageTextPos"},
    {ImageName::kImageMarginX2, u"ImageMarginX2"},
    {ImageName::kImageMarginX1, u"ImageMarginX1"},
    {ImageName::kImageSizeX, u"ImageSizeX"},
    {ImageName::kImageSizeY, u"ImageSizeY"},
    {ImageName::kEnabled, u"Enabled"},
});

// A header button's own names, after the common ones.
enum class HeaderButtonName {
    kTextColor,
    kTextAlignX,
    kTextAlignY,
    kActionType,
    kPushType,
    kMarkType,
    kMarkColor,
    kMarkSize,
    kCount
};
constexpr auto kHeaderButtonNames = objects::MakeNameIndex<HeaderButtonName>({
    {HeaderButtonName::kTextColor, u"TextColor"},
    {HeaderButtonName::kTextAlignX, u"TextAlignX"},
    {HeaderButtonName::kTextAlignY, u"TextAlignY"},
    {HeaderButtonName::kActionType, u"ActionType"},
    {HeaderButtonName::kPushType, u"PushType"},
    {HeaderButtonName::kMarkType, u"MarkType"},
    {HeaderButtonName::kMarkColor, u"MarkColor"},
    {HeaderButtonName::kMarkSize, u"MarkSize"},
});

}  // namespace

// ---- Image.

CCellTypeImage::CCellTypeImage() : m_textColor(platform::String(u"@TextColor")) {}

CCellTypeImage::CCellTypeImage(const CCellTypeImage& other) = default;

std::unique_ptr<CCellType> CCellTypeImage::Clone(CNPGridObject* /*grid*/) const {
    auto copy = std::make_unique<CCellTypeImage>(*this);
    copy->m_buttonRect = {};
    copy->m_pathDirty = true;
    return copy;
}

platform::Rect CCellTypeImage::GetButtonRect(const platform::Rect& /*rect*/, double /*scaleX*/,
                                             double /*scaleY*/) const {
    return m_buttonRect;
}

void CCellTypeImage::Layout(const platform::Rect& area, double scaleX, double scaleY, int64_t tw, bool hasFile,
                            platform::Rect& image, platform::Rect& textBox) const {
    const int64_t wi = Scaled(m_imageSizeX, scaleX);
    const int64_t hi = Scaled(m_imageSizeY, scaleY);
    const int64_t m1 = Scaled(m_imageMarginX1, scaleX);
    const int64_t m2 = Scaled(m_imageMarginX2, scaleX);
    const int64_t top = area.top + (area.Height() - hi) / 2;
    image = {};
    textBox = {};
    if (tw < 0) {
        if (!HasImageSize()) {
            image = area;
            return;
        }
        int64_t left = area.left + (area.Width() - wi) / 2;
        if (m_imageAlignX == 0) left = area.left + m1;
        if (m_imageAlignX == 2) left = area.right - m1 - wi;
        image = {Clamp32(left), Clamp32(top), Clamp32(left + wi), Clamp32(top + hi)};
        return;
    }
    if (!hasFile) {
        textBox = area;
        if (m_imageAlignX == 0) textBox.left = Clamp32(area.left + m1);
        if (m_imageAlignX == 2) textBox.right = Clamp32(area.right - m1);
        return;
    }
    const bool textFirst = m_imageTextPos == TEXTPOS_LEFT;
    const int64_t g = tw + m2 + wi;
    int64_t start = area.left + (area.Width() - g) / 2;
    if (g > area.Width()) {
        start = area.left;
    } else if (m_imageAlignX == 0) {
        start = area.left + (textFirst ? 0 : m1);
    } else if (m_imageAlignX == 2) {
        start = area.right - g - (textFirst ? m1 : 0);
    }
    int64_t textLeft = start;
    int64_t imageLeft = start + tw + m2;
    if (!textFirst && g <= area.Width()) {
        imageLeft = start;
        textLeft = start + wi + m2;
    }
    image = {Clamp32(imageLeft), Clamp32(top), Clamp32(imageLeft + wi), Clamp32(top + hi)};
    textBox = {Clamp32(textLeft), Clamp32(top), Clamp32(textLeft + tw), Clamp32(top + hi)};
}

void CCellTypeImage::Draw(const DrawArgs& args) {
    if (args.rect.IsEmpty() || !args.dc) return;
    platform::DeviceContext& dc = *args.dc;
    FillBackground(args);
    platform::Rect area = args.rect;
    GetItemRect(area, args.scaleX, args.scaleY, true);
    area = m_face.Draw(dc, area, args.scaleX, args.scaleY, IsEnabled(), IsPressed(),
                       grids::ButtonFace::FlatEdge::RightBottomIn, m_buttonBorderRound);
    const platform::String text = args.cell ? args.cell->GetText() : platform::String();
    const bool withText = HasImageBesideText() && !text.IsEmpty();
    const bool hasFile = !m_file.IsEmpty();
    int64_t tw = -1;
    if (withText && hasFile) {
        tw = static_cast<int64_t>(grids::MeasureCellText(dc, text.view(), args.scaleX, args.scaleY, args.font).x) +
             Scaled(10, args.scaleX);
    } else if (withText) {
        tw = 0;
    }
    platform::Rect image;
    platform::Rect textBox;
    Layout(area, args.scaleX, args.scaleY, tw, hasFile, image, textBox);
    if (hasFile && !image.IsEmpty()) {
        const platform::Rect drawn = IsPressed() && m_pushType == 1 ? Offset(image, 1) : image;
        grids::DrawCellImage(dc, args.grid, m_pathDirty, m_resolvedPath, m_file, drawn, m_imageColor.GetColor(),
                             grids::MarkPenWidth(args.scaleX, args.scaleY));
    }
    int32_t alignX = m_imageAlignX;
    if (hasFile) alignX = m_imageTextPos == TEXTPOS_LEFT ? 2 : 0;
    if (withText) {
        grids::DrawCellText(dc, textBox, args.scaleX, args.scaleY, text.view(), m_textColor.GetColor(),
                            LayoutOf(args.grid, alignX, 1), args.font);
    }
    // What a press must hit: the picture, its text, or both.
    platform::Rect hit = hasFile ? image : textBox;
    if (hasFile && withText) {
        hit.left = std::min(image.left, textBox.left);
        hit.right = std::max(image.right, textBox.right);
    }
    m_buttonRect = hit;
}

int32_t CCellTypeImage::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, const CNValue& value) {
    if (CCellType::SetProperty(grid, cell, name, value)) return 1;
    if (m_face.Set(name, value)) return 1;
    switch (kImageNames.Lookup(name).value_or(ImageName::kCount)) {
        case ImageName::kTextColor:
            m_textColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case ImageName::kImageAlignX:
            m_imageAlignX = grids::detail::WordIndex(value, kAlignX);
            break;
        case ImageName::kButtonBorderRound:
            m_buttonBorderRound = grids::detail::IntOf(value);
            break;
        case ImageName::kFile: {
            m_file = value.GetTextOrEmpty(0);
            m_pathDirty = true;
            break;
        }
        case ImageName::kImageColor:
            m_imageColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case ImageName::kPushType:
            m_pushType = grids::detail::WordIndex(value, kPushTypes);
            break;
        case ImageName::kImageTextPos:
            m_imageTextPos = grids::detail::WordIndex(value, kTextPositions);
            break;
        case ImageName::kImageMarginX2:
            m_imageMarginX2 = grids::detail::IntOf(value);
            break;
        case ImageName::kImageMarginX1:
            m_imageMarginX1 = grids::detail::IntOf(value);
            break;
        case ImageName::kImageSizeX:
            m_imageSizeX = grids::detail::IntOf(value);
            break;
        case ImageName::kImageSizeY:
            m_imageSizeY = grids::detail::IntOf(value);
            break;
        case ImageName::kEnabled:
            m_enabled = value.GetBool(0) != 0;
            break;
        case ImageName::kCount:
            return 0;
    }
    return 1;
}

int32_t CCellTypeImage::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name, CNValue& value) const {
    if (CCellType::GetProperty(grid, cell, name, value)) return 1;
    if (m_face.Get(name, value)) return 1;
    switch (kImageNames.Lookup(name).value_or(ImageName::kCount)) {
        case ImageName::kTextColor:
            grids::detail::PutColor(value, m_textColor);
            break;
        case ImageName::kImageAlignX:
            grids::detail::PutWord(value, kAlignX, m_imageAlignX);
            break;
        case ImageName::kButtonBorderRound:
            value.SetNumber(m_buttonBorderRound);
            break;
        case ImageName::kFile:
            value.SetString(m_file);
            break;
        case ImageName::kImageColor:
            grids::detail::PutColor(value, m_imageColor);
            break;
        case ImageName::kPushType:
            grids::detail::PutWord(value, kPushTypes, m_pushType);
            break;
        case ImageName::kImageTextPos:
            grids::detail::PutWord(value, kTextPositions, m_imageTextPos);
            break;
        case ImageName::kImageMarginX2:
            value.SetNumber(m_imageMarginX2);
            break;
        case ImageName::kImageMarginX1:
            value.SetNumber(m_imageMarginX1);
            break;
        case ImageName::kImageSizeX:
            value.SetNumber(m_imageSizeX);
            break;
        case ImageName::kImageSizeY:
            value.SetNumber(m_imageSizeY);
            break;
        case ImageName::kEnabled:
            value.SetBool(m_enabled ? 1 : 0);
            break;
        case ImageName::kCount:
            return 0;
    }
    return 1;
}

// ---- Header button.

CCellTypeHeaderButton::CCellTypeHeaderButton()
    : m_textColor(platform::String(u"@TextColor")), m_markColor(platform::String(u"@BorderColor")) {
    m_fillColor.ParseText(platform::String(u"@GridHeaderColor"));
}

std::unique_ptr<CCellType> CCellTypeHeaderButton::Clone(CNPGridObject* /*grid*/) const {
    return std::make_unique<CCellTypeHeaderButton>(*this);
}

int32_t CCellTypeHeaderButton::ResolveMark(CNPGridObject* grid, int32_t col, int32_t row) {
    using Info = CNPGridObject::CCellInfoBase;
    switch (m_markType) {
        case MT_CLEARSEARCHFILTER:
        case MT_CLEARFIELDFILTER:
        case MT_CLEARSORTFILTER: {
            if (!grid) return grids::MARK_NONE;
            auto inForce = [this](CNPGridObject::CFilter& f) {
                if (m_markType == MT_CLEARSEARCHFILTER) return f.IsSearchActive();
                if (m_markType == MT_CLEARFIELDFILTER) return f.IsFieldActive();
                return f.IsSortActive();
            };
            return inForce(grid->GetRowFilter()) || inForce(grid->GetColFilter()) ? grids::MARK_CROSS
                                                                                  : grids::MARK_NONE;
        }
        case MT_SORT2STATE:
        case MT_SORT3STATE: {
            int32_t field = 0;
            CNPGridObject::CFilter* filter = grid ? grid->GetHeaderFilter(col, row, field) : nullptr;
            const Info* info = filter ? filter->GetFieldInfo(field) : nullptr;
            if (!info) return grids::MARK_NONE;
            m_sortAllowed = info->m_enabledSortFilter != 0;
            const bool inHeaderRow = CNPGridObject::IsHeaderRowCell(col, row);
            if (info->m_sortState == Info::kSortAscending) return inHeaderRow ? grids::MARK_DOWN : grids::MARK_RIGHT;
            if (info->m_sortState == Info::kSortDescending) return inHeaderRow ? grids::MARK_UP : grids::MARK_LEFT;
            return m_markType == MT_SORT3STATE && m_sortAllowed ? grids::MARK_CIRCLE : grids::MARK_NONE;
        }
        case MT_UPARROW:
            return grids::MARK_UP;
        case MT_DOWNARROW:
            return grids::MARK_DOWN;
        case MT_LEFTARROW:
            return grids::MARK_RIGHT;
        case MT_RIGHTARROW:
            return grids::MARK_LEFT;
        case MT_CIRCLE:
            return grids::MARK_CIRCLE;
        case MT_FILTER:
            return grids::MARK_FILTER;
        case MT_CROSS:
            return grids::MARK_CROSS;
        case MT_SEARCH:
            return grids::MARK_SEARCH;
        default:
            return grids::MARK_NONE;
    }
}

void CCellTypeHeaderButton::Draw(const DrawArgs& args) {
    if (args.rect.IsEmpty() || !args.dc) return;
    platform::DeviceContext& dc = *args.dc;
    FillBackground(args);
    platform::Rect r = args.rect;
    GetItemRect(r, args.scaleX, args.scaleY, true);
    const platform::String text = args.cell ? args.cell->GetText() : platform::String();
    const int32_t mark = ResolveMark(args.grid, args.col, args.row);
    platform::Rect textBox = r;
    int32_t alignX = m_textAlignX;
    bool drawText = !text.IsEmpty();
    if (mark != grids::MARK_NONE) {
        const int64_t mw = Scaled(m_markSize, args.scaleX);
        platform::Rect box{0, r.top, 0, r.bottom};
        const int64_t right = int64_t{r.right} - Scaled(5, args.scaleX);
        const bool fits = right - mw >= r.left;
        if (!text.IsEmpty() && fits) {
            box.left = Clamp32(right - mw);
            box.right = Clamp32(right);
        } else {
            box.left = Clamp32(r.left + (r.Width() - mw) / 2);
            box.right = Clamp32(box.left + mw);
            if (!fits) drawText = false;
        }
        grids::DrawHeaderMark(dc, box, mark, m_markColor.GetColor(), grids::MarkPenWidth(args.scaleX, args.scaleY));
        textBox.right = box.left;
        if (drawText && m_textAlignX == 1) {
            const int64_t tw =
                static_cast<int64_t>(grids::MeasureCellText(dc, text.view(), args.scaleX, args.scaleY, args.font).x);
            const int64_t centredLeft = r.left + (r.Width() - tw) / 2;
            if (centredLeft + tw > box.left) {
                textBox.left = Clamp32(std::max<int64_t>(r.left, centredLeft));
                alignX = 0;
            } else {
                textBox = r;
            }
        }
    }
    if (!drawText) return;
    if (IsPressed() && m_pushType == 1) textBox = Offset(textBox, 1);
    grids::DrawCellText(dc, textBox, args.scaleX, args.scaleY, text.view(), m_textColor.GetColor(),
                        LayoutOf(args.grid, alignX, m_textAlignY), args.font);
}

int32_t CCellTypeHeaderButton::SetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name,
                                           const CNValue& value) {
    if (CCellType::SetProperty(grid, cell, name, value)) return 1;
    switch (kHeaderButtonNames.Lookup(name).value_or(HeaderButtonName::kCount)) {
        case HeaderButtonName::kTextColor:
            m_textColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case HeaderButtonName::kTextAlignX:
            m_textAlignX = grids::detail::WordIndex(value, kAlignX);
            break;
        case HeaderButtonName::kTextAlignY:
            m_textAlignY = grids::detail::WordIndex(value, kAlignY);
            break;
        case HeaderButtonName::kActionType:
            m_actionType = grids::detail::WordIndex(value, kActionTypes);
            break;
        case HeaderButtonName::kPushType:
            m_pushType = grids::detail::WordIndex(value, kPushTypes);
            break;
        case HeaderButtonName::kMarkType:
            m_markType = grids::detail::WordIndex(value, kMarkTypes);
            break;
        case HeaderButtonName::kMarkColor:
            m_markColor.ParseText(value.GetTextOrEmpty(0));
            break;
        case HeaderButtonName::kMarkSize:
            m_markSize = grids::detail::IntOf(value);
            break;
        case HeaderButtonName::kCount:
            return 0;
    }
    return 1;
}

int32_t CCellTypeHeaderButton::GetProperty(CNPGridObject* grid, CCell* cell, std::u16string_view name,
                                           CNValue& value) const {
    if (CCellType::GetProperty(grid, cell, name, value)) return 1;
    switch (kHeaderButtonNames.Lookup(name).value_or(HeaderButtonName::kCount)) {
        case HeaderButtonName::kTextColor:
            grids::detail::PutColor(value, m_textColor);
            break;
        case HeaderButtonName::kTextAlignX:
            grids::detail::PutWord(value, kAlignX, m_textAlignX);
            break;
        case HeaderButtonName::kTextAlignY:
            grids::detail::PutWord(value, kAlignY, m_textAlignY);
            break;
        case HeaderButtonName::kActionType:
            grids::detail::PutWord(value, kActionTypes, m_actionType);
            break;
        case HeaderButtonName::kPushType:
            grids::detail::PutWord(value, kPushTypes, m_pushType);
            break;
        case HeaderButtonName::kMarkType:
            grids::detail::PutWord(value, kMarkTypes, m_markType);
            break;
        case HeaderButtonName::kMarkColor:
            grids::detail::PutColor(value, m_markColor);
            break;
        case HeaderButtonName::kMarkSize:
            value.SetNumber(m_markSize);
            break;
        case HeaderButtonName::kCount:
            return 0;
    }
    return 1;
}

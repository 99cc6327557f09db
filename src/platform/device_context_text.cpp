// The device context's kept text layouts: a single line laid out once the way DrawText lays it
// out, and drawn again at the rectangle's place while text, font, flags and size stay the same.
// Texts whose layout this does not repeat exactly (prefix marks, tabs, breaks, right-to-left
// runs, spaces at an end, decorated fonts, ellipses) are left to DrawText at every draw.
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/device_context.h"
#include "platform/device_context_impl.h"
#include "platform/qt_text.h"

namespace platform {

struct TextLayout::Data {
    // What the layout was made from.
    std::u16string text;
    FontRecord font;
    uint32_t format = 0;
    int width = -1;
    int height = -1;
    int dpi = 0;
    bool made = false;
    // False when the text is one for DrawText at every draw.
    bool kept = false;
    QTextLayout layout;
    QPointF linePosition;  // where the line is drawn, from the rectangle's top left
    QRect bounds;          // DrawText's bounding rectangle, from the rectangle's top left
    bool clipped = false;  // the line reaches outside the rectangle and is clipped to it
};

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

bool TextLayout::IsKept() const { return m_data && m_data->kept; }

namespace {

constexpr uint32_t kLaidOutEachTime = TextFormat::kCalcRect | TextFormat::kEndEllipsis;

bool IsKeepable(const QString& text, const QFont& font, uint32_t format) {
    if (!(format & TextFormat::kSingleLine) || (format & kLaidOutEachTime)) return false;
    if (font.underline() || font.strikeOut() || font.overline()) return false;
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return false;
    const bool prefix = (format & TextFormat::kNoPrefix) == 0;
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c.unicode() == 0x9C || (prefix && c == u'&')) return false;
        if (c.isSurrogate()) continue;
        switch (c.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
            case QChar::DirPDF:
            case QChar::DirLRE:
            case QChar::DirLRO:
            case QChar::DirLRI:
            case QChar::DirFSI:
            case QChar::DirPDI:
                return false;
            default:
                break;
        }
    }
    return true;
}

// One line without wrapping, placed in a w x h rectangle by the alignment flags, as the painter's
// own text layout places it.
void LayOut(TextLayout::Data& d, const QString& text, const QFont& font, int flags) {
    QTextLayout& layout = d.layout;
    layout.clearLayout();
    layout.setText(text);
    layout.setFont(font);
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0.0, 0.0));
    }
    const bool single = line.isValid() && !layout.createLine().isValid();
    layout.endLayout();
    if (!single) {
        d.kept = false;
        return;
    }
    line = layout.lineAt(0);
    const qreal width = line.naturalTextWidth();
    const qreal height = line.ascent() + line.descent();
    qreal x = 0.0;
    qreal y = 0.0;
    if (flags & Qt::AlignBottom)
        y = d.height - height;
    else if (flags & Qt::AlignVCenter)
        y = (d.height - height) / 2;
    if (flags & Qt::AlignRight)
        x = d.width - width;
    else if (flags & Qt::AlignHCenter)
        x = (d.width - width) / 2;
    const QRectF bounds(x, y, width, height);
    d.bounds = bounds.toAlignedRect();
    d.clipped = !(flags & Qt::TextDontClip) && !QRectF(0, 0, d.width, d.height).contains(bounds);
    const qreal advance = line.horizontalAdvance();
    qreal lineX = 0.0;
    if (flags & Qt::AlignRight)
        lineX = d.width - advance;
    else if (flags & Qt::AlignHCenter)
        lineX = (d.width - advance) / 2;
    d.linePosition = QPointF(lineX, y);
    d.kept = true;
}

}  // namespace

int32_t DeviceContext::DrawText(TextLayout& kept, std::u16string_view text, Rect& rect, uint32_t format) {
    if (text.empty() || !GuiSession::IsActive() || !IsValid() || (format & kLaidOutEachTime)) {
        if (kept.m_data) kept.m_data->made = kept.m_data->kept = false;
        return DrawText(text, rect, format);
    }
    if (!kept.m_data) kept.m_data = std::make_unique<TextLayout::Data>();
    TextLayout::Data& d = *kept.m_data;
    QPainter& painter = m_impl->painter;
    const int width = static_cast<int>(std::clamp<int64_t>(rect.Width(), 0, INT32_MAX / 2));
    const int height = static_cast<int>(std::clamp<int64_t>(rect.Height(), 0, INT32_MAX / 2));
    const int dpi = painter.device()->logicalDpiY();
    const FontRecord& font = m_impl->state.font;
    if (!d.made || d.width != width || d.height != height || d.format != format || d.dpi != dpi || !(d.font == font) ||
        d.text != text) {
        d.made = true;
        d.text.assign(text);
        d.font = font;
        d.format = format;
        d.width = width;
        d.height = height;
        d.dpi = dpi;
        painter.setFont(detail::CurrentFont(*m_impl));
        const QString qtext = detail::ToQString(text);
        d.kept = IsKeepable(qtext, painter.font(), format);
        if (d.kept) LayOut(d, qtext, painter.font(), detail::ToQtFlags(format));
    }
    if (!d.kept) return DrawText(text, rect, format);

    const Impl::State& state = m_impl->state;
    const QRect box(rect.left, rect.top, width, height);
    const QRect bounds = d.bounds.translated(box.topLeft());
    if (state.textColor != kNoColor) {
        if (state.bkMode == BackgroundMode::Opaque && state.bkColor != kNoColor) {
            const QRect back = (format & TextFormat::kNoClip) ? bounds : bounds.intersected(box);
            painter.fillRect(back, detail::ToQColor(state.bkColor));
        }
        painter.setPen(detail::ToQColor(state.textColor));
        if (d.clipped) {
            painter.save();
            painter.setClipRect(QRectF(box), Qt::IntersectClip);
        }
        d.layout.lineAt(0).draw(&painter, QPointF(box.x(), box.y()) + d.linePosition);
        if (d.clipped) painter.restore();
    }
    const bool placed = (format & TextFormat::kSingleLine) && (format & (TextFormat::kVCenter | TextFormat::kBottom));
    return placed ? static_cast<int32_t>(bounds.bottom() + 1 - rect.top) : bounds.height();
}

}  // namespace platform

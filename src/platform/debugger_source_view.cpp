// The debugger's source view: QPlainTextEdit with a span highlighter and a gutter in its left
// margin that follows its scrolling, so the numbers always stand beside their lines.
#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

#include "platform/debugger_source_view_qt.h"

namespace platform::detail {

namespace {

QColor StyleColour(ScriptStyle style) {
    switch (style) {
        case ScriptStyle::Comment:
            return QColor(0, 128, 0);
        case ScriptStyle::Number:
        case ScriptStyle::LiteralWord:
            return QColor(255, 0, 255);
        case ScriptStyle::String:
            return QColor(128, 0, 255);
        case ScriptStyle::Keyword:
            return QColor(0, 0, 255);
        case ScriptStyle::Operator:
            return QColor(255, 0, 0);
        case ScriptStyle::Plain:
            break;
    }
    return QColor(0, 0, 0);
}

}  // namespace

void ScriptSpanHighlighter::SetSpans(std::vector<ScriptStyleSpan> spans) {
    m_spans = std::move(spans);
    rehighlight();
}

void ScriptSpanHighlighter::highlightBlock(const QString& text) {
    const int32_t blockStart = currentBlock().position();
    const int32_t blockEnd = blockStart + static_cast<int32_t>(text.size());
    auto it = std::lower_bound(m_spans.begin(), m_spans.end(), blockStart,
                               [](const ScriptStyleSpan& s, int32_t pos) { return s.start + s.length <= pos; });
    for (; it != m_spans.end() && it->start < blockEnd; ++it) {
        if (it->style == ScriptStyle::Plain) continue;
        const int32_t from = std::max(it->start, blockStart);
        const int32_t to = std::min(it->start + it->length, blockEnd);
        if (to <= from) continue;
        QTextCharFormat format;
        format.setForeground(StyleColour(it->style));
        format.setFontWeight(it->style == ScriptStyle::LiteralWord ? QFont::Bold : QFont::Normal);
        setFormat(from - blockStart, to - from, format);
    }
}

class ScriptSourceView::Gutter final : public QWidget {
public:
    explicit Gutter(ScriptSourceView* view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent* event) override { m_view->PaintGutter(event); }

private:
    ScriptSourceView* m_view;
};

ScriptSourceView::ScriptSourceView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Read-only, but with a caret the keys move: breakpoints go on the caret's line.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFont(QStringLiteral("MS UI Gothic"), 10));
    setTabStopDistance(16);  // 240 twips
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    m_highlighter = new ScriptSpanHighlighter(document());
    m_gutter = new Gutter(this);
    setViewportMargins(kGutterWidth, 0, 0, 0);
    connect(this, &QPlainTextEdit::updateRequest, m_gutter, [this](const QRect& rect, int dy) {
        if (dy)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    });
}

void ScriptSourceView::SetScript(const QString& text, std::vector<ScriptStyleSpan> spans) {
    setPlainText(text);
    m_highlighter->SetSpans(std::move(spans));
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    m_gutter->update();
}

int32_t ScriptSourceView::CaretLine() const {
    QTextCursor cursor = textCursor();
    cursor.setPosition(cursor.selectionStart());
    return cursor.blockNumber();
}

void ScriptSourceView::ShowLine(int32_t line) {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    setTextCursor(cursor);
    ensureCursorVisible();
    setFocus();
}

void ScriptSourceView::SetMarks(const std::vector<int32_t>& breakpointLines, int32_t stopLine) {
    m_breakpoints = std::set<int32_t>(breakpointLines.begin(), breakpointLines.end());
    m_stopLine = stopLine;
    m_gutter->update();
}

void ScriptSourceView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_gutter->setGeometry(area.left(), area.top(), kGutterWidth, area.height());
}

void ScriptSourceView::PaintGutter(QPaintEvent* event) {
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), QColor(192, 192, 192));
    // Nine columns ("0001 * ->") in a fixed font small enough to fit the gutter; marks in bold.
    QFont numbers = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    numbers.setPixelSize(11);
    QFont marks = numbers;
    marks.setBold(true);
    painter.setFont(numbers);
    const int charWidth = painter.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        const int32_t line = block.blockNumber();
        if (block.isVisible() && top + height >= event->rect().top() && line < kLastNumberedLine) {
            const QRect row(4, top, m_gutter->width() - 4, height);
            painter.setPen(Qt::black);
            painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QString::asprintf("%04d", line + 1));
            painter.setFont(marks);
            if (m_breakpoints.count(line)) {
                painter.setPen(QColor(255, 0, 0));
                painter.drawText(row.adjusted(charWidth * 5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 QStringLiteral("*"));
            }
            if (line == m_stopLine) {
                painter.setPen(QColor(255, 0, 255));
                painter.drawText(row.adjusted(charWidth * 7, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 QStringLiteral("->"));
            }
            painter.setFont(numbers);
        }
        block = block.next();
        top += height;
    }
}

}  // namespace platform::detail

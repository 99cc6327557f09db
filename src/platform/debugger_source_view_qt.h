// The debugger's source view for the platform folder's sources only (it brings Qt in): a
// read-only plain-text editor that keeps a caret, draws the script in the styles it is given and
// carries the line-number gutter at its left. Not the debugger window itself (debugger_form.cpp).
#pragma once

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/debugger_form.h"

namespace platform::detail {

// Colours the text's blocks from spans over the whole text.
class ScriptSpanHighlighter final : public QSyntaxHighlighter {
public:
    explicit ScriptSpanHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}
    // Sorted by start, not overlapping.
    void SetSpans(std::vector<ScriptStyleSpan> spans);

protected:
    void highlightBlock(const QString& text) override;

private:
    std::vector<ScriptStyleSpan> m_spans;
};

class ScriptSourceView final : public QPlainTextEdit {
public:
    // Lines from this number on have no number in the gutter.
    static constexpr int32_t kLastNumberedLine = 2999;
    static constexpr int kGutterWidth = 70;

    explicit ScriptSourceView(QWidget* parent);

    void SetScript(const QString& text, std::vector<ScriptStyleSpan> spans);
    int32_t CaretLine() const;
    void ShowLine(int32_t line);
    void SetMarks(const std::vector<int32_t>& breakpointLines, int32_t stopLine);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Gutter;
    void PaintGutter(QPaintEvent* event);

    Gutter* m_gutter = nullptr;
    ScriptSpanHighlighter* m_highlighter = nullptr;
    std::set<int32_t> m_breakpoints;
    int32_t m_stopLine = -1;
};

}  // namespace platform::detail

// Reading a frameset definition: the attribute values, and CNPFramesetWnd's building from a
// definition text (CreateFromDefinition, ParseDefinition). Not here: the frameset's windows and
// placing (frameset_wnd.cpp), the pane arithmetic (frameset_panes.cpp).
#include "project/frameset_definition.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/number_text.h"
#include "project/frame_wnd.h"
#include "project/frameset_panes.h"
#include "project/frameset_wnd.h"
#include "project/project.h"
#include "project/project_xml.h"
#include "project/stretch_mode.h"
#include "util/color_ops.h"
#include "util/global.h"

namespace project {

namespace {

bool Is(std::u16string_view text, std::u16string_view word) { return platform::String(text).CompareNoCase(word) == 0; }

// Framesets nested deeper than this refuse the definition: each level is a window inside the
// one above, and a text of a few kilobytes nested thousands deep exhausted the stack.
constexpr int kMaxFramesetDepth = 16;

// The deepest nesting of FRAMESET elements at and below element (1 for one without nested ones),
// walked with a list of its own; it stops counting past the limit.
int FramesetDepth(const platform::XmlNode& element) {
    std::vector<std::pair<platform::XmlNode, int>> pending{{element, 1}};
    int deepest = 0;
    while (!pending.empty() && deepest <= kMaxFramesetDepth) {
        auto [node, depth] = std::move(pending.back());
        pending.pop_back();
        deepest = std::max(deepest, depth);
        const platform::XmlNodeList children = node.ChildNodes();
        for (size_t i = 0; i < children.Length(); ++i) {
            platform::XmlNode child = children.Item(i);
            if (child.Type() == platform::XmlNodeType::Element && child.Name() == u"FRAMESET")
                pending.emplace_back(std::move(child), depth + 1);
        }
    }
    return deepest;
}

}  // namespace

int32_t ParseFrameScrollBar(std::u16string_view text) {
    if (Is(text, u"Y") || Is(text, u"T")) return 1;
    if (Is(text, u"N") || Is(text, u"F")) return 2;
    return 0;
}

int32_t ParseFrameAlignmentX(std::u16string_view text) {
    if (Is(text, u"LEFT")) return 0;
    if (Is(text, u"RIGHT")) return 2;
    return 1;
}

int32_t ParseFrameAlignmentY(std::u16string_view text) {
    if (Is(text, u"TOP")) return 0;
    if (Is(text, u"BOTTOM")) return 2;
    return 1;
}

int32_t ParseFrameBorderStyle(std::u16string_view text) {
    return CQGlobal::FindInCommaList(std::u16string_view(u"NONE,FLAT,3D_SUNK1,3D_SUNK2"), text, 0);
}

void ResolveFrameFormNames(platform::String& baseFormName, platform::String& formName) {
    if (formName.IsEmpty()) formName = baseFormName;
    if (baseFormName.IsEmpty()) baseFormName = formName;
}

platform::String WrapFramesetDefinition(std::u16string_view text) {
    platform::String wrapped(u"<?xml version=\"1.0\" encoding=\"shift_jis\"?><ROOT>");
    wrapped += platform::String(text);
    wrapped += u"</ROOT>";
    return wrapped;
}

}  // namespace project

namespace {

// The attribute's text, or empty when the element has none.
platform::String Text(const platform::XmlNode& element, std::u16string_view name) {
    platform::String text;
    CNPProject::ReadAttributeText(element, name, text);
    return text;
}

}  // namespace

bool CNPFramesetWnd::CreateFromDefinition(std::u16string_view name, int32_t mode, const platform::String& text) {
    m_name = platform::String(name);
    FRAME* previousDefault = m_defaultFrame;
    m_defaultFrame = nullptr;
    if (mode == 0) {
        DestroyFrames();
        m_columns.clear();
        m_rows.clear();
        m_columnCount = 1;
        m_rowCount = 1;
        m_frameSpacing = 0;
        CNPFrameWnd* frame = CreateFrame();
        if (frame == nullptr) {
            m_lastActiveFrame = nullptr;
            return false;
        }
        m_defaultFrame = m_frames.front().get();
        m_lastActiveFrame = frame;
        return true;
    }
    if (mode != 1) {
        m_defaultFrame = previousDefault;
        return true;
    }
    // A refused definition leaves the frames as they were, so their default frame stays.
    auto refuse = [&] {
        m_defaultFrame = previousDefault;
        if (m_defaultFrame == nullptr) SelectDefaultFrame();
        return false;
    };
    platform::XmlNodeList list;
    platform::String error;
    if (!CNPXml::LoadXmlNodeList(false, project::WrapFramesetDefinition(text.view()), list, error)) return refuse();
    const platform::XmlNode element = CNPXml::FindNodeByName(list, u"FRAMESET");
    if (!element || project::FramesetDepth(element) > project::kMaxFramesetDepth) return refuse();
    m_frameSpacing = 4;
    if (!ParseDefinition(element)) return refuse();
    SelectDefaultFrame();
    return true;
}

bool CNPFramesetWnd::ParseDefinition(const platform::XmlNode& element) {
    platform::String text;
    if (CNPProject::ReadAttributeText(element, u"Name", text)) m_name = text;
    platform::String cols(u"*");
    platform::String rows(u"*");
    CNPProject::ReadAttributeText(element, u"Cols", cols);
    CNPProject::ReadAttributeText(element, u"Rows", rows);
    std::vector<project::PaneRecord> columns = project::ParsePaneList(cols.view());
    std::vector<project::PaneRecord> rowList = project::ParsePaneList(rows.view());
    // A definition must have at least two panes; the panes of the frames there are stay theirs.
    if (columns.size() * rowList.size() < 2) return false;

    DestroyFrames();
    project::ApplyMovableSeparators(columns, Text(element, u"ColMovableSeparators").view());
    project::ApplyPaneMinimums(columns, Text(element, u"ColMins").view());
    project::ApplyMovableSeparators(rowList, Text(element, u"RowMovableSeparators").view());
    project::ApplyPaneMinimums(rowList, Text(element, u"RowMins").view());
    m_columns = std::move(columns);
    m_rows = std::move(rowList);

    platform::String defaultFrame;
    if (!CNPProject::ReadAttributeText(element, u"DefaultFrame", defaultFrame)) {
        CNPProject::ReadAttributeText(element, u"Main", defaultFrame);
    }
    if (CNPProject::ReadAttributeText(element, u"FrameSpacing", text)) m_frameSpacing = platform::Atol(text.view());
    if (CNPProject::ReadAttributeText(element, u"FrameSpacingColor", text)) {
        const uint32_t color = CQGlobal::ColorFromText(text.view());
        if (color != util::ColorOps::kNoColor) m_separatorColor = color;
    }
    ApplyBorderStyle(*this, project::ParseFrameBorderStyle(Text(element, u"BorderStyle").view()));
    m_columnCount = static_cast<int32_t>(m_columns.size());
    m_rowCount = static_cast<int32_t>(m_rows.size());

    const size_t panes = m_columns.size() * m_rows.size();
    size_t filled = 0;
    const platform::XmlNodeList children = element.ChildNodes();
    for (size_t i = 0; i < children.Length() && filled < panes; ++i) {
        const platform::XmlNode child = children.Item(i);
        if (child.Type() != platform::XmlNodeType::Element) continue;
        const platform::String childName = child.Name();
        if (childName == u"FRAME") {
            platform::String frameName;
            if (!CNPProject::ReadAttributeText(child, u"Name", frameName) || frameName.IsEmpty()) continue;
            CNPFrameWnd* frame = CreateFrame();
            if (frame == nullptr) continue;
            FRAME& record = *m_frames.back();
            record.name = frameName;
            record.baseFormName = Text(child, u"BaseFormName");
            record.formName = Text(child, u"FormName");
            project::ResolveFrameFormNames(record.baseFormName, record.formName);
            record.stretch = CNPProject::ReadAttributeText(child, u"Stretch", text) ? ParseStretchMode(text.view())
                                                                                    : project::StretchMode::kDefault;
            if (record.view) {
                record.view->SetName(frameName.view());
                record.view->SetScrollBarsAndAlignment(
                    project::ParseFrameScrollBar(Text(child, u"ScrollBarX").view()),
                    project::ParseFrameScrollBar(Text(child, u"ScrollBarY").view()),
                    project::ParseFrameAlignmentX(Text(child, u"AlignmentX").view()),
                    project::ParseFrameAlignmentY(Text(child, u"AlignmentY").view()));
            }
            ApplyBorderStyle(*frame, project::ParseFrameBorderStyle(Text(child, u"BorderStyle").view()));
            ++filled;
        } else if (childName == u"FRAMESET") {
            CNPFramesetWnd* nested = CreateNestedFrameset();
            if (nested == nullptr) continue;
            nested->ParseDefinition(child);
            ++filled;
        }
    }
    for (; filled < panes; ++filled) CreateFrame();
    if (!defaultFrame.IsEmpty()) m_defaultFrameName = defaultFrame;
    return true;
}

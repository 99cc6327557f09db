// CNPFramesetWnd: the window that splits its client area into columns and rows of frames, each
// a frame window with a view or a nested frameset: building the frames from a definition text,
// finding frames, calling one operation of every view, sizing and placing the frames, painting
// the separators, dragging them and the separators' "Size" property. Not here: the views
// themselves (the browser's owner interface makes them), the pane arithmetic (frameset_panes.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/draw_types.h"
#include "platform/string.h"
#include "platform/window.h"
#include "platform/xml_dom.h"
#include "project/frame_view.h"
#include "project/frameset_panes.h"

class CNPFrameWnd;
class CNValue;

class CNPFramesetWnd : public platform::Window {
public:
    // Border styles of a frame ("NONE,FLAT,3D_SUNK1,3D_SUNK2").
    static constexpr int32_t kBorderNone = 0;
    static constexpr int32_t kBorderFlat = 1;
    static constexpr int32_t kBorderSunk1 = 2;
    static constexpr int32_t kBorderSunk2 = 3;

    // The owner's way to make the view of each new leaf frame.
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        // The view for a new leaf frame of the frameset (taken over); null leaves the frame
        // without a view, as here.
        virtual std::unique_ptr<project::FrameView> CreateView(CNPFramesetWnd& frameset);
    };

    // One frame: a frame window with its view (owned), or a nested frameset (type 1).
    struct FRAME {
        platform::String name;
        platform::String baseFormName;
        platform::String formName;
        int32_t stretch = 5;  // a stretch code; DEFAULT
        std::unique_ptr<project::FrameView> view;
        int32_t type = 0;
        std::unique_ptr<CNPFrameWnd> frame;
        std::unique_ptr<CNPFramesetWnd> frameset;

        // The window of the frame: its frame window or its nested frameset.
        platform::Window* GetWindow() const;
    };

    CNPFramesetWnd();
    ~CNPFramesetWnd() override;

    // Frame spacing 4, the button-face separator colour, no drag, no default or active frame.
    void InitDefaults();

    platform::String m_name;
    int32_t m_frameSpacing = 4;
    uint32_t m_separatorColor = 0;
    std::vector<project::PaneRecord> m_columns;
    std::vector<project::PaneRecord> m_rows;

    // The owner value every new leaf frame gives its view, and the interface that makes those
    // views (not owned; null: frames without views). Nested framesets take the parent's.
    void SetOwner(platform::Window* owner, ConnectionPoint* connection);
    platform::Window* GetOwner() const { return m_owner; }

    // Builds the frames. Mode 0: one frame without a definition, spacing 0; false when its
    // window cannot be made. Mode 1: from the text of a FRAMESET element; false when the text
    // is not well-formed, has no FRAMESET or describes fewer than two panes, and then the old
    // frames, panes and default frame stay (the name is already replaced). Any other mode:
    // nothing, true. The name is stored first, as the frameset's name.
    bool CreateFromDefinition(std::u16string_view name, int32_t mode, const platform::String& text);
    // Reads a FRAMESET element into this frameset (the old frames deleted) and its nested ones;
    // false (frames and panes unchanged) for fewer than two panes.
    bool ParseDefinition(const platform::XmlNode& element);
    // The default frame: the leaf frame of the default-frame name, nested framesets searched,
    // else the first leaf frame; it becomes the active frame and every view's leading view.
    // Nothing without a leaf frame.
    void SelectDefaultFrame();
    const platform::String& GetDefaultFrameName() const { return m_defaultFrameName; }
    int32_t GetColumnCount() const { return m_columnCount; }
    int32_t GetRowCount() const { return m_rowCount; }

    // A leaf frame with an empty name and the view the owner interface makes; null before this
    // window exists or when the frame window cannot be made.
    CNPFrameWnd* CreateFrame();
    // A nested frameset with this one's spacing, colour, owner and interface; null before this
    // window exists or when its window cannot be made.
    CNPFramesetWnd* CreateNestedFrameset();
    // Builds a frame window with the view (taken over) as a child of this window, the view
    // attached with the owner window (null: this frameset's owner) and the outermost frameset,
    // which the frame window also remembers. Null as CreateFrame.
    CNPFrameWnd* AddFrame(std::u16string_view name, std::unique_ptr<project::FrameView> view,
                          platform::Window* owner = nullptr);
    // A nested frameset as a frame, of that name; null as CreateNestedFrameset.
    CNPFramesetWnd* AddFrameset(std::u16string_view name);
    // The frame of that name becomes the default frame; false (unchanged) when none has it.
    bool SetDefaultFrame(std::u16string_view name);
    // Deletes all frames (nested framesets first; each view closed, then its window and the
    // view deleted), empties the list, clears the default frame and the last active frame.
    void DestroyFrames();
    const std::vector<std::unique_ptr<FRAME>>& GetFrames() const { return m_frames; }
    // The outermost frameset above this one (this one when it is outermost).
    CNPFramesetWnd* GetOutermost();

    // Lookups. The frame's view of that name (case-sensitive), nested framesets and the views'
    // child views searched; null when nothing matches.
    project::FrameView* FindFrame(std::u16string_view name);
    // The frame record of that name in the list, nested framesets searched; null when none.
    static FRAME* FindFrameRecord(const std::vector<std::unique_ptr<FRAME>>& list, std::u16string_view name);
    // This frameset or the first nested one of that Name, depth first; null when none.
    CNPFramesetWnd* FindFrameset(std::u16string_view name);
    // Null with no frames or no default frame.
    project::FrameView* GetDefaultFrameView();
    int32_t GetPaneCount(bool isColumn) const;
    // 0 for an index out of range.
    double GetPaneSize(bool isColumn, int32_t index) const;

    // Broadcasts to every view, in list order, nested framesets included.
    void TickAllViews(uintptr_t code, intptr_t parameter);
    void KillFocusInAllViews();
    void SetFormOfAllViews(CNPForm* form);
    void ReleaseAllChildViews();
    void ResetAllViews();
    void RefreshAllViews();
    void SetDefaultViewOfFrames(project::FrameView* view);
    // Sets both locks of every frame window that still exists.
    void SetFramesLocked(bool lock);

    // Sets a frame's border style; any value other than 1 to 3 is NONE.
    static void ApplyBorderStyle(platform::Window& window, int32_t style);

    // A single frame fills the client area; more are sized by the panes and placed.
    void Resize(int32_t width, int32_t height);
    // Moves every frame to its pane's place; entries past the end of the frame list are left
    // out. The final y; 0 with no frames or no rows.
    int32_t PlaceFrames();
    // The separator after pane index moves: that pane shrinks by delta, the next grows; a
    // percentage pane among them takes its new share of the client width or height; the frames
    // are placed again. False (nothing moved) for an index without a next pane.
    bool MoveSeparator(bool isColumn, int32_t index, int32_t delta);

    // The "Size" (case-sensitive) of a column (isColumn) or row pane, in pixels, as a number in
    // result; false (result untouched) for another name or an index out of range.
    bool GetSeparatorProperty(bool isColumn, int32_t index, std::u16string_view name, CNValue& result);
    // Sets a pane's "Size" by moving the separator after it; its right or lower neighbour takes
    // the difference. False (nothing moved) for another name, the last pane, an index out of
    // range or a value that is not a finite number.
    bool SetSeparatorProperty(bool isColumn, int32_t index, std::u16string_view name, const CNValue& value);

    // The active frame window: the default frame's, then the frame that last had the focus.
    void SetLastActiveFrame(CNPFrameWnd* frame) { m_lastActiveFrame = frame; }
    CNPFrameWnd* GetLastActiveFrame() const { return m_lastActiveFrame; }

    // The drag: 0 none, 1 a column separator, 2 a row separator.
    int32_t GetDragState() const { return m_dragState; }
    int32_t GetDragIndex() const { return m_dragIndex; }
    const platform::Rect& GetDragRect() const { return m_dragRect; }
    // The drag line: a band 4 pixels wide at x (columns) or y (rows); the previous band goes;
    // with erase only the previous band goes.
    void DrawColumnDragLine(int32_t x, int32_t y, bool erase);
    void DrawRowDragLine(int32_t x, int32_t y, bool erase);

protected:
    void OnSize(int32_t cx, int32_t cy) override;
    bool OnEraseBackground(platform::DeviceContext& dc) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnSetFocus() override;

private:
    template <typename F>
    void ForEachView(F&& f);
    void SetDragLine(const platform::Rect& band, bool erase);
    // The first leaf frame of that name (any name when null), nested framesets searched.
    FRAME* FindLeafFrame(const platform::String* name);

    platform::Window* m_owner = nullptr;
    ConnectionPoint* m_connection = nullptr;
    platform::String m_defaultFrameName;
    int32_t m_columnCount = 0;
    int32_t m_rowCount = 0;
    CNPFramesetWnd* m_parentFrameset = nullptr;
    CNPFrameWnd* m_lastActiveFrame = nullptr;
    std::vector<std::unique_ptr<FRAME>> m_frames;
    FRAME* m_defaultFrame = nullptr;
    platform::Rect m_dragRect;
    int32_t m_dragState = 0;
    int32_t m_dragIndex = 0;
    platform::Point m_dragStart;
    // The range the drag position is held in (in place of confining the pointer).
    int32_t m_dragLow = 0;
    int32_t m_dragHigh = 0;
};

// The base of every scene object: the transform, project, prepare and draw stages driven by
// the engine with its camera, the draw and text styles an object owns or shares, and the
// rules by which it selects pens and brushes on the display and gives them back.
#pragma once

#include <cstdint>

class bf_Display;
class cf_Camera;
class cf_DrawStyle;
class cf_TextStyle;

class cf_Virt3DObj {
public:
    cf_Virt3DObj() = default;
    // Shares the style (the caller keeps it).
    explicit cf_Virt3DObj(cf_DrawStyle* style);
    cf_Virt3DObj(const cf_Virt3DObj& other);
    cf_Virt3DObj& operator=(const cf_Virt3DObj& other);
    // Deletes the styles it owns.
    virtual ~cf_Virt3DObj();

    // Replaces an owned text style by a new default one that the object owns.
    virtual void CreateTextStyle();
    // Null detaches without deleting; a style given here stays the caller's.
    virtual void SetTextStyle(cf_TextStyle* style);
    virtual void Prepare(cf_Camera* camera);
    virtual void Transform(cf_Camera* camera);
    // Prepares first while not prepared.
    virtual void Project(cf_Camera* camera);
    virtual void Scale(double sx, double sy, double sz);
    virtual void Translate(double dx, double dy, double dz);
    virtual void CreateDrawStyle();
    virtual void SetDrawStyle(cf_DrawStyle* style);
    virtual void SetOcclusionSort(int32_t on) { m_occlusionSort = on; }
    virtual void SetDepthSort(int32_t on) { m_depthSort = on; }
    virtual void SetBackFaceTest(int32_t on) { m_backFaceTest = on; }
    virtual void SetVisible(int32_t on) { m_visible = on; }
    virtual void SetInheritTools(int32_t on) { m_inheritTools = on; }
    virtual void Draw(bf_Display* display);
    virtual void DrawAlt(bf_Display* display);
    // Extents in data, world and view space; 0 in the base.
    virtual double GetMinX() const { return 0.0; }
    virtual double GetMaxX() const { return 0.0; }
    virtual double GetMinY() const { return 0.0; }
    virtual double GetMaxY() const { return 0.0; }
    virtual double GetMinZ() const { return 0.0; }
    virtual double GetMaxZ() const { return 0.0; }
    virtual double GetMinWorldX() const { return 0.0; }
    virtual double GetMaxWorldX() const { return 0.0; }
    virtual double GetMinWorldY() const { return 0.0; }
    virtual double GetMaxWorldY() const { return 0.0; }
    virtual double GetMinWorldZ() const { return 0.0; }
    virtual double GetMaxWorldZ() const { return 0.0; }
    virtual double GetMinViewX() const { return 0.0; }
    virtual double GetMaxViewX() const { return 0.0; }
    virtual double GetMinViewY() const { return 0.0; }
    virtual double GetMaxViewY() const { return 0.0; }
    virtual double GetMinViewZ() const { return 0.0; }
    virtual double GetMaxViewZ() const { return 0.0; }

    // Attach a default style first when none is attached.
    cf_DrawStyle* GetDrawStyle();
    cf_TextStyle* GetTextStyle();
    bool HasDrawStyle() const { return m_hasDrawStyle != 0; }
    bool HasTextStyle() const { return m_hasTextStyle != 0; }

    // Nothing while inherit tools or the keep flag is set; otherwise a brush of the fill colour
    // (white without a style) and a pen of the line colour, style and width (solid black 1).
    void SelectBrush(bf_Display* display) const;
    void SelectPen(bf_Display* display) const;
    void ReleaseBrush(bf_Display* display) const;
    void ReleasePen(bf_Display* display) const;

    int32_t GetKeepBrush() const { return m_keepBrush; }
    void SetKeepBrush(int32_t on) { m_keepBrush = on; }
    int32_t GetKeepFont() const { return m_keepFont; }
    void SetKeepFont(int32_t on) { m_keepFont = on; }
    int32_t GetKeepPen() const { return m_keepPen; }
    void SetKeepPen(int32_t on) { m_keepPen = on; }
    int32_t GetOcclusionSort() const { return m_occlusionSort; }
    int32_t GetDepthSort() const { return m_depthSort; }
    int32_t GetBackFaceTest() const { return m_backFaceTest; }
    int32_t GetInheritTools() const { return m_inheritTools; }
    int32_t GetVisible() const { return m_visible; }
    int32_t IsPrepared() const { return m_prepared; }

protected:
    bool UsesOwnTools(int32_t keepFlag) const { return !m_inheritTools && !keepFlag; }

    cf_DrawStyle* m_drawStyle = nullptr;
    int32_t m_hasDrawStyle = 0;
    int32_t m_ownsDrawStyle = 0;
    cf_TextStyle* m_textStyle = nullptr;
    int32_t m_hasTextStyle = 0;
    int32_t m_ownsTextStyle = 0;
    int32_t m_keepBrush = 0;
    int32_t m_keepFont = 0;
    int32_t m_keepPen = 0;
    int32_t m_occlusionSort = 0;
    int32_t m_depthSort = 0;
    int32_t m_backFaceTest = 0;
    int32_t m_inheritTools = 0;
    int32_t m_prepared = 0;
    int32_t m_visible = 1;
};

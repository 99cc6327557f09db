// A picture laid onto the left wall of the chart box: the wall is outlined and filled line by
// line from the picture's rows, each drawing loading the picture afresh.
#pragma once

#include "chart/cf_string.h"
#include "chart/cf_virt3d_obj.h"

class cf_3DBitmap : public cf_Virt3DObj {
public:
    explicit cf_3DBitmap(cf_Camera* camera) : m_camera(camera) {}
    void SetCamera(cf_Camera* camera) { m_camera = camera; }
    void SetFileName(const char16_t* name) { m_fileName = cf_String(name); }
    const cf_String& GetFileName() const { return m_fileName; }
    bool HasFileName() const { return m_fileName.GetLength() > 0; }
    // Nothing without a file name or a camera.
    void DrawAlt(bf_Display* display) override;

private:
    cf_Camera* m_camera;
    cf_String m_fileName;
};

// A bar face that can be filled transparent or with a two-colour gradient: it fills the
// rectangle its first three vertices span (suiting rectangular faces) in the anti-aliased
// layer, and frames it in black at the same alpha.
#pragma once

#include <cstdint>

#include "chart/cf_3d_polygon.h"

class cf_3DPolygon2 : public cf_3DPolygon {
public:
    enum FillMode : int32_t { kSolid = 0, kHorizontalGradient = 1, kVerticalGradient = 2 };

    cf_3DPolygon2(cf_DrawStyle* style, int32_t fillMode, int32_t vertical, double alpha)
        : cf_3DPolygon(style), m_fillMode(fillMode), m_vertical(vertical), m_alpha(alpha) {}

    // An opaque solid face (or one of fewer than three vertices) draws as the polygon.
    void Draw(bf_Display* display) override;

    // The low byte of alpha x 255: 1.5 gives 126.
    static uint32_t AlphaByte(double alpha);
    // The sigma bell blend of the gradient at position 0-1: 0 at the ends, scale at the focus.
    static double SigmaBlend(double position, double focus, double scale);

private:
    int32_t m_fillMode;
    int32_t m_vertical;
    double m_alpha;
};

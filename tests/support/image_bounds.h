// Test helpers for drawing tests: the smallest rectangle around the pixels of an off-screen image
// that a test accepts, and a test suite that holds the GUI application object fonts need.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/device_context.h"

namespace testsupport {

// The smallest rectangle (right and bottom exclusive) that holds every pixel the test accepts;
// none when no pixel does.
template <typename Accept>
std::optional<platform::Rect> BoundsWhere(const platform::Image& image, Accept accept) {
    std::optional<platform::Rect> bounds;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            if (!accept(image.GetPixel(x, y))) continue;
            if (!bounds) bounds = platform::Rect{x, y, x + 1, y + 1};
            bounds->left = std::min(bounds->left, x);
            bounds->top = std::min(bounds->top, y);
            bounds->right = std::max(bounds->right, x + 1);
            bounds->bottom = std::max(bounds->bottom, y + 1);
        }
    }
    return bounds;
}

// Around the pixels of the colour.
inline std::optional<platform::Rect> BoundsOf(const platform::Image& image, uint32_t color) {
    return BoundsWhere(image, [color](uint32_t pixel) { return pixel == color; });
}

// Around every pixel that is no longer the paper.
inline std::optional<platform::Rect> InkBounds(const platform::Image& image, uint32_t paper) {
    return BoundsWhere(image, [paper](uint32_t pixel) { return pixel != paper; });
}

// A suite whose tests draw text: the GUI application object lives from its first test to its
// last and is gone afterwards, so suites that need none still run without it.
class GuiSessionSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new platform::GuiSession(); }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }

private:
    static inline platform::GuiSession* s_session = nullptr;
};

}  // namespace testsupport

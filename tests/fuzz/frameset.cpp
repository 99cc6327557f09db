// Fuzz driver: frameset definition texts built into real frames, panes and nested framesets
// under the off-screen windowing system, then taken down again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "project/frames_test_support.h"
#include "project/frameset_wnd.h"

namespace {

// The window system, the owner window and the frameset, made once for the run.
struct FramesetRig {
    FramesetRig() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        session = new platform::WidgetSession();
        (void)owner.Create(nullptr, platform::Rect{0, 0, 1000, 600}, platform::ws::kVisible);
        (void)frameset.Create(&owner, platform::Rect{0, 0, 1000, 600}, platform::ws::kChild | platform::ws::kVisible);
        frameset.SetOwner(&owner, &views);
    }
    platform::WidgetSession* session = nullptr;
    frames_test::Log log;
    frames_test::RecordingOwner views{&log};
    platform::Window owner;
    CNPFramesetWnd frameset;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FramesetRig* rig = new FramesetRig();  // lives to the end of the run
    (void)rig->frameset.CreateFromDefinition(u"MainView", 1, fuzz::TextOf(data, size));
    rig->frameset.DestroyFrames();
    rig->views.views.clear();
    rig->views.askedBy.clear();
    rig->log.clear();
    return 0;
}

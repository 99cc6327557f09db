// The one current clipboard; the implementations live with the windowing layer.
#include "platform/clipboard.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<Clipboard*> g_clipboard{nullptr};
}  // namespace

Clipboard* GetClipboard() { return g_clipboard.load(std::memory_order_acquire); }

Clipboard* SetClipboard(Clipboard* clipboard) { return g_clipboard.exchange(clipboard, std::memory_order_acq_rel); }

}  // namespace platform

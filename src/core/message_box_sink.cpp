// The process-wide message box sink of the object core.
#include "core/message_box_sink.h"

#include <atomic>

namespace core {

namespace {

std::atomic<MessageBoxSink*> g_messageBoxSink{nullptr};

}  // namespace

void SetMessageBoxSink(MessageBoxSink* sink) { g_messageBoxSink.store(sink); }

MessageBoxSink* GetMessageBoxSink() { return g_messageBoxSink.load(); }

void ShowMessageBox(const platform::String& text, const platform::String& caption, MessageIcon icon) {
    if (MessageBoxSink* sink = g_messageBoxSink.load()) sink->ShowMessageBox(text, caption, icon);
}

}  // namespace core

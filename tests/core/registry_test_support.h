// Shared pieces of the class registry tests: a message box sink that records what it was asked
// to show, installed for the life of a test, a plain object class a test factory can build, and
// the class ids of a category.
// Not a framework: just what the registry and registration tests need.
#pragma once

#include <string>
#include <vector>

#include "core/class_registry.h"
#include "core/message_box_sink.h"
#include "core/object.h"
#include "platform/string.h"

namespace registry_test {

// Records every box as "caption|text|icon" and takes the program's sink for its life.
class RecordingSink final : public core::MessageBoxSink {
public:
    RecordingSink() : m_previous(core::GetMessageBoxSink()) { core::SetMessageBoxSink(this); }
    ~RecordingSink() override { core::SetMessageBoxSink(m_previous); }
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    void ShowMessageBox(const platform::String& text, const platform::String& caption,
                        core::MessageIcon icon) override {
        m_boxes.push_back(caption.ToUtf8() + "|" + text.ToUtf8() + "|" +
                          (icon == core::MessageIcon::None ? "none" : "error"));
    }

    std::vector<std::string> m_boxes;

private:
    core::MessageBoxSink* m_previous;
};

// An object that reports a fixed class id and counts its instances.
class Widget : public CNObject {
public:
    Widget() { ++s_alive; }
    platform::String GetClassName() override { return u"Widget"; }
    void Destroy() override { delete this; }
    static inline int s_alive = 0;

protected:
    ~Widget() override { --s_alive; }
};

// The class ids of a category in their current order; empty for a missing category.
inline std::vector<std::string> ClassIds(CPanelControls& registry, const platform::String& category) {
    std::vector<std::string> ids;
    for (int i = 0; i < registry.GetClassCount(category); ++i) {
        ids.push_back(registry.GetClassEntry(category, i)->classId.ToUtf8());
    }
    return ids;
}

}  // namespace registry_test

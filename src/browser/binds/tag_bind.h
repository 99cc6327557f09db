// CNPTagBind, class id "TagBind": the non-visual object that computes tags from expressions. A
// script gives it pairs of a tag name and an input bind text; while started, each input pass
// evaluates the expressions whose inputs changed and writes the results to their tags through
// the view's tag server suite. Not here: the expression language (tags/) or the parser host
// (bind_connection_point.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "objects/control.h"
#include "objects/tag_subscriber.h"
#include "platform/string.h"

class CNBindScriptParser;
class CNPTag;

namespace browser {

// Binds the class id "TagBind" to CNPTagBind; false as core::BindObjectClass answers.
bool BindTagBindClass();

}  // namespace browser

class CNPTagBind : public CNPControl {
public:
    // The subscriber through which the object holds its target tags: it never takes their values.
    class TagBindConnectionPoint : public CNPTagServer::ServerConnectionPoint {
    public:
        bool WantsValue() override { return false; }
    };

    static constexpr size_t kPropertyCount = 41;
    // The 40 common rows with "Text" after Basic.
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // "Text" is "Tag Bind"; no entries; stopped.
    CNPTagBind() = default;

    void Destroy() override { delete this; }
    // "TagBind".
    platform::String GetClassName() override;
    // False: a service object.
    bool IsVisual() override;
    // The name box with the "Text" property, filled at half opacity; nothing without a context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names first; then "Text" (current, or "Tag Bind" in any other mode). False
    // (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The base's names first; then "Text" takes element 0's text. False for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;

    // "AddTagBind" (2 arguments), "DelTagBind" (1), "DelAllTagBind" (1), "StartTagBind",
    // "StopTagBind", "GetTagBindCount" (any count); a failed add sets the result false. A wrong
    // count answers false; other names go to the base.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Keeps the sweep's time for the parsers (their blink periods count from it), then the base.
    void RefreshOwnBinds(int32_t mode, uint32_t tick) override;
    // The input pass (mode non-zero) evaluates the entries; mode 0 does nothing.
    void OnRefreshBinds(int32_t mode) override;
    bool HasOwnSweepWork() const override { return true; }
    // Every entry goes.
    void OnReleaseBinds() override;

    // ---- Entries.

    // 1 added, 0 refused: an empty name or text, a name in use (case-sensitive), no parser from
    // the view, or a text that does not compile. Started at once while the object is started.
    int32_t AddTagBind(std::u16string_view name, std::u16string_view bindText);
    // Stops (when started) and removes the first entry of that name; nothing for an unknown name.
    void DelTagBind(std::u16string_view name);
    // Stops (when started) and removes every entry; the started flag stays.
    void DelAllTagBind();
    // Starts every entry, then sets the flag; nothing when started already.
    void StartTagBind();
    // Stops every entry, then clears the flag; nothing when not started.
    void StopTagBind();
    // Only while started: evaluates each entry and writes a new value to its target.
    void EvaluateBinds();

    size_t GetTagBindCount() const { return m_entries.size(); }
    bool IsStarted() const { return m_started != 0; }
    // The entry's tag name; empty past the end.
    platform::String GetTagBindName(size_t index) const;
    // Whether the entry holds its target tag; false past the end.
    bool HasTarget(size_t index) const;

protected:
    // Entries still held (the bind release pass normally removes them first) are stopped and
    // deleted here, so no tag keeps a subscriber that is gone.
    ~CNPTagBind() override;

private:
    struct Entry {
        CNBindScriptParser* parser = nullptr;  // owned; deleted with Delete
        CNPTag* target = nullptr;              // one subscription while started
        CNPTagServer* server = nullptr;        // the server that gave the target
    };

    // Starts the entry (parser, then its target from the view's suite) or stops it (target
    // released, then the parser).
    void StartOrStopBind(bool start, Entry& entry);
    // Stops the entry when the object is started and deletes its parser.
    void DestroyEntry(Entry& entry);

    platform::String m_text{u"Tag Bind"};
    TagBindConnectionPoint m_connectionPoint;
    std::vector<Entry> m_entries;
    int32_t m_started = 0;
    uint32_t m_tick = 0;
};

// The view of the benches that run scripts without a window: it gives the objects the engine and
// answers the rest as a running view without a display or a project would.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/view_connection_point.h"

namespace bench {

class BenchView final : public CNPViewConnectionPoint {
public:
    bool GetViewMode() override { return false; }
    bool IsDesignMode() override { return false; }
    void MarkDirty(int32_t) override {}
    CNPInPlaceEdit* GetInPlaceEdit() override { return nullptr; }
    CNBindScriptParser* CreateBindParser(std::u16string_view, bool) override { return nullptr; }
    CNScript* GetScript() override { return engine; }
    int32_t GetLoginState() override { return 0; }
    bool SendInfoMessage(std::u16string_view, int32_t) override { return false; }
    CNPObject* GetRoot() override { return nullptr; }
    util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats() override { return nullptr; }
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() override { return nullptr; }
    platform::String TranslateText(std::u16string_view key, std::u16string_view) override { return key; }
    void BeginAnimation(int32_t) override {}
    void EndAnimation(int32_t) override {}

    CNScript* engine = nullptr;
};

}  // namespace bench

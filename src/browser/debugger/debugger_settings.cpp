// The debugger window's settings through the registry value objects.
#include "browser/debugger/debugger_settings.h"

#include "util/global.h"

namespace browser {

namespace {

platform::String ValuePath(std::u16string_view name) {
    return platform::String(kDebuggerSettingsKey) + u"\\" + platform::String(name);
}

int32_t ReadNumber(std::u16string_view name, int32_t fallback) {
    CQGlobal::REGDWORD value(ValuePath(name).view(), static_cast<uint32_t>(fallback), true);
    return static_cast<int32_t>(value.Get());
}

void WriteNumber(std::u16string_view name, int32_t number) {
    CQGlobal::REGDWORD value(ValuePath(name).view(), 0, true);
    value = static_cast<uint32_t>(number);
}

}  // namespace

DebuggerSettings LoadDebuggerSettings() {
    DebuggerSettings s;
    platform::DebuggerLayout& l = s.layout;
    l.height = ReadNumber(u"DialogHeight", l.height);
    l.width = ReadNumber(u"DialogWidth", l.width);
    l.columnBar = ReadNumber(u"VarGridWidth", l.columnBar);
    l.treeBar = ReadNumber(u"ObjTreeHeight", l.treeBar);
    l.gridBar = ReadNumber(u"PropGridHeight", l.gridBar);
    s.traceBar = ReadNumber(u"TraceWindowHeight", s.traceBar);
    l.watchNameWidth = ReadNumber(u"VarGridVarWidth", l.watchNameWidth);
    l.propertyNameWidth = ReadNumber(u"PropGridPropWidth", l.propertyNameWidth);
    CQGlobal::REGSTRING names(ValuePath(u"VarNames").view(), platform::String(), true);
    s.watches = ParseWatchNames(names.Get());
    return s;
}

void SaveDebuggerSettings(const DebuggerSettings& s) {
    const platform::DebuggerLayout& l = s.layout;
    WriteNumber(u"DialogHeight", l.height);
    WriteNumber(u"DialogWidth", l.width);
    WriteNumber(u"VarGridWidth", l.columnBar);
    WriteNumber(u"ObjTreeHeight", l.treeBar);
    WriteNumber(u"PropGridHeight", l.gridBar);
    WriteNumber(u"TraceWindowHeight", s.traceBar);
    WriteNumber(u"VarGridVarWidth", l.watchNameWidth);
    WriteNumber(u"PropGridPropWidth", l.propertyNameWidth);
    CQGlobal::REGSTRING names(ValuePath(u"VarNames").view(), platform::String(), true);
    names = JoinWatchNames(s.watches);
}

WatchNames ParseWatchNames(const platform::String& text) {
    WatchNames names;
    if (text.IsEmpty()) return names;
    const std::vector<platform::String> parts = text.Split(u' ');
    for (size_t i = 0; i < parts.size() && i < names.size(); ++i) {
        if (!parts[i].IsEmpty()) names[i] = parts[i];
    }
    return names;
}

platform::String JoinWatchNames(const WatchNames& names) {
    platform::String text;
    for (const std::optional<platform::String>& name : names) {
        if (name) text += *name + u" ";
    }
    text.TrimRight(u" ");
    return text;
}

}  // namespace browser

// The argument-count rule of script methods and the helpers that build a class's method list.
#include "core/script_method_info.h"

#include <algorithm>

namespace core {

bool IsCallWithoutArguments(const CNValue::ArgumentList& arguments) {
    if (arguments.empty()) return true;
    if (arguments.size() != 1) return false;
    const CNValue* only = arguments.back();
    return only == nullptr || only->IsEmpty() || (only->GetElementCount() == 1 && only->IsNoneAt(0));
}

bool AcceptsArguments(const ScriptMethodInfo& method, const CNValue::ArgumentList& arguments) {
    if (method.maxArguments == 0) return IsCallWithoutArguments(arguments);
    const size_t count = arguments.size();
    if (count < method.minArguments) return false;
    return method.maxArguments == kAnyArgumentCount || count <= method.maxArguments;
}

void AddScriptMethods(ScriptMethodList& list, std::initializer_list<ScriptMethodInfo> rows) {
    AddScriptMethods(list, std::span<const ScriptMethodInfo>(rows.begin(), rows.size()));
}

void AddScriptMethods(ScriptMethodList& list, std::span<const ScriptMethodInfo> rows) {
    for (const ScriptMethodInfo& row : rows) {
        auto same =
            std::find_if(list.begin(), list.end(), [&](const ScriptMethodInfo& m) { return m.name == row.name; });
        if (row.run == ScriptMethodRun::Refused) {
            if (same != list.end()) list.erase(same);
        } else if (same != list.end()) {
            *same = row;
        } else {
            list.push_back(row);
        }
    }
}

const ScriptMethodInfo* FindScriptMethod(const ScriptMethodList& list, std::u16string_view name) {
    for (const ScriptMethodInfo& m : list)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace core

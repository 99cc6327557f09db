// A test project root that answers the common built-ins ("::Name(...)") as the run-time root
// does: by name, by key, by position and straight from a call site, the number form included.
// Not the run-time root: no formats, dialogs or root methods of its own past Obj's.
#pragma once

#include "builtins/builtin_context.h"
#include "builtins/builtin_dispatch.h"
#include "core/argument_stack.h"
#include "engine_test_support.h"

namespace engine_test {

class BuiltinsRoot : public Obj {
public:
    using Obj::Obj;

    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (Obj::CallMethod(method, arguments, result)) return true;
        return ExecuteCommonMethod(method, arguments, result, &m_context) != 0;
    }
    MethodKey ResolveMethodKey(std::u16string_view method) override {
        const int32_t id = FindCommonMethodId(method);
        if (id < 0) return Obj::ResolveMethodKey(method);
        MethodKey key{&kCommonKeys, id};
        key.byIndex = true;
        return key;
    }
    bool CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                           CNValue& result) override {
        if (key.table != &kCommonKeys) return Obj::CallMethodByIndex(key, method, arguments, result);
        // A built-in that declines takes nothing; no name past the built-ins answers here.
        return ExecuteCommonMethodById(key.id, arguments, result, &m_context) != 0;
    }
    DirectMethod DirectMethodOf(const MethodKey& key, size_t argumentCount) override {
        if (key.table != &kCommonKeys) return Obj::DirectMethodOf(key, argumentCount);
        return builtins::DirectCommonFunction(key.id, argumentCount);
    }
    bool CallMethodWithKey(const MethodKey& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                           CNValue& result) override {
        if (key.table != &kCommonKeys) return Obj::CallMethodWithKey(key, method, arguments, result);
        return ExecuteCommonMethodById(key.id, arguments, result, &m_context) != 0;
    }

private:
    // The key table of the common built-ins; the key's id is the function's.
    static constexpr char kCommonKeys = 0;
    BUILTINCONTEXT m_context;
};

}  // namespace engine_test

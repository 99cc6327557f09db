// The Math object's methods and the class binding of the three utility objects. The random
// generator is one per thread, so objects on the script thread share it without a lock, and each
// new object reseeds it on its first draw, as a time-seeded C generator would be.
#include "builtins/math_object.h"

#include <random>
#include <typeinfo>

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch.h"
#include "builtins/datetime_object.h"
#include "builtins/search_object.h"
#include "core/object_class_registrations.h"
#include "objects/script_method_table.h"
#include "platform/clock.h"
#include "platform/file_time.h"

namespace {

constexpr uint32_t kRandomMax = 32767;

// The object's own methods; the rest are the math functions of the built-in table.
enum class MathObjectMethod { Random, CallMethod, kCount };
constexpr auto kMathObjectMethods = objects::MakeMethodTable<MathObjectMethod>({
    {MathObjectMethod::Random, u"Random", 0, core::kAnyArgumentCount},
    // Its answer is that of the method it names, which placeholders do not.
    {MathObjectMethod::CallMethod, u"CallMethod", 1, core::kAnyArgumentCount, core::ScriptMethodRun::Blocking},
});

std::mt19937& Generator() {
    thread_local std::mt19937 generator;
    return generator;
}

}  // namespace

platform::String CNPMath::GetClassName() { return platform::String(u"Math"); }

double CNPMath::Random() {
    std::mt19937& generator = Generator();
    if (m_seeded == 0) {
        const int64_t seconds = platform::UnixSecondsFromFileTime(platform::GetClock().NowUtc());
        generator.seed(static_cast<std::mt19937::result_type>(seconds));
        m_seeded = 1;
    }
    // The top 15 bits of a 32-bit draw: uniform over 0..32767.
    const uint32_t draw = static_cast<uint32_t>(generator()) >> 17;
    return static_cast<double>(draw) / static_cast<double>(kRandomMax);
}

void CNPMath::ListScriptMethods(core::ScriptMethodList& methods) {
    // The math functions it also answers, then its own two (which come first in its dispatch).
    builtins::AddMathMethods(methods);
    kMathObjectMethods.AddTo(methods);
}

bool CNPMath::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kMathObjectMethods.Lookup(method).value_or(MathObjectMethod::kCount)) {
        case MathObjectMethod::Random:
            result.SetNumber(Random());
            return true;
        case MathObjectMethod::CallMethod: {
            if (arguments.empty()) return false;
            CNValue* nameArgument = builtins::PopArgValue(arguments);
            const platform::String name = nameArgument ? nameArgument->GetText(0) : platform::String();
            // An indirect call may not name itself again.
            if (kMathObjectMethods.Lookup(name.view()) == MathObjectMethod::CallMethod) {
                result.SetBool(0);
                return true;
            }
            if (CallMethod(name.view(), arguments, result)) return true;
            // The caller may try the call another way with the arguments it handed over.
            arguments.push_back(nameArgument);
            return false;
        }
        case MathObjectMethod::kCount:
            break;
    }
    return ExecuteMathMethod(method, arguments, result) != 0;
}

namespace {

// The key table of the math built-ins; the key's id is the function's.
constexpr char kMathBuiltinKeys = 0;

}  // namespace

CNObject::MethodKey CNPMath::ResolveMethodKey(std::u16string_view method) {
    // Another class may answer names before this one's.
    if (typeid(*this) != typeid(CNPMath)) return CNPObject::ResolveMethodKey(method);
    if (kMathObjectMethods.Lookup(method)) return {};
    const int32_t id = FindMathMethodId(method);
    if (id < 0) return {};
    MethodKey key{&kMathBuiltinKeys, id};
    key.byIndex = true;
    return key;
}

bool CNPMath::CallMethodByIndex(const MethodKey& key, std::u16string_view method, CNArgumentStack& arguments,
                                CNValue& result) {
    if (key.table != &kMathBuiltinKeys) return CNPObject::CallMethodByIndex(key, method, arguments, result);
    return ExecuteMathMethodById(key.id, arguments, result) != 0;
}

CNObject::DirectMethod CNPMath::DirectMethodOf(const MethodKey& key, size_t argumentCount) {
    if (key.table != &kMathBuiltinKeys) return CNPObject::DirectMethodOf(key, argumentCount);
    return builtins::DirectMathFunction(key.id, argumentCount);
}

namespace builtins {

void BindUtilityObjectClasses() {
    core::BindObjectClass(u"DateTime", core::MakeStandardFactory<CNPDateTime>);
    core::BindObjectClass(u"Search", core::MakeStandardFactory<CNPSearch>);
    core::BindObjectClass(u"Math", core::MakeStandardFactory<CNPMath>);
}

}  // namespace builtins

// ScriptMethodTable: a class's script methods as one table, each name with the id its dispatcher
// switches over and the argument counts it takes. The dispatcher looks names up in it and the
// class's ListScriptMethods hands out its rows, so the list a test or tool reads is the dispatch
// itself and cannot drift from it.
//     enum Method { kOpen, kClose };
//     constexpr auto kMethods = objects::MakeMethodTable<Method>({{kOpen, u"Open", 1, 2}, {kClose, u"Close", 0, 0}});
//     switch (kMethods.Lookup(name).value_or(...)) ...;   kMethods.AddTo(methods);
// Not here: the argument-count rule itself (core/script_method_info.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/script_method_info.h"
#include "objects/property_name_index.h"

namespace objects {

// One method: its id, its name, the fewest and most arguments (kAnyArgumentCount: no bound) and
// whether it may run unattended.
template <typename Id>
struct MethodRow {
    Id id;
    std::u16string_view name;
    uint8_t minArguments = 0;
    uint8_t maxArguments = core::kAnyArgumentCount;
    core::ScriptMethodRun run = core::ScriptMethodRun::Freely;
};

// Short names for the rows:  using namespace objects::method_shape;
namespace method_shape {
inline constexpr uint8_t kAny = core::kAnyArgumentCount;
inline constexpr core::ScriptMethodRun kConnecting = core::ScriptMethodRun::Connecting;
inline constexpr core::ScriptMethodRun kBlocking = core::ScriptMethodRun::Blocking;
inline constexpr core::ScriptMethodRun kRefused = core::ScriptMethodRun::Refused;
}  // namespace method_shape

template <size_t N, typename Id>
class ScriptMethodTable {
public:
    consteval ScriptMethodTable(const PropertyNameIndex<N, Id>& index,
                                const std::array<core::ScriptMethodInfo, N>& rows)
        : m_index(index), m_rows(rows) {}

    constexpr int Find(std::u16string_view name) const { return m_index.Find(name); }
    constexpr std::optional<Id> Lookup(std::u16string_view name) const { return m_index.Lookup(name); }
    constexpr bool Contains(std::u16string_view name) const { return m_index.Contains(name); }
    static constexpr size_t size() { return N; }
    constexpr const core::ScriptMethodInfo& Row(Id id) const { return m_rows[static_cast<size_t>(id)]; }
    // A name the table refuses: the class does not have that method of its base.
    constexpr bool Refuses(Id id) const { return Row(id).run == core::ScriptMethodRun::Refused; }

    // Appends the rows in id order; a name the list holds already (from a base) is replaced, or
    // dropped by a refused row.
    void AddTo(core::ScriptMethodList& list) const { core::AddScriptMethods(list, m_rows); }

private:
    PropertyNameIndex<N, Id> m_index;
    std::array<core::ScriptMethodInfo, N> m_rows;
};

// The table over an enum, with the checks of MakeNameIndex: every id once, every name once.
template <typename Id, size_t N>
consteval ScriptMethodTable<N, Id> MakeMethodTable(const MethodRow<Id> (&rows)[N]) {
    NameId<Id> pairs[N]{};
    std::array<core::ScriptMethodInfo, N> infos{};
    for (size_t i = 0; i < N; ++i) {
        pairs[i] = {rows[i].id, rows[i].name};
        infos[static_cast<size_t>(rows[i].id) < N ? static_cast<size_t>(rows[i].id) : 0] = {
            rows[i].name, rows[i].minArguments, rows[i].maxArguments, rows[i].run};
    }
    return ScriptMethodTable<N, Id>(MakeNameIndex<Id>(pairs), infos);
}

}  // namespace objects

// The table of the shared function name lists: found by their names and count, which each list
// holds after its head.
#include "script/function_name_list.h"

#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>

#include "script/flat_pointer_table.h"

namespace script {

namespace {

struct Key {
    std::string_view names;
    uint32_t count;
};

struct ByNames {
    static Key KeyOf(const FunctionNameList* list) { return {list->Names(), list->Count()}; }
    static uint64_t Hash(Key key) {
        uint64_t hash = 0xCBF29CE484222325ull ^ key.count;
        for (const char byte : key.names) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3ull;
        return hash;
    }
    static bool Same(Key a, Key b) { return a.count == b.count && a.names == b.names; }
};

// Never destroyed: a script in a static may let its list go after the end of main.
std::mutex& TableLock() {
    static auto* lock = new std::mutex();
    return *lock;
}

FlatPointerTable<FunctionNameList, ByNames>& Table() {
    static auto* table = new FlatPointerTable<FunctionNameList, ByNames>();
    return *table;
}

}  // namespace

const FunctionNameList* FunctionNameList::Hold(std::string_view names, uint32_t count) {
    if (names.size() > UINT32_MAX - sizeof(FunctionNameList)) throw std::length_error("names too long");
    std::lock_guard<std::mutex> held(TableLock());
    auto& table = Table();
    if (FunctionNameList* list = table.Find({names, count})) {
        ++list->m_holders;
        return list;
    }
    void* block = ::operator new(sizeof(FunctionNameList) + names.size());
    auto* list = new (block) FunctionNameList(static_cast<uint32_t>(names.size()), count);
    std::memcpy(list + 1, names.data(), names.size());
    table.Insert(list);
    return list;
}

void FunctionNameList::Drop(const FunctionNameList* list) {
    if (!list) return;
    std::lock_guard<std::mutex> held(TableLock());
    auto* own = const_cast<FunctionNameList*>(list);
    if (--own->m_holders != 0) return;
    Table().Erase(own);
    own->~FunctionNameList();
    ::operator delete(own);
}

size_t FunctionNameList::ListsKept() {
    std::lock_guard<std::mutex> held(TableLock());
    return Table().Size();
}

}  // namespace script

// The children of a statement in one block: their count, the room and the statements, owned.
// A script holds many small bodies, and a vector would cost its own record besides its array.
#pragma once

#include <cstddef>
#include <cstdint>

class CSCStatement;

namespace script {

class StatementList {
public:
    StatementList() = default;
    StatementList(const StatementList&) = delete;
    StatementList& operator=(const StatementList&) = delete;
    ~StatementList();

    size_t size() const { return m_block ? m_block->size : 0; }
    bool empty() const { return size() == 0; }
    // Not checked: index below size().
    CSCStatement* operator[](size_t index) const { return Items()[index]; }
    CSCStatement* const* begin() const { return m_block ? Items() : nullptr; }
    CSCStatement* const* end() const { return m_block ? Items() + m_block->size : nullptr; }
    // Appends and owns statement (not null).
    void push_back(CSCStatement* statement);
    // Deletes the statements in order; empty afterwards.
    void Clear();

private:
    struct Block {
        uint32_t size;
        uint32_t capacity;
    };
    CSCStatement** Items() const { return reinterpret_cast<CSCStatement**>(m_block + 1); }
    static size_t BlockSize(uint32_t capacity) { return sizeof(Block) + capacity * sizeof(CSCStatement*); }

    Block* m_block = nullptr;
};

}  // namespace script

// The fields of a result whose length is known only at its end, held compactly until the value
// is shaped: numbers, flags and times in place, every text in one shared buffer, so that a
// record costs no allocation of its own. Stored into the value as data::StoreField stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/odbc_connection.h"

class CNValue;

namespace data {

class HeldFields {
public:
    void Add(const platform::OdbcField& field);
    size_t size() const { return m_cells.size(); }
    // Held field k into element i; null and binary fields leave the element untouched.
    void StoreInto(CNValue& value, size_t k, uint32_t i) const;

private:
    enum class Held : uint8_t { Nothing, Bool, Number, Time, Text };
    struct Cell {
        Held held = Held::Nothing;
        uint32_t length = 0;  // of a text
        union {
            double number;
            uint64_t ticks;
            size_t start;  // of a text in m_texts
        };
    };

    std::vector<Cell> m_cells;
    std::u16string m_texts;
};

}  // namespace data

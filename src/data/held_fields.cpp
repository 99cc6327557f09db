// The compact holding of a forward-only result's fields.
#include "data/held_fields.h"

#include "core/value.h"
#include "data/query_db_interface.h"

namespace data {

void HeldFields::Add(const platform::OdbcField& field) {
    using Kind = platform::OdbcField::Kind;
    Cell cell;
    cell.number = 0.0;
    switch (field.kind) {
        case Kind::Bool:
            cell.held = Held::Bool;
            cell.number = field.integer != 0 ? 1 : 0;
            break;
        case Kind::UnsignedChar:
        case Kind::Short:
        case Kind::Long:
            cell.held = Held::Number;
            cell.number = field.integer;
            break;
        case Kind::Single:
        case Kind::Double:
            cell.held = Held::Number;
            cell.number = field.number;
            break;
        case Kind::Timestamp:
            cell.held = Held::Time;
            cell.ticks = FieldTimeTicks(field.timestamp);
            break;
        case Kind::String:
        case Kind::WideString:
        case Kind::AnsiString:
            cell.held = Held::Text;
            cell.start = m_texts.size();
            cell.length = static_cast<uint32_t>(field.text.str().size());
            m_texts += field.text.str();
            break;
        case Kind::Null:
        case Kind::Binary:
            break;
    }
    m_cells.push_back(cell);
}

void HeldFields::StoreInto(CNValue& value, size_t k, uint32_t i) const {
    const Cell& cell = m_cells[k];
    switch (cell.held) {
        case Held::Bool:
            value.SetBoolAt(cell.number != 0.0 ? 1 : 0, i);
            return;
        case Held::Number:
            value.SetNumberAt(cell.number, i);
            return;
        case Held::Time:
            value.SetTimeAt(cell.ticks, i);
            return;
        case Held::Text:
            value.SetStringAt(std::u16string_view(m_texts).substr(cell.start, cell.length), i);
            return;
        case Held::Nothing:
            return;
    }
}

}  // namespace data

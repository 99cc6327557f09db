// A query text made to also return each record's row id, so that a recordset on a query of one
// table can write its edits back the way a table's recordset does. Only a plain SELECT is
// keyed: grouped records belong to no single row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace data {

// The text with "rowid" put first in its select list ("SELECT a FROM t" gives
// "SELECT rowid, a FROM t"); nothing for a text that does not begin with SELECT or that holds
// GROUP or HAVING as a word. Whether the result still names one table is the database's to tell.
std::optional<std::u16string> KeyedSelect(std::u16string_view sql);

}  // namespace data

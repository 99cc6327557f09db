// A DAO store whose every read and write of the database runs as a statement that may wait on
// another process's lock (statement_wait.h), while the window keeps painting.
#pragma once

#include <memory>

#include "data/dao_store.h"

namespace data {

// The store with each of its database calls run through RunStatement; null stays null.
std::unique_ptr<DaoStore> RunStatementsWhilePainting(std::unique_ptr<DaoStore> store);

}  // namespace data

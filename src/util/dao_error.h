// The error code that the DAO database class CQDao keeps, and its two accessors: the class
// derives from DaoErrorState, so its operations store a code with SetDaoErrorCode(*this, code).
// Not here: CQDao itself or its table of error texts (the database folder).
#pragma once

#include <cstdint>

namespace util {

struct DaoErrorState {
    int32_t m_daoErrorCode = -1;  // a negative code: no error
};

}  // namespace util

// Stores the code as the object's last error code; any value, negative ones meaning no error.
void SetDaoErrorCode(util::DaoErrorState& dao, int32_t code);
// The stored code; -1 when none was ever stored.
int32_t GetDaoErrorCode(const util::DaoErrorState& dao);

// The DAO error-code accessors. Nothing resets the code: the last failure's code stays through
// later successes, as the database class's error text expects.
#include "util/dao_error.h"

void SetDaoErrorCode(util::DaoErrorState& dao, int32_t code) { dao.m_daoErrorCode = code; }

int32_t GetDaoErrorCode(const util::DaoErrorState& dao) { return dao.m_daoErrorCode; }

// Database calls through the painting wait.
#include "data/statement_wait.h"

#include "platform/painting_wait.h"

namespace data {

bool RunStatement(const std::function<bool()>& call, platform::String& error) {
    bool answer = false;
    if (!platform::RunWhilePainting([&] { answer = call(); })) {
        error = platform::String(kStatementStillWaiting);
        return false;
    }
    return answer;
}

}  // namespace data

// Test support: runs an action at the end of a scope, also when a fatal assertion leaves the
// test early. For putting back a process-wide setting of the program (a code page, a hook) that
// has no getter to save the old value by. For tests only.
#pragma once

#include <utility>

namespace testsupport {

template <class Action>
class AtScopeEnd {
public:
    explicit AtScopeEnd(Action action) : m_action(std::move(action)) {}
    ~AtScopeEnd() { m_action(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    Action m_action;
};

}  // namespace testsupport

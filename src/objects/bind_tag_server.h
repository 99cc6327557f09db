// The project's tag server suite as panel objects reach it (tags their script adds, single and
// batch reads and writes, all declared on CNPTagServer in tag_subscriber.h), and the view side
// that hands the suite out. The tags folder implements both. Not here: tags, servers or dispatch.
#pragma once

#include "objects/tag_subscriber.h"

namespace objects {

// The suite as objects see it: the tag server operations, with the answers a server gives that
// does not override them (see CNPTagServer).
class TagServerInterface : public CNPTagServer {
protected:
    ~TagServerInterface() override = default;
};

// What a view offers besides CNPViewConnectionPoint: the project's tag server suite. A view
// that implements it derives from both.
class TagServerProvider {
public:
    virtual ~TagServerProvider() = default;
    // The suite of the view's project; null when there is none.
    virtual TagServerInterface* GetTagServer() = 0;
};

}  // namespace objects

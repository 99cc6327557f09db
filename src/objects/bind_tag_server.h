// The project's tag server suite as panel objects reach it (tags their script adds, single and
// batch reads and writes, all declared on CNPTagServer in tag_subscriber.h); views hand it out
// (CNPViewConnectionPoint::GetTagServer). The tags folder implements it. Not here: tags, servers
// or dispatch.
#pragma once

#include "objects/tag_subscriber.h"

namespace objects {

// The suite as objects see it: the tag server operations, with the answers a server gives that
// does not override them (see CNPTagServer).
class TagServerInterface : public CNPTagServer {
protected:
    ~TagServerInterface() override = default;
};

}  // namespace objects

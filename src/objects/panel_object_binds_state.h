// The bind members of one panel object (parsers, property dependencies, script tags, request
// lists), kept out of the object until first use. Only the bind sources include it.
// Not here: the operations on them (panel_object_binds.cpp).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/small_pointer_list.h"
#include "objects/bind_script_parser.h"
#include "objects/bind_tag_server.h"
#include "objects/lazy_map.h"
#include "objects/panel_object.h"

namespace objects {
// An object has one input bind as a rule, and an output bind beside it for both ways.
using BindParserList = base::SmallPointerList<CNBindScriptParser, 1>;
}  // namespace objects

struct CNPObject::BindState {
    // A tag the script added, with the suite that subscribed it (it also unsubscribes it).
    struct ScriptTag {
        CNPTag* tag = nullptr;
        objects::TagServerInterface* suite = nullptr;
    };
    struct WriteRequests {
        std::vector<CNPTag*> tags;
        std::vector<CNValue*> values;  // one reference each, owned
    };
    // What the script's own tags take, which few objects use: the subscriber the servers call
    // back, the tags and the queued reads and writes. Made with the first of them (or a look at
    // the subscriber) and kept until the object goes, so that the subscriber keeps its address.
    struct ScriptTags {
        explicit ScriptTags(CNPObject* owner) : subscriber(owner) {}
        ScriptTagServerConnectionPoint subscriber;
        std::map<platform::String, ScriptTag> tags;
        std::vector<CNPTag*> reads;
        WriteRequests writes;
    };

    BindState() = default;
    BindState(const BindState&) = delete;
    BindState& operator=(const BindState&) = delete;
    // Whatever is left when the object goes: parsers stopped and deleted, script tags
    // unsubscribed, queued values released.
    ~BindState();

    ScriptTags& MadeScriptTags(CNPObject* owner) {
        if (!scriptTags) scriptTags = std::make_unique<ScriptTags>(owner);
        return *scriptTags;
    }

    // The map first, whose size every input bind's set looks at, then the parser lists: what
    // a sweep reads of the record lies together.
    objects::LazyMap<platform::String, std::vector<CNBindScriptParser*>> dependencies;
    objects::BindParserList inputBinds;
    objects::BindParserList outputBinds;
    int32_t pendingFirstInputs = 0;
    std::unique_ptr<ScriptTags> scriptTags;
};

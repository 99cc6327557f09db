// The calls that panel objects make on the project's tag server suite (tags their script adds,
// single and batch reads and writes), and the view side that hands the suite out. The tags
// folder implements both. Not here: tags, servers, subscribers (tag_subscriber.h) or dispatch.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "objects/tag_subscriber.h"

class CNPTag;

namespace objects {

// The tag server operations, with the answers a server gives that does not override them.
class TagServerInterface : public CNPTagServer {
public:
    // The tag of that name, created and linked when new, with the subscriber added; null when
    // the tag cannot be made. The link mode goes to the server unchanged.
    virtual CNPTag* GetTag(std::u16string_view name, uint32_t linkMode, ServerConnectionPoint* subscriber) {
        (void)name, (void)linkMode, (void)subscriber;
        return nullptr;
    }
    // Removes one subscription of the subscriber; nothing for one that is not subscribed.
    virtual void Unsubscribe(CNPTag* tag, ServerConnectionPoint* subscriber) { (void)tag, (void)subscriber; }
    // The tag's value with a reference for the caller; read mode 0 reads nothing from the server
    // (status 1), others send a read request first (status: its success). Null here.
    virtual CNValue* ReadValue(CNPTag* tag, int32_t readMode, int32_t* status) {
        (void)tag, (void)readMode, (void)status;
        return nullptr;
    }
    // True when the value was written; true here.
    virtual bool WriteValue(CNPTag* tag, const CNValue& value) { (void)tag, (void)value; return true; }
    // True when one read request for all the tags succeeded; true here.
    virtual bool ReadTags(const std::vector<CNPTag*>& tags, int32_t readMode) { (void)tags, (void)readMode; return true; }
    // True when one write request for all of them (values in the tags' order) succeeded; true here.
    virtual bool WriteTags(const std::vector<CNPTag*>& tags, const std::vector<CNValue*>& values) {
        (void)tags, (void)values;
        return true;
    }

protected:
    ~TagServerInterface() = default;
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

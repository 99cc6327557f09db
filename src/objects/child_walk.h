// Walking the panel children of an object while the walk runs script handlers or setters, which
// may take children out of the tree or release them. Not a general tree iterator.
#pragma once

#include <vector>

#include "objects/panel_object.h"

namespace objects {

// Calls step for each panel child in order, over a snapshot that holds a reference on each;
// a child no longer under parent when its turn comes is skipped.
template <typename Step>
void ForEachPanelChild(CNPObject* parent, Step step) {
    std::vector<CNPObject*> children;
    children.reserve(static_cast<size_t>(parent->GetChildCount()));
    for (int32_t i = 0, count = parent->GetChildCount(); i < count; ++i) {
        if (CNPObject* child = CNPObject::FromObject(parent->GetChild(i))) {
            child->AddRef();
            children.push_back(child);
        }
    }
    for (CNPObject* child : children) {
        if (child->GetParent() == parent) step(child);
    }
    for (CNPObject* child : children) child->Release();
}

}  // namespace objects

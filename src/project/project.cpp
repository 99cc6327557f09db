// The project base's own hooks: what the browser overrides, empty here.
// Not here: the loaders (object_tree.cpp) or the "[map]" texts (map_text.cpp).
#include "project/project.h"

void CNPProject::ApplyInitialValues(const platform::String*, CNObject*) {}

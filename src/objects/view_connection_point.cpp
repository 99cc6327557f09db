// The one behaviour the view interface gives every view: events follow the root's switch.
// Not here: any view.
#include "objects/view_connection_point.h"

#include "objects/panel_object.h"

bool CNPViewConnectionPoint::IsEventEnabled() {
    CNPObject* root = GetRoot();
    return root ? root->IsEnabledEvent() : true;
}

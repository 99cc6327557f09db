// Must compile: the control for the refused tables beside it.
#include "objects/property_name_index.h"
#include "objects/script_method_table.h"
enum class Prop { kText, kColor, kCount };
constexpr auto kNames = objects::MakeNameIndex<Prop>({{Prop::kColor, u"Color"}, {Prop::kText, u"Text"}});
constexpr auto kSet = objects::MakeNameSet({u"X1", u"Y1"});
enum class Method { kOpen, kClose, kCount };
constexpr auto kMethods =
    objects::MakeMethodTable<Method>({{Method::kClose, u"Close", 0, 0}, {Method::kOpen, u"Open", 0, 1}});

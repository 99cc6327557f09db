// Must compile: the control for the refused tables beside it.
#include "objects/property_name_index.h"
enum class Prop { kText, kColor, kCount };
constexpr auto kNames = objects::MakeNameIndex<Prop>({{Prop::kColor, u"Color"}, {Prop::kText, u"Text"}});
constexpr auto kSet = objects::MakeNameSet({u"X1", u"Y1"});

// Must not compile: two ids share a name.
#include "objects/property_name_index.h"
enum class Prop { kText, kColor, kCount };
constexpr auto kNames = objects::MakeNameIndex<Prop>({{Prop::kText, u"Text"}, {Prop::kColor, u"Text"}});

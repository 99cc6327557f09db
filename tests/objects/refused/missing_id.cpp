// Must not compile: the enum has an id the table does not name.
#include "objects/property_name_index.h"
enum class Prop { kText, kColor, kWidth, kCount };
constexpr auto kNames = objects::MakeNameIndex<Prop>({{Prop::kText, u"Text"}, {Prop::kColor, u"Color"}});

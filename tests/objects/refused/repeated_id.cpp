// Must not compile: one id named twice, another not at all.
#include "objects/property_name_index.h"
enum class Prop { kText, kColor };
constexpr auto kNames = objects::MakeNameIndex<Prop>({{Prop::kText, u"Text"}, {Prop::kText, u"Color"}});

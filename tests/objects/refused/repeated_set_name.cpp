// Must not compile: a set names one name twice.
#include "objects/property_name_index.h"
constexpr auto kNames = objects::MakeNameSet({u"X1", u"Y1", u"X1"});

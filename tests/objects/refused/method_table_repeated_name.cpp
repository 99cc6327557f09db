// Must not compile: a method table naming one method twice.
#include "objects/script_method_table.h"
enum class Method { kOpen, kClose };
constexpr auto kMethods =
    objects::MakeMethodTable<Method>({{Method::kOpen, u"Open", 0, 1}, {Method::kClose, u"Open", 0, 0}});

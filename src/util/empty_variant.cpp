// EmptyVariantToFalse over the util variant type.
#include "util/empty_variant.h"

void EmptyVariantToFalse(util::Variant& value) {
    if (value.GetType() == util::VT_EMPTY) value = util::Variant::Bool(false);
}

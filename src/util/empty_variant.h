// The base library's one VARIANT helper: an empty value taken as false. It lives here because
// the variant type does; the global utility object's own VARIANT operations are variant_ops.h.
#pragma once

#include "util/variant_ops.h"

// An empty value (VT_EMPTY) becomes VT_BOOL false; any other value, VT_NULL included, is left alone.
void EmptyVariantToFalse(util::Variant& value);

// The external property hooks: none is handled, so each answers 0.
#include "core/external_property.h"

int GetExternalProperty(CQRefCnt*, std::u16string_view, CNValue&) { return 0; }

int SetExternalProperty(CNValue&) { return 0; }

int SetExternalPropertyElement(CQRefCnt*, std::u16string_view, const CNValue::IndexArray&, const CNValue&) { return 0; }

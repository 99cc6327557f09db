#include "base/ref_count.h"

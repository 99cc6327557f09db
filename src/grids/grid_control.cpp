// CNPGridControl and the binding of "GridControl" to it.
#include "grids/grid_control.h"

#include "core/object_class_registrations.h"

namespace grids {

bool BindGridClasses() { return core::BindObjectClass(u"GridControl", core::MakeStandardFactory<CNPGridControl>); }

}  // namespace grids

platform::String CNPGridControl::GetClassName() { return platform::String(u"GridControl"); }

const std::type_info& CNPGridControl::CommonChainClass() const { return typeid(CNPGridControl); }

bool CNPGridControl::SetsCommonThenRepaints(int32_t) const { return typeid(*this) == typeid(CNPGridControl); }

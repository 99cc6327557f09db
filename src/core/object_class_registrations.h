// The built-in object classes: their registration rows (class id, palette data, placement shape)
// in registration order, and the one start-up step that builds a factory per row in that order
// and its exit-time twin. Classes are bound to their rows from the folders that define them;
// a row left unbound gets a stand-in object that reports the row's class. Not the registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/startup_sequence.h"
#include "core/class_factory.h"

namespace core {

// One built-in registration.
struct ObjectClassRow {
    const char16_t* classId;
    const char16_t* displayName;  // empty for classes without a palette entry
    uint32_t nameStringId;        // 0 = none
    const char16_t* category;     // empty for classes without a palette entry
    int32_t order;
    uint32_t bitmapId;  // 0 = none
    const char16_t* placementShape;
    // For an alias, the class id that objects made for this row report ("Calendar" for
    // "Calender"); null when that is the row's own class id.
    const char16_t* createdClassId = nullptr;
};

// Builds the factory of a row; the factory's constructor registers the row.
using ObjectClassFactoryMaker = std::unique_ptr<CNObjectClassFactory> (*)(const ObjectClassRow& row);

// The maker of a row whose class is T.
template <typename T>
std::unique_ptr<CNObjectClassFactory> MakeStandardFactory(const ObjectClassRow& row) {
    return std::make_unique<CNObjectClassFactoryStandard<T>>(row.classId, row.displayName, row.nameStringId,
                                                             row.category, row.order, row.bitmapId, row.placementShape);
}

// The 77 built-in rows in registration order.
std::span<const ObjectClassRow> GetObjectClassRows();

// Gives the row of that class id its class's factory, one line per class:
//   core::BindObjectClass(u"Label", core::MakeStandardFactory<CNPLabel>);
// A null maker gives the row its stand-in again. False for an id that is no built-in row, or
// once the classes are registered (until the exit step).
bool BindObjectClass(std::u16string_view classId, ObjectClassFactoryMaker maker);

// The start-up step: builds one factory per row in row order, which registers every row with
// the program's registry (made by the first). False, doing nothing, when any row is registered.
bool RegisterObjectClasses();
// Registers the rows first .. end-1, which must follow the rows registered so far; false,
// doing nothing, otherwise.
bool RegisterObjectClassRows(size_t first, size_t end);
// The exit step: destroys the factories in reverse order, each unregistering its row; the last
// one deletes the registry when no other class keeps a category alive. Nothing when none exist.
void UnregisterObjectClasses();
// Destroys the factories of the rows from first on, last first.
void UnregisterObjectClassRows(size_t first);

// The registrations as three steps of the start-up sequence: rows 1-4, row 5, rows 6-77.
void AddStartupSteps(base::StartupSequence& sequence);

}  // namespace core

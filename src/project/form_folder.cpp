// The folder's class id and property table; its getters and setters are the common ones.
#include "project/form_folder.h"

namespace {

using objects::PropAttr::kInternal;
using namespace objects::PropType;

}  // namespace

const std::array<CNObject::PROPERTYINFO, 11> CNPFormFolder::kPropertyTable{{
    {u"Basic", u"Name", kString, u"", 1, 0, 0},
    {u"Basic", u"Comment", kString, u"", 1, 1, 0},
    {u"Library", u"EnabledLibrary", kBool, u"", 1, 0, 0},
    {u"Library", u"LibrarySet", kString, u"", 1, 0, kInternal},
    {u"Library", u"LibraryClass", kString, u"", 1, 0, kInternal},
    {u"Library", u"LibraryName", kString, u"", 1, 0, kInternal},
    {u"Library", u"LibraryGroup", kString, u"", 1, 0, kInternal},
    {u"Library", u"LibraryComment", kString, u"", 1, 0, kInternal},
    {u"Library", u"LibrarySample", kString, u"", 1, 0, kInternal},
    {u"Library", u"LibraryHelp", kString, u"", 1, 0, kInternal},
    {u"Library", u"LibraryVer", kString, u"", 1, 0, kInternal},
}};

platform::String CNPFormFolder::GetClassName() { return platform::String(u"Folder"); }

int32_t CNPFormFolder::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPFormFolder::GetPropertyTable() { return kPropertyTable.data(); }

// What the master file and the execute file write and read alike: the group device lines and
// the words of the task types. Internal to this folder's two file sources.
#pragma once

#include <cstdint>

#include "platform/string.h"
#include "platform/xml_dom.h"

namespace schedule {

class CGroupDevices;
class XmlFileWriter;

// "BAR", "POINTON", "POINTOFF"; empty for any other type.
platform::String TaskTypeText(uint32_t type);
// The element's "Type": 1 for exactly "POINTON", 2 for "POINTOFF", else 0.
uint32_t ReadTaskTypeOf(const platform::XmlNode& element);
// One member per "DEVICE" element that has a "DeviceId"; the others are dropped.
void ReadGroupDevices(const platform::XmlNodeList& nodes, CGroupDevices& devices);
// "<DEVICES>", one "DEVICE" line per member, "</DEVICES>".
void WriteGroupDevices(XmlFileWriter& file, const CGroupDevices& devices);

}  // namespace schedule

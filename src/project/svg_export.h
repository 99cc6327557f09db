// The SVG export of a project tree: every form becomes one UTF-16 SVG file of its lines and
// rectangles, in a folder the caller names. Other drawing objects have no SVG form and are left
// out. Not here: drawing on screen, or any reading of SVG.
#pragma once

#include <string_view>

#include "platform/string.h"

class CNObject;

// Exports the object's subtree: folders and the root are walked, each form is written to
// folder + "/" + SvgFileNameForForm(its Name) (an empty folder: the current folder), missing
// folders made. A form whose file cannot be opened is skipped with everything inside it; errors
// are not reported. Nothing for a null object.
void ExportSvg(const platform::String& folder, CNObject* object);

// The form name as one file-name component with ".svg" after it: path separators ('/', '\'),
// the drive colon, control characters and every ".." become '_', so the file stays inside the
// export folder. ".svg" for an empty name.
platform::String SvgFileNameForForm(std::u16string_view formName);

// The values of a frameset definition's attributes: scroll-bar letters, alignments, border
// styles, the spacing colour, the frame's form names, and the wrapping of a FRAMESET text into
// a document. Plain functions; CNPFramesetWnd::ParseDefinition applies them (its body is in
// frameset_definition.cpp). Not here: the pane lists (frameset_panes.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace project {

// "Y" or "T": 1 (shown), "N" or "F": 2 (hidden), any other text (longer ones too): 0; case
// does not matter.
int32_t ParseFrameScrollBar(std::u16string_view text);
// "LEFT" 0, "RIGHT" 2, anything else 1 (centre); case does not matter.
int32_t ParseFrameAlignmentX(std::u16string_view text);
// "TOP" 0, "BOTTOM" 2, anything else 1 (centre); case does not matter.
int32_t ParseFrameAlignmentY(std::u16string_view text);
// The index in "NONE,FLAT,3D_SUNK1,3D_SUNK2" without regard to case; 0 (NONE) for another text.
int32_t ParseFrameBorderStyle(std::u16string_view text);

// The frame's form names: an empty form name takes the base form name, then an empty base
// form name takes the form name.
void ResolveFrameFormNames(platform::String& baseFormName, platform::String& formName);

// The FRAMESET text inside a ROOT element behind an XML declaration. The declaration's
// encoding is what the text always carried; the text is read as the wide text it is.
platform::String WrapFramesetDefinition(std::u16string_view text);

}  // namespace project

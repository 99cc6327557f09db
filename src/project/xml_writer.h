// Writers of an object and its subtree as the nested object elements of the project file, to a
// formatted text stream, to a file as raw UTF-16 or to a text in memory, and the helpers they
// share. They write object elements only: no declaration, root element or frameset elements,
// which belong to whatever writes a whole project file around them. Write errors are ignored.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/string.h"

class CNObject;

namespace util {
class TextStream;
}

// The element the object's own WriteXml writes, through the same formatted printing (Unicode, or
// the ANSI code page when the flag is clear), lines ended by a line feed; descendants are written
// as OBJ by this writer. elementName null gives OBJ; compact leaves out empty Name, Bind and Event
// and properties equal to their defaults. Nothing for a null stream or object.
void WriteObjectXml(util::TextStream* file, bool unicode, CNObject* object, const char16_t* elementName, bool compact);
// The same element as raw UTF-16LE code units, lines ended by CR LF. Nothing for a null file or
// object.
void WriteObjectXmlUtf16(FILE* file, CNObject* object, const char16_t* elementName, bool compact);
// The same element appended to the text, lines ended by a line feed. Nothing for a null object.
void WriteObjectXmlToString(platform::String& text, CNObject* object, const char16_t* elementName, bool compact);

// The text's UTF-16 code units as little-endian bytes in one write: no terminator, no byte-order
// mark, no conversion. Nothing for a null file or an empty text.
void WriteWideString(FILE* file, std::u16string_view text);

// A copy with every "&quot;" turned back into '"'; no other entity is touched. Empty for an
// empty text.
platform::String UnescapeXmlQuotes(std::u16string_view text);

// The XML unescape of a text inside the text's own buffer, for a reader that reuses one buffer
// for many texts; TextOps::UnescapeXml is built on it. Not here: the escapes themselves.
#pragma once

#include <string>

namespace util {

// "&quot;", "&lt;", "&gt;", "&#39;" and "&amp;" by their units, in one pass from the left (so
// "&amp;lt;" gives "&lt;"); the text never grows.
void UnescapeXmlInPlace(std::u16string& text);
// The same over UTF-8 bytes: the references and their units are ASCII, and no byte of a
// sequence beyond ASCII is, so converting afterwards gives what unescaping the conversion gives.
void UnescapeXmlInPlace(std::string& utf8);

}  // namespace util

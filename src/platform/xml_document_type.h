// Whether XML bytes declare a document type, for readers of file formats that have none and
// refuse one rather than have it skipped. The encoding comes from a byte-order mark; without one
// the text is read as ASCII-compatible 8-bit text. Nothing of the document type itself is read.
#pragma once

#include <cstddef>

namespace platform {

// True when the bytes parse with a document type declaration before their root element.
bool XmlDeclaresDocumentType(const void* bytes, size_t count);

}  // namespace platform

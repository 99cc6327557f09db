// The document type check over pugixml: the bytes are parsed with document types kept as
// nodes (never expanded) and the top level is looked at.
#include "platform/xml_document_type.h"

#include <pugixml.hpp>

namespace platform {

bool XmlDeclaresDocumentType(const void* bytes, size_t count) {
    pugi::xml_document document;
    // Only the prolog matters: a parse error after it still shows the node.
    document.load_buffer(bytes, count, pugi::parse_minimal | pugi::parse_doctype);
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_doctype) return true;
    return false;
}

}  // namespace platform

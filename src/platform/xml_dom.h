// A small read-only XML document model for project files and definition texts: documents parsed
// from text, bytes or a file, element and attribute access, and node lists. Handles are
// reference-counted and null-safe: a node or list keeps its document alive, and every accessor of
// an empty handle answers empty. A document with a document type is refused, whatever encoding
// hid it, so no DTD or external entity is ever read (a project may come from the network); so is
// one with an invalid or a duplicate attribute name. Not an editor: nothing here changes a
// parsed document.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/string.h"

namespace platform {

namespace detail {
struct XmlDocumentData;
}

enum class XmlNodeType { Null, Element, Text, CData, Comment, ProcessingInstruction, Declaration, Other };

class XmlNodeList;

// One attribute as UTF-8 text inside its document, references already replaced and the line
// breaks and tabs written in the value kept.
struct XmlAttributeView {
    std::string_view name;
    std::string_view value;
};

class XmlNode {
public:
    XmlNode() = default;

    bool IsNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    // True for two handles of the same node.
    bool IsSameNode(const XmlNode& other) const { return m_node == other.m_node; }
    XmlNodeType Type() const;
    // The element's tag name; "#text", "#cdata-section" or "#comment" for those nodes (names no
    // element can have); the target of a processing instruction; empty for a null handle.
    String Name() const;
    // True with the attribute's value (references already replaced) when the element has it;
    // false with an empty value otherwise.
    bool GetAttribute(std::u16string_view name, String& value) const;
    bool HasAttribute(std::u16string_view name) const;
    // The value, or empty when the attribute is missing.
    String Attribute(std::u16string_view name) const;
    // Every attribute as name and value, in document order; empty for non-elements.
    std::vector<std::pair<String, String>> Attributes() const;
    // The same as views into the document, without converting them, in `out` (its old items
    // dropped). The views stay valid while any handle of the document lives.
    void AttributeViews(std::vector<XmlAttributeView>& out) const;
    // The child nodes in document order; an empty list for a null handle.
    XmlNodeList ChildNodes() const;
    // The text of a text or CDATA node, the concatenated text below an element; empty otherwise.
    String Text() const;
    // The first child element named exactly name; a null handle when there is none.
    XmlNode ChildElement(std::u16string_view name) const;

    // For walks over a whole document without a list per element: the first child node and the
    // next sibling (null handles at the end), and element names and attributes compared and read
    // as the document's own UTF-8 text, valid while any handle of the document lives.
    XmlNode FirstChild() const;
    XmlNode NextSibling() const;
    bool IsElementNamed(std::string_view name) const;
    // True with the value when the element has the attribute; false with an empty view otherwise.
    bool AttributeView(std::string_view name, std::string_view& value) const;

private:
    friend class XmlDocument;
    friend class XmlNodeList;
    XmlNode(std::shared_ptr<detail::XmlDocumentData> document, void* node)
        : m_document(std::move(document)), m_node(node) {}

    std::shared_ptr<detail::XmlDocumentData> m_document;
    void* m_node = nullptr;  // the parser's node record inside m_document
};

class XmlNodeList {
public:
    XmlNodeList() = default;

    size_t Length() const;
    // The node at index in document order; a null handle when out of range.
    XmlNode Item(size_t index) const;

private:
    friend class XmlNode;
    XmlNodeList(std::shared_ptr<detail::XmlDocumentData> document, void* parent);

    std::shared_ptr<detail::XmlDocumentData> m_document;
    std::shared_ptr<std::vector<void*>> m_items;  // children, gathered once on construction
};

// The encoding named by an XML declaration at the start of 8-bit text; empty when the text has
// no declaration or the declaration names none.
std::string XmlDeclaredEncoding(std::string_view text);
// True for an empty name (XML's default) and for the names of UTF-8, in any letter case.
bool IsUtf8EncodingName(std::string_view name);

// Where and why a load failed.
struct XmlParseError {
    String reason;      // empty after a successful load
    size_t offset = 0;  // character offset into the source text (byte offset for bytes and files)
    // True when a well-formed text is refused all the same: a document type, an attribute name
    // that was no UTF-8, an attribute given twice.
    bool refused = false;
};

class XmlDocument {
public:
    XmlDocument();

    // Parses UTF-16 text; an encoding named by its declaration is ignored (the text is already
    // decoded). False with LastError() set when the text is no well-formed document.
    [[nodiscard]] bool LoadText(std::u16string_view text);
    // Parses bytes: a byte-order mark (UTF-8, UTF-16 or UTF-32 in either order) chooses the
    // encoding; without one the declaration's encoding is used (UTF-8 when it names none; a name
    // the converters do not know fails). Parsing stops at the first zero byte of 8-bit input.
    [[nodiscard]] bool LoadBytes(const void* bytes, size_t count);
    // Reads the file (a native path) whole and parses it as LoadBytes does; false with the
    // reason "file not readable" when it cannot be read.
    [[nodiscard]] bool LoadFile(const std::string& nativePath);

    // The document element; a null handle before a successful load.
    XmlNode DocumentElement() const;
    const XmlParseError& LastError() const { return m_error; }

private:
    std::shared_ptr<detail::XmlDocumentData> m_data;
    XmlParseError m_error;
};

}  // namespace platform

// The document model over pugixml. Texts cross the boundary as UTF-16; pugixml keeps UTF-8.
// Comments and processing instructions are kept as nodes. A document type is kept as a node only
// to refuse the document, after decoding, so no entity it declares is ever expanded.
#include "platform/xml_dom.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

#include "platform/string_format.h"
#include "platform/utf8_assign.h"

namespace platform {

namespace detail {
struct XmlDocumentData {
    pugi::xml_document document;
};
}  // namespace detail

namespace {

// Attribute values keep the line breaks and tabs written in them (a line break written as CR LF
// or CR still reads as one LF). Projects write scripts across lines inside "Event" and "Bind"
// attributes, and a "//" comment there ends at its line's end; turned into blanks, as strict
// attribute normalisation would, the comment would swallow the rest of the script.
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_wconv_attribute) | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

pugi::xml_node ToNode(void* node) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node)); }

std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }

// Number of UTF-16 units the first byteCount bytes of UTF-8 text decode to.
size_t Utf16Offset(const std::string& utf8, size_t byteCount) {
    size_t units = 0;
    for (size_t i = 0; i < byteCount && i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

enum class Mark { None, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

Mark DetectMark(const unsigned char* b, size_t n) {
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return Mark::Utf32Le;
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return Mark::Utf32Be;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return Mark::Utf8;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) return Mark::Utf16Le;
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) return Mark::Utf16Be;
    return Mark::None;
}

// Decodes 8-bit text of a named encoding through ICU; false when ICU has no such converter.
bool DecodeNamed(const std::string& encoding, std::string_view bytes, std::u16string& out) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status) || !converter) return false;
    out.resize(bytes.size() * 2 + 1);
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) return false;
    out.resize(static_cast<size_t>(length));
    return true;
}

}  // namespace

std::string XmlDeclaredEncoding(std::string_view text) {
    if (text.substr(0, 5) != "<?xml") return {};
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) return {};
    const size_t open = declaration.find_first_of("\"'", key);
    if (open == std::string_view::npos) return {};
    const size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(declaration.substr(open + 1, close - open - 1));
}

bool IsUtf8EncodingName(std::string_view name) {
    const std::u16string wide = Utf8ToUtf16(name);
    return wide.empty() || EqualsNoCase(wide, u"utf-8") || EqualsNoCase(wide, u"utf8");
}

// ---- XmlNode ----

XmlNodeType XmlNode::Type() const {
    switch (ToNode(m_node).type()) {
        case pugi::node_element:
            return XmlNodeType::Element;
        case pugi::node_pcdata:
            return XmlNodeType::Text;
        case pugi::node_cdata:
            return XmlNodeType::CData;
        case pugi::node_comment:
            return XmlNodeType::Comment;
        case pugi::node_pi:
            return XmlNodeType::ProcessingInstruction;
        case pugi::node_declaration:
            return XmlNodeType::Declaration;
        case pugi::node_null:
            return XmlNodeType::Null;
        default:
            return XmlNodeType::Other;
    }
}

String XmlNode::Name() const {
    const pugi::xml_node node = ToNode(m_node);
    switch (node.type()) {
        case pugi::node_pcdata:
            return String(u"#text");
        case pugi::node_cdata:
            return String(u"#cdata-section");
        case pugi::node_comment:
            return String(u"#comment");
        case pugi::node_null:
            return String();
        default:
            return String::FromUtf8(node.name());
    }
}

bool XmlNode::GetAttribute(std::u16string_view name, String& value) const {
    const pugi::xml_attribute attribute = ToNode(m_node).attribute(ToUtf8(name).c_str());
    if (!attribute) {
        value = String();
        return false;
    }
    value = String::FromUtf8(attribute.value());
    return true;
}

bool XmlNode::HasAttribute(std::u16string_view name) const {
    return static_cast<bool>(ToNode(m_node).attribute(ToUtf8(name).c_str()));
}

String XmlNode::Attribute(std::u16string_view name) const {
    String value;
    GetAttribute(name, value);
    return value;
}

std::vector<std::pair<String, String>> XmlNode::Attributes() const {
    std::vector<std::pair<String, String>> result;
    for (const pugi::xml_attribute attribute : ToNode(m_node).attributes())
        result.emplace_back(String::FromUtf8(attribute.name()), String::FromUtf8(attribute.value()));
    return result;
}

void XmlNode::AttributeViews(std::vector<XmlAttributeView>& out) const {
    out.clear();
    // Straight along the attribute chain, without the range's iterator objects.
    for (pugi::xml_attribute attribute = ToNode(m_node).first_attribute(); attribute;
         attribute = attribute.next_attribute())
        out.push_back({std::string_view(attribute.name()), std::string_view(attribute.value())});
}

XmlNodeList XmlNode::ChildNodes() const { return XmlNodeList(m_document, m_node); }

String XmlNode::Text() const {
    const pugi::xml_node node = ToNode(m_node);
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return String::FromUtf8(node.value());
    if (node.type() != pugi::node_element) return String();
    std::string text;
    for (pugi::xml_node child = node.first_child(); child;) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
        // Depth-first walk without recursion.
        if (child.first_child()) {
            child = child.first_child();
            continue;
        }
        while (child && child != node && !child.next_sibling()) child = child.parent();
        if (!child || child == node) break;
        child = child.next_sibling();
    }
    return String::FromUtf8(text);
}

XmlNode XmlNode::ChildElement(std::u16string_view name) const {
    const pugi::xml_node child = ToNode(m_node).child(ToUtf8(name).c_str());
    return child ? XmlNode(m_document, child.internal_object()) : XmlNode();
}

XmlNode XmlNode::FirstChild() const {
    const pugi::xml_node child = ToNode(m_node).first_child();
    return child ? XmlNode(m_document, child.internal_object()) : XmlNode();
}

XmlNode XmlNode::NextSibling() const {
    const pugi::xml_node sibling = ToNode(m_node).next_sibling();
    return sibling ? XmlNode(m_document, sibling.internal_object()) : XmlNode();
}

bool XmlNode::IsElementNamed(std::string_view name) const {
    const pugi::xml_node node = ToNode(m_node);
    return node.type() == pugi::node_element && std::string_view(node.name()) == name;
}

bool XmlNode::AttributeView(std::string_view name, std::string_view& value) const {
    for (pugi::xml_attribute attribute = ToNode(m_node).first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        // Without measuring every name: equal in the first bytes and ending there.
        const char* candidate = attribute.name();
        if (!name.empty() && candidate[0] != name[0]) continue;
        if (std::strncmp(candidate, name.data(), name.size()) == 0 && candidate[name.size()] == '\0') {
            value = attribute.value();
            return true;
        }
    }
    value = {};
    return false;
}

// ---- XmlNodeList ----

XmlNodeList::XmlNodeList(std::shared_ptr<detail::XmlDocumentData> document, void* parent)
    : m_document(std::move(document)), m_items(std::make_shared<std::vector<void*>>()) {
    for (pugi::xml_node child = ToNode(parent).first_child(); child; child = child.next_sibling())
        m_items->push_back(child.internal_object());
}

size_t XmlNodeList::Length() const { return m_items ? m_items->size() : 0; }

XmlNode XmlNodeList::Item(size_t index) const {
    if (!m_items || index >= m_items->size()) return XmlNode();
    return XmlNode(m_document, (*m_items)[index]);
}

// ---- XmlDocument ----

namespace {

// Checks what pugixml lets pass but a strict parser refuses: a missing or a second top-level
// element. Empty when the document is acceptable.
String CheckTopLevel(const pugi::xml_document& document) {
    int elements = 0;
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) ++elements;
    if (elements == 0) return String(u"No document element");
    if (elements > 1) return String(u"Only one top level element is allowed");
    return String();
}

// None of our formats has a document type; the check sees the decoded text, whatever encoding
// the bytes were in.
String CheckDocumentType(const pugi::xml_document& document) {
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_doctype) return String(u"Document type declarations are not allowed");
    return String();
}

// An attribute name that held a byte which is no UTF-8 (unreachable under any name a caller can
// write) or an attribute given twice in one element (only the first would count); empty when
// every element is sound. Walked without recursion, so a deep tree cannot exhaust the stack.
String CheckAttributes(const pugi::xml_node root) {
    // As the parser's own zero-terminated texts: most elements have a dozen attributes, and
    // measuring every name first would cost more than comparing them.
    std::vector<const char*> names;
    const auto less = [](const char* a, const char* b) { return std::strcmp(a, b) < 0; };
    const auto same = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
    // The first in name order of the names given twice: each against those before it, most told
    // apart by their first byte; a long list is sorted instead.
    constexpr size_t kPairwise = 32;
    const auto repeated = [&]() -> const char* {
        if (names.size() > kPairwise) {
            std::sort(names.begin(), names.end(), less);
            const auto twice = std::adjacent_find(names.begin(), names.end(), same);
            return twice == names.end() ? nullptr : *twice;
        }
        const char* first = nullptr;
        for (size_t i = 1; i < names.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (names[j][0] == names[i][0] && same(names[j], names[i]) && (!first || less(names[i], first)))
                    first = names[i];
            }
        }
        return first;
    };
    // Only a name with a byte above ASCII can decode to a replacement character; it is decoded into
    // one buffer that every such name reuses.
    std::u16string decoded;
    const auto invalid = [&decoded](const char* name) {
        const char* at = name;
        while (*at && static_cast<unsigned char>(*at) < 0x80) ++at;
        if (!*at) return false;
        AssignUtf8ToUtf16(name, decoded);
        return decoded.find(u'\uFFFD') != std::u16string::npos;
    };
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element) {
            names.clear();
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                 attribute = attribute.next_attribute()) {
                if (invalid(attribute.name()))
                    return Format(u"invalid attribute name in <%s>", String::FromUtf8(node.name()));
                names.push_back(attribute.name());
            }
            if (const char* twice = repeated())
                return Format(u"duplicate attribute \"%s\" in <%s>", String::FromUtf8(twice),
                              String::FromUtf8(node.name()));
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) node = node.parent();
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return String();
}

// Everything a parsed document must still pass; sets the error and answers false on a refusal.
bool CheckParsed(const pugi::xml_document& document, XmlParseError& error) {
    error.reason = CheckTopLevel(document);
    if (!error.reason.IsEmpty()) return false;
    error.reason = CheckDocumentType(document);
    if (error.reason.IsEmpty()) error.reason = CheckAttributes(document.document_element());
    error.refused = !error.reason.IsEmpty();
    return !error.refused;
}

}  // namespace

XmlDocument::XmlDocument() : m_data(std::make_shared<detail::XmlDocumentData>()) {}

bool XmlDocument::LoadText(std::u16string_view text) {
    // Stop at an embedded zero character, as a text handed over from a zero-terminated buffer does.
    const size_t zero = text.find(u'\0');
    if (zero != std::u16string_view::npos) text = text.substr(0, zero);
    // A fresh document for every load: nodes of an earlier load stay valid in their own handles.
    m_data = std::make_shared<detail::XmlDocumentData>();
    m_error = {};
    const std::string utf8 = ToUtf8(text);
    const pugi::xml_parse_result result =
        m_data->document.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) {
        m_error.reason = String::FromUtf8(result.description());
        m_error.offset = Utf16Offset(utf8, static_cast<size_t>(result.offset));
        return false;
    }
    return CheckParsed(m_data->document, m_error);
}

bool XmlDocument::LoadBytes(const void* bytes, size_t count) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    const Mark mark = DetectMark(data, count);
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    size_t length = count;
    switch (mark) {
        case Mark::Utf8:
            encoding = pugi::encoding_utf8;
            break;
        case Mark::Utf16Le:
            encoding = pugi::encoding_utf16_le;
            break;
        case Mark::Utf16Be:
            encoding = pugi::encoding_utf16_be;
            break;
        case Mark::Utf32Le:
            encoding = pugi::encoding_utf32_le;
            break;
        case Mark::Utf32Be:
            encoding = pugi::encoding_utf32_be;
            break;
        case Mark::None: {
            const void* zero = std::memchr(data, 0, count);
            if (zero) length = static_cast<size_t>(static_cast<const unsigned char*>(zero) - data);
            const std::string_view text(reinterpret_cast<const char*>(data), length);
            const std::string declared = XmlDeclaredEncoding(text);
            if (!IsUtf8EncodingName(declared)) {
                std::u16string decoded;
                if (!DecodeNamed(declared, text, decoded)) {
                    m_data = std::make_shared<detail::XmlDocumentData>();
                    m_error = {String(u"Unsupported encoding ") + String::FromUtf8(declared), 0};
                    return false;
                }
                return LoadText(decoded);
            }
            break;
        }
    }
    m_data = std::make_shared<detail::XmlDocumentData>();
    m_error = {};
    const pugi::xml_parse_result result = m_data->document.load_buffer(data, length, kParseOptions, encoding);
    if (!result) {
        m_error.reason = String::FromUtf8(result.description());
        m_error.offset = static_cast<size_t>(result.offset);
        return false;
    }
    return CheckParsed(m_data->document, m_error);
}

bool XmlDocument::LoadFile(const std::string& nativePath) {
    std::string bytes;
    FILE* file = std::fopen(nativePath.c_str(), "rb");
    if (file) {
        char chunk[65536];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (!failed) return LoadBytes(bytes.data(), bytes.size());
    }
    m_data = std::make_shared<detail::XmlDocumentData>();
    m_error = {String(u"file not readable"), 0};
    return false;
}

XmlNode XmlDocument::DocumentElement() const {
    if (!m_error.reason.IsEmpty()) return XmlNode();
    const pugi::xml_node element = m_data->document.document_element();
    return element ? XmlNode(m_data, element.internal_object()) : XmlNode();
}

}  // namespace platform

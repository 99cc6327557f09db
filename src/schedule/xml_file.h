// The XML files that masters and day plans travel in: writing one element per line in the file's
// encoding (the declaration naming it), the value forms of attributes (flags "T"/"F", ids,
// integers, escaped texts), and reading a file back: its root's child nodes, a section by name
// and an attribute by name. Documents that declare a document type are refused. Shared by every
// master file; not here: which elements a file holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/string.h"
#include "platform/xml_dom.h"

namespace util {
class TextStream;
}

namespace schedule {

// An open master or day file for writing, one line per call.
class XmlFileWriter {
public:
    // Opens the path (an encoding prefix allowed, UTF-8 by default) with mode "wt"; IsOpen false
    // for an empty path or when the open fails.
    explicit XmlFileWriter(const platform::String& path);
    ~XmlFileWriter();
    XmlFileWriter(const XmlFileWriter&) = delete;
    XmlFileWriter& operator=(const XmlFileWriter&) = delete;

    bool IsOpen() const { return m_stream != nullptr; }
    // The encoding code used (0 ANSI, 1 UTF-8, 3 UTF-16LE).
    uint32_t GetEncoding() const { return m_encoding; }
    // The declaration with the encoding's name.
    void WriteDeclaration();
    // The text and a line feed, converted to the file's encoding.
    void WriteLine(std::u16string_view line);
    // Closes the file; false when a write or the close failed.
    bool Close();

private:
    std::unique_ptr<util::TextStream> m_stream;
    uint32_t m_encoding = 0;
};

// Builds one start tag: "<NAME", then " Attr=\"value\"" per call.
class XmlTag {
public:
    explicit XmlTag(std::u16string_view element);
    // The text escaped.
    XmlTag& Text(std::u16string_view name, std::u16string_view value);
    // "T" for any non-zero value, else "F".
    XmlTag& Flag(std::u16string_view name, int32_t value);
    XmlTag& Unsigned(std::u16string_view name, uint32_t value);
    XmlTag& Integer(std::u16string_view name, int32_t value);
    // The tag closed with ">", and the end tag on the same line when asked.
    platform::String Open() const;
    platform::String Line() const;

private:
    platform::String m_element;
    platform::String m_text;
};

// Readings of attribute texts: a flag is true only for exactly "T"; an id is a decimal number
// cut to unsigned 32 bits (0 out of range or not a number); an integer is leading blanks, a sign
// and digits up to the first other character (0 without digits).
bool ReadFlag(std::u16string_view text);
uint32_t ReadId(std::u16string_view text);
int32_t ReadInteger(std::u16string_view text);

// Parses the file and hands out its root element's child nodes; false with the error text
// ("Can't load file. File:" and the path, "Can't open file. [NULL == pDocRoot]") otherwise.
bool OpenXmlRoot(const platform::String& path, platform::XmlNodeList& nodes, platform::String& error);
// The same, handing out the root element itself (for files that keep settings on it).
bool OpenXmlRootElement(const platform::String& path, platform::XmlNode& root, platform::String& error);
// The child nodes of the first node of the list named exactly name; empty when none is.
platform::XmlNodeList FindChildNodes(const platform::XmlNodeList& nodes, std::u16string_view name);
// True with the attribute's value (passed once more through UnescapeXml) when the element has
// it; false, text unchanged, otherwise.
bool GetAttributeText(const platform::XmlNode& element, std::u16string_view name, platform::String& text);

// Visits the elements of the list named exactly name, in document order.
template <typename Visit>
void ForEachElement(const platform::XmlNodeList& nodes, std::u16string_view name, Visit visit) {
    const size_t count = nodes.Length();
    for (size_t i = 0; i < count; ++i) {
        const platform::XmlNode node = nodes.Item(i);
        if (node.Type() == platform::XmlNodeType::Element && node.Name().view() == name) visit(node);
    }
}

}  // namespace schedule

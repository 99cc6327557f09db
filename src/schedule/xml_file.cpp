// Writing master files line by line through the text-file layer, and reading them back through
// the document model (which refuses document types). The whole file is read through the file layer
// first, so paths map and drives are checked as for every other file.
#include "schedule/xml_file.h"

#include "platform/number_text.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace schedule {

XmlFileWriter::XmlFileWriter(const platform::String& path) {
    if (path.IsEmpty()) return;
    uint32_t markLength = 0;
    util::FileOps::FILEERROR error;
    m_stream = CQGlobal::OpenTextFile(path, "wt", CQGlobal::GetDefaultFileEncoding(), &m_encoding, &markLength, &error);
}

XmlFileWriter::~XmlFileWriter() { Close(); }

void XmlFileWriter::WriteDeclaration() {
    WriteLine(
        platform::Format(u"<?xml version=\"1.0\" encoding=\"%s\"?>", CQGlobal::GetEncodingName(m_encoding)).view());
}

void XmlFileWriter::WriteLine(std::u16string_view line) {
    if (!m_stream) return;
    platform::String text(line);
    text += u"\n";
    CQGlobal::FilePutString(m_stream.get(), m_encoding, text.view());
}

bool XmlFileWriter::Close() {
    if (!m_stream) return false;
    const bool ok = !m_stream->HasError() && m_stream->Close();
    m_stream.reset();
    return ok;
}

XmlTag::XmlTag(std::u16string_view element) : m_element(element), m_text(u"<") { m_text += m_element; }

XmlTag& XmlTag::Text(std::u16string_view name, std::u16string_view value) {
    m_text += platform::Format(u" %s=\"%s\"", platform::String(name), CQGlobal::EscapeXml(value));
    return *this;
}

XmlTag& XmlTag::Flag(std::u16string_view name, int32_t value) { return Text(name, value != 0 ? u"T" : u"F"); }

XmlTag& XmlTag::Unsigned(std::u16string_view name, uint32_t value) {
    return Text(name, platform::Format(u"%u", value).view());
}

XmlTag& XmlTag::Integer(std::u16string_view name, int32_t value) {
    return Text(name, platform::Format(u"%d", value).view());
}

platform::String XmlTag::Open() const { return m_text + u">"; }

platform::String XmlTag::Line() const { return m_text + u"></" + m_element + u">"; }

bool ReadFlag(std::u16string_view text) { return text == u"T"; }

uint32_t ReadId(std::u16string_view text) { return CQGlobal::DoubleToULong(platform::Atof(text)); }

int32_t ReadInteger(std::u16string_view text) { return platform::Atol(text); }

bool OpenXmlRoot(const platform::String& path, platform::XmlNodeList& nodes, platform::String& error) {
    platform::XmlNode root;
    if (!OpenXmlRootElement(path, root, error)) return false;
    // The nodes keep the document alive.
    nodes = root.ChildNodes();
    return true;
}

bool OpenXmlRootElement(const platform::String& path, platform::XmlNode& root, platform::String& error) {
    size_t size = 0;
    const std::unique_ptr<uint8_t[]> bytes = CQGlobal::ReadWholeFile(path, &size);
    platform::XmlDocument document;
    // The document layer refuses a document type, as master files have none.
    if (!bytes || !document.LoadBytes(bytes.get(), size)) {
        error = platform::String(u"Can't load file. File:") + path;
        return false;
    }
    root = document.DocumentElement();
    if (!root) {
        error = platform::String(u"Can't open file. [NULL == pDocRoot]");
        return false;
    }
    return true;
}

platform::XmlNodeList FindChildNodes(const platform::XmlNodeList& nodes, std::u16string_view name) {
    const size_t count = nodes.Length();
    for (size_t i = 0; i < count; ++i) {
        const platform::XmlNode node = nodes.Item(i);
        if (node.Name().view() == name) return node.ChildNodes();
    }
    return platform::XmlNodeList();
}

bool GetAttributeText(const platform::XmlNode& element, std::u16string_view name, platform::String& text) {
    platform::String value;
    if (!element || !element.GetAttribute(name, value)) return false;
    text = CQGlobal::UnescapeXml(value.view());
    return true;
}

}  // namespace schedule

// The three object element writers share one element walk over an output of their own: formatted
// printing to a text stream, UTF-16 pieces to a file, or a text in memory. Not here: reading a
// project file, or the object's own WriteXml (which this walk reproduces for every target).
#include "project/xml_writer.h"

#include <string>

#include "core/object.h"
#include "core/value.h"
#include "util/global.h"

namespace {

using platform::String;

// The formatted target: each piece goes through the formatted printing of the stream's code.
class StreamOutput {
public:
    StreamOutput(util::TextStream* file, bool unicode)
        : m_file(file), m_code(unicode ? CQGlobal::kEncodingUtf8 : CQGlobal::kEncodingAnsi) {}
    // Texts from data go in as arguments, never as the format.
    void Put(std::u16string_view piece) { CQGlobal::FilePrintfString(m_file, m_code, u"%s", piece); }
    void EndLine() { CQGlobal::FilePrintf(m_file, m_code, u"\n"); }

private:
    util::TextStream* m_file;
    uint32_t m_code;
};

class Utf16FileOutput {
public:
    explicit Utf16FileOutput(FILE* file) : m_file(file) {}
    void Put(std::u16string_view piece) { WriteWideString(m_file, piece); }
    void EndLine() { WriteWideString(m_file, u"\r\n"); }

private:
    FILE* m_file;
};

class StringOutput {
public:
    explicit StringOutput(String& text) : m_text(text) {}
    void Put(std::u16string_view piece) { m_text += piece; }
    void EndLine() { m_text += u'\n'; }

private:
    String& m_text;
};

template <typename Output>
void WriteAttribute(Output& out, std::u16string_view name, std::u16string_view value) {
    out.Put(u" ");
    out.Put(name);
    out.Put(u"=\"");
    out.Put(CQGlobal::EscapeXmlAttribute(value).view());
    out.Put(u"\"");
}

template <typename Output>
void WriteElement(Output& out, CNObject* object, const char16_t* elementName, bool compact) {
    const std::u16string_view element = elementName ? std::u16string_view(elementName) : u"OBJ";
    // Empty texts are left out in compact form.
    const auto optional = [&](std::u16string_view name, const String& value) {
        if (!value.IsEmpty() || !compact) WriteAttribute(out, name, value.view());
    };

    // Element names and class ids are ours, never user text: written as they are.
    out.Put(u"<");
    out.Put(element);
    out.Put(u" clid=\"");
    out.Put(object->GetClassName().view());
    out.Put(u"\"");
    optional(u"Name", object->GetName());

    // The count is asked again after every property: reading one may define custom properties.
    for (int32_t i = 0; i < object->GetPropertyCount(); ++i) {
        const CNObject::PROPERTYINFO* info = object->GetPropertyInfo(i);
        if (!info || !info->name || info->saved == 0) continue;
        const std::u16string_view name = info->name;
        if (name == u"Name") continue;
        CNValue value;
        object->GetProperty(name, value);
        if (compact) {
            CNValue defaultValue;
            if (object->GetDefaultProperty(name, defaultValue) &&
                CNValue::Compare(CNValue::kCompareElements, value, defaultValue)) {
                continue;
            }
        }
        WriteAttribute(out, name, value.GetText(0).view());
    }

    optional(u"Bind", object->GetBindScript());
    optional(u"Event", object->GetEventScript());
    out.Put(u">");
    out.EndLine();
    for (int32_t i = 0; i < object->GetChildCount(); ++i) {
        if (CNObject* child = object->GetChild(i)) WriteElement(out, child, nullptr, compact);
    }
    out.Put(u"</");
    out.Put(element);
    out.Put(u">");
    out.EndLine();
}

}  // namespace

void WriteObjectXml(util::TextStream* file, bool unicode, CNObject* object, const char16_t* elementName, bool compact) {
    if (!file || !object) return;
    StreamOutput out(file, unicode);
    WriteElement(out, object, elementName, compact);
}

void WriteObjectXmlUtf16(FILE* file, CNObject* object, const char16_t* elementName, bool compact) {
    if (!file || !object) return;
    Utf16FileOutput out(file);
    WriteElement(out, object, elementName, compact);
}

void WriteObjectXmlToString(String& text, CNObject* object, const char16_t* elementName, bool compact) {
    if (!object) return;
    StringOutput out(text);
    WriteElement(out, object, elementName, compact);
}

void WriteWideString(FILE* file, std::u16string_view text) {
    if (!file || text.empty()) return;
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
}

String UnescapeXmlQuotes(std::u16string_view text) {
    String out(text);
    out.Replace(u"&quot;", u"\"");
    return out;
}

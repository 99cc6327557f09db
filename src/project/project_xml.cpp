// The project file loaders of CNPXml; see project_xml.h. Everything is parsed from memory; an
// encrypted project goes through the decryptor installed in project_key.h.
#include "project/project_xml.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "platform/string_format.h"
#include "project/project_key.h"
#include "project/web_file.h"
#include "resources/embedded_resources.h"
#include "util/global.h"

using platform::String;

namespace {

constexpr std::u16string_view kFormRootName = u"FORMROOT";

constexpr std::u16string_view kGetWebFileFailed = u"Can't open file. [GetWebFile]";
constexpr std::u16string_view kCertificateRefused = u" reason:the server's certificate could not be verified";
constexpr std::u16string_view kCryptFailed = u"Can't open file. [CRYPT]";
constexpr std::u16string_view kFileLoadFailed = u"Can't open file. File:%s Directory:%s";

struct SourceTexts {
    std::u16string_view noDocRoot;
    std::u16string_view noFormRoot;
};
constexpr SourceTexts kFileTexts{u"Can't open file. Fail at >>if(NULL == m_pDocRoot)<<",
                                 u"Can't open file. Fail at >>if(m_pXMLNodeFormRoot == NULL)<<"};
constexpr SourceTexts kResourceTexts{u"Can't open resource file. Fail at >>if(NULL == m_pDocRoot)<<",
                                     u"Can't open resource file. Fail at >>if(m_pXMLNodeFormRoot == NULL)<<"};

constexpr std::u16string_view kResourceMissing = u"Can't find resource xml.";
constexpr std::u16string_view kResourceNoData = u"Can't load resource xml becaulse of failing to LockResource.";
constexpr std::u16string_view kResourceParseFailed = u"Fail to load resource xml. err:%s reason:%s filepos:%d";

constexpr std::u16string_view kNodeListFileFailed = u"Can't load file. File:";
constexpr std::u16string_view kNodeListTextFailed = u"Can't load xml.";
constexpr std::u16string_view kNodeListNoDocRoot = u"Can't open file. [NULL == pDocRoot]";

// The longest current-folder text an error shows.
constexpr int kMaxFolderText = 260;

bool IsEncryptedName(const String& path) { return path.GetLength() >= 4 && path.Right(4).EqualsNoCase(u".brw"); }

// Exact case: "HTTP://..." is a file name like any other.
bool IsWebAddress(const String& path) { return path.StartsWith(u"http://") || path.StartsWith(u"https://"); }

// The current folder and the file as this system writes them, for the operator's error text.
String CurrentFolderText() { return String::FromUtf8(platform::GetCurrentFolder()).Left(kMaxFolderText); }

String FileText(const String& path) {
    if (IsWebAddress(path)) return path;
    const platform::MappedPath mapped = platform::GetPathMapper().Map(path);
    return mapped.IsOk() ? String::FromUtf8(mapped.path) : path;
}

// The number of bytes before the first all-zero unit of unitSize bytes (a partial last unit
// counts as text).
size_t LengthToZeroUnit(const uint8_t* bytes, size_t count, size_t unitSize) {
    size_t at = 0;
    for (; at + unitSize <= count; at += unitSize)
        if (std::all_of(bytes + at, bytes + at + unitSize, [](uint8_t b) { return b == 0; })) return at;
    return count;
}

// The line of text around a character offset, for parse error reports.
String LineAt(std::u16string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const size_t before = text.substr(0, offset).find_last_of(u"\r\n");
    const size_t start = before == std::u16string_view::npos ? 0 : before + 1;
    const size_t end = text.find_first_of(u"\r\n", offset);
    return String(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
}

}  // namespace

void CNPXml::NewDocument() { m_plDomDocument = std::make_shared<platform::XmlDocument>(); }

bool CNPXml::FailParse(const String& path) {
    m_strError = platform::Format(kFileLoadFailed, FileText(path), CurrentFolderText());
    return false;
}

bool CNPXml::FindFormRoot(Source source) {
    const SourceTexts& texts = source == Source::File ? kFileTexts : kResourceTexts;
    m_pDocRoot = m_plDomDocument->DocumentElement();
    if (!m_pDocRoot) {
        m_strError = String(texts.noDocRoot);
        return false;
    }
    m_pXMLNodeList = m_pDocRoot.ChildNodes();
    m_pXMLNodeFormRoot = FindNodeByName(m_pXMLNodeList, kFormRootName);
    if (!m_pXMLNodeFormRoot) {
        m_strError = String(texts.noFormRoot);
        return false;
    }
    return true;
}

bool CNPXml::LoadProjectXml(const String& pathOrUrl) {
    NewDocument();
    const bool encrypted = IsEncryptedName(pathOrUrl);
    const bool web = IsWebAddress(pathOrUrl);
    size_t count = 0;
    std::unique_ptr<uint8_t[]> bytes;
    if (web) {
        bool certificateRefused = false;
        bytes = GetWebFile(pathOrUrl, &count, &certificateRefused);
        if (!bytes) {
            m_strError = String(kGetWebFileFailed) + pathOrUrl;
            if (certificateRefused) m_strError += kCertificateRefused;
            return false;
        }
    } else {
        bytes = CQGlobal::ReadWholeFile(pathOrUrl, &count);
    }
    bool parsed = false;
    if (bytes && encrypted) {
        const std::vector<uint8_t> plain = project::DecryptProjectBytes(bytes.get(), count);
        if (plain.empty()) {
            m_strError = String(kCryptFailed) + pathOrUrl;
            return false;
        }
        parsed = LoadXmlBytes(plain.data(), count);
    } else if (bytes) {
        // A plain file is decoded by its mark, else by its declaration, as a parser reading the
        // file itself does.
        parsed = web ? LoadXmlBytes(bytes.get(), count) : m_plDomDocument->LoadBytes(bytes.get(), count);
    }
    if (!parsed) {
        FailParse(pathOrUrl);
        // A text that parsed but was refused says why.
        if (m_plDomDocument->LastError().refused) m_strError += u" reason:" + m_plDomDocument->LastError().reason;
        return false;
    }
    return FindFormRoot(Source::File);
}

bool CNPXml::LoadXmlBytes(const uint8_t* bytes, size_t count) {
    if (!m_plDomDocument || bytes == nullptr || count < 4) return false;
    uint32_t kind = 0;
    uint32_t markLength = 0;
    CQGlobal::DetectBom(bytes, count, &kind, &markLength);
    platform::XmlDocument& document = *m_plDomDocument;
    switch (kind) {
        case CQGlobal::kEncodingAnsi: {
            const size_t length = LengthToZeroUnit(bytes, count, 1);
            const std::string_view text(reinterpret_cast<const char*>(bytes), length);
            if (platform::IsUtf8EncodingName(platform::XmlDeclaredEncoding(text)))
                return document.LoadBytes(bytes, length);
            std::u16string wide;
            if (!CQGlobal::AnsiToWideString(text, wide)) return false;
            return document.LoadText(wide);
        }
        case CQGlobal::kEncodingUtf16Le: {
            std::u16string wide;
            for (size_t at = markLength; at + 1 < count; at += 2) {
                const char16_t unit = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
                if (unit == 0) break;
                wide.push_back(unit);
            }
            return document.LoadText(wide);
        }
        default: {
            // The padding is cut by whole code units, so a wide text keeps its zero bytes.
            const size_t unit = kind == CQGlobal::kEncodingUtf8 ? 1 : kind == CQGlobal::kEncodingUtf16Be ? 2 : 4;
            const size_t length = markLength + LengthToZeroUnit(bytes + markLength, count - markLength, unit);
            return document.LoadBytes(bytes, length);
        }
    }
}

bool CNPXml::LoadResourceProjectXml(uint32_t resourceId, std::string_view resourceType) {
    const resources::EmbeddedResource* resource = resources::FindResource(resourceType, resourceId);
    if (!resource) {
        m_strError = String(kResourceMissing);
        return false;
    }
    if (resource->data.empty()) {
        m_strError = String(kResourceNoData);
        return false;
    }
    return LoadResourceXml(std::span<const uint8_t>(resource->data.data(), resource->data.size()));
}

bool CNPXml::LoadResourceXml(std::span<const uint8_t> data) {
    NewDocument();
    // Only a mark that is there is skipped; a resource without one keeps its first bytes.
    if (data.size() >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) data = data.subspan(3);
    const size_t length = LengthToZeroUnit(data.data(), data.size(), 1);
    std::u16string text;
    CQGlobal::Utf8ToWideString(std::string_view(reinterpret_cast<const char*>(data.data()), length), text);
    if (!m_plDomDocument->LoadText(text)) {
        const platform::XmlParseError& error = m_plDomDocument->LastError();
        // A refusal has no place in the text to show.
        m_strError = error.refused ? platform::Format(kResourceParseFailed, String(), error.reason, 0)
                                   : platform::Format(kResourceParseFailed, LineAt(text, error.offset), error.reason,
                                                      static_cast<int>(error.offset));
        return false;
    }
    return FindFormRoot(Source::Resource);
}

platform::XmlNode CNPXml::FindNodeByName(const platform::XmlNodeList& list, std::u16string_view name) {
    const size_t length = list.Length();
    for (size_t i = 0; i < length; ++i) {
        platform::XmlNode item = list.Item(i);
        // Only elements: a processing instruction's target is no element name.
        if (item.Type() == platform::XmlNodeType::Element && item.Name().view() == name) return item;
    }
    return {};
}

bool CNPXml::LoadXmlNodeList(bool fromFile, const String& source, platform::XmlNodeList& list, String& error) {
    platform::XmlDocument document;
    if (fromFile) {
        size_t count = 0;
        const std::unique_ptr<uint8_t[]> bytes = CQGlobal::ReadWholeFile(source, &count);
        if (!bytes || !document.LoadBytes(bytes.get(), count)) {
            error = String(kNodeListFileFailed) + source;
            return false;
        }
    } else if (!document.LoadText(source.view())) {
        error = String(kNodeListTextFailed);
        return false;
    }
    const platform::XmlNode root = document.DocumentElement();
    if (!root) {
        error = String(kNodeListNoDocRoot);
        return false;
    }
    list = root.ChildNodes();
    return true;
}

void CNPXml::ReleaseDom() {
    m_pXMLNodeFormRoot = {};
    m_pXMLNodeList = {};
    m_pDocRoot = {};
    m_plDomDocument.reset();
}

// One loaded project document (CNPXml): the loaders of project files from disk, from an http or
// https address, encrypted (".brw") or plain, and of the built-in project among the program's
// resources; the FORMROOT lookup, and the node-list reader of definition texts. Not the object
// tree built from the document (project.h) and not the cipher (installed through project_key.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/string.h"
#include "platform/xml_dom.h"

// The resource of the built-in system project.
inline constexpr uint32_t kSystemProjectResourceId = 149;
inline constexpr std::string_view kSystemProjectResourceType = "XML";

class CNPXml {
public:
    CNPXml() = default;

    // Loads a project from a file path (Windows form or native) or an "http://" / "https://"
    // address; a name ending in ".brw" (any case) is decrypted first. False with the reason in
    // GetErrorText() (a text beginning "Can't open file."); on true the four handles are set and
    // the error text is left as it was.
    [[nodiscard]] bool LoadProjectXml(const platform::String& pathOrUrl);
    // Loads an XML project kept among the program's resources by type and number. False with
    // the reason in GetErrorText() (for example "Can't find resource xml.").
    [[nodiscard]] bool LoadResourceProjectXml(uint32_t resourceId, std::string_view resourceType);
    // The same steps on a resource's bytes (UTF-8, with or without a byte-order mark). False with
    // the reason in GetErrorText().
    [[nodiscard]] bool LoadResourceXml(std::span<const uint8_t> data);
    // Parses decrypted or downloaded bytes into the current document by their byte-order mark;
    // without one, as UTF-8 when the XML declaration names UTF-8 or no encoding, else from the
    // ANSI code page. Zero padding at the end is ignored. False for fewer than 4 bytes, no
    // current document or a parse failure; the error text is not touched.
    [[nodiscard]] bool LoadXmlBytes(const uint8_t* bytes, size_t count);

    // The first item of the list whose element name equals name exactly; a null node when none.
    static platform::XmlNode FindNodeByName(const platform::XmlNodeList& list, std::u16string_view name);
    // Parses a file (Windows-form or native path, when fromFile) or the XML text itself and gives
    // the child nodes of its document element in list (they keep the document alive). False with
    // the reason in error ("Can't load file. File:" + path, "Can't load xml."), list untouched.
    [[nodiscard]] static bool LoadXmlNodeList(bool fromFile, const platform::String& source,
                                              platform::XmlNodeList& list, platform::String& error);

    // Releases the FORMROOT node, the node list, the document element and the document.
    void ReleaseDom();

    // The current document; null before the first load and after ReleaseDom.
    const platform::XmlDocument* GetDomDocument() const { return m_plDomDocument.get(); }
    // The document element; a null node when not loaded.
    const platform::XmlNode& GetDocRoot() const { return m_pDocRoot; }
    // The children of the document element; an empty list when not loaded.
    const platform::XmlNodeList& GetNodeList() const { return m_pXMLNodeList; }
    // The FORMROOT element; a null node when not loaded.
    const platform::XmlNode& GetFormRoot() const { return m_pXMLNodeFormRoot; }
    // The message of the last failed load; empty when none failed.
    const platform::String& GetErrorText() const { return m_strError; }

private:
    enum class Source { File, Resource };

    void NewDocument();
    // Steps after a successful parse: document element, its children, the FORMROOT child.
    bool FindFormRoot(Source source);
    bool FailParse(const platform::String& path);

    // Copies share the document, as the handles are shared references.
    std::shared_ptr<platform::XmlDocument> m_plDomDocument;
    platform::XmlNode m_pDocRoot;
    platform::XmlNodeList m_pXMLNodeList;
    platform::XmlNode m_pXMLNodeFormRoot;
    platform::String m_strError;
};

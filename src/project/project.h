// CNPProject: the project base of the project browser. It builds the object tree from the OBJ
// elements of a loaded project document, reads the root's FORMROOT settings, offers the attribute
// reader of the frameset definitions and the "[map]" text form of map values, keeps the shared
// image store, and declares the initial-value hook the browser fills. Not here: loading the file itself (CNPXml), the
// browser's running project, views or the opening of forms.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"
#include "platform/xml_dom.h"
#include "project/image_store.h"

class CNImageHolder;
class CNObject;
class CNPViewConnectionPoint;

namespace platform {
class Window;
}

class CNPProject {
public:
    CNPProject() = default;
    virtual ~CNPProject() = default;
    CNPProject(const CNPProject&) = delete;
    CNPProject& operator=(const CNPProject&) = delete;

    // ---- The object tree from the project document.

    // One object from an OBJ element: created by class id, attached to the view, named (name,
    // when given, replaces the element's "Name"), given its properties and texts, passed to
    // ApplyInitialValues with the key, and appended to the parent, which then owns it. Null when
    // the node is no "OBJ" element, its class id is missing or unknown, or building it failed
    // (the object is then gone again, also from the parent). The flag has no effect.
    CNObject* LoadObjectFromNode(int32_t flag, const platform::XmlNode& node, CNObject* parent,
                                 platform::Window* attach, CNPViewConnectionPoint* view, const platform::String* name,
                                 const platform::String* key);
    // Every OBJ child of the node with its subtree under the parent, depth first in document
    // order; an element that fails drops its subtree only, and objects nested deeper than
    // kMaxObjectDepth levels are not loaded. False for a null node; true otherwise, also when no
    // child became an object.
    bool LoadObjectChildren(int32_t flag, const platform::XmlNode& node, CNObject* parent, platform::Window* attach,
                            CNPViewConnectionPoint* view);
    // Reads the name (name, when given, or "Name"; empty when absent), the custom property
    // definitions ("Customize", else "CustomProp"), the properties in property-table order, and
    // the "Bind" and "Event" texts (empty when absent) of one element into the object. A node
    // that is no element reads as one without attributes; nothing happens for a null object.
    void LoadObjectAttributes(int32_t flag, const platform::XmlNode& node, CNObject* object,
                              const platform::String* name);
    // True with the attribute's text, unescaped once more (UnescapeXml), in text; false and text
    // unchanged when the element has no such attribute.
    static bool ReadAttributeText(const platform::XmlNode& element, std::u16string_view name, platform::String& text);

    // ---- Map values inside texts.

    // The Base64 text of the text's UTF-8 bytes, behind "[map]" when withPrefix is set; "[map]"
    // alone (or empty) for an empty text.
    static platform::String EncodeMapText(std::u16string_view text, bool withPrefix);
    // isMap tells whether the text begins with "[map]"; the rest (the whole text without the
    // prefix) Base64-decoded and read as UTF-8. Empty when the Base64 text is not valid.
    static platform::String DecodeMapText(std::u16string_view text, bool& isMap);

    // How deep objects may nest below the element a load starts at: deeper ones would only come
    // from a hostile file, whose nesting would otherwise exhaust the stack.
    static constexpr int kMaxObjectDepth = 200;

    // ---- The shared image store.

    // The shared holder of the image file at the path, one reference for the caller; null for an
    // empty path.
    CNImageHolder* LoadImage(std::u16string_view path) { return m_images.LoadImage(path); }
    // Hands back one reference of a holder from LoadImage; the last ends it and removes its entry.
    void ReleaseImage(CNImageHolder* holder) { m_images.ReleaseImage(holder); }

    // ---- Hooks of the browser.

    // Sets on the object the values registered under the key, after the file's values; empty
    // here (nothing for any key, also a null one).
    virtual void ApplyInitialValues(const platform::String* key, CNObject* object);

private:
    project::ImageStore m_images;
    int m_loadDepth = 0;  // nesting of LoadObjectChildren calls in progress
};

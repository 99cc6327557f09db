// The SVG export walk: class ids decide what each object contributes (folders and the root their
// forms, forms a file, lines and rectangles one element, polylines and polygons only their
// children); everything goes to the file as raw UTF-16 pieces.
// Not here: the drawing of the shapes themselves.
#include "project/svg_export.h"

#include <cstdio>

#include "core/object.h"
#include "core/value.h"
#include "project/xml_writer.h"
#include "util/global.h"

namespace {

using platform::String;

// Which property gives an attribute, and whether it holds a colour.
enum class AttributeKind { Plain, Colour };

struct SvgAttribute {
    const char16_t* attribute;
    const char16_t* property;
    AttributeKind kind;
};

constexpr SvgAttribute kLineAttributes[] = {
    {u"x1", u"X1", AttributeKind::Plain},
    {u"y1", u"Y1", AttributeKind::Plain},
    {u"x2", u"X2", AttributeKind::Plain},
    {u"y2", u"Y2", AttributeKind::Plain},
    {u"stroke", u"LineColor", AttributeKind::Colour},
    {u"stroke-width", u"LineWidth", AttributeKind::Plain},
    {u"stroke-opacity", u"Alpha", AttributeKind::Plain},
};

constexpr SvgAttribute kRectangleAttributes[] = {
    {u"x", u"Left", AttributeKind::Plain},
    {u"y", u"Top", AttributeKind::Plain},
    {u"width", u"Width", AttributeKind::Plain},
    {u"height", u"Height", AttributeKind::Plain},
    {u"fill", u"FillColor", AttributeKind::Colour},
    {u"fill-opacity", u"Alpha", AttributeKind::Plain},
    {u"stroke", u"BorderColor", AttributeKind::Colour},
    {u"stroke-width", u"BorderWidth", AttributeKind::Plain},
    {u"stroke-opacity", u"Alpha", AttributeKind::Plain},
};

constexpr SvgAttribute kFormAttributes[] = {
    {u"width", u"Width", AttributeKind::Plain},
    {u"height", u"Height", AttributeKind::Plain},
};

constexpr std::u16string_view kLineEnd = u"\r\n";

String PropertyText(CNObject* object, const char16_t* property) {
    CNValue value;
    object->GetProperty(property, value);
    return value.GetText(0);
}

// A colour property answers "#RRGGBB", the "@" name of a theme colour while linked, or the empty
// text for none; SVG knows only the first, so a link is written as the theme's current colour
// and no colour as "none" (an empty paint would fall back to black).
String SvgColour(const String& text) {
    if (text.StartsWith(u"@")) {
        const util::ThemeOps::THEMECOLOR* holder = CQGlobal::Instance().GetThemeColor(text);
        const String resolved = holder ? CQGlobal::FormatColor(holder->GetColor()) : String();
        return resolved.IsEmpty() ? String(u"none") : resolved;
    }
    return text.IsEmpty() ? String(u"none") : text;
}

template <size_t N>
void WriteSvgAttributes(FILE* file, CNObject* object, const SvgAttribute (&attributes)[N]) {
    for (const SvgAttribute& entry : attributes) {
        String value = PropertyText(object, entry.property);
        if (entry.kind == AttributeKind::Colour) value = SvgColour(value);
        WriteWideString(file, u" ");
        WriteWideString(file, entry.attribute);
        WriteWideString(file, u"=\"");
        // Numbers and colours need no escapes; anything else must not break the element.
        WriteWideString(file, CQGlobal::EscapeXmlAttribute(value.view()).view());
        WriteWideString(file, u"\"");
    }
}

void ExportSvgInto(FILE* file, const String& folder, CNObject* object);

void ExportChildren(FILE* file, const String& folder, CNObject* object) {
    for (int32_t i = 0; i < object->GetChildCount(); ++i) {
        if (CNObject* child = object->GetChild(i)) ExportSvgInto(file, folder, child);
    }
}

void ExportForm(const String& folder, CNObject* form) {
    String path = SvgFileNameForForm(form->GetName().view());
    if (!folder.IsEmpty()) path = folder + u'/' + path;
    util::FileOps::FILEERROR error{};
    FILE* file = CQGlobal::OpenFileWithTimeout(path, String(u"wb"), true, &error);
    if (!file) return;
    static constexpr char kByteOrderMark[] = {'\xFF', '\xFE'};
    std::fwrite(kByteOrderMark, 1, sizeof kByteOrderMark, file);
    WriteWideString(file, u"<?xml version=\"1.0\" encoding=\"utf-16\"?>");
    WriteWideString(file, kLineEnd);
    WriteWideString(file, u"<svg xmlns=\"http://www.w3.org/2000/svg\"");
    WriteSvgAttributes(file, form, kFormAttributes);
    WriteWideString(file, u">");
    WriteWideString(file, kLineEnd);
    ExportChildren(file, folder, form);
    WriteWideString(file, u"</svg>");
    WriteWideString(file, kLineEnd);
    std::fclose(file);
}

template <size_t N>
void ExportShape(FILE* file, const String& folder, CNObject* shape, std::u16string_view element,
                 const SvgAttribute (&attributes)[N]) {
    WriteWideString(file, u"<");
    WriteWideString(file, element);
    WriteSvgAttributes(file, shape, attributes);
    WriteWideString(file, u"/>");
    WriteWideString(file, kLineEnd);
    ExportChildren(file, folder, shape);
}

void ExportSvgInto(FILE* file, const String& folder, CNObject* object) {
    const String classId = object->GetClassName();
    const std::u16string_view id = classId.view();
    if (id == u"Client" || id == u"Folder" || id == u"Polyline" || id == u"Polygon") {
        ExportChildren(file, folder, object);
    } else if (id == u"Form") {
        ExportForm(folder, object);
    } else if (id == u"Line") {
        ExportShape(file, folder, object, u"line", kLineAttributes);
    } else if (id == u"Rectangle") {
        ExportShape(file, folder, object, u"rect", kRectangleAttributes);
    }
    // Ellipses and every other class have no SVG form; what they hold is left out with them.
}

}  // namespace

void ExportSvg(const String& folder, CNObject* object) {
    if (object) ExportSvgInto(nullptr, folder, object);
}

String SvgFileNameForForm(std::u16string_view formName) {
    String name(formName);
    for (int i = 0; i < name.GetLength(); ++i) {
        const char16_t ch = name.GetAt(i);
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch < 0x20 || ch == 0x7F) name.SetAt(i, u'_');
    }
    while (name.Replace(u"..", u"_") > 0) {
    }
    return name + u".svg";
}

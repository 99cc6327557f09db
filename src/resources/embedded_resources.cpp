// Look-ups in the table of embedded files. The table itself is generated at build time
// (embedded_data.cpp in the build folder); this file only searches it.
#include "resources/embedded_resources.h"

namespace resources {

namespace detail {
// Defined in the generated source.
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;
}  // namespace detail

namespace {

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::span<const EmbeddedResource> GetResources() {
    return {detail::kEmbeddedResources, detail::kEmbeddedResourceCount};
}

// A linear search: the table has a few hundred entries at most and is looked at a handful of
// times per run.
const EmbeddedResource* FindResource(std::string_view type, uint32_t id) {
    if (id == 0) return nullptr;
    for (const EmbeddedResource& resource : GetResources()) {
        if (resource.id == id && EqualsNoCase(resource.type, type)) return &resource;
    }
    return nullptr;
}

const EmbeddedResource* FindResourceByName(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const EmbeddedResource& resource : GetResources()) {
        if (resource.name == name) return &resource;
    }
    return nullptr;
}

}  // namespace resources

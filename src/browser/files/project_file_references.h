// The project's file references and initial values, as the project browser owns them: turning a
// reference ("sys:" name, relative path, http:// URL, file of the panel server) into a local
// path against the project's location, reading one section of a project INI file into root
// properties and initial values, and the initial-value table itself.
// Not here: the download and cache (http_download.h), applying initial values to objects.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/string.h"

class CNObject;
class CNPLoginServer;

namespace browser {

// One initial value: a property name and its value text.
struct InitialValue {
    platform::String propertyName;
    platform::String value;
};
// The initial values of one object, in the order they were added.
using InitialValues = std::vector<std::unique_ptr<InitialValue>>;
// Object path (case-sensitive order) to its initial values.
using InitialValueTable = std::map<platform::String, std::unique_ptr<InitialValues>>;

class ProjectFileReferences {
public:
    // The open kind of a project fetched through a login: its files come from the panel server.
    static constexpr int32_t kOpenKindLogin = 2;

    // Sets how the project was opened and the folder or URL prefix of its relative paths.
    void SetLocation(int32_t openKind, const platform::String& baseFolder);
    int32_t GetOpenKind() const { return m_openKind; }
    const platform::String& GetBaseFolder() const { return m_baseFolder; }
    // The login server through which kind-2 references are fetched (not owned; null: none).
    void SetLoginServer(CNPLoginServer* server) { m_loginServer = server; }

    // A leading encoding prefix ("[utf8]") stays in front. Kind 2: base folder + path (the
    // server's folder). Otherwise a path that stands on its own (FileOps::IsStandalonePath: a
    // drive, scheme, share or POSIX absolute path) unchanged, any other prefix + base folder +
    // the rest.
    // An empty path gives the base folder (after its prefix).
    platform::String ResolvePath(std::u16string_view path) const;

    // The local file of a reference: "sys:" names are written out from the program, others
    // resolved and fetched (http:// into the cache, files of a login project from the server)
    // or used as local paths. Empty when the file cannot be had.
    platform::String ResolveFileReference(std::u16string_view reference) const;

    // Reads one section (a whole line equal to section) of a project INI file: keys without '.'
    // set root properties as texts, dotted keys become initial values. With throughLogin the
    // file is fetched from the panel server through server, else the name is resolved as a
    // reference. Nothing happens when the file cannot be had or read, or root is null.
    void LoadIniFile(const platform::String& fileName, const platform::String& section, bool throughLogin,
                     CNPLoginServer* server, CNObject* root);

    // Splits the key at its last '.' into object path and property name and appends the value
    // to that path's list; a key without '.' is ignored.
    void AddInitialValue(const platform::String& key, const platform::String& value);
    // Deletes every list and empties the table.
    void ClearInitialValues() { m_initialValues.clear(); }
    // The initial values of one object path; null when it has none.
    const InitialValues* FindInitialValues(const platform::String& objectPath) const;
    const InitialValueTable& GetInitialValues() const { return m_initialValues; }

private:
    int32_t m_openKind = 0;
    platform::String m_baseFolder;
    CNPLoginServer* m_loginServer = nullptr;
    InitialValueTable m_initialValues;
};

}  // namespace browser

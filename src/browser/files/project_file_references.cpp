// Project file references, the project INI reader and the initial-value table.
// A reference's encoding prefix is kept apart while the file is found and put back in front of
// the local path, so the reader of the file still sees it.
#include "browser/files/project_file_references.h"

#include "browser/files/http_download.h"
#include "core/object.h"
#include "core/value.h"
#include "net/login_server.h"
#include "util/file_ops.h"
#include "util/global.h"

namespace browser {

using platform::String;

void ProjectFileReferences::SetLocation(int32_t openKind, const String& baseFolder) {
    m_openKind = openKind;
    m_baseFolder = baseFolder;
}

String ProjectFileReferences::ResolvePath(std::u16string_view path) const {
    const String prefix = CQGlobal::GetEncodingPrefix(path);
    const String rest(path.substr(static_cast<size_t>(prefix.GetLength())));
    if (m_openKind == kOpenKindLogin) return prefix + m_baseFolder + rest;
    return prefix + util::FileOps::ResolveAgainstFolder(m_baseFolder, rest.view());
}

String ProjectFileReferences::ResolveFileReference(std::u16string_view reference) const {
    const String text(reference);
    if (text.StartsWith(u"sys:")) {
        String path;
        CQGlobal& global = CQGlobal::Instance();
        if (!global.ExtractResourceFile(path, text, global.m_resourceFolder, nullptr)) return {};
        return path;
    }
    const String prefix = CQGlobal::GetEncodingPrefix(reference);
    const String rest = text.Mid(prefix.GetLength());
    String local;
    int32_t flag = 0;
    if (m_openKind == kOpenKindLogin && !util::FileOps::IsStandalonePath(rest.view())) {
        if (!m_loginServer) return {};
        const String resolved = ResolvePath(rest.view());
        GetServerFileCached(local, *m_loginServer, resolved, false, flag);
    } else if (m_openKind == kOpenKindLogin) {
        // ResolvePath would put the login project's folder before it too.
        GetHttpOrLocalFile(local, rest, false, flag);
    } else {
        const String resolved = ResolvePath(reference);
        GetHttpOrLocalFile(local, resolved.Mid(prefix.GetLength()), false, flag);
    }
    if (local.IsEmpty()) return {};
    return prefix + local;
}

void ProjectFileReferences::LoadIniFile(const String& fileName, const String& section, bool throughLogin,
                                        CNPLoginServer* server, CNObject* root) {
    if (!root) return;
    String path;
    if (throughLogin) {
        if (!server) return;
        int32_t failed = 0;
        GetServerFileCached(path, *server, fileName, false, failed);
    } else {
        path = ResolveFileReference(fileName.view());
    }
    if (path.IsEmpty()) return;
    CNValue lines;
    if (!lines.LoadTextFile(path, true)) return;
    bool inSection = false;
    for (uint32_t i = 0; i < lines.GetElementCount(); ++i) {
        String line = lines.GetTextOrEmpty(i);
        line.Trim();
        if (line.IsEmpty() || line.StartsWith(u"//") || line.StartsWith(u";")) continue;
        if (!inSection) {
            inSection = line == section;
            continue;
        }
        if (line.StartsWith(u"[") && line.EndsWith(u"]")) break;
        const int equals = line.Find(u'=');
        if (equals < 0) continue;
        String key = line.Left(equals);
        key.Trim();
        if (key.IsEmpty()) continue;
        String value = line.Mid(equals + 1);
        value.Trim();
        if (key.Find(u'.') < 0) {
            root->SetProperty(key.view(), CNValue(value.view()));
        } else {
            AddInitialValue(key, value);
        }
    }
}

void ProjectFileReferences::AddInitialValue(const String& key, const String& value) {
    const size_t dot = key.str().rfind(u'.');
    if (dot == std::u16string::npos) return;
    const String objectPath = key.Left(static_cast<int>(dot));
    std::unique_ptr<InitialValues>& list = m_initialValues[objectPath];
    if (!list) list = std::make_unique<InitialValues>();
    list->push_back(std::make_unique<InitialValue>(InitialValue{key.Mid(static_cast<int>(dot) + 1), value}));
}

const InitialValues* ProjectFileReferences::FindInitialValues(const String& objectPath) const {
    const auto it = m_initialValues.find(objectPath);
    return it == m_initialValues.end() ? nullptr : it->second.get();
}

}  // namespace browser

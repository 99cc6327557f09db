// Test support for the project-browser tests: a project browser whose protected setters the
// tests reach, which records what it would post to the main frame and can count as the main
// browser. For tests only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "browser/project/project_browser.h"
#include "project/root_client.h"

namespace pbtest {

class TestProjectBrowser : public CNPProjectBrowser {
public:
    using CNPProjectBrowser::SetLoginServer;
    using CNPProjectBrowser::SetMainWindow;
    using CNPProjectBrowser::SetProjectInitialized;
    using CNPProjectBrowser::SetProjectSource;
    using CNPProjectBrowser::SetRoot;
    using CNPProjectBrowser::SetRunning;
    using CNPProjectBrowser::SetScriptEngine;
    using CNPProjectBrowser::SetTagServerSuite;

    // A running, initialised project with a fresh root; returns the root.
    CNPRootClient* StartProject() {
        auto* root = new CNPRootClient();
        SetRoot(root);
        SetProjectInitialized(true);
        SetRunning(true);
        return root;
    }

    bool IsMainBrowser() override { return m_mainBrowser; }
    platform::String ResolveFileReference(std::u16string_view reference, int32_t) override {
        if (m_fileFolder.empty()) return platform::String();
        std::u16string path(reference);
        for (char16_t& c : path)
            if (c == u'\\') c = u'/';
        const std::string native = m_fileFolder + "/" + platform::String(path).ToUtf8();
        if (!std::filesystem::exists(native)) return platform::String();  // the project has no such file
        return platform::String::FromUtf8(native);
    }

    bool m_mainBrowser = false;
    std::string m_fileFolder;  // where ResolveFileReference finds files; empty: nowhere
    std::vector<std::pair<uint16_t, uint32_t>> m_mainFramePosts;

protected:
    void PostMainFrameCommand(uint16_t code, uint32_t objectId) override {
        m_mainFramePosts.emplace_back(code, objectId);
    }
};

}  // namespace pbtest

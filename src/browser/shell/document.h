// CTrellaneBrowserDoc: the single document of the shell. It holds no data: opening it closes
// the running project and opens the named one, except during the start-up shell command, when
// the path is handed to the main frame to open once the frame is up. Not here: the view
// (document_view.h) or the project browser.
#pragma once

#include "platform/string.h"

class CTrellaneBrowserApp;
class CMainFrame;

class CTrellaneBrowserDoc {
public:
    // app and frame may be null (the document then opens nothing).
    CTrellaneBrowserDoc(CTrellaneBrowserApp* app, CMainFrame* frame) : m_app(app), m_frame(frame) {}

    // In the shell command: queues the path for the main frame (code 3) and answers true.
    // Otherwise closes the running project and answers the project browser's opening of the
    // path; false without a main frame. A failed open leaves an empty window and document.
    bool OnOpenDocument(const platform::String& path);
    // A new empty document; true.
    bool OnNewDocument();

    // The document title (the opened file's name); empty for a new document.
    const platform::String& GetTitle() const { return m_title; }
    void SetTitle(const platform::String& title) { m_title = title; }
    // The path last opened; empty for a new document.
    const platform::String& GetPathName() const { return m_pathName; }
    void SetPathName(const platform::String& path);

private:
    CTrellaneBrowserApp* m_app;
    CMainFrame* m_frame;
    platform::String m_title;
    platform::String m_pathName;
};

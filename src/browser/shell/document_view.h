// CTrellaneBrowserView: the main frame's client area. It draws nothing itself: its creation
// makes the project's frameset in it, it keeps the frameset its own size, hands the first code
// to the main frame, runs the print command on the captured frameset image and moves the
// frameset into and out of the full-screen window. Not here: the document (document.h), the
// capture itself (the main frame) or the picture printing (browser/dialogs/print_picture.h).
#pragma once

#include <cstdint>

#include "browser/shell/full_screen.h"
#include "platform/string.h"
#include "platform/window.h"

class CMainFrame;

class CTrellaneBrowserView : public platform::Window {
public:
    explicit CTrellaneBrowserView(CMainFrame& frame);
    ~CTrellaneBrowserView() override;

    // Makes the window as the frame's client area and the frameset in it, gives the frameset the
    // focus and queues the frame's appended-project code; without a frameset the message box
    // "Fail to create frameset." is shown. False only when the view's own window cannot be made.
    bool CreateView();

    // Replaces the project browser's frameset by a new one with the single empty main view over
    // the client area (a failed open leaves a frameset of its own); the old one goes.
    void ResetFrameset();

    // The print commands: the pending main-frame command 8 (print) or 9 (preview) with a new
    // temporary file name, handed on at the next fast tick of a running project.
    void OnFilePrint();
    void OnFilePrintPreview();
    // The view's own codes: 57607 prints the captured image, 57609 previews it; 0.
    int32_t OnViewCommand(uint32_t code);
    // Prints the image file as one page titled with the main window's text; false when nothing
    // was printed. The document title "OperationRunTempXML..." names the job "panel".
    bool PrintCapturedImage(const platform::String& imageFile);
    // Shows the print preview window "Print Preview" of that page until it is closed (its print
    // button prints it); false when nothing was shown.
    bool PreviewCapturedImage(const platform::String& imageFile);

    // Code 12: enters (mode not 0) or leaves the full-screen window; nothing without a frameset.
    void SetFullScreenWindow(int32_t mode);
    // Entering without hiding the frame or taking the focus; mode 0 does nothing.
    void ShowInFullScreenWindow(int32_t mode);
    CNPBasisFullScreen& GetFullScreen() { return m_fullScreen; }
    bool WasMaximized() const { return m_wasMaximized != 0; }

protected:
    void OnSize(int32_t cx, int32_t cy) override;

private:
    // Makes the frameset in the client area and gives it the focus; false when none was made.
    bool MakeFrameset();
    void EnterFullScreen(int32_t mode, bool hideFrame, bool focus);
    void TellFormParentChanged(platform::Window* window);
    // The print job's name: the document title ("panel" for a temporary project), which is kept
    // in m_savedTitle; empty without a document.
    platform::String PrintJobName();

    CMainFrame& m_frame;
    CNPBasisFullScreen m_fullScreen;
    platform::String m_savedTitle;
    int32_t m_wasMaximized = 0;
};

// CNPBasisDialog: the close request asked of the form, the one-time close bookkeeping, key
// routing before the window's widgets and the move report. Not here: the list of open dialogs.
#include "browser/dialogs/basis_dialog.h"

#include "browser/views/in_place_edit_hook.h"
#include "core/value.h"
#include "objects/panel_object.h"
#include "platform/key_codes.h"
#include "platform/window.h"
#include "project/form.h"

void CNPBasisDialog::CNPViewBrowserForDlg::CloseHostWindow() {
    if (m_dialog && !m_dialog->m_closed) m_dialog->DestroyDialog();
}

bool CNPBasisDialog::CNPViewBrowserForDlg::IsEditWindowVisible() const {
    const browser::InPlaceEditHooks& hooks = browser::GetInPlaceEditHooks();
    return m_inPlaceEdit != nullptr && hooks.isVisible && hooks.isVisible(m_inPlaceEdit);
}

intptr_t CNPBasisDialog::CNPViewBrowserForDlg::OnProjectTick(uintptr_t code, intptr_t parameter) {
    const intptr_t result = CNPViewBrowser::OnProjectTick(code, parameter);
    if (code == 0 && m_dialog && !m_dialog->m_closed) m_dialog->FollowFormTitle();
    return result;
}

CNPBasisDialog::CNPBasisDialog(browser::DialogHost* host) : m_view(this), m_host(host) {
    m_viewPointer = &m_view;
    m_frame.AttachView(&m_view, nullptr, nullptr);
}

CNPBasisDialog::~CNPBasisDialog() {
    m_viewPointer = nullptr;
    m_view.SetCurrentForm(nullptr);
    m_frame.AttachView(nullptr, nullptr, nullptr);
    m_frame.Destroy();
}

bool CNPBasisDialog::CreateDialogWindow(platform::Window* owner, const platform::String& title) {
    if (!m_frame.Create(nullptr, platform::Rect{0, 0, 0, 0}, platform::ws::kVisible)) return false;
    if (!Create(owner, m_frame, title)) {
        m_frame.Destroy();
        return false;
    }
    FocusClient();
    return true;
}

void CNPBasisDialog::DestroyDialog() { Destroy(); }

void CNPBasisDialog::SetDialogTitle(const platform::String& given, const platform::String& formTitle) {
    m_titleFromForm = given.IsEmpty();
    m_shownTitle = m_titleFromForm ? formTitle : given;
    SetTitle(m_shownTitle);
}

void CNPBasisDialog::FollowFormTitle() {
    if (!m_titleFromForm) return;
    CNPForm* form = m_view.GetForm();
    if (form == nullptr || form->GetSettings().title == m_shownTitle) return;
    m_shownTitle = form->GetSettings().title;
    SetTitle(m_shownTitle);
}

void CNPBasisDialog::OnCloseRequest() {
    if (m_closed) return;
    if (CNPForm* form = m_view.GetForm()) {
        CNValue close(true);
        form->CallEvent(u"OnDialogClose", {&close});
        // The form may have closed the dialog itself meanwhile.
        if (m_closed) return;
        if (!close.GetBool()) return;
    }
    m_closed = true;
    if (m_host) m_host->CloseDialogView(m_view.GetName(), false);
    Destroy();
}

void CNPBasisDialog::OnDestroyed() {
    if (m_closed) return;
    m_closed = true;
    if (m_host) m_host->CloseDialogView(m_view.GetName(), false);
}

void CNPBasisDialog::OnMoved() {
    if (m_viewPointer && m_host) m_host->OnDialogMoved();
}

bool CNPBasisDialog::OnPreTranslateKey(bool down, uint32_t key) {
    if (!m_viewPointer) return false;
    namespace vk = platform::vk;
    const bool editOpen = m_view.IsEditWindowVisible();
    const bool routed =
        key == static_cast<uint32_t>(vk::kEscape) || key == static_cast<uint32_t>(vk::kTab) ||
        (!editOpen && (key == static_cast<uint32_t>(vk::kReturn) || key == static_cast<uint32_t>(vk::kLeft) ||
                       key == static_cast<uint32_t>(vk::kUp) || key == static_cast<uint32_t>(vk::kRight) ||
                       key == static_cast<uint32_t>(vk::kDown)));
    // Other keys (and, with the cell edit open, Enter and the arrows) go to the focused window
    // as usual: the in-place edit has the focus while it is open.
    if (!routed) return false;
    CNPObject* root = m_host ? m_host->GetRootObject() : nullptr;
    if (down) {
        if (root) root->OnKeyDown(key, 0, 0);
        m_viewPointer->OnKeyDown(key, 0, 0);
    } else {
        if (root) root->OnKeyUp(key, 0, 0);
        m_viewPointer->OnKeyUp(key, 0, 0);
    }
    return true;
}

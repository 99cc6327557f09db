// The folder browser over Qt's own (not the desktop's native) file dialog in folder mode, so it
// behaves the same everywhere, also offscreen; its name edit and buttons get the driver's ids.
// Not here: the folder dialog's title and flag rules (browser/dialogs/folder_dialog.h).
#include "platform/folder_browse.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialog_driver.h"
#include "platform/dialog_qt.h"
#include "platform/qt_text.h"

namespace platform {

using detail::FromQString;
using detail::ToQString;

FolderBrowseResult BrowseForFolder(const String& prompt, const String& initialFolder, String& path) {
    if (!detail::OwnDialogsUsable()) return FolderBrowseResult::Cancelled;
    QFileDialog dialog(nullptr, ToQString(prompt.view()));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!initialFolder.IsEmpty()) {
        const QFileInfo initial(ToQString(initialFolder.view()));
        dialog.setDirectory(initial.absoluteDir());
        dialog.selectFile(initial.absoluteFilePath());
    }
    detail::SetControlId(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), kFolderBrowseIdPath);
    if (auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        for (QAbstractButton* button : box->buttons()) {
            const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
            if (role == QDialogButtonBox::AcceptRole) detail::SetControlId(button, kDialogIdOk);
            if (role == QDialogButtonBox::RejectRole) detail::SetControlId(button, kDialogIdCancel);
        }
    }
    if (detail::RunOwnDialog(dialog) != QDialog::Accepted) return FolderBrowseResult::Cancelled;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty() || !QFileInfo(chosen.first()).isDir()) {
        return FolderBrowseResult::NoPath;
    }
    path = FromQString(QDir::toNativeSeparators(chosen.first()));
    return FolderBrowseResult::Chosen;
}

}  // namespace platform

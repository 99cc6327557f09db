// The desktop's message box and folder picker over Qt's widget dialogs. The folder picker is
// Qt's own dialog rather than the desktop's native one, so it behaves the same everywhere
// (also on the offscreen platform). Not here: dialogs with an owner window.
#include "platform/desktop_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QThread>

#include "platform/window.h"
#include "platform/qt_text.h"

namespace platform {

namespace {

using detail::FromQString;
using detail::ToQString;

// Widgets exist only in the widget application and only on its thread.
bool DialogsUsable() {
    return WidgetSession::IsActive() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

void ShowModalMessageBox(const String& text, const String& caption, MessageBoxIcon icon) {
    if (!DialogsUsable()) return;
    QMessageBox box(icon == MessageBoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, ToQString(caption),
                    ToQString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool AskModalYesNo(const String& text, const String& caption) {
    if (!DialogsUsable()) return false;
    QMessageBox box(QMessageBox::Question, ToQString(caption), ToQString(text), QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool PickFolder(const String& title, const String& initialFolder, String& folder) {
    if (!DialogsUsable()) return false;
    QFileDialog dialog(nullptr, ToQString(title), ToQString(initialFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
    folder = FromQString(chosen.first());
    return true;
}

}  // namespace platform

// The desktop's message box and folder picker over Qt's widget dialogs. The folder picker is
// Qt's own dialog rather than the desktop's native one, so it behaves the same everywhere
// (also on the offscreen platform). Each is shown over the program's window (main_window.cpp
// names it), so it appears centred on that window and stays above it.
// Not here: dialogs of one particular window.
#include "platform/desktop_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QString>
#include <QThread>

#include "platform/qt_text.h"
#include "platform/window.h"

namespace platform {

namespace detail {
QWidget* DialogOwnerWidget();  // main_window.cpp
}  // namespace detail

namespace {

using detail::FromQString;
using detail::ToQString;

// Widgets exist only in the widget application and only on its thread.
bool DialogsUsable() {
    return WidgetSession::IsActive() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Ctrl+C copies the box's caption and text, as operators expect of a message box (to paste an
// error into a report); Qt's own box does so on Windows only.
class CopyableMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(windowTitle() + QStringLiteral("\n\n") + text());
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

}  // namespace

void ShowModalMessageBox(const String& text, const String& caption, MessageBoxIcon icon) {
    if (!DialogsUsable()) return;
    CopyableMessageBox box(icon == MessageBoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                           ToQString(caption), ToQString(text), QMessageBox::Ok, detail::DialogOwnerWidget());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool AskModalYesNo(const String& text, const String& caption) {
    if (!DialogsUsable()) return false;
    CopyableMessageBox box(QMessageBox::Question, ToQString(caption), ToQString(text),
                           QMessageBox::Yes | QMessageBox::No, detail::DialogOwnerWidget());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool PickFolder(const String& title, const String& initialFolder, String& folder) {
    if (!DialogsUsable()) return false;
    QFileDialog dialog(detail::DialogOwnerWidget(), ToQString(title), ToQString(initialFolder));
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

void CancelOpenModalDialogs() {
    if (!DialogsUsable()) return;
    // A cancelled dialog hides at once, so the next modal widget is the one below it; a modal
    // widget that is no dialog (nothing of ours) ends the walk.
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (!dialog->isVisible()) break;
        dialog->reject();
        if (dialog->isVisible()) break;
    }
}

}  // namespace platform

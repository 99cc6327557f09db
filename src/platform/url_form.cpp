// The open-URL dialog's window over Qt widgets: the completer lists the history entries that
// begin with what is typed (ASCII case ignored). Escape is taken by the dialog itself so that it
// only closes the list and drops the selection. Not here: the history's storage.
#include "platform/url_form.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStringListModel>

#include "platform/dialog_driver.h"
#include "platform/dialog_qt.h"
#include "platform/qt_text.h"

namespace platform {

namespace {

using detail::FromQString;
using detail::ToQString;

class UrlDialog final : public QDialog {
public:
    QLineEdit* edit = nullptr;
    QCompleter* completer = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            if (completer && completer->popup()) completer->popup()->hide();
            if (edit) edit->deselect();
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

}  // namespace

bool RunOpenUrlForm(String& url, const std::vector<String>& history, const UrlFormAccept& accept) {
    if (!detail::OwnDialogsUsable()) return false;
    UrlDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Open URL"));
    auto* layout = new QGridLayout(&dialog);
    dialog.edit = new QLineEdit(ToQString(url.view()), &dialog);
    dialog.edit->setMinimumWidth(360);
    detail::SetControlId(dialog.edit, kUrlIdEdit);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    ok->setDefault(true);
    detail::SetControlId(ok, kDialogIdOk);
    detail::SetControlId(cancel, kDialogIdCancel);
    auto* example = new QLabel(QStringLiteral("Example: http://panelserver/projects/plant.xml"), &dialog);
    detail::SetControlId(example, kDialogIdStatic);
    layout->addWidget(dialog.edit, 0, 0);
    layout->addWidget(ok, 0, 1);
    layout->addWidget(cancel, 1, 1);
    layout->addWidget(example, 1, 0);

    QStringList entries;
    for (const String& entry : history) entries.push_back(ToQString(entry.view()));
    auto* model = new QStringListModel(entries, &dialog);
    dialog.completer = new QCompleter(model, &dialog);
    dialog.completer->setCaseSensitivity(Qt::CaseInsensitive);
    dialog.completer->setCompletionMode(QCompleter::PopupCompletion);
    dialog.edit->setCompleter(dialog.completer);
    dialog.edit->setFocus();

    String accepted;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        accepted = FromQString(dialog.edit->text());
        if (accept) accept(accepted);
        dialog.edit->setText(ToQString(accepted.view()));
        dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    if (detail::RunOwnDialog(dialog) != QDialog::Accepted) return false;
    url = accepted;
    return true;
}

}  // namespace platform

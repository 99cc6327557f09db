// The login dialog's window over Qt widgets: a form layout in the order node, port, project,
// user, password, check box (also the tab order), and OK that asks the caller's check first.
// Not here: reading or saving the values.
#include "platform/login_form.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/dialog_driver.h"
#include "platform/dialog_qt.h"
#include "platform/qt_text.h"

namespace platform {

using detail::FromQString;
using detail::ToQString;

bool RunLoginForm(LoginFormFields& fields, const LoginFormCheck& check) {
    if (!detail::OwnDialogsUsable()) return false;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Login"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout();
    layout->addLayout(form);

    auto addEdit = [&](const char* label, int32_t id, const String& value) {
        auto* edit = new QLineEdit(ToQString(value.view()), &dialog);
        detail::SetControlId(edit, id);
        form->addRow(QString::fromUtf8(label), edit);
        return edit;
    };
    QLineEdit* node = addEdit("Node address:", kLoginIdNode, fields.node);
    QLineEdit* port = addEdit("Node port:", kLoginIdPort, fields.port);
    QLineEdit* project = addEdit("Project:", kLoginIdProject, fields.project);
    QLineEdit* user = addEdit("User:", kLoginIdUser, fields.user);
    QLineEdit* password = addEdit("Password:", kLoginIdPassword, fields.password);
    password->setEchoMode(QLineEdit::Password);
    auto* save = new QCheckBox(QStringLiteral("Save password"), &dialog);
    save->setChecked(fields.savePassword);
    detail::SetControlId(save, kLoginIdSavePassword);
    form->addRow(save);

    QWidget::setTabOrder(node, port);
    QWidget::setTabOrder(port, project);
    QWidget::setTabOrder(project, user);
    QWidget::setTabOrder(user, password);
    QWidget::setTabOrder(password, save);
    node->setFocus();

    LoginFormFields edited;
    auto take = [&] {
        edited.node = FromQString(node->text());
        edited.port = FromQString(port->text());
        edited.project = FromQString(project->text());
        edited.user = FromQString(user->text());
        edited.password = FromQString(password->text());
        edited.savePassword = save->isChecked();
    };
    detail::AddCheckedOkCancel(dialog, layout, String(u"Login"), [&] {
        take();
        return check ? check(edited) : String();
    });

    if (detail::RunOwnDialog(dialog) != QDialog::Accepted) return false;
    fields = edited;
    return true;
}

}  // namespace platform

// The credentials dialog over Qt widgets: the site line on top, then user, password and the
// check box in a form layout (also the tab order), OK as the default button.
// Not here: the secret store, the retry of the request.
#include "platform/credentials_form.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/dialog_driver.h"
#include "platform/dialog_qt.h"
#include "platform/qt_text.h"

namespace platform {

using detail::FromQString;
using detail::ToQString;

bool RunCredentialsForm(CredentialsFormFields& fields) {
    if (!detail::OwnDialogsUsable()) return false;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Enter Password"));
    auto* layout = new QVBoxLayout(&dialog);
    String siteText = String(u"Please type your user name and password for ") + fields.site;
    if (!fields.realm.IsEmpty()) siteText += String(u"\nRealm: ") + fields.realm;
    auto* site = new QLabel(ToQString(siteText.view()), &dialog);
    // Plain text: a realm is the server's text and must not turn into markup.
    site->setTextFormat(Qt::PlainText);
    detail::SetControlId(site, kCredentialsIdSite);
    layout->addWidget(site);
    auto* form = new QFormLayout();
    layout->addLayout(form);
    auto* user = new QLineEdit(ToQString(fields.user.view()), &dialog);
    detail::SetControlId(user, kCredentialsIdUser);
    form->addRow(QStringLiteral("User name:"), user);
    auto* password = new QLineEdit(ToQString(fields.password.view()), &dialog);
    password->setEchoMode(QLineEdit::Password);
    detail::SetControlId(password, kCredentialsIdPassword);
    form->addRow(QStringLiteral("Password:"), password);
    auto* save = new QCheckBox(QStringLiteral("Save this password"), &dialog);
    save->setChecked(fields.saveAvailable && fields.savePassword);
    save->setEnabled(fields.saveAvailable);
    detail::SetControlId(save, kCredentialsIdSave);
    form->addRow(save);
    QWidget::setTabOrder(user, password);
    QWidget::setTabOrder(password, save);
    user->setFocus();

    detail::AddCheckedOkCancel(dialog, layout, String(u"Enter Password"), [] { return String(); });
    if (detail::RunOwnDialog(dialog) != QDialog::Accepted) return false;
    fields.user = FromQString(user->text());
    fields.password = FromQString(password->text());
    fields.savePassword = fields.saveAvailable && save->isChecked();
    return true;
}

}  // namespace platform

// The test hook of the program's own dialogs and the Qt driver it is handed: controls found by
// the id property each dialog sets, input given as the user would give it (clicks, typed text,
// key events through the application, so unhandled keys reach the dialog as usual).
#include "platform/dialog_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <mutex>

#include "platform/dialog_qt.h"
#include "platform/qt_text.h"
#include "platform/window.h"

namespace platform {

namespace {

using detail::FromQString;
using detail::ToQString;

constexpr char kIdProperty[] = "trellaneControlId";

std::mutex g_hookLock;
DialogTestHook g_hook;

DialogTestHook CurrentHook() {
    std::lock_guard<std::mutex> lock(g_hookLock);
    return g_hook;
}

class QtDialogDriver final : public DialogDriver {
public:
    explicit QtDialogDriver(QDialog* dialog) : m_dialog(dialog) {}

    String GetCaption() const override { return m_dialog ? FromQString(m_dialog->windowTitle()) : String(); }
    bool IsOpen() const override { return m_dialog && m_dialog->isVisible(); }
    bool HasControl(int32_t id) const override { return Find(id) != nullptr; }

    String GetText(int32_t id) const override {
        QWidget* widget = Find(id);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) return FromQString(edit->text());
        if (auto* label = qobject_cast<QLabel*>(widget)) return FromQString(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromQString(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget)) return FromQString(group->title());
        if (auto* combo = qobject_cast<QComboBox*>(widget)) return FromQString(combo->currentText());
        return String();
    }

    bool SetText(int32_t id, const String& text) override {
        auto* edit = qobject_cast<QLineEdit*>(Find(id));
        if (!edit || !edit->isEnabled()) return false;
        edit->setFocus();
        edit->selectAll();
        edit->insert(ToQString(text.view()));  // as typing: textEdited and the completer see it
        return true;
    }

    bool IsEnabled(int32_t id) const override {
        QWidget* widget = Find(id);
        return widget && widget->isEnabled();
    }

    bool IsChecked(int32_t id) const override {
        auto* button = qobject_cast<QAbstractButton*>(Find(id));
        return button && button->isCheckable() && button->isChecked();
    }

    bool IsPasswordEdit(int32_t id) const override {
        auto* edit = qobject_cast<QLineEdit*>(Find(id));
        return edit && edit->echoMode() == QLineEdit::Password;
    }

    bool Click(int32_t id) override {
        auto* button = qobject_cast<QAbstractButton*>(Find(id));
        if (!button || !button->isEnabled()) return false;
        button->click();
        return true;
    }

    std::vector<String> GetItems(int32_t id) const override {
        std::vector<String> items;
        if (auto* combo = qobject_cast<QComboBox*>(Find(id))) {
            for (int i = 0; i < combo->count(); ++i) items.push_back(FromQString(combo->itemText(i)));
        }
        return items;
    }

    int32_t GetSelection(int32_t id) const override {
        auto* combo = qobject_cast<QComboBox*>(Find(id));
        return combo ? combo->currentIndex() : -1;
    }

    bool SelectItem(int32_t id, int32_t index) override {
        auto* combo = qobject_cast<QComboBox*>(Find(id));
        if (!combo || !combo->isEnabled() || index < 0 || index >= combo->count()) return false;
        combo->setCurrentIndex(index);
        return true;
    }

    bool PressKey(int32_t id, uint32_t virtualKey) override {
        QWidget* widget = Find(id);
        if (!widget) return false;
        int key = 0;
        QString text;
        switch (virtualKey) {
            case kDialogKeyReturn:
                key = Qt::Key_Return;
                text = QStringLiteral("\r");
                break;
            case kDialogKeyEscape:
                key = Qt::Key_Escape;
                text = QString(QChar(0x1B));
                break;
            default:
                return false;
        }
        widget->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
        if (widget) {  // the press may have closed the dialog; the release then goes nowhere
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(widget, &release);
        }
        return true;
    }

    std::vector<int32_t> GetTabOrder() const override {
        std::vector<int32_t> ids;
        if (!m_dialog) return ids;
        QWidget* first = m_dialog->nextInFocusChain();
        for (QWidget* widget = first; widget && widget != m_dialog; widget = widget->nextInFocusChain()) {
            const QVariant id = widget->property(kIdProperty);
            if (id.isValid() && (widget->focusPolicy() & Qt::TabFocus)) ids.push_back(id.toInt());
        }
        return ids;
    }

private:
    QWidget* Find(int32_t id) const { return m_dialog ? detail::FindControl(m_dialog, id) : nullptr; }

    QPointer<QDialog> m_dialog;
};

}  // namespace

void SetDialogTestHook(DialogTestHook hook) {
    std::lock_guard<std::mutex> lock(g_hookLock);
    g_hook = std::move(hook);
}

namespace detail {

void SetControlId(QWidget* widget, int32_t id) {
    if (widget) widget->setProperty(kIdProperty, id);
}

QWidget* FindControl(const QWidget* dialog, int32_t id) {
    if (!dialog) return nullptr;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        const QVariant value = child->property(kIdProperty);
        // A nested dialog (a message box over this one) is a child too; its controls are its own.
        if (value.isValid() && value.toInt() == id && child->window() == dialog) return child;
    }
    return nullptr;
}

bool OwnDialogsUsable() {
    return WidgetSession::IsActive() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

int RunOwnDialog(QDialog& dialog) {
    if (DialogTestHook hook = CurrentHook()) {
        QPointer<QDialog> guard(&dialog);
        QTimer::singleShot(0, &dialog, [guard, hook] {
            if (!guard) return;
            QtDialogDriver driver(guard);
            hook(driver);
            if (guard && guard->isVisible()) guard->reject();
        });
    }
    return dialog.exec();
}

void ShowOwnMessage(QWidget* parent, const String& caption, const String& text) {
    QDialog box(parent);
    box.setWindowTitle(ToQString(caption.view()));
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(ToQString(text.view()), &box);
    label->setTextFormat(Qt::PlainText);
    SetControlId(label, kDialogIdStatic);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    SetControlId(ok, kDialogIdOk);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    RunOwnDialog(box);
}

void AddCheckedOkCancel(QDialog& dialog, QBoxLayout* layout, const String& caption, std::function<String()> refusal) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    SetControlId(ok, kDialogIdOk);
    SetControlId(cancel, kDialogIdCancel);
    layout->addWidget(buttons);
    QDialog* target = &dialog;
    QObject::connect(ok, &QPushButton::clicked, target, [target, caption, refusal = std::move(refusal)] {
        const String text = refusal ? refusal() : String();
        if (text.IsEmpty()) {
            target->accept();
        } else {
            ShowOwnMessage(target, caption, text);
        }
    });
    QObject::connect(cancel, &QPushButton::clicked, target, &QDialog::reject);
}

}  // namespace detail

void ShowDialogMessage(const String& caption, const String& text) {
    if (detail::OwnDialogsUsable()) detail::ShowOwnMessage(nullptr, caption, text);
}

}  // namespace platform

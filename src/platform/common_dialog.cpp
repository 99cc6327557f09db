// The file dialog over Qt's own (not the desktop's native) file dialog, and a compact font
// chooser of plain widgets whose every control the test driver can reach (Qt's own font dialog
// chooses faces in a list the driver cannot select in). Both are made on the heap under their
// owner: an owner closed while the dialog runs takes the dialog with it, never a dangling one.
#include "platform/common_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/dialog_driver.h"
#include "platform/dialog_qt.h"
#include "platform/qt_text.h"
#include "platform/window.h"

namespace platform {

namespace detail {
QWidget* ClientWidgetOf(Window& window);  // window.cpp
}  // namespace detail

namespace {

using detail::FromQString;
using detail::ToQString;

constexpr int kMaxPointSize = 999;

QWidget* OwnerWidget(Window* owner) {
    if (!owner) return nullptr;
    QWidget* client = detail::ClientWidgetOf(*owner);
    return client ? client->window() : nullptr;
}

// Runs the heap dialog; false when it was rejected or went with its owner meanwhile. The
// dialog is deleted on every path by the caller's holder.
template <typename D>
bool RunHeapDialog(QPointer<D>& dialog) {
    const int code = detail::RunOwnDialog(*dialog);
    return dialog && code == QDialog::Accepted;
}

// Deletes the dialog unless its owner did already.
template <typename D>
struct DialogHolder {
    QPointer<D> dialog;
    ~DialogHolder() { delete dialog.data(); }
};

void TagButtonBox(QDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box) return;
    for (QAbstractButton* button : box->buttons()) {
        const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
        if (role == QDialogButtonBox::AcceptRole) detail::SetControlId(button, kDialogIdOk);
        if (role == QDialogButtonBox::RejectRole) detail::SetControlId(button, kDialogIdCancel);
    }
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(const String& filter) {
    std::vector<FileFilter> filters;
    const std::vector<String> pieces = filter.Split(u'|');
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
        if (pieces[i].IsEmpty() || pieces[i + 1].IsEmpty()) break;
        FileFilter entry;
        entry.description = pieces[i];
        for (String pattern : pieces[i + 1].Split(u';')) {
            pattern.Trim();
            if (pattern.IsEmpty()) continue;
            // On the desktop the filters come from, "*.*" also matches names without a dot.
            entry.patterns.push_back(pattern == String(u"*.*") ? String(u"*") : pattern);
        }
        if (entry.patterns.empty()) break;
        filters.push_back(std::move(entry));
    }
    return filters;
}

bool ShowFileDialog(Window* owner, const FileDialogRequest& request, String& path) {
    if (!detail::OwnDialogsUsable()) return false;
    DialogHolder<QFileDialog> holder{new QFileDialog(OwnerWidget(owner))};
    QFileDialog& dialog = *holder.dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The descriptions name their patterns already ("All Files (*.*)").
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setWindowTitle(request.open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList names;
    for (const FileFilter& entry : ParseFileFilter(request.filter)) {
        QStringList patterns;
        for (const String& pattern : entry.patterns) patterns << ToQString(pattern.view());
        names << ToQString(entry.description.view()) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                     QLatin1Char(')');
    }
    if (!names.isEmpty()) dialog.setNameFilters(names);
    if (!request.defaultExtension.IsEmpty()) {
        String extension = request.defaultExtension;
        extension.TrimLeft(u".");
        dialog.setDefaultSuffix(ToQString(extension.view()));
    }
    if (!request.initialDirectory.IsEmpty()) dialog.setDirectory(ToQString(request.initialDirectory.view()));
    if (!request.fileName.IsEmpty()) dialog.selectFile(ToQString(request.fileName.view()));
    detail::SetControlId(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), kFileDialogIdName);
    detail::SetControlId(dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), kFileDialogIdFilter);
    TagButtonBox(dialog);
    if (!RunHeapDialog(holder.dialog)) return false;
    const QStringList chosen = holder.dialog->selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
    path = FromQString(QDir::toNativeSeparators(QFileInfo(chosen.first()).absoluteFilePath()));
    return true;
}

bool ShowFontDialog(Window* owner, const FontChoice& initial, FontChoice& chosen) {
    if (!detail::OwnDialogsUsable()) return false;
    DialogHolder<QDialog> holder{new QDialog(OwnerWidget(owner))};
    QDialog& dialog = *holder.dialog;
    dialog.setWindowTitle(QStringLiteral("Font"));

    QFont start = QApplication::font();
    if (!initial.faceName.IsEmpty()) start.setFamily(ToQString(initial.faceName.view()));
    if (initial.pointSize > 0) start.setPointSize(std::min(initial.pointSize, kMaxPointSize));
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    start.setUnderline(initial.underline);
    start.setStrikeOut(initial.strikeOut);

    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout();
    auto* face = new QFontComboBox(&dialog);
    face->setCurrentFont(start);
    auto* size = new QLineEdit(QString::number(start.pointSize() > 0 ? start.pointSize() : 10), &dialog);
    size->setValidator(new QIntValidator(1, kMaxPointSize, size));
    form->addRow(QStringLiteral("&Font:"), face);
    form->addRow(QStringLiteral("&Size:"), size);
    layout->addLayout(form);
    struct Box {
        int32_t id;
        const char* text;
        bool on;
    };
    const Box boxes[] = {{kFontDialogIdBold, "&Bold", initial.bold},
                         {kFontDialogIdItalic, "&Italic", initial.italic},
                         {kFontDialogIdUnderline, "&Underline", initial.underline},
                         {kFontDialogIdStrikeOut, "Stri&keout", initial.strikeOut}};
    QCheckBox* checks[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        checks[i] = new QCheckBox(QString::fromLatin1(boxes[i].text), &dialog);
        checks[i]->setChecked(boxes[i].on);
        detail::SetControlId(checks[i], boxes[i].id);
        layout->addWidget(checks[i]);
    }
    auto* sample = new QLabel(QStringLiteral("AaBbYyZz"), &dialog);
    sample->setMinimumHeight(48);
    layout->addWidget(sample);
    const auto current = [face, size, checks] {
        QFont font = face->currentFont();
        const int points = size->text().toInt();
        if (points > 0) font.setPointSize(points);
        font.setBold(checks[0]->isChecked());
        font.setItalic(checks[1]->isChecked());
        font.setUnderline(checks[2]->isChecked());
        font.setStrikeOut(checks[3]->isChecked());
        return font;
    };
    const auto showSample = [sample, current] { sample->setFont(current()); };
    QObject::connect(face, &QFontComboBox::currentFontChanged, sample, showSample);
    QObject::connect(size, &QLineEdit::textChanged, sample, showSample);
    for (QCheckBox* check : checks) QObject::connect(check, &QCheckBox::toggled, sample, showSample);
    showSample();
    detail::SetControlId(face, kFontDialogIdFace);
    detail::SetControlId(size, kFontDialogIdSize);
    detail::AddCheckedOkCancel(dialog, layout, String(u"Font"), [size] {
        const int points = size->text().toInt();
        return points >= 1 && points <= kMaxPointSize ? String() : String(u"Enter a size from 1 to 999.");
    });

    if (!RunHeapDialog(holder.dialog)) return false;
    const QFont font = current();
    chosen.faceName = FromQString(font.family().isEmpty() ? QApplication::font().family() : font.family());
    chosen.pointSize = font.pointSize() > 0 ? font.pointSize() : 1;
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    return true;
}

}  // namespace platform

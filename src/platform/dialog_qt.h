// The Qt side of the program's own dialogs, for the platform folder's sources only (it brings Qt
// in): control ids on widgets, the modal run that gives the test hook its turn, and the small
// message box the dialogs show for refused input. Not the dialogs themselves.
#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "platform/string.h"

namespace platform::detail {

// Tags the widget with the control id the driver finds it by.
void SetControlId(QWidget* widget, int32_t id);
// The widget of that id inside the dialog (the dialog itself never); null when none has it.
QWidget* FindControl(const QWidget* dialog, int32_t id);
// True when widgets can be shown: a widget application exists and this is its thread.
bool OwnDialogsUsable();
// Runs the dialog modally, letting the test hook drive it first when one is set; the dialog's
// result code (QDialog::Accepted or Rejected).
int RunOwnDialog(QDialog& dialog);
// A modal box with the text and one OK button (control id 1; the text has id -1).
void ShowOwnMessage(QWidget* parent, const String& caption, const String& text);

// OK and Cancel (kDialogIdOk, kDialogIdCancel) in a button row added to the layout. OK asks
// refusal(): an empty text accepts the dialog, any other is shown under the caption and the
// dialog stays open. Cancel rejects it.
void AddCheckedOkCancel(QDialog& dialog, QBoxLayout* layout, const String& caption, std::function<String()> refusal);

}  // namespace platform::detail

// The print dialog's window over Qt widgets. Of the own range buttons only "Current form" can be
// chosen, as the dialog's design has it; the from and to edits follow the "Pages" button. The
// printer's properties button stays disabled: there is no driver settings sheet here.
#include "platform/print_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "platform/dialog_driver.h"
#include "platform/dialog_qt.h"
#include "platform/qt_text.h"

namespace platform {

using detail::FromQString;
using detail::ToQString;

bool RunPrintForm(PrintFormFields& fields, const PrintFormCheck& check) {
    if (!detail::OwnDialogsUsable()) return false;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Print"));
    auto* layout = new QVBoxLayout(&dialog);

    auto* printerGroup = new QGroupBox(QStringLiteral("Printer"), &dialog);
    detail::SetControlId(printerGroup, kPrintIdPrinterGroup);
    auto* printerGrid = new QGridLayout(printerGroup);
    auto* printerList = new QComboBox(printerGroup);
    detail::SetControlId(printerList, kPrintIdPrinterList);
    for (const String& name : fields.printers) printerList->addItem(ToQString(name.view()));
    if (!fields.printer.IsEmpty()) {
        const int index = printerList->findText(ToQString(fields.printer.view()), Qt::MatchFixedString);
        if (index >= 0) printerList->setCurrentIndex(index);
    }
    auto* properties = new QPushButton(QStringLiteral("&Properties..."), printerGroup);
    properties->setEnabled(false);
    detail::SetControlId(properties, kPrintIdProperties);
    auto* toFile = new QCheckBox(QStringLiteral("Print to fi&le"), printerGroup);
    toFile->setChecked(fields.printToFile);
    detail::SetControlId(toFile, kPrintIdPrintToFile);
    printerGrid->addWidget(new QLabel(QStringLiteral("&Name:"), printerGroup), 0, 0);
    printerGrid->addWidget(printerList, 0, 1);
    printerGrid->addWidget(properties, 0, 2);
    printerGrid->addWidget(toFile, 1, 2);
    layout->addWidget(printerGroup);

    auto* lower = new QGridLayout();
    layout->addLayout(lower);
    auto* rangeGroup = new QGroupBox(QStringLiteral("My Print range"), &dialog);
    detail::SetControlId(rangeGroup, kPrintIdRangeGroup);
    auto* rangeGrid = new QGridLayout(rangeGroup);
    // Range values follow this order of the buttons.
    struct RangeButton {
        int32_t id;
        const char* text;
        bool enabled;
    };
    constexpr std::array<RangeButton, 4> kRangeButtons = {{{kPrintIdRangeAll, "All", false},
                                                           {kPrintIdRangeFolder, "Current folder", false},
                                                           {kPrintIdRangeForm, "Current form", true},
                                                           {kPrintIdRangePages, "Pages", false}}};
    auto* ranges = new QButtonGroup(&dialog);
    ranges->setExclusive(true);
    for (size_t i = 0; i < kRangeButtons.size(); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kRangeButtons[i].text), rangeGroup);
        button->setEnabled(kRangeButtons[i].enabled);
        detail::SetControlId(button, kRangeButtons[i].id);
        ranges->addButton(button, static_cast<int>(i));
        rangeGrid->addWidget(button, static_cast<int>(i), 0, 1, 4);
    }
    if (fields.range >= 0 && fields.range < static_cast<int32_t>(kRangeButtons.size())) {
        ranges->button(fields.range)->setChecked(true);
    }
    auto* fromLabel = new QLabel(QStringLiteral("&from:"), rangeGroup);
    auto* from = new QLineEdit(ToQString(fields.from.view()), rangeGroup);
    auto* toLabel = new QLabel(QStringLiteral("&to:"), rangeGroup);
    auto* to = new QLineEdit(ToQString(fields.to.view()), rangeGroup);
    fromLabel->setBuddy(from);
    toLabel->setBuddy(to);
    fromLabel->setEnabled(false);
    toLabel->setEnabled(false);
    detail::SetControlId(fromLabel, kPrintIdFromLabel);
    detail::SetControlId(toLabel, kPrintIdToLabel);
    detail::SetControlId(from, kPrintIdFrom);
    detail::SetControlId(to, kPrintIdTo);
    rangeGrid->addWidget(fromLabel, 4, 0);
    rangeGrid->addWidget(from, 4, 1);
    rangeGrid->addWidget(toLabel, 4, 2);
    rangeGrid->addWidget(to, 4, 3);
    auto enablePages = [from, to](bool on) {
        from->setEnabled(on);
        to->setEnabled(on);
    };
    enablePages(fields.range == 3);
    QObject::connect(ranges, &QButtonGroup::idClicked, &dialog, [enablePages](int range) { enablePages(range == 3); });
    lower->addWidget(rangeGroup, 0, 0, 2, 1);

    auto* copiesGroup = new QGroupBox(QStringLiteral("Copies"), &dialog);
    detail::SetControlId(copiesGroup, kPrintIdCopiesGroup);
    auto* copiesGrid = new QGridLayout(copiesGroup);
    auto* copies = new QLineEdit(ToQString(fields.copies.view()), copiesGroup);
    detail::SetControlId(copies, kPrintIdCopies);
    auto* collate = new QCheckBox(QStringLiteral("C&ollate"), copiesGroup);
    collate->setChecked(fields.collate);
    detail::SetControlId(collate, kPrintIdCollate);
    copiesGrid->addWidget(new QLabel(QStringLiteral("Number of &copies:"), copiesGroup), 0, 0);
    copiesGrid->addWidget(copies, 0, 1);
    copiesGrid->addWidget(collate, 1, 0, 1, 2);
    lower->addWidget(copiesGroup, 0, 1);

    auto* fitRow = new QGridLayout();
    auto* fitLabel = new QLabel(QStringLiteral("Fit style:"), &dialog);
    detail::SetControlId(fitLabel, kDialogIdStatic);
    auto* fit = new QComboBox(&dialog);
    detail::SetControlId(fit, kPrintIdFitStyle);
    fit->addItem(QStringLiteral("Auto Fit1"));
    fit->addItem(QStringLiteral("Auto Fit2"));
    fit->setCurrentIndex(0);
    fitRow->addWidget(fitLabel, 0, 0);
    fitRow->addWidget(fit, 0, 1);
    lower->addLayout(fitRow, 1, 1);

    PrintFormFields chosen;
    detail::AddCheckedOkCancel(dialog, layout, String(u"Print"), [&] {
        chosen.printers = fields.printers;
        chosen.printer = FromQString(printerList->currentText());
        chosen.printToFile = toFile->isChecked();
        chosen.copies = FromQString(copies->text());
        chosen.collate = collate->isChecked();
        chosen.range = ranges->checkedId();
        chosen.from = FromQString(from->text());
        chosen.to = FromQString(to->text());
        chosen.fit = fit->currentIndex();
        return check ? check(chosen) : String();
    });

    if (detail::RunOwnDialog(dialog) != QDialog::Accepted) return false;
    fields = chosen;
    return true;
}

}  // namespace platform

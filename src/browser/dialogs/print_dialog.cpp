// The print dialog's members and checks over the platform's print dialog window.
#include "browser/dialogs/print_dialog.h"

#include <string_view>

#include "platform/print_form.h"
#include "platform/print_job.h"
#include "platform/string_format.h"

bool CNPPrintDialog::ParseNumber(std::u16string_view text, int32_t& value) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t')) ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
    bool negative = false;
    if (begin < end && (text[begin] == u'-' || text[begin] == u'+')) negative = text[begin++] == u'-';
    if (begin == end) return false;
    int64_t number = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        number = number * 10 + (text[i] - u'0');
        if (number > int64_t{INT32_MAX} + 1) return false;
    }
    if (negative) number = -number;
    if (number > INT32_MAX || number < INT32_MIN) return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool CNPPrintDialog::DoModal() {
    platform::PrintFormFields fields;
    fields.printers = platform::GetPrinterNames();
    fields.printer = m_printer.IsEmpty() ? platform::GetSystemDefaultPrinter() : m_printer;
    fields.printToFile = m_printToFile;
    fields.copies = platform::Format(u"%d", m_copies);
    fields.collate = m_collate;
    fields.range = m_range;
    fields.from = platform::Format(u"%d", m_from);
    fields.to = platform::Format(u"%d", m_to);
    const platform::PrintFormCheck check = [](const platform::PrintFormFields& chosen) {
        int32_t number = 0;
        if (!ParseNumber(chosen.from.view(), number) || !ParseNumber(chosen.to.view(), number)) {
            return platform::String(u"Please enter an integer.");
        }
        if (!ParseNumber(chosen.copies.view(), number) || number < 1 || number > 32767) {
            return platform::String(u"Please enter an integer between 1 and 32767.");
        }
        return platform::String();
    };
    if (!platform::RunPrintForm(fields, check)) return false;
    int32_t from = m_from, to = m_to, copies = m_copies;
    if (!ParseNumber(fields.from.view(), from) || !ParseNumber(fields.to.view(), to) ||
        !ParseNumber(fields.copies.view(), copies)) {
        return false;
    }
    m_range = fields.range;
    m_from = from;
    m_to = to;
    m_fit = fields.fit;
    m_printer = fields.printer;
    m_printToFile = fields.printToFile;
    m_copies = copies;
    m_collate = fields.collate;
    return true;
}

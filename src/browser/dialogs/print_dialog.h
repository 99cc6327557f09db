// The print dialog: printer, printing to a file, copies and collation, and the own print range
// ("All", "Current folder", "Current form", "Pages" from / to) with the fit style, handed back
// in member fields after OK. Not here: printing what was chosen.
#pragma once

#include <cstdint>

#include "platform/string.h"

class CNPPrintDialog {
public:
    CNPPrintDialog() = default;

    // Shows the dialog modally with the members and the system's printers. True on OK with the
    // members as chosen (from and to must be whole numbers, copies a number from 1, else the
    // dialog says so and stays open); false (members unchanged) on Cancel or when no dialog can
    // be shown.
    bool DoModal();

    // A page number or copy count as the dialog takes it: an optionally signed whole number
    // within 32 bits, surrounding blanks allowed; false (value untouched) for anything else.
    static bool ParseNumber(std::u16string_view text, int32_t& value);

    int32_t m_range = -1;  // 0 "All", 1 "Current folder", 2 "Current form", 3 "Pages"; -1 none
    int32_t m_from = 0;
    int32_t m_to = 255;
    int32_t m_fit = 0;           // 0 "Auto Fit1", 1 "Auto Fit2"
    platform::String m_printer;  // empty: the default printer
    bool m_printToFile = false;
    int32_t m_copies = 1;
    bool m_collate = false;
};

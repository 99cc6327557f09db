// The print dialog's window: printer choice with "Print to fi&le", copies with collation, the
// own print range group ("All", "Current folder", "Current form", "Pages" with from and to) and
// the fit style, with the control ids the driver uses. Checks and meanings are the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/string.h"

namespace platform {

inline constexpr int32_t kPrintIdPrinterGroup = 1075;
inline constexpr int32_t kPrintIdPrinterList = 1139;
inline constexpr int32_t kPrintIdProperties = 1025;
inline constexpr int32_t kPrintIdPrintToFile = 1040;
inline constexpr int32_t kPrintIdCopiesGroup = 1073;
inline constexpr int32_t kPrintIdCopies = 1154;
inline constexpr int32_t kPrintIdCollate = 1041;
inline constexpr int32_t kPrintIdRangeGroup = 1074;
inline constexpr int32_t kPrintIdRangeAll = 1000;
inline constexpr int32_t kPrintIdRangeForm = 1001;
inline constexpr int32_t kPrintIdRangeFolder = 1002;
inline constexpr int32_t kPrintIdRangePages = 1003;
inline constexpr int32_t kPrintIdFitStyle = 1005;
inline constexpr int32_t kPrintIdFromLabel = 1091;
inline constexpr int32_t kPrintIdToLabel = 1102;
inline constexpr int32_t kPrintIdFrom = 1155;
inline constexpr int32_t kPrintIdTo = 1156;

struct PrintFormFields {
    std::vector<String> printers;  // offered in the printer list, in order
    String printer;                // the chosen one; empty: the first offered
    bool printToFile = false;
    String copies;
    bool collate = false;
    int32_t range = -1;  // 0 "All", 1 "Current folder", 2 "Current form", 3 "Pages"; -1 none
    String from;
    String to;
    int32_t fit = 0;  // out only: the dialog always opens at the first fit style
};

// Checks the fields on OK: an empty text accepts them, any other text is shown in a message box
// captioned "Print" and the dialog stays open.
using PrintFormCheck = std::function<String(const PrintFormFields&)>;

// Shows the dialog modally. True on OK with the fields as chosen; false (fields unchanged) on
// Cancel, without a widget session or off the GUI thread.
bool RunPrintForm(PrintFormFields& fields, const PrintFormCheck& check);

}  // namespace platform

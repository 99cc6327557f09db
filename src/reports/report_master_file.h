// The report master as comma-separated text: one header row naming the columns, one row per
// field with its page's columns repeated. A cell holding a comma, a double quote or a line break
// is written in double quotes, so every name reads back whole; the reader decides each field's
// Writable flag. Not here: how the text travels (summary_report_stub.h).
#pragma once

#include <string_view>

#include "platform/string.h"

namespace summaryreport {

class CGroups;

// The master into the file (default text encoding, an encoding prefix honoured, CR LF lines);
// false for an empty path or a file that cannot be opened.
bool WriteReportMasterCsv(const CGroups& master, const platform::String& path);
// Replaces the master by what the text describes (emptied first in every case); false when the
// text has no line or its header lacks [Group], [Page] or [Name], and (with the reason in error)
// when a [PageTargetN] or [ReportHeaderN] column numbers past kMaxNumberedProperty. Rows that
// do not fit are skipped.
bool ReadReportMasterCsv(CGroups& master, std::u16string_view text, platform::String* error = nullptr);
// The local file read whole (encoding from its mark), then ReadReportMasterCsv.
bool ReadReportMasterFile(CGroups& master, const platform::String& path, platform::String* error = nullptr);

}  // namespace summaryreport

// CNPrintReport: the data a script collects for a printed report (named values, optionally in
// named pages), written as the report printer's data file and handed to that separate program.
// The report printer ("printreport.exe", mapped to a program of the user's choice in the program
// settings) is not part of this system; only its data file and its arguments are fixed here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/value.h"
#include "platform/string.h"

class CNPrintReport {
public:
    struct DATA {
        CNValue Value;
        platform::String Format;
    };
    struct PAGE {
        platform::String Name;
        std::map<platform::String, DATA> Data;  // ordinal order of the UTF-16 units
    };
    // What starts the report printer.
    struct PRINTJOB {
        platform::String data, file, sheet, printer, paper, orientation, outputFile, outputFile2;
        bool preview = false, deleteFile = false, excel = false;
        uint32_t startWait = 0;
        bool wait = false;
        int32_t timeOutMs = 0;
        platform::String sheetNameType, sheetNameHeader;
        bool progressBar = false;
    };

    // A new page, which becomes the current one; the object has pages from now on.
    void AddPage(const platform::String& name);
    // Into the current page (an unnamed one made first when there is none); a name already there
    // keeps its first value.
    void AddData(const platform::String& name, const CNValue& value, const platform::String& format = {});
    // Every page and entry gone; HasPages stays.
    void ClearData();

    // The data file, then the report printer with the delete flag set (the sheet empty when the
    // object has pages). Nothing starts when the file cannot be written. True when the printer
    // started with the file (and so owns it).
    bool Print(const platform::String& dataFile, const platform::String& file, const platform::String& sheet,
               const platform::String& printer, const platform::String& outputFile, const platform::String& outputFile2,
               bool preview, bool excel, uint32_t startWait, bool wait, int32_t timeOutMs,
               const platform::String& sheetNameType, const platform::String& sheetNameHeader, bool progressBar);
    // Records of three lines (name, value literal with line feeds as "%ret%", format), under a
    // "[name]" line per page when the object has pages. False without a current page or when the
    // file cannot be opened.
    bool WriteDataFile(const platform::String& path) const;
    // The printer's arguments: the program name, then "/data:", "/file:" and "/sheet:" with their
    // values, the optional switches in their fixed order. Empty when a value holds a double quote
    // (the printer's own command line cannot carry one).
    static std::vector<platform::String> BuildPrinterArguments(const PRINTJOB& job);
    // Starts the printer; true when it started and (waiting) ended with exit code 0.
    static bool RunReportPrinter(const PRINTJOB& job);

    const std::vector<std::unique_ptr<PAGE>>& GetPages() const { return m_pages; }
    bool HasPages() const { return m_hasPages != 0; }
    // Whether anything was added since creation or the last ClearData.
    bool HasCurrentPage() const { return m_currentPage != nullptr; }

private:
    std::vector<std::unique_ptr<PAGE>> m_pages;
    PAGE* m_currentPage = nullptr;
    uint32_t m_hasPages = 0;
};

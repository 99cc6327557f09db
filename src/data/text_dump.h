// CNPTextDump, class id "TextDump": lines of values appended to text files on the browser's
// machine, one line per "Write", under file names that may hold C-library date-time codes so a
// dump rolls over to a new file by itself. Each dump is named by a handle text; a handle is a
// serial number looked up in the object's own list, never an address. Not here: reading files.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/vector.h"
#include "core/value.h"
#include "data/data_object.h"
#include "platform/string.h"
#include "util/text_file_ops.h"

// One dump: its name pattern, options and the file open under the last expanded name.
class CTextDump {
public:
    CTextDump() = default;
    CTextDump(const platform::String& name, uint32_t overwrite, uint32_t quote, const platform::String& separator,
              uint32_t flushInterval);
    // A copy has the source's texts and options, a new handle, no open file and no unflushed
    // writes: each file is closed by the one dump that opened it.
    CTextDump(const CTextDump& other);
    CTextDump& operator=(const CTextDump& other);
    // Closes the file.
    ~CTextDump();

    // Expands the name with the local time now, (re)opens the file when the expanded name
    // changed, writes every element of the values as one line, and flushes when the flush
    // interval is reached. False, nothing written, when the file cannot be opened.
    bool WriteLine(const std::vector<const CNValue*>& values);
    // Closes the file (if any); no unflushed writes.
    void Close();
    // Flushes the file (if any); no unflushed writes.
    void Flush();

    const platform::String& GetName() const { return m_name; }
    uint64_t GetHandle() const { return m_handle; }
    bool IsOpen() const { return m_file != nullptr; }
    uint32_t GetUnflushedWrites() const { return m_unflushed; }
    const platform::String& GetCurrentPath() const { return m_currentPath; }

private:
    static uint64_t NextHandle();

    platform::String m_name;
    uint32_t m_overwrite = 0;
    uint32_t m_flushInterval = 1;
    uint32_t m_quote = 0;
    platform::String m_separator{u","};
    uint32_t m_unflushed = 0;
    uint32_t m_encoding = 0;
    platform::String m_currentPath;
    std::unique_ptr<util::TextStream> m_file;
    uint64_t m_handle = NextHandle();
};

// The open dumps; found by name (case-sensitive).
class CTextDumps : public CVector<CTextDump> {
public:
    const char16_t* GetName(int index) const override;
    // Closes the dump's file, then frees it.
    void DeleteElement(CTextDump* item) override;
    // The dump of that handle; null for 0 or a handle no dump in the list has.
    CTextDump* FindByHandle(uint64_t handle) const;
};

class CNPTextDump : public CNPDataObject {
public:
    // No dumps; Text "TextDump".
    CNPTextDump();

    void Destroy() override { delete this; }
    // "TextDump".
    platform::String GetClassName() override;
    // "Open", "Close", "CloseAll", "Write", "Flush" by exact name; fewer arguments than a
    // method needs is not handled. Other names go to the common methods.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The dump's method names; none of the data object's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The data object's chain: "Text" comes after the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    const CTextDumps& GetDumps() const { return m_dumps; }

protected:
    ~CNPTextDump() override = default;

private:
    CTextDumps m_dumps;
};

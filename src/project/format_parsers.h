// The non-visual format objects of a project: the blink format parser that scripts create, the
// number and date-time format objects that take one format apart key by key and write it back as
// a reference text, their script methods, and the two tests that tell user format names from
// built-in ones. Not here: the format records and tables themselves (src/util/).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "objects/panel_object.h"
#include "platform/string.h"
#include "util/datetime_format_ops.h"
#include "util/datetime_table_ops.h"
#include "util/number_format_ops.h"

// False for the built-in number format names "@NUMBER", "@ISO", "@ANSI", "@LOCALE", "@BIN",
// "@OCT" and "@HEX" (exact case); true for every other name, the empty one included.
bool IsUserNumberFormatName(std::u16string_view name);
// False for "@DATETIME", "@ISO" and "@LOCALE" (exact case); true for every other name.
bool IsUserDateTimeFormatName(std::u16string_view name);
// Whether a date-time format takes part options: its Base pattern or its locale date pattern is
// set. False for a null record.
bool AcceptsDateTimeOptions(const util::DateTimeFormatOps::DATETIMEFORMAT* record);

// Whether the system's locale list has a locale of exactly this name (with case).
using LocaleListTest = bool (*)(std::u16string_view name);
// The test the number format parser tells locale formats by; null puts back the built-in one,
// which asks the platform's locale data for its names.
void SetNumberFormatLocaleTest(LocaleListTest test);

// Class id "BlinkFormatParser": the three settings of a blink format text. Its property access
// is its own, so sets give no change notice and no bind update.
class CNPBlinkFormatParser : public CNPObject {
public:
    CNPBlinkFormatParser() = default;

    void Destroy() override { delete this; }
    // "BlinkFormatParser".
    platform::String GetClassName() override;

    // "Interval", "Color1" or "Color2" (exact case) takes the text of element 0 (empty for a
    // value without content); false, nothing changed, for any other name.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    // The stored text as a string for the same three names; false, value untouched, otherwise.
    bool GetProperty(std::u16string_view name, CNValue& value) override;
    // "SetBlinkFormat" (text; false without an argument) and "GetBlinkFormat" (exact case);
    // false, result untouched, for any other name, which goes to no base class.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // "Interval,Color1,Color2"; Color2 "AUTO" is left out, and without an Interval the text is
    // Color1 alone (empty when that is empty too).
    platform::String GetFormatText() const;
    // Empties the three, then splits the text at its commas (double-quoted commas excepted):
    // Interval, Color1 and Color2, "AUTO" for a missing Color2, fields past the third dropped.
    // A text without a separating comma is Color1 alone. An empty text leaves all three empty.
    void SetBlinkFormat(std::u16string_view text);
    // Clears Interval, Color1 and Color2.
    void Empty();

protected:
    ~CNPBlinkFormatParser() override { Empty(); }

private:
    platform::String m_interval;
    platform::String m_color1;
    platform::String m_color2;
};

// One number format of the project's table, changed key by key. Without a chosen format every
// get and set answers true and changes nothing. Made by the root, not by the class registry.
class CNPNumberFormatParser : public CNPObject {
public:
    using NUMBERFORMAT = util::NumberFormatOps::NUMBERFORMAT;
    using NUMBERFORMATTABLE = util::NumberFormatOps::NUMBERFORMATTABLE;

    // The table is the project's and must outlive the object; null gives empty format texts.
    explicit CNPNumberFormatParser(NUMBERFORMATTABLE* table) : m_table(table) {}

    void Destroy() override { delete this; }
    // "NumberFormatParser".
    platform::String GetClassName() override;

    // One key (long or short name) of the record from the text of element 0; true without a
    // record, false for a name that is no number format key.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    // The key's text as a string; true (value untouched) without a record, false (value
    // untouched) for a name that is no key.
    bool GetProperty(std::u16string_view name, CNValue& value) override;
    // "GetType", "GetBaseFormatName"/"GetBaseFormat", "GetFormatName"/"GetFormat",
    // "SetFormatName"/"SetFormat" (reference; false without an argument) and
    // "GetUserFormatNames"/"GetUserFormats" (exact case); false, result untouched, for any other
    // name, which goes to no base class.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Selects a format by reference: "" and "USER" stand for "@NUMBER"; a reference the table
    // does not resolve selects the "@NUMBER" record. The type follows the base name ("DEC",
    // "BIN", "OCT", "HEX", "LCID" or "USER"). Nothing without a table; no record (base name and
    // type still set) when the table resolves not even "@NUMBER".
    void SetFormatName(std::u16string_view reference);
    // The names of the table's formats for which IsUserNumberFormatName is true, in name order;
    // empty without a table.
    std::vector<platform::String> GetUserFormatNames() const;

    // The base format name and the keys in which the record differs from that format; the base
    // name alone when nothing differs. Empty without a record or when the base name names no
    // format of the table.
    platform::String GetFormatText() const;

    // Chooses the format the object edits: the record (null clears it), the name it was derived
    // from and the type text.
    void SetFormat(std::unique_ptr<NUMBERFORMAT> record, std::u16string_view baseFormatName, std::u16string_view type);
    // Null until a format is chosen.
    NUMBERFORMAT* GetRecord() const { return m_record.get(); }
    const platform::String& GetBaseFormatName() const { return m_baseFormatName; }
    const platform::String& GetType() const { return m_type; }
    NUMBERFORMATTABLE* GetFormatTable() const { return m_table; }

protected:
    ~CNPNumberFormatParser() override = default;

private:
    NUMBERFORMATTABLE* m_table;  // not owned
    std::unique_ptr<NUMBERFORMAT> m_record;
    platform::String m_baseFormatName;
    platform::String m_type;
};

// One date-time format of the project's table with its parts list. Names beginning with "opt"
// address the first part record; without a chosen format every get and set answers true.
class CNPDateTimeFormatParser : public CNPObject {
public:
    using DATETIMEFORMAT = util::DateTimeFormatOps::DATETIMEFORMAT;
    using DATETIMEPARTS = util::DateTimeFormatOps::DATETIMEPARTS;
    using DATETIMEFORMATTABLE = util::DateTimeTableOps::DATETIMEFORMATTABLE;

    // The table is the project's and must outlive the object; null gives empty format texts.
    explicit CNPDateTimeFormatParser(DATETIMEFORMATTABLE* table) : m_table(table) {}

    void Destroy() override { delete this; }

    // "opt" + key goes to the first part record (true, nothing changed, with no parts), any
    // other name to the record; true without a record, false for a key that is not known.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    // The same keys read as a string; true (value untouched) without a record or, for an "opt"
    // name, without parts; false (value untouched) for a key that is not known.
    bool GetProperty(std::u16string_view name, CNValue& value) override;

    // "@[free format]" for type "FREE", the base name alone for a format without Base and date
    // patterns, else the base name and the parts text; each followed by the zone keys that differ
    // from the base. Empty without a record or when the base name names no format.
    platform::String GetFormatText() const;
    // The parts' texts joined; ".%YmdHMS" gives the empty text, ".%Ymd" ".D", ".%HMS" ".T".
    platform::String GetPartsText() const;
    // Rebuilds the parts list from a text of pieces joined by "."; "" and "DT" stand for
    // "%YmdHMS", "D" for "%Ymd", "T" for "%HMS".
    void SetPartsFromText(std::u16string_view text);
    // Frees the record and empties the type, the base name, the free format and the parts.
    void Reset();
    // AcceptsDateTimeOptions on the record; false without one.
    bool IsAcceptOption() const { return AcceptsDateTimeOptions(m_record.get()); }

    // Chooses the format the object edits (null clears the record); the parts are kept.
    void SetFormat(std::unique_ptr<DATETIMEFORMAT> record, std::u16string_view baseFormatName,
                   std::u16string_view type);
    void SetFreeFormat(std::u16string_view pattern) { m_freeFormat = pattern; }
    // Null until a format is chosen.
    DATETIMEFORMAT* GetRecord() const { return m_record.get(); }
    const platform::String& GetBaseFormatName() const { return m_baseFormatName; }
    const platform::String& GetFreeFormat() const { return m_freeFormat; }
    const platform::String& GetType() const { return m_type; }
    const std::vector<DATETIMEPARTS>& GetParts() const { return m_parts; }
    DATETIMEFORMATTABLE* GetFormatTable() const { return m_table; }

protected:
    ~CNPDateTimeFormatParser() override = default;

private:
    DATETIMEFORMATTABLE* m_table;  // not owned
    std::unique_ptr<DATETIMEFORMAT> m_record;
    platform::String m_baseFormatName;
    platform::String m_freeFormat;
    platform::String m_type;
    std::vector<DATETIMEPARTS> m_parts;  // in pattern order
};

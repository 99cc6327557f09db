// Parameter texts of the form +Key=Value: a value is a text in single quotes (it may hold "+")
// or runs to the next "+". Typed getters read a key straight from the text or from a parsed map
// (CQParamMap). Keys are case-sensitive. Not a general query-string or INI parser.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "platform/string.h"

// A copy of the separator "+".
platform::String GetParamSeparator();

// 1 with out = the key's value when "+<key>=" occurs outside single quotes; 0 with out empty
// otherwise, and when a quoted value has no closing quote.
int GetParam(platform::String& out, const platform::String& text, const platform::String& key);
// The number of "+" characters outside single quotes.
int CountParams(const platform::String& text);

// GetParam's result; value is always written: the default when the key is missing or its value
// empty, else the value converted (boolean: first character "Y" or "y"; integers by _wtol, the
// unsigned 32-bit one by _wtoi64, cut to their width; double by _wtof).
int GetParamValue(const platform::String& key, const platform::String& text, bool& value, bool defaultValue);
int GetParamValue(const platform::String& key, const platform::String& text, uint8_t& value, uint8_t defaultValue);
int GetParamValue(const platform::String& key, const platform::String& text, int16_t& value, int16_t defaultValue);
int GetParamValue(const platform::String& key, const platform::String& text, uint16_t& value, uint16_t defaultValue);
int GetParamValue(const platform::String& key, const platform::String& text, int32_t& value, int32_t defaultValue);
int GetParamValue(const platform::String& key, const platform::String& text, uint32_t& value, uint32_t defaultValue);
int GetParamValue(const platform::String& key, const platform::String& text, double& value, double defaultValue);
// Copies the text with its terminator into the buffer, which must be large enough.
int GetParamValue(const platform::String& key, const platform::String& text, char16_t* value,
                  std::u16string_view defaultValue);
int GetParamValue(const platform::String& key, const platform::String& text, platform::String& value,
                  std::u16string_view defaultValue);

// The pairs of one parameter text as a sorted map; a later pair replaces an earlier one.
class CQParamMap {
public:
    // Adds every pair of the text. A key runs from after a "+" to the next "=" (a text without a
    // further "=" ends the walk); a quoted value without its closing quote ends it without an entry.
    void Parse(const platform::String& text);

    // 0 when the map has no such key (value not written); else 1, value set to the default when
    // the stored value is empty, else converted as GetParamValue does. The second text is unused.
    int GetValue(const platform::String& key, const platform::String& unused, bool& value, bool defaultValue) const;
    int GetValue(const platform::String& key, const platform::String& unused, uint8_t& value,
                 uint8_t defaultValue) const;
    int GetValue(const platform::String& key, const platform::String& unused, int16_t& value,
                 int16_t defaultValue) const;
    int GetValue(const platform::String& key, const platform::String& unused, uint16_t& value,
                 uint16_t defaultValue) const;
    int GetValue(const platform::String& key, const platform::String& unused, int32_t& value,
                 int32_t defaultValue) const;
    int GetValue(const platform::String& key, const platform::String& unused, uint32_t& value,
                 uint32_t defaultValue) const;
    int GetValue(const platform::String& key, const platform::String& unused, double& value, double defaultValue) const;
    int GetValue(const platform::String& key, const platform::String& unused, char16_t* value,
                 std::u16string_view defaultValue) const;
    int GetValue(const platform::String& key, const platform::String& unused, platform::String& value,
                 std::u16string_view defaultValue) const;

private:
    std::map<platform::String, platform::String> m_pairs;
};

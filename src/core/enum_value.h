// CNEnum: the value of a property that takes one of a fixed set of named choices (a border
// style, a frame style), either a plain choice or a link to a theme value ("@BorderStyle") that
// follows the visual theme lazily. The choice table is static data of the embedding record.
#pragma once

#include <cstdint>

#include "platform/string.h"
#include "util/text_ops.h"
#include "util/theme_ops.h"

class CNEnum {
public:
    // A table of {name, value} pairs ended by a null name; its first entry is the default.
    using CHOICE = util::TextOps::NameTableEntry;

    // Empty text, no link, value 0, no table; the embedding record sets table and value next.
    CNEnum() = default;
    CNEnum(const CNEnum& other) { Assign(other); }
    CNEnum& operator=(const CNEnum& other) {
        Assign(other);
        return *this;
    }
    virtual ~CNEnum() = default;

    // The choice table; null until the embedding record sets one.
    virtual const CHOICE* GetChoices() const { return m_choices; }
    // Sets the table (not owned); the value and text stay as they are.
    void SetChoices(const CHOICE* choices) { m_choices = choices; }

    // Stores the value and drops the link; the text is looked up again when next asked for.
    CNEnum& SetValue(int32_t value);
    // An "@" text links to that theme entry and takes over its text when it differs from the
    // stored one; any other text unlinks and is stored as it is. The value is the table's entry
    // of exactly that name, else the first entry's (0 without a table).
    void SetText(const platform::String& text);
    // The value; while linked, first takes over the theme entry's text when it has changed.
    int32_t GetValue() const;
    // While linked the "@" name; else the stored text, or the name of the value in the table
    // (the first entry's for an unknown value, empty without a table).
    platform::String GetText() const;
    // GetText as a new text.
    platform::String ToString() const { return GetText(); }
    // Copies value, link, text and table.
    void Assign(const CNEnum& other);

    // True while the value follows a theme entry.
    bool IsLinked() const { return m_themeLink != nullptr; }

private:
    // Stores the text and looks the value up by it.
    void TakeText(const platform::String& text) const;

    const CHOICE* m_choices = nullptr;
    // The current choice name, or the theme text last taken over; empty until looked up.
    mutable platform::String m_text;
    mutable int32_t m_value = 0;
    const util::ThemeOps::THEMESTRING* m_themeLink = nullptr;  // owned by the theme table
};

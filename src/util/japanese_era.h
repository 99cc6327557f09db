// The Japanese era table (Meiji to Reiwa) and the Japanese day names, as plain functions.
// Used by the date-time pattern writer and by caption texts; no formatting of whole dates here.
#pragma once

#include "platform/string.h"

namespace util {

// One era: its name and the date number (year * 10000 + month * 100 + day) of its first day.
struct JapaneseEra {
    const char16_t* name;
    int firstDateNumber;
    int firstYear;  // the Gregorian year of era year 1
};

// The eras in date order, Meiji first; kJapaneseEraCount entries.
inline constexpr int kJapaneseEraCount = 5;
extern const JapaneseEra kJapaneseEras[kJapaneseEraCount];

// year * 10000 + month * 100 + day; the fields are not checked.
constexpr int JapaneseEraDateNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }

// The era a date falls in (the last era whose first day is not after it); null before 1868-09-08.
const JapaneseEra* FindJapaneseEra(int year, int month, int day);

// The era name and the era year of a date (2019-05-01 gives "令和" and 1); false before
// 1868-09-08, when the name is emptied and the era year is the year itself.
bool GetJapaneseEraYear(int year, int month, int day, platform::String& eraName, int& eraYear);

// The Japanese day name, Monday 0 to Sunday 6 ("月曜日" .. "日曜日"); empty outside 0..6.
platform::String JapaneseDayName(int mondayFirstIndex);
// The short form ("月" .. "日"), Monday 0 to Sunday 6; empty outside 0..6.
platform::String JapaneseShortDayName(int mondayFirstIndex);

// Monday 0 .. Sunday 6 from a day of week 0 Sunday .. 6 Saturday; -1 outside 0..6.
constexpr int MondayFirstDayIndex(int sundayFirstDayOfWeek) {
    return sundayFirstDayOfWeek < 0 || sundayFirstDayOfWeek > 6 ? -1 : (sundayFirstDayOfWeek + 6) % 7;
}

}  // namespace util

// The Japanese era table and day names. The table is fixed: a new era needs a new entry here.
#include "util/japanese_era.h"

namespace util {

const JapaneseEra kJapaneseEras[kJapaneseEraCount] = {
    {u"明治", 18680908, 1868}, {u"大正", 19120730, 1912}, {u"昭和", 19261225, 1926},
    {u"平成", 19890108, 1989}, {u"令和", 20190501, 2019},
};

namespace {

constexpr const char16_t* kDayNames[7] = {u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日", u"日曜日"};
constexpr const char16_t* kShortDayNames[7] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};

}  // namespace

const JapaneseEra* FindJapaneseEra(int year, int month, int day) {
    const int number = JapaneseEraDateNumber(year, month, day);
    const JapaneseEra* found = nullptr;
    for (const JapaneseEra& era : kJapaneseEras) {
        if (era.firstDateNumber > number) break;
        found = &era;
    }
    return found;
}

bool GetJapaneseEraYear(int year, int month, int day, platform::String& eraName, int& eraYear) {
    const JapaneseEra* era = FindJapaneseEra(year, month, day);
    if (!era) {
        eraName.Empty();
        eraYear = year;
        return false;
    }
    eraName = era->name;
    eraYear = year - era->firstYear + 1;
    return true;
}

platform::String JapaneseDayName(int mondayFirstIndex) {
    if (mondayFirstIndex < 0 || mondayFirstIndex > 6) return {};
    return kDayNames[mondayFirstIndex];
}

platform::String JapaneseShortDayName(int mondayFirstIndex) {
    if (mondayFirstIndex < 0 || mondayFirstIndex > 6) return {};
    return kShortDayNames[mondayFirstIndex];
}

}  // namespace util

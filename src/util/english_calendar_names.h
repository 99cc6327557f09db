// The built-in English day and month names that the date-time writers fall back on, days
// Monday first (index 0) to Sunday (6). Not here: locale names, which come from locale data.
#pragma once

#include <array>

namespace util {

inline constexpr std::array<const char16_t*, 7> kEnglishDayNames = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                                                    u"Friday", u"Saturday", u"Sunday"};
inline constexpr std::array<const char16_t*, 7> kEnglishShortDayNames = {u"Mon", u"Tue", u"Wed", u"Thu",
                                                                         u"Fri", u"Sat", u"Sun"};
inline constexpr std::array<const char16_t*, 12> kEnglishMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};
inline constexpr std::array<const char16_t*, 12> kEnglishShortMonthNames = {
    u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

}  // namespace util

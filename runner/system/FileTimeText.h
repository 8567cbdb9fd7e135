// Time strings of FileSetTime ("YYYYMMDDhhmmss", shorter from the right)
// and the fields FileGetTime hands back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

struct TimeFields {
    int32_t year = 0;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// The year is the first 4 characters; month, day, hour, minute and second
// follow in 2 characters each, each taken only while 2 characters remain.
// Every character that is no digit counts as 0. False for fewer than 4
// characters.
bool ParseTimeString(std::string_view text, TimeFields& out);

// A date and time that exists, in the years a file time can hold
// (1601 to 30827).
bool IsCalendarTime(const TimeFields& fields);

// The year as "%4d", the other five as "%02d".
std::array<std::string, 6> FormatTimeFields(const TimeFields& fields);

}  // namespace kestro

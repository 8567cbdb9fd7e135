/*
 * Reads and writes the time stamps of the file built-ins as fixed-width digit texts: a four-digit
 * year, then two digits each for month, day, hour, minute and second. It also checks the fields
 * against the calendar.
 */
#include "system/FileTimeText.h"

#include <cstdio>

namespace kestro {

namespace {

int32_t ReadField(std::string_view digits) {
    int32_t value = 0;
    // Any non-digit counts as the digit 0, so "2a" reads as 20.
    for (char c : digits) value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    return value;
}

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already lie within 1 to 12, as IsCalendarTime checks
    // before it calls this.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string Format(const char* format, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

bool ParseTimeString(std::string_view text, TimeFields& out) {
    if (text.size() < 4) return false;
    out = TimeFields();
    out.year = ReadField(text.substr(0, 4));
    int32_t* later[] = {&out.month, &out.day, &out.hour, &out.minute, &out.second};
    size_t at = 4;
    for (int32_t* field : later) {
        // Fields past the end of the text keep the values of a fresh TimeFields, and an odd last
        // character is ignored; a ten-character text fills year through hour.
        if (text.size() - at < 2) break;
        *field = ReadField(text.substr(at, 2));
        at += 2;
    }
    return true;
}

bool IsCalendarTime(const TimeFields& f) {
    // The month is checked here, before DaysInMonth is called, which keeps that function's table
    // index in range.
    if (f.year < 1601 || f.year > 30827 || f.month < 1 || f.month > 12) return false;
    if (f.day < 1 || f.day > DaysInMonth(f.year, f.month)) return false;
    return f.hour < 24 && f.minute < 60 && f.second < 60;
}

// %4d pads the year with spaces; the other fields are padded with zeros to two digits.
std::array<std::string, 6> FormatTimeFields(const TimeFields& f) {
    return {Format("%4d", f.year), Format("%02d", f.month),  Format("%02d", f.day),
            Format("%02d", f.hour), Format("%02d", f.minute), Format("%02d", f.second)};
}

}  // namespace kestro

#pragma once

#include <QString>

// A day of one of the three calendars.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Dates for the status bar: a local Gregorian date turned into a Julian day
// number (JDN), converted into the chosen calendar and named in the interface
// language. Stateless.
class CCDateConvert {
public:
    // Calendar types of the "CalendarType" setting; any other value is Gregorian.
    static constexpr int kHijri = 2;
    static constexpr int kShamsi = 3;

    // Dates before 15 October 1582 are taken as Julian calendar dates.
    static int GregorianToJdn(int year, int month, int day);
    static CalendarDate JdnToGregorian(int jdn);
    // The tabular Islamic calendar; years before year 1 are -1, -2, ...
    static CalendarDate JdnToHijri(int jdn);
    // Persian New Year's day is 20 March in Gregorian leap years, 21 March in others.
    static CalendarDate JdnToShamsi(int jdn);
    // 0 Monday ... 6 Sunday.
    static int Weekday(int jdn);

    static QString WeekdayName(int weekday, int langId);
    // "Error!" for a month outside 1-12.
    static QString MonthName(int calendarType, int month, int langId);

    // "weekday day/month/year" for the given local Gregorian date, in the
    // language's digits; Russian names a Gregorian month in the genitive. A
    // date that does not exist (29 February outside a leap year) is not
    // converted for the Hijri and Shamsi calendars: it shows Monday and its
    // own numbers.
    static QString DateText(int calendarType, int langId, int year, int month, int day);
    static QString TodayText(int calendarType, int langId);
    // "hh:mm".
    static QString TimeText(int hour, int minute);
    static QString NowTimeText();
};

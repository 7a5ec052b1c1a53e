#pragma once

#include <QDate>
#include <QString>

// The status-bar date: "weekday day/month/year" with weekday and month
// names in the interface language, in the given calendar (0 Gregorian,
// 2 Hijri, 3 Shamsi).
QString CalendarDateText(int calendarType, const QDate& date, int langId);

/*
 * Holds a report's four pickers, built by Create as from date, from time, to date, to time, and
 * turns their values into a ReportPeriod. Create must run before Period, which dereferences all
 * four.
 */
#pragma once

#include <QDateEdit>
#include <QTimeEdit>

#include "core/reports/ReportPeriod.h"

namespace corvena {

// A report's date and time pickers: the times are put on the dates before each query.
struct ReportDates {
    QDateEdit* from = nullptr;
    QTimeEdit* fromTime = nullptr;
    QDateEdit* to = nullptr;
    QTimeEdit* toTime = nullptr;

    void Create(QWidget* parent, const char* fromName, const char* fromTimeName, const char* toName,
                const char* toTimeName) {
        from = MakeDate(parent, fromName);
        fromTime = MakeTime(parent, fromTimeName);
        to = MakeDate(parent, toName);
        toTime = MakeTime(parent, toTimeName);
    }
    ReportPeriod Period() const {
        return ReportPeriod::FromPickers(from->date(), fromTime->time(), to->date(),
                                         toTime->time());
    }

    static QDateEdit* MakeDate(QWidget* parent, const char* name) {
        auto* edit = new QDateEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        return edit;
    }
    static QTimeEdit* MakeTime(QWidget* parent, const char* name) {
        auto* edit = new QTimeEdit(parent);
        edit->setObjectName(QString::fromLatin1(name));
        // Times are shown and edited on a 24-hour clock with seconds, e.g. 23:59:30.
        edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        return edit;
    }
};

}  // namespace corvena

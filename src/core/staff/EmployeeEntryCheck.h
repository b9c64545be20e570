#pragma once

#include <QDateTime>
#include <QString>

#include "core/staff/TEmployee.h"

namespace corvena {

class LanguageLines;
class EmployeeLoginList;

// The fields of the employees screen that a refusal can point at.
enum class EmployeeField {
    None,
    FirstName,
    LastName,
    UserName,
    Password,
    Comment,
    Plata,
};

// What the employees screen holds when Save is pressed, as typed.
struct EmployeeEntry {
    int editedId = NO_ID;  // NO_ID while a new employee is entered
    QString firstName;
    QString lastName;
    QString address;
    QString city;
    QDateTime birthDate;
    QString phone;
    QString mobPhone;
    QString fax;
    QString email;
    QString comment;
    QString userName;
    QString password;
    QString plataText;
    int salaryKind = 0;  // 0 "Fiksna plata", 1 percentage
    bool active = true;
};

// The answer of a check: accepted, or the language line to show and the field to focus.
struct EntryVerdict {
    bool accepted = true;
    int line = -1;         // the language line of the refusal
    int captionLine = -1;  // required fields: the caption line of the field
    QString message;       // the whole text to show
    EmployeeField focus = EmployeeField::None;
};

// The rules the employees screen applies before it saves or deletes, free of widgets:
// the screen passes what it holds and shows what comes back.
namespace EmployeeEntryCheck {
inline constexpr int kLoggedInSaveLine = 195;
inline constexpr int kRequiredLine = 129;
inline constexpr int kCommentTooLongLine = 145;
inline constexpr int kFixedSalaryLine = 146;
inline constexpr int kPercentageLine = 147;
inline constexpr int kAdministratorDeleteLine = 196;
inline constexpr int kLoggedInDeleteLine = 194;
inline constexpr int kMaxCommentLength = 200;

// The save rules in their order. The required fields (first name, last name, user name
// and, for a new employee, password) are trimmed in `entry` whatever the verdict, so
// that the screen can write them back into its edits.
EntryVerdict CheckSave(EmployeeEntry& entry, const EmployeeLoginList& logins,
                       const LanguageLines& lines);
// The delete refusals: the administrator (196), an employee logged in here (194).
EntryVerdict CheckDelete(int editedId, const EmployeeLoginList& logins, const LanguageLines& lines);

// The salary figure as the rules read it: text that is not a finite number is -1.
double SalaryFigure(const QString& text);

// The record to save from an accepted entry and the remembered row stamp.
TEmployee ToEmployee(const EmployeeEntry& entry, int rememberedStamp);
}  // namespace EmployeeEntryCheck

}  // namespace corvena

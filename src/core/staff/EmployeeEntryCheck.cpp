/*
 * Applies the employees screen's save and delete rules to plain data. Each check returns an
 * EntryVerdict naming the language line, the whole message and the field to focus, or a default
 * verdict, which is accepted. CheckSave trims the required fields in place and then tests in a
 * fixed order, stopping at the first refusal. ToEmployee reads the salary through the same
 * SalaryFigure that the check used.
 */
#include "core/staff/EmployeeEntryCheck.h"

#include <cmath>

#include "core/common/TextFormat.h"
#include "core/language/LanguageLines.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/EmployeeStore.h"

namespace corvena {

namespace {

EntryVerdict Refuse(const LanguageLines& lines, int line, EmployeeField focus) {
    EntryVerdict verdict;
    verdict.accepted = false;
    verdict.line = line;
    verdict.message = lines.Line(line);
    verdict.focus = focus;
    return verdict;
}

// Caption, one blank, "must be filled in".
EntryVerdict RefuseEmpty(const LanguageLines& lines, int captionLine, EmployeeField focus) {
    // The caption goes before the required-field text, and captionLine tells the screen which
    // field it was.
    EntryVerdict verdict = Refuse(lines, EmployeeEntryCheck::kRequiredLine, focus);
    verdict.captionLine = captionLine;
    verdict.message = lines.Line(captionLine) + QLatin1Char(' ') + verdict.message;
    return verdict;
}

// Points into the caller's entry, so trimming through it writes the trimmed text back.
struct RequiredField {
    QString* text;
    int captionLine;
    EmployeeField field;
};

}  // namespace

EntryVerdict EmployeeEntryCheck::CheckSave(EmployeeEntry& entry, const EmployeeLoginList& logins,
                                           const LanguageLines& lines) {
    const bool isNew = entry.editedId == NO_ID;
    QList<RequiredField> required = {
        {&entry.firstName, 94, EmployeeField::FirstName},
        {&entry.lastName, 95, EmployeeField::LastName},
        {&entry.userName, 89, EmployeeField::UserName},
    };
    // A password is required only for a new employee; an edited one may leave it empty.
    if (isNew) {
        required.append({&entry.password, 90, EmployeeField::Password});
    }
    for (const RequiredField& field : required) {
        *field.text = field.text->trimmed();
    }

    // This runs before the empty-field tests, so a logged-in employee is refused even with blanks.
    // The administrator is exempt.
    if (!isNew && entry.editedId != EmployeeStore::kAdministratorId &&
        logins.IsLoggedIn(entry.editedId)) {
        return Refuse(lines, kLoggedInSaveLine, EmployeeField::None);
    }
    for (const RequiredField& field : required) {
        if (field.text->isEmpty()) {
            return RefuseEmpty(lines, field.captionLine, field.field);
        }
    }
    if (entry.comment.size() > kMaxCommentLength) {
        return Refuse(lines, kCommentTooLongLine, EmployeeField::Comment);
    }
    const double figure = SalaryFigure(entry.plataText);
    // Kind 0 needs any positive figure. Any other kind must lie strictly between 0 and 100: 12.5
    // passes, while 0 and 100 are refused. Unparsable text reads as -1 and fails both tests.
    if (entry.salaryKind == 0) {
        if (!(figure > 0)) {
            return Refuse(lines, kFixedSalaryLine, EmployeeField::Plata);
        }
    } else if (!(figure > 0 && figure < 100)) {
        return Refuse(lines, kPercentageLine, EmployeeField::Plata);
    }
    return {};
}

EntryVerdict EmployeeEntryCheck::CheckDelete(int editedId, const EmployeeLoginList& logins,
                                             const LanguageLines& lines) {
    // The administrator is refused before the login test, whether or not it is logged in.
    if (editedId == EmployeeStore::kAdministratorId) {
        return Refuse(lines, kAdministratorDeleteLine, EmployeeField::None);
    }
    if (logins.IsLoggedIn(editedId)) {
        return Refuse(lines, kLoggedInDeleteLine, EmployeeField::None);
    }
    return {};
}

double EmployeeEntryCheck::SalaryFigure(const QString& text) {
    bool ok = false;
    const double value = ParseNumber(text, &ok);
    // "inf" or "nan" would pass a comparison or poison every salary sum.
    return ok && std::isfinite(value) ? value : -1.0;
}

TEmployee EmployeeEntryCheck::ToEmployee(const EmployeeEntry& entry, int rememberedStamp) {
    TEmployee e;
    e.SetId(entry.editedId);
    e.SetFirstName(entry.firstName);
    e.SetLastName(entry.lastName);
    e.SetUserName(entry.userName);
    e.SetPassword(entry.password);
    e.SetAddress(entry.address);
    e.SetCity(entry.city);
    e.SetBirthDate(entry.birthDate);
    e.SetPhone(entry.phone);
    e.SetMobPhone(entry.mobPhone);
    e.SetFax(entry.fax);
    e.SetEmail(entry.email);
    e.SetComment(entry.comment);
    e.SetPlata(SalaryFigure(entry.plataText));
    // Procenat becomes 1 for any non-zero salaryKind.
    e.SetProcenat(entry.salaryKind == 0 ? 0 : 1);
    e.SetAktivan(entry.active);
    e.SetRandom(rememberedStamp);
    return e;
}

}  // namespace corvena

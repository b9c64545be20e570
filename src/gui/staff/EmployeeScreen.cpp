/*
 * Runs the employees screen: a form for one employee's details, login and pay, a filter row, and a
 * read-only list of employees below them. The constructor builds both panels and the grid. It then
 * connects grid clicks to SelectRow, which copies a list row into the form and sets editedId_, and
 * connects the buttons to Save and Delete. Save and Delete pass the form's values, gathered by
 * Entry, to EmployeeEntryCheck and then EmployeeStore, and on success reopen the screen through
 * the host. editedId_ is NO_ID while a new employee is being entered. The row stamp that SelectRow
 * remembers in the cache is what Save sends back with an edit.
 */
#include "gui/staff/EmployeeScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/db/ChangeStamps.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/SqlValue.h"
#include "core/db/TCache.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeEntryCheck.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/EmployeeStore.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"
#include "gui/reports/ExportMenu.h"
#include "gui/shell/ColumnView.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ReadOnlyGrid.h"
#include "gui/shell/ScreenHost.h"
#include "gui/staff/PasswordEdit.h"
#include "gui/staff/StaffLines.h"

namespace corvena {

namespace {

// A new QLineEdit is made only when none is passed. This lets a ready-made subclass, such as the
// PasswordEdit in BuildTop, get the same name, length limit and tag as the plain edits, keeping
// the parent its caller gave it.
QLineEdit* Edit(QWidget* parent, const QString& name, int maxLength, int tag = -1,
                QLineEdit* edit = nullptr) {
    if (edit == nullptr) {
        edit = new QLineEdit(parent);
    }
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    StationScreen::Tag(edit, tag);
    return edit;
}

}  // namespace

EmployeeScreen::EmployeeScreen(StationContext& context, ScreenHost& host, QWidget* parent)
    : StationScreen(Screen::Employees, parent), context_(context), host_(host), editedId_(NO_ID) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // Both panels must be built before the connections below, because BuildTop creates the buttons
    // those connections attach to.
    BuildTop();
    BuildMiddle();
    gridEmployeeList = ReadOnlyGrid(this, QStringLiteral("gridEmployeeList"));
    list_ = new RecordSetModel(this);
    // The list shows birth dates as the system locale's short date rather than the stored
    // date-time.
    list_->SetFormatter(QStringLiteral("pbirth_date"), [](const QVariant& v) {
        return QLocale::system().toString(SqlValue::ToDateTime(v).date(), QLocale::ShortFormat);
    });
    // The grid sees only these five columns, in this order. SelectRow still reads other columns,
    // such as pid, pcity and prandom, from list_ directly.
    view_ = new ColumnView(
        {QStringLiteral("pfirst_name"), QStringLiteral("plast_name"), QStringLiteral("paddress"),
         QStringLiteral("pbirth_date"), QStringLiteral("pphone")},
        list_, this);
    view_->SetBold(0);
    gridEmployeeList->setModel(view_);
    // There is one width per visible column, so the loop bound 5 must match both this array and
    // the column list above.
    const int widths[] = {130, 130, 220, 100, 176};
    for (int c = 0; c < 5; ++c) {
        gridEmployeeList->setColumnWidth(c, widths[c]);
    }
    layout->addWidget(panEmployeeTop);
    layout->addWidget(panEmployeeMiddle);
    // A stretch factor of 1 gives the list all the height the two panels leave free.
    layout->addWidget(gridEmployeeList, 1);
    // Every slot here goes through ErrorGuard::Slot; a click on any cell selects that cell's whole
    // row through SelectRow.
    connect(gridEmployeeList, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) { SelectRow(index.row()); }));
    connect(btnEmployeeSave, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &EmployeeScreen::Save));
    connect(btnEmployeeDelete, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &EmployeeScreen::Delete));
    ExportMenu::Register(context_, btnExportEmployee, gridEmployeeList,
                         QStringLiteral("employeesList"), QStringLiteral("employee"));
}

// Labels go in grid columns 0 and 2 and their inputs in columns 1 and 3. The comment box spans
// rows 4 and 5, and the buttons share the last cell of row 7.
void EmployeeScreen::BuildTop() {
    panEmployeeTop = new QFrame(this);
    panEmployeeTop->setObjectName(QStringLiteral("panEmployeeTop"));
    auto* grid = new QGridLayout(panEmployeeTop);
    grid->setContentsMargins(4, 4, 4, 4);
    edEmployeeFirstName = Edit(panEmployeeTop, QStringLiteral("edEmployeeFirstName"), 20);
    edEmployeeLastName = Edit(panEmployeeTop, QStringLiteral("edEmployeeLastName"), 20);
    edEmployeeAddress = Edit(panEmployeeTop, QStringLiteral("edEmployeeAddress"), 40);
    edEmployeeCity = Edit(panEmployeeTop, QStringLiteral("edEmployeeCity"), 40);
    EmployeedateBirthDate = new QDateEdit(panEmployeeTop);
    EmployeedateBirthDate->setObjectName(QStringLiteral("EmployeedateBirthDate"));
    EmployeedateBirthDate->setCalendarPopup(true);
    edEmployeePhone = Edit(panEmployeeTop, QStringLiteral("edEmployeePhone"), 50);
    edEmployeeMobPhone = Edit(panEmployeeTop, QStringLiteral("edEmployeeMobPhone"), 50);
    edEmployeeFax = Edit(panEmployeeTop, QStringLiteral("edEmployeeFax"), 50);
    edEmployeeEmail = Edit(panEmployeeTop, QStringLiteral("edEmployeeEmail"), 50);
    memoEmployeeComment = new QPlainTextEdit(panEmployeeTop);
    memoEmployeeComment->setObjectName(QStringLiteral("memoEmployeeComment"));
    memoEmployeeComment->setMaximumHeight(48);
    Tag(memoEmployeeComment, -1);
    edEmployeeUsername = Edit(panEmployeeTop, QStringLiteral("edEmployeeUsername"), 40);
    // The password field is a PasswordEdit built here, handed to Edit only for the common name,
    // length and tag setup.
    edEmployeePassword = Edit(panEmployeeTop, QStringLiteral("edEmployeePassword"), 50, -1,
                              new PasswordEdit(QLatin1Char('#'), panEmployeeTop));
    rbEmployeeFiks = new QRadioButton(QStringLiteral("Fiksna plata"), panEmployeeTop);
    rbEmployeeFiks->setObjectName(QStringLiteral("rbEmployeeFiks"));
    // Fixed pay is the default kind; Entry turns a checked rbEmployeeFiks into salaryKind 0 and
    // anything else into 1.
    rbEmployeeFiks->setChecked(true);
    rbEmployeeProcenat = new QRadioButton(QStringLiteral("Na procenat (0-100%)"), panEmployeeTop);
    rbEmployeeProcenat->setObjectName(QStringLiteral("rbEmployeeProcenat"));
    edEmployeePlata = Edit(panEmployeeTop, QStringLiteral("edEmployeePlata"), 20, -2);
    checkEmployeeActive = new QCheckBox(QStringLiteral("Aktivan"), panEmployeeTop);
    checkEmployeeActive->setObjectName(QStringLiteral("checkEmployeeActive"));
    btnEmployeeSave = new QPushButton(QStringLiteral("Snimi"), panEmployeeTop);
    btnEmployeeSave->setObjectName(QStringLiteral("btnEmployeeSave"));
    btnEmployeeDelete = new QPushButton(QStringLiteral("Obrisi"), panEmployeeTop);
    btnEmployeeDelete->setObjectName(QStringLiteral("btnEmployeeDelete"));
    btnExportEmployee = new QPushButton(QStringLiteral("Export"), panEmployeeTop);
    btnExportEmployee->setObjectName(QStringLiteral("btnExportEmployee"));

    const auto label = [this](const char* name, int line, const char* caption) {
        return new TFlabel(QString::fromLatin1(name), line, QString::fromLatin1(caption),
                           panEmployeeTop);
    };
    grid->addWidget(label("Flabel1", 94, "Ime"), 0, 0);
    grid->addWidget(edEmployeeFirstName, 0, 1);
    grid->addWidget(label("Flabel2", 95, "Prezime"), 0, 2);
    grid->addWidget(edEmployeeLastName, 0, 3);
    grid->addWidget(label("Flabel3", 96, "Adresa"), 1, 0);
    grid->addWidget(edEmployeeAddress, 1, 1);
    grid->addWidget(label("Flabel4", 99, "Grad"), 1, 2);
    grid->addWidget(edEmployeeCity, 1, 3);
    grid->addWidget(label("Flabel5", 101, "Datum rodjenja"), 2, 0);
    grid->addWidget(EmployeedateBirthDate, 2, 1);
    grid->addWidget(label("Flabel6", 98, "Telefon"), 2, 2);
    grid->addWidget(edEmployeePhone, 2, 3);
    grid->addWidget(label("Flabel7", 97, "Mobilni telefon"), 3, 0);
    grid->addWidget(edEmployeeMobPhone, 3, 1);
    grid->addWidget(label("flabel8", 102, "Fax"), 3, 2);
    grid->addWidget(edEmployeeFax, 3, 3);
    grid->addWidget(label("Flabel9", 100, "Email"), 4, 0);
    grid->addWidget(edEmployeeEmail, 4, 1);
    grid->addWidget(label("Flabel10", 103, "Komentar"), 4, 2);
    grid->addWidget(memoEmployeeComment, 4, 3, 2, 1);
    grid->addWidget(label("Flabel19", 89, "Username"), 5, 0);
    grid->addWidget(edEmployeeUsername, 5, 1);
    grid->addWidget(label("Flabel20", 90, "Password"), 6, 0);
    grid->addWidget(edEmployeePassword, 6, 1);
    grid->addWidget(rbEmployeeFiks, 6, 2);
    grid->addWidget(rbEmployeeProcenat, 6, 3);
    grid->addWidget(edEmployeePlata, 7, 1);
    grid->addWidget(checkEmployeeActive, 7, 2);
    // The stretch pushes the three buttons to the right edge of their cell.
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(btnEmployeeSave);
    buttons->addWidget(btnEmployeeDelete);
    buttons->addWidget(btnExportEmployee);
    grid->addLayout(buttons, 7, 3);
}

void EmployeeScreen::BuildMiddle() {
    panEmployeeMiddle = new QFrame(this);
    panEmployeeMiddle->setObjectName(QStringLiteral("panEmployeeMiddle"));
    auto* row = new QHBoxLayout(panEmployeeMiddle);
    row->setContentsMargins(4, 0, 4, 0);
    edEmployeeFirstNameSort =
        Edit(panEmployeeMiddle, QStringLiteral("edEmployeeFirstNameSort"), 20);
    cbEmployeeSortBy = new QComboBox(panEmployeeMiddle);
    cbEmployeeSortBy->setObjectName(QStringLiteral("cbEmployeeSortBy"));
    row->addWidget(new TFlabel(QStringLiteral("Flabel13"), 107, QStringLiteral("Ime/Prezime"),
                               panEmployeeMiddle));
    row->addWidget(edEmployeeFirstNameSort);
    row->addWidget(new TFlabel(QStringLiteral("Flabel15"), 76, QStringLiteral("Sortiranje :"),
                               panEmployeeMiddle));
    row->addWidget(cbEmployeeSortBy);
    row->addStretch();
    // textEdited fires only when the user types, not on setText, so Refresh writing the trimmed
    // filter back does not call FilterChanged again.
    connect(edEmployeeFirstNameSort, &QLineEdit::textEdited, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    // activated fires only on a user's choice, not on setCurrentIndex, so Opening and
    // ApplyCreationSettings resetting the index do not refilter.
    connect(cbEmployeeSortBy, &QComboBox::activated, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
}

void EmployeeScreen::ApplyCreationSettings(StationContext& context, const StartingDates& dates) {
    // The two sort orders read as the first and last name captions.
    cbEmployeeSortBy->clear();
    // Item order matters: Refresh reads index 1 as "sort by last name" and every other index as
    // "sort by first name".
    cbEmployeeSortBy->addItem(context.Line(StaffLines::kFirstNameLine));
    cbEmployeeSortBy->addItem(context.Line(StaffLines::kLastNameLine));
    cbEmployeeSortBy->setCurrentIndex(0);
    // A new employee's birth date starts at the date part of dates.now.
    EmployeedateBirthDate->setDate(dates.now.date());
}

// Empties both panels and resets the sort choice, then puts the form into new-employee mode.
void EmployeeScreen::Opening() {
    ClearInputs(panEmployeeTop);
    ClearInputs(panEmployeeMiddle);
    cbEmployeeSortBy->setCurrentIndex(0);
    StartNew();
}

void EmployeeScreen::StartNew() {
    // NO_ID marks the form as a new employee, so Delete's button is hidden. The login fields,
    // which SelectRow enables only in admin mode, are open here. The active checkbox stays hidden
    // until a row is selected.
    editedId_ = NO_ID;
    btnEmployeeDelete->hide();
    edEmployeeUsername->setEnabled(true);
    edEmployeePassword->setEnabled(true);
    checkEmployeeActive->hide();
}

void EmployeeScreen::Refresh() {
    // For example, a filter typed as "  Ana " loads the list with "Ana", and the edit is set to
    // "Ana", so the filter shown is the one that was used.
    const QString filter = edEmployeeFirstNameSort->text().trimmed();
    edEmployeeFirstNameSort->setText(filter);
    const auto sort = cbEmployeeSortBy->currentIndex() == 1 ? EmployeeSort::ByLastName
                                                            : EmployeeSort::ByFirstName;
    EmployeeStore(context_.Database()).LoadEmployeeList(*list_, filter, sort);
    GridTitles::Apply(gridEmployeeList);
    // Focus is moved only when the screen is on view.
    if (isVisible()) {
        edEmployeeFirstName->setFocus();
    }
}

void EmployeeScreen::SelectRow(int row) {
    // Rows outside the list, including -1, are ignored and leave the form as it was.
    if (row < 0 || row >= list_->rowCount()) {
        return;
    }
    const auto value = [this, row](const char* column) {
        return list_->Value(row, QString::fromLatin1(column));
    };
    btnEmployeeDelete->show();
    // Setting editedId_ from pid switches the form from new to edit mode for Save, Delete and
    // Entry.
    editedId_ = value("pid").toInt();
    edEmployeeFirstName->setText(value("pfirst_name").toString());
    edEmployeeLastName->setText(value("plast_name").toString());
    edEmployeeAddress->setText(value("paddress").toString());
    edEmployeeCity->setText(value("pcity").toString());
    edEmployeePhone->setText(value("pphone").toString());
    edEmployeeMobPhone->setText(value("pmob_phone").toString());
    edEmployeeFax->setText(value("pfax").toString());
    edEmployeeEmail->setText(value("pemail").toString());
    memoEmployeeComment->setPlainText(value("pcomment").toString());
    edEmployeeUsername->setText(value("pusername").toString());
    edEmployeePlata->setText(GeneralNumber(value("pplata").toDouble()));
    // The password is never filled from the row; a save sends whatever is typed afresh.
    edEmployeePassword->clear();
    EmployeedateBirthDate->setDate(SqlValue::ToDateTime(value("pbirth_date")).date());
    (value("pprocenat").toInt() == 0 ? rbEmployeeFiks : rbEmployeeProcenat)->setChecked(true);
    // Employee id 1 gets the administrator title. Everyone else gets the employed-since caption
    // followed by pdate_enter as a system-locale short date.
    if (editedId_ == 1) {
        host_.ShowTitle(context_.Line(StaffLines::kAdministratorTitleLine));
    } else {
        const QDate entered = SqlValue::ToDateTime(value("pdate_enter")).date();
        host_.ShowTitle(context_.Line(StaffLines::kEmployedSinceLine) +
                        QLocale::system().toString(entered, QLocale::ShortFormat));
    }
    // On an existing employee, the username and password can be edited only in admin mode.
    edEmployeeUsername->setEnabled(context_.Users().AdminMode());
    edEmployeePassword->setEnabled(context_.Users().AdminMode());
    checkEmployeeActive->setChecked(value("paktivan").toInt() != 0);
    checkEmployeeActive->show();
    // The prandom value stored here is the one Save later passes to ToEmployee, so a save is tied
    // to the version of the row that was loaded.
    context_.Cache().RememberRowStamp(ChangeStamps::kEmployees, value("prandom").toInt());
    gridEmployeeList->selectRow(row);
    edEmployeeFirstName->setFocus();
}

// Copies every input into an EmployeeEntry as typed; trimming and checking are left to
// EmployeeEntryCheck.
EmployeeEntry EmployeeScreen::Entry() const {
    EmployeeEntry entry;
    entry.editedId = editedId_;
    entry.firstName = edEmployeeFirstName->text();
    entry.lastName = edEmployeeLastName->text();
    entry.address = edEmployeeAddress->text();
    entry.city = edEmployeeCity->text();
    // The birth date is sent as that day at midnight.
    entry.birthDate = QDateTime(EmployeedateBirthDate->date(), QTime(0, 0));
    entry.phone = edEmployeePhone->text();
    entry.mobPhone = edEmployeeMobPhone->text();
    entry.fax = edEmployeeFax->text();
    entry.email = edEmployeeEmail->text();
    entry.comment = memoEmployeeComment->toPlainText();
    entry.userName = edEmployeeUsername->text();
    entry.password = edEmployeePassword->text();
    entry.plataText = edEmployeePlata->text();
    entry.salaryKind = rbEmployeeFiks->isChecked() ? 0 : 1;
    entry.active = checkEmployeeActive->isChecked();
    return entry;
}

// Maps the field a refused check points at to its input. EmployeeField::None gives nullptr, and
// Save then moves focus nowhere.
QWidget* EmployeeScreen::FieldWidget(EmployeeField field) const {
    switch (field) {
        case EmployeeField::FirstName:
            return edEmployeeFirstName;
        case EmployeeField::LastName:
            return edEmployeeLastName;
        case EmployeeField::UserName:
            return edEmployeeUsername;
        case EmployeeField::Password:
            return edEmployeePassword;
        case EmployeeField::Comment:
            return memoEmployeeComment;
        case EmployeeField::Plata:
            return edEmployeePlata;
        case EmployeeField::None:
            break;
    }
    return nullptr;
}

void EmployeeScreen::Save() {
    EmployeeEntry entry = Entry();
    const EntryVerdict verdict =
        EmployeeEntryCheck::CheckSave(entry, context_.Logins(), context_.Texts());
    // The required fields come back trimmed; the edits show what is checked.
    edEmployeeFirstName->setText(entry.firstName);
    edEmployeeLastName->setText(entry.lastName);
    edEmployeeUsername->setText(entry.userName);
    // On refusal nothing is stored: the message box shows first, then focus moves to the named
    // field, if any.
    if (!verdict.accepted) {
        host_.ShowErrorBox(verdict.message);
        if (QWidget* field = FieldWidget(verdict.focus)) {
            field->setFocus();
        }
        return;
    }
    TCache& cache = context_.Cache();
    try {
        // Sends the remembered stamp of the selected row with the entry, together with the id of
        // the logged-in user.
        const int id =
            EmployeeStore(context_.Database())
                .SaveEmployee(EmployeeEntryCheck::ToEmployee(
                                  entry, cache.RememberedRowStamp(ChangeStamps::kEmployees)),
                              context_.Users().CurrentUserId());
        // The typed password is emptied after every save that returns, whatever id comes back.
        edEmployeePassword->clear();
        // Only a positive id counts as saved; 0 or less shows nothing and leaves the form
        // unchanged.
        if (id > 0) {
            host_.ShowMessageLine(context_.Line(StaffLines::kSavedLine));
            host_.OpenScreen(ScreenType());  // new-employee mode, fresh caches, list and title
        }
    } catch (const EChangedException& changed) {
        edEmployeePassword->clear();
        host_.ShowErrorBox(changed.Text());
        const int row = Tbaze::RefreshKeepingPosition(*list_, list_->RowOfKey(editedId_));
        SelectRow(row);
    } catch (const UserError& error) {
        host_.ShowErrorBox(error.Text());
    }
}

void EmployeeScreen::Delete() {
    // The check runs before the confirmation, so a refused delete never asks the user.
    const EntryVerdict verdict =
        EmployeeEntryCheck::CheckDelete(editedId_, context_.Logins(), context_.Texts());
    if (!verdict.accepted) {
        host_.ShowErrorBox(verdict.message);
        return;
    }
    if (!Prompts::Get().Confirm(context_.Line(StaffLines::kConfirmDeleteLine))) {
        return;
    }
    // Only a delete count above 0 shows the message and reopens the screen in new-employee mode.
    if (EmployeeStore(context_.Database()).DeleteEmployee(editedId_) > 0) {
        host_.ShowMessageLine(context_.Line(StaffLines::kDeletedLine));
        host_.OpenScreen(ScreenType());
    }
}

}  // namespace corvena

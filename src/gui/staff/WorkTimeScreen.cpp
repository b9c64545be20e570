/*
 * Builds the work-time screen: a period and employee filter above a read-only grid of employee
 * name, entry moment and exit moment, with buttons to delete and export the listed rows. Changing
 * either date edit or the employee combo runs StationScreen::FilterChanged, wrapped by
 * ErrorGuard::Slot. Refresh reloads list_ through a WorkTimeStore on the station database, using
 * the selected employee id and the two edits' moments. ApplyCreationSettings sets the starting
 * period with both edits' signals blocked. DeleteAll removes the same employee and period's rows,
 * passing the login list's open work-time ids, then refreshes.
 */
#include "gui/staff/WorkTimeScreen.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

#include "core/common/UserError.h"
#include "core/db/RecordSetModel.h"
#include "core/db/SqlValue.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/WorkTimeStore.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"
#include "gui/reports/ExportMenu.h"
#include "gui/shell/ColumnView.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/IdCombo.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ReadOnlyGrid.h"
#include "gui/shell/ScreenHost.h"
#include "gui/staff/StaffLines.h"

namespace corvena {

namespace {
// Formatter shared by both date columns: converts the raw SQL value to a QDateTime and formats it
// with the system locale, so a value that converts to an invalid moment shows as an empty cell.
QString ListedDateTime(const QVariant& value) {
    return WorkTimeScreen::GeneralDateTime(SqlValue::ToDateTime(value), QLocale::system());
}
}  // namespace

QString WorkTimeScreen::GeneralDateTime(const QDateTime& moment, const QLocale& locale) {
    if (!moment.isValid()) {
        return {};
    }
    // The locale's short date with the year in four digits, then its long time without
    // the time zone: seconds included.
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // Example: a short format "M/d/yy" has no "yyyy", so the run "yy" becomes "yyyy", giving
    // "M/d/yyyy"; a lone "y" is widened the same way.
    if (!date.contains(QStringLiteral("yyyy"))) {
        date.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    }
    QString time = locale.timeFormat(QLocale::LongFormat);
    // In Qt time formats "t" is the time zone; removing it can leave a trailing space, which
    // trimmed() drops, so "h:mm:ss AP t" ends as "h:mm:ss AP".
    time.remove(QLatin1Char('t'));
    return locale.toString(moment.date(), date) + QLatin1Char(' ') +
           locale.toString(moment.time(), time.trimmed());
}

WorkTimeScreen::WorkTimeScreen(StationContext& context, ScreenHost& host, QWidget* parent)
    : StationScreen(Screen::WorkTime, parent), context_(context), host_(host) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    cbEmployeeWorkTime = new QComboBox(this);
    cbEmployeeWorkTime->setObjectName(QStringLiteral("cbEmployeeWorkTime"));
    cbEmployeeWorkTime->setMinimumWidth(180);
    calWorkTimeFrom = new QDateTimeEdit(this);
    calWorkTimeFrom->setObjectName(QStringLiteral("calWorkTimeFrom"));
    calWorkTimeFrom->setCalendarPopup(true);
    calWorkTimeTo = new QDateTimeEdit(this);
    calWorkTimeTo->setObjectName(QStringLiteral("calWorkTimeTo"));
    calWorkTimeTo->setCalendarPopup(true);
    btnWorkTimeDeletAll = new QPushButton(QStringLiteral("Obrisi"), this);
    btnWorkTimeDeletAll->setObjectName(QStringLiteral("btnWorkTimeDeletAll"));
    btnExportWorkTime = new QPushButton(QStringLiteral("Export"), this);
    btnExportWorkTime->setObjectName(QStringLiteral("btnExportWorkTime"));
    // ExtendedSelection lets several rows be selected at once.
    gridWorkTime =
        ReadOnlyGrid(this, QStringLiteral("gridWorkTime"), QAbstractItemView::ExtendedSelection);
    // Formatters are keyed by column name, so the grid shows GeneralDateTime text for wdateenter
    // and wdateexit instead of raw values.
    list_ = new RecordSetModel(this);
    list_->SetFormatter(QStringLiteral("wdateenter"), ListedDateTime);
    list_->SetFormatter(QStringLiteral("wdateexit"), ListedDateTime);
    // ColumnView exposes only these three columns of list_, in this order; column 0 (pname) is
    // shown bold.
    auto* view = new ColumnView(
        {QStringLiteral("pname"), QStringLiteral("wdateenter"), QStringLiteral("wdateexit")}, list_,
        this);
    view->SetBold(0);
    gridWorkTime->setModel(view);
    // The widths follow the ColumnView's column order; reordering the column names there means
    // changing these indexes too.
    gridWorkTime->setColumnWidth(0, 200);
    gridWorkTime->setColumnWidth(1, 150);
    gridWorkTime->setColumnWidth(2, 410);

    // TFlabel takes an object name, a language line number and the caption used as its default
    // text.
    const auto label = [this](const char* name, int line, const char* caption) {
        return new TFlabel(QString::fromLatin1(name), line, QString::fromLatin1(caption), this);
    };
    grid->addWidget(label("Flabel21", 64, "Od :"), 0, 0);
    grid->addWidget(calWorkTimeFrom, 0, 1);
    grid->addWidget(label("Flabel23", 65, "Do :"), 0, 2);
    grid->addWidget(calWorkTimeTo, 0, 3);
    grid->addWidget(label("Flabel22", 67, "Radnik"), 0, 4);
    grid->addWidget(cbEmployeeWorkTime, 0, 5);
    // Column 6 takes all spare width, keeping the filters at the left and the two buttons at the
    // right edge.
    grid->setColumnStretch(6, 1);
    grid->addWidget(btnWorkTimeDeletAll, 0, 7);
    grid->addWidget(btnExportWorkTime, 0, 8);
    grid->addWidget(label("Flabel36", 83, "Prikaz dolaska i odlaska sa posla"), 1, 0, 1, 6);
    grid->addWidget(gridWorkTime, 2, 0, 1, 9);
    grid->addWidget(label("Flabel24", 81, "Napomena :"), 3, 0);
    grid->addWidget(label("Flabel25", 82, "Obrisite samo podatke koji su zastareli"), 3, 1, 1, 8);

    connect(cbEmployeeWorkTime, &QComboBox::currentIndexChanged, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    connect(calWorkTimeFrom, &QDateTimeEdit::dateTimeChanged, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    connect(calWorkTimeTo, &QDateTimeEdit::dateTimeChanged, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    connect(btnWorkTimeDeletAll, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &WorkTimeScreen::DeleteAll));
    // Registers the export action on the export button for gridWorkTime's contents, under the two
    // given names.
    ExportMenu::Register(context_, btnExportWorkTime, gridWorkTime, QStringLiteral("workTimeList"),
                         QStringLiteral("work_time"));
}

void WorkTimeScreen::ApplyCreationSettings(StationContext&, const StartingDates& dates) {
    // The blockers keep both edits from emitting dateTimeChanged while the period is set, so
    // FilterChanged does not run; they release when the method returns. The context argument is
    // not used.
    const QSignalBlocker quietFrom(calWorkTimeFrom);
    const QSignalBlocker quietTo(calWorkTimeTo);
    calWorkTimeFrom->setDateTime(dates.yesterdayStart);
    calWorkTimeTo->setDateTime(dates.todayEnd);
}

void WorkTimeScreen::Refresh() {
    // A new WorkTimeStore is made on each call; the rows for the selected employee and the edits'
    // period replace list_'s contents.
    WorkTimeStore(context_.Database())
        .LoadWorkTimeList(*list_, IdCombo::SelectedId(cbEmployeeWorkTime),
                          calWorkTimeFrom->dateTime(), calWorkTimeTo->dateTime());
    // Titles are applied after the load so they match the columns of the new rows.
    GridTitles::Apply(gridWorkTime);
    // Focus moves to the employee combo only while the screen is shown.
    if (isVisible()) {
        cbEmployeeWorkTime->setFocus();
    }
}

void WorkTimeScreen::DeleteAll() {
    // Nothing is deleted unless the confirmation returns true.
    if (!Prompts::Get().Confirm(context_.Line(StaffLines::kConfirmDeleteLine))) {
        return;
    }
    // The open work-time ids from the station's login list are passed so those rows are kept.
    WorkTimeStore(context_.Database())
        .DeleteWorkTime(IdCombo::SelectedId(cbEmployeeWorkTime), calWorkTimeFrom->dateTime(),
                        calWorkTimeTo->dateTime(), context_.Logins().OpenWorkTimeIds());
    // Reloading afterwards drops the deleted rows from the grid.
    Refresh();
}

}  // namespace corvena

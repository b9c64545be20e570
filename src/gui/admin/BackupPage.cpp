/*
 * Runs the backup page: a table of archives and three buttons inside the given panel, with the
 * work passed to a ZipAdministration built from the context's database and its backup and database
 * folders. Create and restore run under a ByteProgress dialog, whose callback reports bytes and
 * returns false once the user cancels. After each action ListBackups rebuilds the table and keeps
 * the previously selected archive selected. A UserError is shown as a critical prompt, and a
 * finished action is reported on the host window's message line.
 */
#include "gui/admin/BackupPage.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "core/common/Clock.h"
#include "core/common/UserError.h"
#include "core/station/StationContext.h"
#include "gui/admin/BackupLines.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

namespace {

// Widths of the four columns, in header order.
constexpr int kColumnWidths[] = {197, 92, 73, 343};

// A modal dialog counting the bytes of a backup or restore; the window keeps painting
// while it is up, and its cancel button stops the operation.
class ByteProgress {
public:
    ByteProgress(const QString& title, QWidget* parent)
        : dialog_(std::make_unique<QProgressDialog>(parent)) {
        dialog_->setObjectName(QStringLiteral("backupProgress"));
        dialog_->setWindowTitle(title);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        // With auto close and reset off, reaching the maximum neither hides nor resets the dialog.
        // The destructor closes it.
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        // A range of 0 to 1000 gives steps of one tenth of a percent.
        dialog_->setRange(0, 1000);
        dialog_->setValue(0);
        dialog_->show();  // at once: the first step (the database copy) counts no bytes
    }
    ~ByteProgress() { dialog_->close(); }
    ByteProgress(const ByteProgress&) = delete;
    ByteProgress& operator=(const ByteProgress&) = delete;

    ZipAdministration::Progress Callback() {
        // The callback captures this, so it must not outlive the dialog. The callers end the
        // ByteProgress right after the operation returns.
        return [this](qint64 done, qint64 total) {
            const QLocale locale;
            dialog_->setLabelText(
                QStringLiteral("%1 / %2 bytes").arg(locale.toString(done), locale.toString(total)));
            // Computed in qint64 before narrowing. For example, 3,000,000 of 12,000,000 bytes
            // gives 250, and a zero total gives 0 instead of dividing by zero.
            dialog_->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
            // Lets the dialog repaint and the cancel click register during the long operation.
            QCoreApplication::processEvents();
            return !dialog_->wasCanceled();
        };
    }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace

BackupPage::BackupPage(StationContext& context, QFrame* panelBackup)
    : QObject(panelBackup), context_(context) {
    zipAdmin = new QTableWidget(0, 4, panelBackup);
    zipAdmin->setObjectName(QStringLiteral("zipAdmin"));
    zipAdmin->setHorizontalHeaderLabels({QStringLiteral("Zip fajl"), QStringLiteral("Datum"),
                                         QStringLiteral("Vreme"), QStringLiteral("Folder")});
    zipAdmin->verticalHeader()->hide();
    zipAdmin->verticalHeader()->setDefaultSectionSize(16);
    zipAdmin->setSelectionBehavior(QAbstractItemView::SelectRows);
    zipAdmin->setSelectionMode(QAbstractItemView::SingleSelection);
    zipAdmin->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zipAdmin->setShowGrid(false);
    zipAdmin->setFrameShape(QFrame::NoFrame);
    zipAdmin->viewport()->setCursor(Qt::PointingHandCursor);
    for (int c = 0; c < 4; ++c) {
        zipAdmin->setColumnWidth(c, kColumnWidths[c]);
    }
    btnZipBackup = new QPushButton(QStringLiteral("Arhiviraj podatke"), panelBackup);
    btnZipBackup->setObjectName(QStringLiteral("btnZipBackup"));
    btnZipRestore = new QPushButton(QStringLiteral("Raspakuj arhivu"), panelBackup);
    btnZipRestore->setObjectName(QStringLiteral("btnZipRestore"));
    btnZipDeleteBackup = new QPushButton(QStringLiteral("Obrisi arhivu"), panelBackup);
    btnZipDeleteBackup->setObjectName(QStringLiteral("btnZipDeleteBackup"));
    LabelZipNote = new QLabel(QStringLiteral("UPOZORENJE : Opcija \"Raspakuj arhivu\" ce prepisati "
                                             "sve postojece podatke"),
                              panelBackup);
    LabelZipNote->setObjectName(QStringLiteral("LabelZipNote"));
    LabelZipNote->setWordWrap(true);

    auto* layout = new QVBoxLayout(panelBackup);
    layout->addWidget(zipAdmin, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnZipBackup);
    buttons->addWidget(btnZipRestore);
    buttons->addWidget(btnZipDeleteBackup);
    layout->addLayout(buttons);
    layout->addWidget(LabelZipNote);
    // The table is filled once here, and again by the screen's page action each time the page is
    // shown.
    ListBackups();

    connect(btnZipBackup, &QPushButton::clicked, this,
            ErrorGuard::Slot([this] { CreateBackup(); }));
    connect(btnZipRestore, &QPushButton::clicked, this,
            ErrorGuard::Slot([this] { RestoreBackup(); }));
    connect(btnZipDeleteBackup, &QPushButton::clicked, this,
            ErrorGuard::Slot([this] { DeleteBackup(); }));
}

// Built anew for each action from the context's current folders.
ZipAdministration BackupPage::Administration() const {
    return ZipAdministration(context_.Database(), context_.Folders().backup,
                             context_.Folders().database);
}

void BackupPage::ListBackups() {
    // The name is read before the table is cleared, because clearing drops the selection.
    const QString kept = SelectedName();
    zipAdmin->clearContents();
    zipAdmin->setRowCount(0);
    const QString folder = QDir::toNativeSeparators(context_.Folders().database);
    const QLocale locale;
    try {
        for (const ZipAdministration::Listed& listed :
             ZipAdministration::ListIn(context_.Folders().backup)) {
            const int row = zipAdmin->rowCount();
            zipAdmin->insertRow(row);
            zipAdmin->setItem(row, 0, new QTableWidgetItem(listed.name));
            zipAdmin->setItem(row, 1,
                              new QTableWidgetItem(
                                  locale.toString(listed.modified.date(), QLocale::ShortFormat)));
            zipAdmin->setItem(
                row, 2,
                new QTableWidgetItem(locale.toString(listed.modified.time(), QLocale::LongFormat)));
            zipAdmin->setItem(row, 3, new QTableWidgetItem(folder));
            if (listed.name == kept) {
                zipAdmin->selectRow(row);
            }
        }
    } catch (const UserError& error) {
        Prompts::Get().Critical(error.Text());
    }
    // The empty row has no items, so selecting it gives an empty name and restore and delete do
    // nothing.
    zipAdmin->insertRow(zipAdmin->rowCount());  // the empty last row
}

QString BackupPage::SelectedName() const {
    // Takes the name from the selected row's first column. It is empty when nothing is selected.
    const QList<QTableWidgetItem*> selected = zipAdmin->selectedItems();
    for (const QTableWidgetItem* item : selected) {
        if (item->column() == 0) {
            return item->text();
        }
    }
    return {};
}

void BackupPage::ShowMessageLine(const QString& text) {
    // The message is shown only when the top window is a ScreenHost. Otherwise it is dropped.
    if (auto* host = dynamic_cast<ScreenHost*>(zipAdmin->window())) {
        host->ShowMessageLine(text);
    }
}

int BackupPage::CreateBackup() {
    try {
        ZipAdministration administration = Administration();
        // The archive name comes from the current time. If that name already exists and the user
        // declines to overwrite, it returns -1 before any progress is shown.
        const QString name = ZipAdministration::BackupName(Clock::Now());
        if (administration.Exists(name) &&
            !Prompts::Get().Confirm(QStringLiteral("File exists.Overwrite?"))) {
            return -1;
        }
        ZipAdministration::BackupResult result;
        {
            ByteProgress progress(btnZipBackup->text(), zipAdmin->window());
            result = administration.CreateBackup(name, progress.Callback());
        }
        ListBackups();
        QString done = context_.Line(BackupLines::kDoneLine);
        // Files that could not be read are left out without failing the backup, and are named in
        // the message.
        if (!result.unreadable.isEmpty()) {
            done += QStringLiteral(" (not readable, left out: %1)")
                        .arg(result.unreadable.join(QStringLiteral(", ")));
        }
        ShowMessageLine(done);
        return 1;
    } catch (const UserError& error) {
        // The table is relisted after a failure too, so it shows the folder as it now stands.
        ListBackups();
        Prompts::Get().Critical(error.Text());
        return -1;
    }
}

int BackupPage::RestoreBackup() {
    const QString name = SelectedName();
    if (name.isEmpty()) {
        return -1;  // the empty row or nothing selected
    }
    try {
        ZipAdministration administration = Administration();
        ZipAdministration::RestoreResult result;
        {
            ByteProgress progress(btnZipRestore->text(), zipAdmin->window());
            result = administration.RestoreBackup(name, progress.Callback());
        }
        ListBackups();
        // The restore reports the archive that holds the state before it, and that archive is
        // named in the message.
        ShowMessageLine(context_.Line(BackupLines::kDoneLine) +
                        QStringLiteral(" (the state before: %1)").arg(result.safetyArchive));
        return 1;
    } catch (const UserError& error) {
        ListBackups();
        Prompts::Get().Critical(error.Text());
        return -1;
    }
}

void BackupPage::DeleteBackup() {
    const QString name = SelectedName();
    if (name.isEmpty()) {
        return;
    }
    try {
        // A delete error is shown, and the table is rebuilt in either case.
        ZipAdministration::DeleteIn(context_.Folders().backup, name);
    } catch (const UserError& error) {
        Prompts::Get().Critical(error.Text());
    }
    ListBackups();
}

}  // namespace corvena

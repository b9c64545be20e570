#pragma once

#include <QObject>
#include <QString>

#include "core/backup/ZipAdministration.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace corvena {

class StationContext;

// The backup page: the list of archives `zipAdmin` with its buttons and the warning
// below. Backups and restores run under a modal progress dialog that counts bytes.
class BackupPage : public QObject {
    Q_OBJECT

public:
    BackupPage(StationContext& context, QFrame* panelBackup);

    // Refills the list (sorted by name, one empty row at the end).
    void ListBackups();
    // 1 when the archive was written, -1 when declined, cancelled or failed.
    int CreateBackup();
    // 1 when the restore ran, -1 otherwise (an empty row selected, a refused archive).
    int RestoreBackup();
    void DeleteBackup();
    // The archive named by the selected row; empty for the empty row or no selection.
    QString SelectedName() const;

private:
    ZipAdministration Administration() const;
    void ShowMessageLine(const QString& text);

    StationContext& context_;
    QTableWidget* zipAdmin = nullptr;
    QPushButton* btnZipBackup = nullptr;
    QPushButton* btnZipRestore = nullptr;
    QPushButton* btnZipDeleteBackup = nullptr;
    QLabel* LabelZipNote = nullptr;
};

}  // namespace corvena

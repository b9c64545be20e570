#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/db/NameList.h"

namespace corvena {

class Tbaze;

// The station's memory of what other stations may change: the name lists of employees,
// categories and warehouse items with the change stamps they were loaded at, the row
// stamps of the rows being edited and the help index lines. Who is logged in is
// LoggedInUsers' business.
class TCache {
public:
    // The logical names that have something to refresh, in the order of a refresh.
    static const QStringList& RefreshedNames();

    explicit TCache(const Tbaze& baze);

    // Registers one stamp entry (NO_ID) per `tabele` row, then refreshes the employees.
    void LoadStampNames();
    // The stamp stored in `tabele` for the name; raises NotFoundError when there is no row.
    int StoredStamp(const QString& name) const;
    // The stamp the cache loaded the name's data at; raises NotFoundError when not registered.
    int CachedStamp(const QString& name) const;
    // Raises NotFoundError when the name is not registered.
    void StoreCachedStamp(int stamp, const QString& name);

    // Reloads, in the order of RefreshedNames(), what changed since it was loaded; for
    // each changed name the listeners run after the reload, and the new stamp is kept
    // only when all of that succeeded. With nothing changed it reads one stamp per name.
    void RefreshCaches();

    // Runs `listener` after the data of `name` was reloaded ("EMPLOYEES", "GRUPE", "MAG":
    // refill selection boxes; "GRUPE", "MENU": rebuild the bar screen's buttons). Returns
    // a handle for RemoveListener.
    int OnChanged(const QString& name, std::function<void()> listener);
    void RemoveListener(int handle);

    // The lists, empty until their first load.
    const NameList& Employees() const { return employees_; }
    const NameList& Categories() const { return categories_; }
    const NameList& WarehouseItems() const { return warehouseItems_; }

    // First name + " " + last name, or "NONE".
    QString EmployeeNameById(int id) const;

    // The lines of the help index (key "=" page).
    void SetHelpIndex(const QStringList& lines) { helpIndex_ = lines; }
    const QStringList& HelpIndex() const { return helpIndex_; }

    // The row stamp of the row last chosen for editing in the named table.
    void RememberRowStamp(const QString& table, int stamp);
    // NO_ID when none was remembered.
    int RememberedRowStamp(const QString& table) const;

private:
    struct Listener {
        int handle;
        QString name;
        std::function<void()> run;
    };

    void RefreshOne(const QString& name);
    void Reload(const QString& name);
    void Notify(const QString& name) const;
    int EntryIndex(const QString& upperName) const;

    const Tbaze& baze_;
    QList<QPair<QString, int>> stamps_;
    NameList employees_;
    NameList categories_;
    NameList warehouseItems_;
    QList<Listener> listeners_;
    int nextHandle_ = 1;
    QStringList helpIndex_;
    QList<QPair<QString, int>> rowStamps_;
};

}  // namespace corvena

/*
 * Keeps name lists loaded from the database together with the change stamp each was loaded at, and
 * reloads a list only when the stamp stored in tabele no longer matches. LoadStampNames must run
 * first: it registers one upper-cased entry per tabele row, and each cached-stamp read or store
 * raises NotFoundError for a name that was not registered. RefreshOne chains the steps: read the
 * stored stamp, compare, reload, run the listeners, then keep the new stamp. Row stamps and the
 * help index are plain remembered values beside that.
 */
#include "core/db/TCache.h"

#include "core/common/NoId.h"
#include "core/common/NotFoundError.h"
#include "core/db/ChangeStamps.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeStore.h"

namespace corvena {

namespace {

using ChangeStamps::kCategories;
using ChangeStamps::kEmployees;
using ChangeStamps::kMenu;
using ChangeStamps::kWarehouse;

}  // namespace

const QStringList& TCache::RefreshedNames() {
    static const QStringList names = {kEmployees, kCategories, kWarehouse, kMenu};
    return names;
}

TCache::TCache(const Tbaze& baze) : baze_(baze) {}

void TCache::LoadStampNames() {
    QStringList names;
    {
        // The braces end this query before the entries are registered and the employee refresh
        // runs its own queries.
        ScratchQuery q(baze_, QStringLiteral("SELECT ime, milisecond FROM tabele"));
        q.Exec();
        while (q.Next()) {
            names << q.Value(0).toString().toUpper();
        }
    }
    for (const QString& name : std::as_const(names)) {
        // Registering twice would add an entry that is never read.
        if (EntryIndex(name) < 0) {
            // Starting at NO_ID, the first refresh of a name reloads unless the stored stamp
            // equals NO_ID.
            stamps_.append({name, NO_ID});
        }
    }
    RefreshOne(kEmployees);
}

int TCache::StoredStamp(const QString& name) const {
    const QString upper = name.toUpper();
    const QVariant stamp =
        ScratchQuery(baze_, QStringLiteral("SELECT milisecond FROM tabele WHERE ime=:ime"),
                     {{QStringLiteral(":ime"), upper}})
            .Scalar();
    if (!stamp.isValid()) {
        throw NotFoundError(QStringLiteral("proc getTableMilisecond, table :") + upper +
                            QStringLiteral(" not found!"));
    }
    return stamp.toInt();
}

int TCache::CachedStamp(const QString& name) const {
    const QString upper = name.toUpper();
    const int index = EntryIndex(upper);
    if (index < 0) {
        throw NotFoundError(QStringLiteral("getCacheMilisecond : Tabela ") + upper +
                            QStringLiteral(" nije kesirana!"));
    }
    return stamps_.at(index).second;
}

void TCache::StoreCachedStamp(int stamp, const QString& name) {
    const QString upper = name.toUpper();
    const int index = EntryIndex(upper);
    if (index < 0) {
        throw NotFoundError(QStringLiteral("proc replaceTableCache: Table ") + upper +
                            QStringLiteral(" not found in cache!"));
    }
    stamps_[index].second = stamp;
}

void TCache::RefreshCaches() {
    for (const QString& name : RefreshedNames()) {
        RefreshOne(name);
    }
}

void TCache::RefreshOne(const QString& name) {
    const int stored = StoredStamp(name);
    // Only equality is tested: cached 1000 and stored 1001 reload, while equal stamps skip the
    // reload and the listeners and cost just the one stored-stamp query.
    if (stored == CachedStamp(name)) {
        return;
    }
    Reload(name);
    Notify(name);
    // Only now: a failure above leaves the old stamp, so the next refresh tries again.
    StoreCachedStamp(stored, name);
}

void TCache::Reload(const QString& name) {
    NameList fresh;
    // Each list is filled into a fresh NameList and moved in only when the fill returns, so an
    // exception leaves the old list in place; the fill appends, so it is never given the live
    // list.
    if (name == kEmployees) {
        EmployeeStore(baze_).FillEmployeeList(fresh);
        employees_ = std::move(fresh);
    } else if (name == kCategories) {
        baze_.FillNameList(fresh, QStringLiteral("grupe"), QStringLiteral("group_id"),
                           QStringLiteral("group_name"));
        categories_ = std::move(fresh);
    } else if (name == kWarehouse) {
        baze_.FillNameList(fresh, QStringLiteral("mag"), QStringLiteral("mag_id"),
                           QStringLiteral("mag_name"));
        warehouseItems_ = std::move(fresh);
    }
    // The menu items have no list here: their buttons are the listeners' business.
}

void TCache::Notify(const QString& name) const {
    // A listener may register or remove listeners; run over a copy.
    const QList<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        // OnChanged stores names upper-cased, so a listener matches only when name arrives
        // upper-cased too; an empty function is skipped.
        if (listener.name == name && listener.run) {
            listener.run();
        }
    }
}

int TCache::OnChanged(const QString& name, std::function<void()> listener) {
    // Handles count up from 1 and are not reused, so removing with a stale handle removes nothing.
    const int handle = nextHandle_++;
    listeners_.append(Listener{handle, name.toUpper(), std::move(listener)});
    return handle;
}

void TCache::RemoveListener(int handle) {
    listeners_.removeIf([handle](const Listener& l) { return l.handle == handle; });
}

QString TCache::EmployeeNameById(int id) const {
    return EmployeeStore(baze_).EmployeeNameById(id);
}

void TCache::RememberRowStamp(const QString& table, int stamp) {
    const QString upper = table.toUpper();
    // At most one pair per upper-cased table: the old pair goes before the new one is appended.
    rowStamps_.removeIf([&upper](const auto& pair) { return pair.first == upper; });
    rowStamps_.append({upper, stamp});
}

int TCache::RememberedRowStamp(const QString& table) const {
    const QString upper = table.toUpper();
    for (const auto& pair : rowStamps_) {
        if (pair.first == upper) {
            return pair.second;
        }
    }
    return NO_ID;
}

// Linear search with exact comparison; callers pass the name already upper-cased.
int TCache::EntryIndex(const QString& upperName) const {
    for (int i = 0; i < stamps_.size(); ++i) {
        if (stamps_.at(i).first == upperName) {
            return i;
        }
    }
    return -1;
}

}  // namespace corvena

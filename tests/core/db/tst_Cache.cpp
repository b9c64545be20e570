// corvena-test: database
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/db/DatabaseError.h"
#include "core/db/IdChoiceList.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/TCache.h"
#include "core/db/Tbaze.h"
#include "core/language/LanguageIndexError.h"
#include "core/language/TextTable.h"
#include "support/NumberedLines.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

// Counts how often the cache announced a reload of each name.
class ListenerCounts {
public:
    // One listener per refreshed name, each capturing this. The object must therefore stay alive,
    // and must not move, for as long as the cache may fire those listeners.
    explicit ListenerCounts(TCache& cache) {
        for (const QString& name : TCache::RefreshedNames()) {
            cache.OnChanged(name, [this, name] { ++counts_[name]; });
        }
    }
    // QMap::value gives 0 for a name that was never announced, so unannounced names read as zero
    // reloads.
    int operator[](const QString& name) const { return counts_.value(name); }
    int Total() const {
        int total = 0;
        for (const int n : counts_) {
            total += n;
        }
        return total;
    }

private:
    QMap<QString, int> counts_;
};

// Runs raw SQL that bypasses the writer helpers. QFAIL here returns only from this helper; the
// test still records the failure.
void RunPlain(const Tbaze& baze, const QString& sql) {
    QSqlQuery q(baze.Database());
    if (!q.exec(sql)) {
        QFAIL(qPrintable(q.lastError().text()));
    }
}

int Insert(const Tbaze& baze, const QString& table, const QString& key, const ColumnValues& v) {
    return RecordWriter(baze).Insert(table, key, v);
}

// A change of the named data at a station, as its save operation makes it.
int ChangeAt(const Tbaze& baze, const QString& name) {
    // Names other than the three handled below insert no row and return NO_ID; only their change
    // stamp moves.
    int id = NO_ID;
    if (name == QStringLiteral("EMPLOYEES")) {
        id = Insert(baze, QStringLiteral("employees"), QStringLiteral("id"),
                    {{QStringLiteral("first_name"), QStringLiteral("Nova")},
                     {QStringLiteral("last_name"), QStringLiteral("Radnica")},
                     {QStringLiteral("username"), QStringLiteral("nova")}});
    } else if (name == QStringLiteral("GRUPE")) {
        id = Insert(baze, QStringLiteral("grupe"), QStringLiteral("group_id"),
                    {{QStringLiteral("group_name"), QStringLiteral("Pića")}});
    } else if (name == QStringLiteral("MAG")) {
        id = Insert(baze, QStringLiteral("mag"), QStringLiteral("mag_id"),
                    {{QStringLiteral("mag_name"), QStringLiteral("Mleko")}});
    }
    // The stamp is touched after the insert, as a save would do it. A refreshing cache compares
    // this stamp with its cached one to decide whether to reload.
    baze.TouchChangeStamp(name);
    return id;
}

// Returns the text of a UserError thrown by action, or "(no error)" when nothing is thrown.
// Exceptions of other types pass through to the test.
QString ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const UserError& error) {
        return error.Text();
    }
    return QStringLiteral("(no error)");
}

}  // namespace

class TestCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    void loadStampNamesRegistersEveryRowAndLoadsEmployees() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        TCache cache(*baze);
        // Before LoadStampNames the cache knows no names. Each stamp accessor refuses with its own
        // message, and RefreshCaches stops at EMPLOYEES, the first name it checks.
        QCOMPARE(ErrorText([&] { cache.CachedStamp(QStringLiteral("bill")); }),
                 QStringLiteral("getCacheMilisecond : Tabela BILL nije kesirana!"));
        QCOMPARE(ErrorText([&] { cache.StoreCachedStamp(5, QStringLiteral("nope")); }),
                 QStringLiteral("proc replaceTableCache: Table NOPE not found in cache!"));
        QCOMPARE(ErrorText([&] { cache.StoredStamp(QStringLiteral("nope")); }),
                 QStringLiteral("proc getTableMilisecond, table :NOPE not found!"));
        QCOMPARE(ErrorText([&] { cache.RefreshCaches(); }),
                 QStringLiteral("getCacheMilisecond : Tabela EMPLOYEES nije kesirana!"));

        // Attached before LoadStampNames so that the load's own announcement is counted.
        ListenerCounts counts(cache);
        cache.LoadStampNames();
        // LoadStampNames loads and announces only the employee list. The cached stamps of all
        // other names stay NO_ID until a refresh.
        QCOMPARE(counts[QStringLiteral("EMPLOYEES")], 1);
        QCOMPARE(counts.Total(), 1);
        // An employee's name is first and last name joined by a blank. The administrator has no
        // last name, hence the trailing blank.
        QCOMPARE(cache.Employees(), (NameList{{QStringLiteral("Administrator "), 1}}));
        QCOMPARE(cache.CachedStamp(QStringLiteral("employees")),
                 cache.StoredStamp(QStringLiteral("EMPLOYEES")));
        for (const char* name : {"GRUPE", "MAG", "MENU", "STOLOVI", "bill"}) {
            QCOMPARE(cache.CachedStamp(QString::fromLatin1(name)), NO_ID);
        }
        // Stamp names ignore case: "Stolovi" is stored and read back under STOLOVI.
        cache.StoreCachedStamp(77, QStringLiteral("Stolovi"));
        QCOMPARE(cache.CachedStamp(QStringLiteral("STOLOVI")), 77);
    }

    void refreshWithoutChangeReadsOnlyTheStamps() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        auto other = db.OpenStation();
        ChangeAt(*other, QStringLiteral("GRUPE"));
        ChangeAt(*other, QStringLiteral("MAG"));
        TCache cache(*baze);
        cache.LoadStampNames();
        // Cached stamps differ from the stored ones after the other station's changes, so this
        // first refresh loads the category and warehouse lists.
        cache.RefreshCaches();
        QCOMPARE(cache.Categories().size(), 1);
        QCOMPARE(cache.WarehouseItems().size(), 1);

        // Created after the first refresh, so it counts only reloads caused by what follows.
        ListenerCounts counts(cache);
        // With the listed tables gone, any list query would fail.
        for (const char* table : {"employees", "grupe", "mag", "menu"}) {
            RunPlain(*other, QStringLiteral("ALTER TABLE %1 RENAME TO %1_away").arg(table));
        }
        // Stamps are unchanged, so both refreshes read only the stamps. No list query touches the
        // renamed tables and no listener fires.
        cache.RefreshCaches();
        cache.RefreshCaches();
        QCOMPARE(counts.Total(), 0);
        QCOMPARE(cache.Categories().size(), 1);

        // A change now makes the refresh read the list, which fails and keeps the old
        // stamp; once the table is back the next refresh loads it.
        other->TouchChangeStamp(QStringLiteral("GRUPE"));
        // The database failure comes out as DatabaseError, and no listener runs for the list that
        // could not be read.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, cache.RefreshCaches());
        QCOMPARE(counts.Total(), 0);
        RunPlain(*other, QStringLiteral("ALTER TABLE grupe_away RENAME TO grupe"));
        RunPlain(*other, QStringLiteral("ALTER TABLE mag_away RENAME TO mag"));
        // employees and menu are still renamed, yet this succeeds. Their stamps are unchanged, so
        // their lists are never queried. GRUPE reloads because the failed refresh left its old
        // cached stamp in place.
        cache.RefreshCaches();
        QCOMPARE(counts[QStringLiteral("GRUPE")], 1);
        QCOMPARE(counts.Total(), 1);
    }

    void changeAtOneStationReloadsThatListOnly_data() {
        QTest::addColumn<QString>("name");
        // One row per refreshed name, so every name the cache watches is exercised.
        for (const QString& name : TCache::RefreshedNames()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void changeAtOneStationReloadsThatListOnly() {
        QFETCH(QString, name);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        auto other = db.OpenStation();
        TCache cache(*baze);
        cache.LoadStampNames();
        cache.RefreshCaches();
        ListenerCounts counts(cache);

        // id is NO_ID for names that ChangeAt touches without inserting a row.
        const int id = ChangeAt(*other, name);
        cache.RefreshCaches();
        QCOMPARE(counts[name], 1);
        QCOMPARE(counts.Total(), 1);
        // For MENU and STOLOVI only the single announcement is checked, since ChangeAt wrote no
        // row for them.
        if (name == QStringLiteral("EMPLOYEES")) {
            QVERIFY(cache.Employees().contains(NameId{QStringLiteral("Nova Radnica"), id}));
        } else if (name == QStringLiteral("GRUPE")) {
            QCOMPARE(cache.Categories(), (NameList{{QStringLiteral("Pića"), id}}));
        } else if (name == QStringLiteral("MAG")) {
            QCOMPARE(cache.WarehouseItems(), (NameList{{QStringLiteral("Mleko"), id}}));
        }
        // A refresh with nothing new must not reload again.
        cache.RefreshCaches();
        QCOMPARE(counts.Total(), 1);
    }

    void missingWarehouseStampFailsAfterEmployeesAndCategories() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        auto other = db.OpenStation();
        // Without its tabele row, MAG has no stored stamp, and StoredStamp refuses for it.
        RunPlain(*other, QStringLiteral("DELETE FROM tabele WHERE ime='MAG'"));
        TCache cache(*baze);
        cache.LoadStampNames();
        ListenerCounts counts(cache);
        ChangeAt(*other, QStringLiteral("EMPLOYEES"));
        const int category = ChangeAt(*other, QStringLiteral("GRUPE"));

        const QString expected = QStringLiteral("proc getTableMilisecond, table :MAG not found!");
        // Refresh handles EMPLOYEES and GRUPE before MAG. Those two are reloaded and announced
        // before the MAG error stops it.
        QCOMPARE(ErrorText([&] { cache.RefreshCaches(); }), expected);
        QCOMPARE(counts[QStringLiteral("EMPLOYEES")], 1);
        QCOMPARE(counts[QStringLiteral("GRUPE")], 1);
        QCOMPARE(counts.Total(), 2);
        // The delivered database has no categories, so the list holds only the row just inserted.
        QCOMPARE(cache.Categories(), (NameList{{QStringLiteral("Pića"), category}}));
        // Every refresh fails the same way; what was loaded is not loaded again.
        QCOMPARE(ErrorText([&] { cache.RefreshCaches(); }), expected);
        QCOMPARE(counts.Total(), 2);
    }

    void storedStampOfNoIdLeavesTheListUnloaded() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        auto other = db.OpenStation();
        // With the stored GRUPE stamp set to this value, the refresh finds nothing to reload, so
        // the Kafa row stays unseen until the stamp is touched.
        RunPlain(*other, QStringLiteral("UPDATE tabele SET milisecond=-12345 WHERE ime='GRUPE'"));
        Insert(*other, QStringLiteral("grupe"), QStringLiteral("group_id"),
               {{QStringLiteral("group_name"), QStringLiteral("Kafa")}});
        TCache cache(*baze);
        // Attached before LoadStampNames. Its announcement covers EMPLOYEES only, so GRUPE stays
        // at zero.
        ListenerCounts counts(cache);
        cache.LoadStampNames();
        cache.RefreshCaches();
        QVERIFY(cache.Categories().isEmpty());
        QCOMPARE(counts[QStringLiteral("GRUPE")], 0);

        other->TouchChangeStamp(QStringLiteral("GRUPE"));
        cache.RefreshCaches();
        QCOMPARE(cache.Categories().size(), 1);
        QCOMPARE(counts[QStringLiteral("GRUPE")], 1);
    }

    void failingListenerKeepsTheOldStamp() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        TCache cache(*baze);
        cache.LoadStampNames();
        int calls = 0;
        bool fail = true;
        // The returned handle is what RemoveListener takes later. The lower-case name still
        // matches MENU.
        const int handle = cache.OnChanged(QStringLiteral("menu"), [&] {
            ++calls;
            if (fail) {
                throw UserError(QStringLiteral("buttons could not be built"));
            }
        });
        // A listener's exception passes out of RefreshCaches, and the cached MENU stamp stays
        // NO_ID. The next refresh therefore tries again.
        QCOMPARE(ErrorText([&] { cache.RefreshCaches(); }),
                 QStringLiteral("buttons could not be built"));
        QCOMPARE(cache.CachedStamp(QStringLiteral("MENU")), NO_ID);
        fail = false;
        cache.RefreshCaches();
        // One call for the failing attempt and one for the retry that succeeded.
        QCOMPARE(calls, 2);
        QCOMPARE(cache.CachedStamp(QStringLiteral("MENU")),
                 cache.StoredStamp(QStringLiteral("MENU")));

        // After removal a touched stamp still reloads the list, but the removed listener is not
        // called.
        cache.RemoveListener(handle);
        baze->TouchChangeStamp(QStringLiteral("MENU"));
        cache.RefreshCaches();
        QCOMPARE(calls, 2);
    }

    void rowStampMemory() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        TCache cache(*baze);
        QCOMPARE(cache.RememberedRowStamp(QStringLiteral("MENU")), -12345);
        // Row stamp names ignore case: "menu", "Menu" and "MENU" share one entry, and each new
        // call overwrites it.
        cache.RememberRowStamp(QStringLiteral("menu"), 77);
        cache.RememberRowStamp(QStringLiteral("GRUPE"), 5);
        QCOMPARE(cache.RememberedRowStamp(QStringLiteral("MENU")), 77);
        cache.RememberRowStamp(QStringLiteral("Menu"), 78);
        QCOMPARE(cache.RememberedRowStamp(QStringLiteral("menu")), 78);
        QCOMPARE(cache.RememberedRowStamp(QStringLiteral("grupe")), 5);
        // A name never remembered reads NO_ID.
        QCOMPARE(cache.RememberedRowStamp(QStringLiteral("MAG")), NO_ID);
    }

    void employeeNameById() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        TCache cache(*baze);
        QCOMPARE(cache.EmployeeNameById(1), QStringLiteral("Administrator "));
    }

    void idChoices_data() {
        QTest::addColumn<bool>("combo");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("previous");  // 0: nothing was selected
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("enabled");
        // Combo rows: entry 0 is the none entry, so list positions shift by one. Bob (20) at list
        // position 1 is index 2. A previous id no longer listed, or none at all, falls back to
        // index 0.
        QTest::newRow("combo, nothing selected") << true << 2 << 0 << 0 << true;
        QTest::newRow("combo, entry kept") << true << 2 << 20 << 2 << true;
        QTest::newRow("combo, none entry kept") << true << 2 << NO_ID << 0 << true;
        QTest::newRow("combo, entry gone") << true << 2 << 30 << 0 << true;
        QTest::newRow("combo, empty list") << true << 0 << 20 << 0 << true;
        // List box rows have no none entry: Bob is index 1, a vanished id gives 0, and an empty
        // list gives -1 and a disabled box.
        QTest::newRow("list box, entry kept") << false << 2 << 20 << 1 << true;
        QTest::newRow("list box, entry gone") << false << 2 << 30 << 0 << true;
        QTest::newRow("list box, empty") << false << 0 << 0 << -1 << false;
    }
    void idChoices() {
        QFETCH(bool, combo);
        QFETCH(int, items);
        QFETCH(int, previous);
        QFETCH(int, index);
        QFETCH(bool, enabled);
        const NameList list =
            NameList{{QStringLiteral("Ana"), 10}, {QStringLiteral("Bob"), 20}}.mid(0, items);
        const std::optional<int> previousId =
            previous == 0 ? std::nullopt : std::optional<int>(previous);
        test::NumberedLines lines;
        const IdChoices choices = combo ? IdChoiceList::ForCombo(list, lines, previousId)
                                        : IdChoiceList::ForListBox(list, previousId);
        QCOMPARE(choices.selectedIndex, index);
        QCOMPARE(choices.enabled, enabled);
        if (combo) {
            QCOMPARE(choices.entries.size(), items + 1);
            QCOMPARE(choices.entries.first(), (NameId{QStringLiteral("-- line 184 --"), NO_ID}));
            QCOMPARE(choices.entries.mid(1), list);
        } else {
            QCOMPARE(choices.entries, list);
        }
    }

    // The "none" entry of a selection box must not need line 184 of the active language:
    // a short language reads the basic language's line, or nothing without one.
    void cacheFillWithAShortLanguage_data() {
        QTest::addColumn<bool>("withFallback");
        QTest::addColumn<QString>("none");
        QTest::newRow("basic language behind it") << true << "-- basic 184 --";
        QTest::newRow("no basic language") << false << "--  --";
    }
    void cacheFillWithAShortLanguage() {
        QFETCH(bool, withFallback);
        QFETCH(QString, none);
        TextTable texts;
        QStringList shortLanguage;
        QStringList basic;
        for (int i = 0; i < 280; ++i) {
            if (i < 150) {
                shortLanguage << QStringLiteral("short %1").arg(i);
            }
            basic << QStringLiteral("basic %1").arg(i);
        }
        texts.SetLines(shortLanguage);
        if (withFallback) {
            texts.SetFallback(basic);
        }
        test::TestDatabase db;
        // The station uses these texts, so building the none entry during the cache fill reads
        // them.
        auto baze = db.OpenStation(texts);
        TCache cache(*baze);
        IdChoices employees;
        // Rebuilds the combo each time EMPLOYEES loads. LoadStampNames fires it once here.
        cache.OnChanged(QStringLiteral("EMPLOYEES"), [&] {
            employees = IdChoiceList::ForCombo(cache.Employees(), texts, std::nullopt);
        });
        cache.LoadStampNames();
        QVERIFY(employees.entries.size() >= 2);  // the none entry and the administrator
        // Without a fallback, the missing line yields empty text inside the wrapping instead of an
        // error.
        QCOMPARE(employees.entries.first(), (NameId{none, NO_ID}));
        QCOMPARE(employees.selectedIndex, 0);
        // The language lines themselves still end where the language ends.
        QVERIFY_THROWS_EXCEPTION(LanguageIndexError, texts.Line(184));
    }
};

QTEST_GUILESS_MAIN(TestCache)
#include "tst_Cache.moc"

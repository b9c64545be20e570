/*
 * Reads and writes menu items and their recipes, which are menu_data rows that name warehouse
 * items by f_mag_id. SaveMenuItem checks its input before it touches the database. Then, inside
 * one transaction, it checks that the name and bar code are free and that the category and every
 * recipe item still exist, writes the item, replaces its recipe, touches the menu change stamp and
 * commits. DeleteMenuItem removes the recipe rows first and then the item. Writes run inside
 * ConstraintRefusal::Run, so a refusal that the database raises past the explicit checks still
 * reaches the user as a language line.
 */
#include "core/catalogue/MenuItemStore.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/catalogue/CatalogueLines.h"
#include "core/catalogue/ConstraintRefusal.h"
#include "core/catalogue/TStringGridItems.h"
#include "core/common/UserError.h"
#include "core/db/ChangeStamps.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"

namespace corvena {

namespace {

const QString kMenu = QStringLiteral("menu");
const QString kMenuKey = QStringLiteral("menu_id");
const QString kRecipe = QStringLiteral("menu_data");

UserError LineError(const Tbaze& baze, int line) {
    return UserError(baze.LineText(line), line);
}

UserError TwoLineError(const Tbaze& baze, int first, int second) {
    // Joins two language lines with a space (kName then kRequired for a missing name); the
    // UserError carries only the second line's number.
    return UserError(baze.LineText(first) + QLatin1Char(' ') + baze.LineText(second), second);
}

// Stored names have no folder part; a pasted path keeps only the file's name.
QString BarePictureName(const QString& name) {
    // Backslashes become slashes first so that QFileInfo strips a Windows-style folder on every
    // platform: "C:\pics\cola.bmp" gives "cola.bmp".
    return QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

}  // namespace

void MenuItemStore::LoadMenuList(RecordSetModel& model, int groupId) const {
    QString sql = QStringLiteral(
        "SELECT printerDesc, barkod, menu_id, menu_name, f_group_id, price, group_name, "
        "menu.random AS mrandom, pic_name FROM menu, grupe WHERE f_group_id=group_id");
    // The category condition and its bind are added only for a real id. The inner join with grupe
    // lists only the items whose category row is found.
    SqlBinds binds;
    if (groupId != NO_ID) {
        sql += QStringLiteral(" AND f_group_id=:group");
        binds = {{QStringLiteral(":group"), groupId}};
    }
    sql += QStringLiteral(" ORDER BY menu_name");
    model.Load(baze_, sql, binds, kMenuKey);
}

std::optional<MenuItemRecord> MenuItemStore::LoadMenuItem(int id) const {
    ScratchQuery q(baze_,
                   QStringLiteral("SELECT menu_name, f_group_id, price, barkod, printerDesc, "
                                  "pic_name, random FROM menu WHERE menu_id=:id"),
                   {{QStringLiteral(":id"), id}});
    q.Exec();
    if (!q.Next()) {
        return std::nullopt;
    }
    MenuItemRecord item;
    item.id = id;
    item.name = q.Value(0).toString();
    // A NULL category or stamp becomes NO_ID rather than the 0 that toInt would give.
    item.groupId = SqlValue::IsNull(q.Value(1)) ? NO_ID : q.Value(1).toInt();
    item.price = q.Value(2).toDouble();
    item.barCode = q.Value(3).toString();
    item.printerDesc = q.Value(4).toString();
    item.picName = q.Value(5).toString();
    item.rowStamp = SqlValue::IsNull(q.Value(6)) ? NO_ID : q.Value(6).toInt();
    return item;
}

void MenuItemStore::LoadRecipe(int menuId, TStringGridItems& grid) const {
    // The grid is cleared first. AddIngredient then sums repeated items into one line, placed
    // where that item's first menu_data row comes.
    grid.ClearIngredients();
    ScratchQuery q(baze_,
                   QStringLiteral("SELECT f_mag_id, col, mag_name FROM menu_data, mag "
                                  "WHERE f_mag_id=mag_id AND f_menu_id=:id ORDER BY menu_data.id"),
                   {{QStringLiteral(":id"), menuId}});
    q.Exec();
    while (q.Next()) {
        grid.AddIngredient(q.Value(0).toInt(), q.Value(2).toString(), q.Value(1).toDouble());
    }
}

int MenuItemStore::SaveMenuItem(const MenuItemRecord& item, const QList<RecipeLine>& recipe,
                                int creatorId) const {
    // Name and bar code are trimmed before both the checks and the write, so " Cola " and "Cola"
    // collide on uniqueness.
    const QString name = item.name.trimmed();
    const QString barCode = item.barCode.trimmed();
    if (name.isEmpty()) {
        throw TwoLineError(baze_, CatalogueLines::kName, CatalogueLines::kRequired);
    }
    // isfinite refuses NaN and infinities only; a zero or negative price passes this check.
    if (!std::isfinite(item.price)) {
        throw TwoLineError(baze_, CatalogueLines::kPrice, CatalogueLines::kNotANumber);
    }
    if (item.groupId == NO_ID) {
        throw LineError(baze_, CatalogueLines::kNoCategory);
    }
    // A copy, because the caller's list is const and this one is sorted below; every quantity is
    // checked before the transaction opens, so a bad line writes nothing.
    QList<RecipeLine> lines = recipe;
    for (const RecipeLine& line : lines) {
        if (!std::isfinite(line.quantity) || line.quantity <= 0) {
            throw LineError(baze_, CatalogueLines::kRecipeNotAboveZero);
        }
    }
    // The same order as every other writer that touches several warehouse items.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const RecipeLine& a, const RecipeLine& b) { return a.magId < b.magId; });

    RecordWriter writer(baze_);
    // The uniqueness and existence checks below and all the writes run inside this transaction,
    // which is committed only after every step has passed.
    TransactionGuard transaction(baze_);
    writer.RequireUnique(kMenu, QStringLiteral("menu_name"), name, item.id, kMenuKey,
                         CatalogueLines::kMenuItemTaken);
    // An empty bar code skips the check, so any number of items may have none.
    if (!barCode.isEmpty()) {
        writer.RequireUnique(kMenu, QStringLiteral("barkod"), barCode, item.id, kMenuKey,
                             CatalogueLines::kBarCodeTaken);
    }
    // What the item names must still exist (another station may have deleted it).
    if (!baze_.RecordExists(QStringLiteral("grupe"), QStringLiteral("group_id"), item.groupId)) {
        throw LineError(baze_, EChangedException::kDeletedLine);
    }
    for (const RecipeLine& line : lines) {
        if (!baze_.RecordExists(QStringLiteral("mag"), QStringLiteral("mag_id"), line.magId)) {
            throw LineError(baze_, EChangedException::kDeletedLine);
        }
    }
    // Columns shared by insert and update; an insert also adds the random stamp and kreiraoId.
    const ColumnValues values{
        {QStringLiteral("menu_name"), name},
        {QStringLiteral("price"), item.price},
        {QStringLiteral("f_group_id"), item.groupId},
        {QStringLiteral("barkod"), barCode},
        {QStringLiteral("printerDesc"), item.printerDesc},
        {QStringLiteral("pic_name"), BarePictureName(item.picName)},
    };
    // id is captured by reference, so an insert inside the lambda hands the new key out to the
    // return below.
    int id = item.id;
    ConstraintRefusal::Run(
        baze_,
        [&] {
            if (id == NO_ID) {
                ColumnValues inserted = values;
                inserted.append({QStringLiteral("random"), item.rowStamp});
                inserted.append({QStringLiteral("kreiraoId"),
                                 creatorId == NO_ID ? QVariant(QMetaType(QMetaType::Int))
                                                    : QVariant(creatorId)});
                id = writer.Insert(kMenu, kMenuKey, inserted);
            } else {
                // The update is guarded by the stamp read with the item. The old recipe is then
                // deleted and written again whole, so lines removed in the grid disappear.
                writer.UpdateStamped(kMenu, kMenuKey, id, item.rowStamp, values);
                writer.DeleteWhere(kRecipe, QStringLiteral("f_menu_id"), id);
            }
            for (const RecipeLine& line : lines) {
                // One menu_data row per recipe line, in magId order; equal magIds in the input
                // stay as separate rows.
                writer.Insert(kRecipe, QStringLiteral("id"),
                              {{QStringLiteral("f_menu_id"), id},
                               {QStringLiteral("f_mag_id"), line.magId},
                               {QStringLiteral("col"), line.quantity}});
            }
        },
        CatalogueLines::kMenuItemTaken, EChangedException::kDeletedLine);
    // The change stamp is touched inside the same transaction, after all the writes, so it becomes
    // visible only together with them.
    baze_.TouchChangeStamp(ChangeStamps::kMenu);
    transaction.Commit();
    return id;
}

int MenuItemStore::DeleteMenuItem(int id) const {
    RecordWriter writer(baze_);
    TransactionGuard transaction(baze_);
    // Refused at once while a bill_data row names the item. A bill line that is added meanwhile is
    // caught by the database's reference refusal in Run, which raises the same in-use line.
    writer.RefuseIfReferenced(QStringLiteral("bill_data"), QStringLiteral("f_menu_id"), id,
                              CatalogueLines::kMenuItemInUse);
    ConstraintRefusal::Run(
        baze_,
        [&] {
            writer.DeleteWhere(kRecipe, QStringLiteral("f_menu_id"), id);
            writer.DeleteWhere(kMenu, kMenuKey, id);
        },
        CatalogueLines::kMenuItemTaken, CatalogueLines::kMenuItemInUse);
    baze_.TouchChangeStamp(ChangeStamps::kMenu);
    transaction.Commit();
    // Returns 1 once committed; every refusal arrives as an exception instead.
    return 1;
}

}  // namespace corvena

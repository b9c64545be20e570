/*
 * Fills a newly created schema with what a new installation starts with: employee 1 as an active
 * administrator, one row per change-stamp name and a placeholder firm address. Insert runs all of
 * its statements through ScratchQuery on the given Tbaze and raises DatabaseError on the first one
 * that fails. LoginHint builds the login screen's sentence from the same user name and password
 * constant, so the hint names the account Insert creates.
 */
#include "core/db/DeliveredContents.h"

#include "core/db/DeliveredAdminHash.h"

#include "core/common/Clock.h"
#include "core/common/RowStamp.h"
#include "core/db/ChangeStamps.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"

namespace corvena {

const char* const DeliveredContents::kAdminPassword = kDeliveredAdminPassword;

void DeliveredContents::Insert(const Tbaze& baze) {
    // The administrator gets id 1, aktivan and admin set, and kreiraoId 1, so the row names itself
    // as its creator; plata and procenat start at 0.
    ScratchQuery admin(
        baze,
        QStringLiteral(
            "INSERT INTO employees (id, first_name, last_name, date_enter, username, password, "
            "plata, procenat, aktivan, admin, kreiraoId, random) VALUES (1, :first, :last, "
            ":entered, "
            ":username, :password, 0, 0, 1, 1, 1, :random)"));
    admin.Bind(QStringLiteral(":first"), QStringLiteral("Administrator"));
    // A null QString is bound as an empty text by ScratchQuery::Bind, so last_name holds '' rather
    // than NULL.
    admin.Bind(QStringLiteral(":last"), QString());
    admin.Bind(QStringLiteral(":entered"), SqlValue::FromDateTime(Clock::Now()));
    admin.Bind(QStringLiteral(":username"), QString::fromLatin1(kAdminUserName));
    // Hashed by the build: a first start costs what any start costs.
    admin.Bind(QStringLiteral(":password"), QString::fromLatin1(kDeliveredAdminHash));
    // The row stamp is what RecordWriter::UpdateStamped later compares, so the first edit of this
    // row needs it to be set.
    admin.Bind(QStringLiteral(":random"), RandomRowStamp());
    admin.Exec();
    if (!baze.Dialect().IsSqlite()) {
        // The explicit id 1 did not move the identity sequence past it.
        ScratchQuery(baze, QStringLiteral("SELECT setval(pg_get_serial_sequence('employees', "
                                          "'id'), (SELECT max(id) FROM employees))"))
            .Exec();
    }
    // Every change-stamp name gets its row with milisecond 0.
    for (const QString& name : ChangeStamps::All()) {
        ScratchQuery(baze, QStringLiteral("INSERT INTO tabele (ime, milisecond) VALUES (:ime, 0)"))
            .Bind(QStringLiteral(":ime"), name)
            .Exec();
    }
    ScratchQuery(baze, QStringLiteral("INSERT INTO firmData (firma, random) VALUES (:firma, 0)"))
        .Bind(QStringLiteral(":firma"), QStringLiteral("Your café\nStreet and number\nCity"))
        .Exec();
}

// The user name and password are inserted with %1 and %2, in that order.
QString DeliveredContents::LoginHint() {
    return QStringLiteral(
               "A new database opens with the user name \"%1\" and the password "
               "\"%2\"; change the password on the employees screen.")
        .arg(QString::fromLatin1(kAdminUserName), QString::fromLatin1(kAdminPassword));
}

}  // namespace corvena

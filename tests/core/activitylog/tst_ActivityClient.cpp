/*
 * Tests the activity client against a real log server thread on localhost: which settings enable
 * sending, key-file permissions, the user attached to each line, queueing and retry while the
 * server is down, the on-disk spool shared between runs and programs, the queue limit and its
 * lost-lines note, a refused answer, and the spool's line encoding. Server gathers every text the
 * log server emits; Reports pairs each message text with the last user text before it. Quick
 * builds a setup whose retries start at 20 ms and stop growing at 100 ms, so a restarted server is
 * reached within the test time-outs.
 */
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/activitylog/ActivityClient.h"
#include "core/activitylog/ActivitySpool.h"
#include "core/common/UserError.h"
#include "core/logserver/LogServerThread.h"

using namespace corvena;

namespace {

// A log server that can be stopped and started again on the same port.
class Server {
public:
    // The first Up listens with port_ still 0; the port the thread then reports is kept, so each
    // later Up listens on the same port again.
    explicit Server(QByteArray secret = {}) : secret_(std::move(secret)) {
        Up();
        port_ = thread_->Port();
    }
    void Up() {
        ServerLimits limits;
        limits.batchMs = 5;
        thread_ = std::make_unique<LogServerThread>(limits, secret_);
        // Every entry text of every batch is appended to texts; receiver_ is the connection's
        // context object.
        QObject::connect(&thread_->Server(), &LogServer::Entries, &receiver_,
                         [this](const LogEntries& batch) {
                             for (const LogEntry& entry : batch) {
                                 texts << entry.text;
                             }
                         });
        // The result of Listen is kept in error; serverDownThenBack checks it is empty after a
        // restart.
        error = thread_->Listen(QHostAddress::LocalHost, port_);
    }
    // Destroying the thread stops the server; Up can start a new one on port_.
    void Down() { thread_.reset(); }
    quint16 Port() const { return port_; }
    // Every user and message entry, as "user|message".
    QStringList Reports() const {
        QStringList reports;
        QString user;
        for (const QString& text : texts) {
            if (text.contains(QStringLiteral(" --> User:"))) {
                user = text.section(QStringLiteral(" --> User:"), 1);
            } else if (text.contains(QStringLiteral(" --> Message:"))) {
                reports << user + QLatin1Char('|') +
                               text.section(QStringLiteral(" --> Message:"), 1);
            }
        }
        return reports;
    }

    QStringList texts;
    QString error;

private:
    QByteArray secret_;
    quint16 port_ = 0;
    QObject receiver_;
    std::unique_ptr<LogServerThread> thread_;
};

// The mutex guards shown between the client's showError callback and Count.
struct Errors {
    QStringList shown;
    std::mutex mutex;
    qsizetype Count() {
        std::lock_guard lock(mutex);
        return shown.size();
    }
};

ActivityClient::Setup Quick(quint16 port, const QString& folder, Errors* errors,
                            QString* user = nullptr) {
    ActivityClient::Setup setup;
    setup.enabled = true;
    setup.station = QStringLiteral("Bar1");
    setup.target = {QStringLiteral("127.0.0.1"), port, {}};
    setup.spoolFolder = folder;
    setup.firstRetryMs = 20;
    setup.maxRetryMs = 100;
    if (user != nullptr) {
        setup.currentUser = [user] { return *user; };
    }
    if (errors != nullptr) {
        setup.showError = [errors](const QString& text) {
            std::lock_guard lock(errors->mutex);
            errors->shown << text;
        };
    }
    return setup;
}

QStringList Numbered(int count, const QString& prefix = QStringLiteral("line ")) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << prefix + QString::number(i);
    }
    return lines;
}

}  // namespace

class TestActivityClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sending is enabled only when both networkMode and activityLog are on.
    void sendingRule_data() {
        QTest::addColumn<bool>("networkMode");
        QTest::addColumn<bool>("activityLog");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both on") << true << true << true;
        QTest::newRow("activity log on, network mode off") << false << true << false;
        QTest::newRow("network mode on, activity log off") << true << false << false;
        QTest::newRow("both off") << false << false << false;
    }
    void sendingRule() {
        QFETCH(bool, networkMode);
        QFETCH(bool, activityLog);
        QFETCH(bool, enabled);
        Server server;
        QTemporaryDir folder;
        StartupSettings settings = StartupSettings::Defaults(folder.path());
        settings.networkMode = networkMode;
        settings.activityLog = activityLog;
        // A non-Latin station name checks that the connect text reaches the server intact.
        settings.stationName = QStringLiteral("Šank");
        settings.logServerPort = server.Port();
        ActivityClient::Setup setup = ActivityClient::SetupFor(settings, folder.path());
        QCOMPARE(setup.enabled, enabled);
        QCOMPARE(setup.target.port, server.Port());
        ActivityClient client;
        client.Start(setup);
        client.SendActivityLine(QStringLiteral("Logged in: ana"));
        client.SendActivityLine(QStringLiteral("Logged out: ana"));
        client.Stop(5000);
        // With sending on, both lines arrive under NOT LOGGED and the server logged the station's
        // connect text; with it off, after 100 ms nothing reached the server and no spool file was
        // made.
        if (enabled) {
            QTRY_COMPARE_WITH_TIMEOUT(
                server.Reports(),
                (QStringList{"NOT LOGGED|Logged in: ana", "NOT LOGGED|Logged out: ana"}), 10000);
            QVERIFY(server.texts.contains(QStringLiteral("Šank connected")));
        } else {
            QTest::qWait(100);
            QVERIFY(server.texts.isEmpty());
            QVERIFY(!QFile::exists(folder.filePath(QString::fromLatin1(ActivitySpool::kFileName))));
        }
    }

    void keyFileReadableByOthersIsRefused() {
        QTemporaryDir folder;
        QFile key(folder.filePath(QString::fromLatin1(ActivityClient::kKeyFileName)));
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write("s3cret\n");
        key.close();
        StartupSettings settings = StartupSettings::Defaults(folder.path());
        settings.activityLog = true;
        // With owner-only permissions the key file's content, without its line break, becomes the
        // target secret.
        QVERIFY(key.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(ActivityClient::SetupFor(settings, folder.path()).target.secret,
                 QByteArray("s3cret"));
        // Once others may read the file, SetupFor throws UserError.
        QVERIFY(key.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther));
        QVERIFY_THROWS_EXCEPTION(UserError, ActivityClient::SetupFor(settings, folder.path()));
    }

    // A line break in the text makes two message lines; the user is the one of the
    // moment the line was queued.
    void linesArriveWithTheirUsers() {
        Server server;
        QTemporaryDir folder;
        QString user = QStringLiteral("ana");
        ActivityClient client;
        client.Start(Quick(server.Port(), folder.path(), nullptr, &user));
        client.SendActivityLine(QStringLiteral("Order: ana, T1\nsecond"));
        // Clearing the user after the first line was queued shows that the user is taken at queue
        // time; the empty user is reported as NOT LOGGED.
        user.clear();
        client.SendActivityLine(QStringLiteral("after logout"));
        QTRY_COMPARE_WITH_TIMEOUT(
            server.Reports(),
            (QStringList{"ana|Order: ana, T1", "ana|second", "NOT LOGGED|after logout"}), 10000);
    }

    // 50 lines queued while the server is down arrive once each, in order, with their
    // users; the failure is shown once, and again only after a success.
    void serverDownThenBack() {
        Server server;
        server.Down();
        QTemporaryDir folder;
        Errors errors;
        QString user = QStringLiteral("ana");
        ActivityClient client;
        client.Start(Quick(server.Port(), folder.path(), &errors, &user));
        const QStringList lines = Numbered(50);
        QStringList expected;
        for (int i = 0; i < lines.size(); ++i) {
            // Alternating users checks both the order and the user kept with each of the 50 lines.
            user = i % 2 == 0 ? QStringLiteral("ana") : QStringLiteral("bob");
            client.SendActivityLine(lines[i]);
            expected << user + QLatin1Char('|') + lines[i];
        }
        QTRY_VERIFY_WITH_TIMEOUT(errors.Count() == 1, 10000);
        // The extra wait confirms that further failed retries do not show the error again.
        QTest::qWait(300);
        QCOMPARE(errors.Count(), 1);
        QVERIFY(errors.shown.first().startsWith(
            QStringLiteral("ERROR:Error connection to Kelvane server :")));
        // All 50 lines are still queued while the server is down.
        QCOMPARE(client.Queued(), 50);
        server.Up();
        QVERIFY(server.error.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(server.Reports().size(), 50, 20000);
        QCOMPARE(server.Reports(), expected);
        // Once everything went, the queue is empty and the spool file is truncated to size 0.
        QTRY_COMPARE_WITH_TIMEOUT(client.Queued(), 0, 5000);
        QCOMPARE(QFile(folder.filePath(QString::fromLatin1(ActivitySpool::kFileName))).size(), 0);
        // A failure after a success shows the error a second time.
        server.Down();
        client.SendActivityLine(QStringLiteral("down again"));
        QTRY_VERIFY_WITH_TIMEOUT(errors.Count() == 2, 10000);
    }

    // A station closed while the server was down sends its spool first when it starts.
    void restartedStationSendsItsSpool() {
        Server server;
        server.Down();
        QTemporaryDir folder;
        {
            ActivityClient first;
            first.Start(Quick(server.Port(), folder.path(), nullptr));
            // The first client holds the spool; stopping it while the server is down leaves the
            // five lines in the spool file.
            QVERIFY(first.SpoolHeld());
            for (const QString& line : Numbered(5, QStringLiteral("old "))) {
                first.SendActivityLine(line);
            }
            first.Stop(100);
        }
        server.Up();
        ActivityClient second;
        second.Start(Quick(server.Port(), folder.path(), nullptr));
        second.SendActivityLine(QStringLiteral("new"));
        QTRY_COMPARE_WITH_TIMEOUT(server.Reports().size(), 6, 10000);
        QCOMPARE(server.Reports(),
                 (QStringList{"NOT LOGGED|old 0", "NOT LOGGED|old 1", "NOT LOGGED|old 2",
                              "NOT LOGGED|old 3", "NOT LOGGED|old 4", "NOT LOGGED|new"}));
    }

    // A second program on the same folder keeps its queue in memory and still delivers.
    void secondProcessQueuesInMemory() {
        Server server;
        QTemporaryDir folder;
        ActivityClient holder;
        holder.Start(Quick(server.Port(), folder.path(), nullptr));
        ActivityClient other;
        other.Start(Quick(server.Port(), folder.path(), nullptr));
        // The client started first holds the spool; the other one does not, and its line is still
        // delivered.
        QVERIFY(holder.SpoolHeld());
        QVERIFY(!other.SpoolHeld());
        other.SendActivityLine(QStringLiteral("from the second"));
        QTRY_COMPARE_WITH_TIMEOUT(server.Reports(), QStringList{"NOT LOGGED|from the second"},
                                  10000);
    }

    // A program that died holding the spool does not keep the next start from it.
    void spoolOfADeadProgramIsTaken() {
        QTemporaryDir folder;
        // A lock file beside the spool names this machine's host, as a program that died holding
        // the spool would leave it; the spool holds one encoded line.
        QFile lock(folder.filePath(QString::fromLatin1(ActivitySpool::kFileName) +
                                   QStringLiteral(".lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("999999999\ncorvena\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        QFile spool(folder.filePath(QString::fromLatin1(ActivitySpool::kFileName)));
        QVERIFY(spool.open(QIODevice::WriteOnly));
        spool.write(ActivitySpool::Encode({QStringLiteral("Bar1"), QStringLiteral("ana"),
                                           QStringLiteral("left over")}) +
                    '\n');
        spool.close();
        ActivitySpool taken(folder.path());
        // The new spool takes the lock anyway and loads the leftover line.
        QVERIFY(taken.Held());
        QCOMPARE(taken.Load().size(), 1);
        // While it is held, a second one is refused.
        QVERIFY(!ActivitySpool(folder.path()).Held());
    }

    // A full queue drops the oldest; the next exchange says how many went.
    void fullQueueLosesTheOldest() {
        Server server;
        server.Down();
        QTemporaryDir folder;
        ActivityClient::Setup setup = Quick(server.Port(), folder.path(), nullptr);
        setup.maxQueued = 5;
        ActivityClient client;
        client.Start(setup);
        for (const QString& line : Numbered(8)) {
            client.SendActivityLine(line);
        }
        QCOMPARE(client.Queued(), 5);
        QCOMPARE(client.Lost(), 3);
        server.Up();
        // The lost-lines note arrives after the first queued line, and Lost returns to 0 once the
        // note was delivered.
        QTRY_COMPARE_WITH_TIMEOUT(server.Reports().size(), 6, 10000);
        QCOMPARE(server.Reports(),
                 (QStringList{"NOT LOGGED|line 3", "NOT LOGGED|activity lines lost: 3 (queue full)",
                              "NOT LOGGED|line 4", "NOT LOGGED|line 5", "NOT LOGGED|line 6",
                              "NOT LOGGED|line 7"}));
        QTRY_COMPARE_WITH_TIMEOUT(client.Lost(), 0, 5000);
    }

    // The count of dropped lines outlives a restart of the station.
    void lostCountSurvivesARestart() {
        Server server;
        server.Down();
        QTemporaryDir folder;
        ActivityClient::Setup setup = Quick(server.Port(), folder.path(), nullptr);
        setup.maxQueued = 5;
        {
            ActivityClient first;
            first.Start(setup);
            for (const QString& line : Numbered(8)) {
                first.SendActivityLine(line);
            }
            // The first client stops with 3 lost; the second, on the same folder, still sends the
            // note, so the count is kept in the folder.
            first.Stop(100);
        }
        server.Up();
        ActivityClient second;
        second.Start(setup);
        QTRY_COMPARE_WITH_TIMEOUT(server.Reports().size(), 6, 10000);
        QCOMPARE(server.Reports().mid(0, 3),
                 (QStringList{"NOT LOGGED|line 3", "NOT LOGGED|activity lines lost: 3 (queue full)",
                              "NOT LOGGED|line 4"}));
        QTRY_COMPARE_WITH_TIMEOUT(second.Lost(), 0, 5000);
    }

    // A wrong answer (the server holds a key, the station none) keeps the line.
    void wrongAnswerKeepsTheLine() {
        // The server holds a secret and the client none, so the exchange fails: the error is shown
        // once, the line stays queued and spooled, and the server logs no text.
        Server server("s3cret");
        QTemporaryDir folder;
        Errors errors;
        ActivityClient client;
        client.Start(Quick(server.Port(), folder.path(), &errors));
        client.SendActivityLine(QStringLiteral("paid"));
        QTRY_VERIFY_WITH_TIMEOUT(errors.Count() == 1, 10000);
        QCOMPARE(client.Queued(), 1);
        client.Stop(100);
        QVERIFY(server.texts.isEmpty());
        ActivitySpool spool(folder.path());
        QCOMPARE(spool.Load().size(), 1);
        QCOMPARE(spool.Load().first().text, QStringLiteral("paid"));
    }

    // Lines that went are the spool's first ones; a restart loads the rest, in order.
    void spoolKeepsWhatIsLeft_data() {
        QTest::addColumn<int>("appended");
        QTest::addColumn<int>("went");
        QTest::newRow("none went") << 6 << 0;
        QTest::newRow("a few went (counted beside)") << 6 << 2;
        QTest::newRow("half went (compacted)") << 6 << 3;
        QTest::newRow("all went (emptied)") << 6 << 6;
    }
    void spoolKeepsWhatIsLeft() {
        QFETCH(int, appended);
        QFETCH(int, went);
        QTemporaryDir folder;
        // The deque mirrors what the spool should still hold; each Went is called after popping
        // the front, with the remaining queue.
        std::deque<QueuedActivity> queue;
        {
            ActivitySpool spool(folder.path());
            QVERIFY(spool.Load().isEmpty());
            for (const QString& text : Numbered(appended)) {
                queue.push_back({QStringLiteral("Bar1"), QStringLiteral("ana"), text});
                spool.Append(queue.back());
            }
            for (int i = 0; i < went; ++i) {
                queue.pop_front();
                spool.Went(queue, 0);
            }
        }
        ActivitySpool again(folder.path());
        const QList<QueuedActivity> left = again.Load();
        // After reopening, Load equals the remaining queue and the file holds one line per
        // remaining entry: 6 appended with 3 gone leaves 3 lines.
        QCOMPARE(left, QList<QueuedActivity>(queue.begin(), queue.end()));
        QFile file(folder.filePath(QString::fromLatin1(ActivitySpool::kFileName)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count('\n'), appended - went);
    }

    void spoolLine_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Order: ana, T1, 12.5");
        QTest::newRow("tab, line break, percent") << QStringLiteral("a\tb\nc%20d\r");
        QTest::newRow("non-Latin") << QStringLiteral("Plaćeno: Đorđe");
        QTest::newRow("empty") << QString();
    }
    void spoolLine() {
        QFETCH(QString, text);
        const QueuedActivity line{QStringLiteral("Šank"), QStringLiteral("ana"), text};
        const QByteArray encoded = ActivitySpool::Encode(line);
        // Each encoding must stay on one line, even for tabs, line breaks, percent signs,
        // non-Latin text or an empty text, and decode back to the same three fields.
        QVERIFY(!encoded.contains('\n'));
        QueuedActivity back;
        QVERIFY(ActivitySpool::Decode(encoded, back));
        QCOMPARE(back, line);
    }
};

// The tests run without a GUI; the moc include is needed because the test class with Q_OBJECT is
// declared in this file.
QTEST_GUILESS_MAIN(TestActivityClient)
#include "tst_ActivityClient.moc"

/*
 * Tests for the server window, each driving a fresh form through the Window fixture. The fixture
 * builds a temporary folder with its own ini settings file and init file, then opens the form with
 * prompt callbacks that pop scripted answers and record every title and message shown. Tests find
 * buttons and the memo by object name, click them, and then check the stored password, the lock
 * marker, the log lines and the files written next to the program. Settings are re-read through a
 * new QSettings each time, so checks see what the form itself wrote.
 */
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/activitylog/ActivityExchange.h"
#include "core/staff/PasswordHash.h"
#include "gui/server/TfrmServer.h"
#include "support/Named.h"

using namespace corvena;

namespace {

// The prompt titles are compared verbatim with those passed to askPassword, so the wording must
// match the form's wording character for character.
const QString kFirstStart =
    QStringLiteral("First time started : Enter Administrator password you want you use");
const QString kAskAdmin = QStringLiteral("Enter Administrator password");

// A server window on a test folder with its own settings file and scripted answers.
struct Window {
    // An invalid QVariant writes no password key, and a null QByteArray writes no init file. The
    // default init file asks for port 0, which for a TCP listen lets the system choose a free
    // port, so parallel runs do not collide.
    explicit Window(const QVariant& storedPassword = QStringLiteral("admin1"),
                    const QByteArray& initFile = "port=0\r\n") {
        if (storedPassword.isValid()) {
            Settings().setValue(QStringLiteral("password"), storedPassword);
        }
        if (!initFile.isNull()) {
            QFile file(folder.filePath(QStringLiteral("serverInitFile.vl")));
            file.open(QIODevice::WriteOnly);
            file.write(initFile);
        }
    }
    std::unique_ptr<QSettings> SettingsPtr() const {
        return std::make_unique<QSettings>(folder.filePath(QStringLiteral("server.ini")),
                                           QSettings::IniFormat);
    }
    // Each call replaces the held QSettings. Destroying the previous one flushes its pending
    // writes, and the returned reference stays valid only until the next call or Open.
    QSettings& Settings() {
        settings = SettingsPtr();
        return *settings;
    }
    TfrmServer& Open(int defaultPort = 0) {
        // Destroying the held QSettings here syncs any values a test has just set, so the new form
        // reads them from the ini file.
        settings.reset();
        TfrmServer::Options options;
        options.programFolder = folder.path();
        options.settingsFile = folder.filePath(QStringLiteral("server.ini"));
        options.listen = QHostAddress::LocalHost;
        options.defaultPort = defaultPort;
        options.limits.batchMs = 5;
        options.maxLogLines = maxLogLines;
        options.overflowLines = overflowLines;
        // Ending the program only raises a flag, so the test process keeps running and can assert
        // on it.
        options.endProgram = [this] { ended = true; };
        ServerPrompts prompts;
        // Answers are consumed in order. When none is left, a null string comes back, which the
        // form handles like a cancelled dialog.
        prompts.askPassword = [this](const QString& title) {
            titles << title;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        prompts.chooseSaveFile = [this] { return saveAs; };
        prompts.message = [this](const QString& text) { messages << text; };
        // Any previous form is destroyed only after the new one has been built and assigned.
        window = std::make_unique<TfrmServer>(options, prompts);
        window->show();
        return *window;
    }
    QString Stored() { return Settings().value(QStringLiteral("password")).toString(); }
    QString File(const QString& name) const { return folder.filePath(name); }
    // A null pointer here would crash the test at the click, so object names must match the form's
    // widgets exactly.
    QPushButton* Button(const char* name) {
        return test::Named<QPushButton>(window.get(), QString::fromLatin1(name));
    }
    QPlainTextEdit* Memo() {
        return test::Named<QPlainTextEdit>(window.get(), QStringLiteral("memoLog"));
    }

    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<TfrmServer> window;
    QStringList answers;
    QStringList titles;
    QStringList messages;
    QString saveAs;
    bool ended = false;
    // These are large enough that ordinary tests never overflow; overflowMovesTheOldest lowers
    // them.
    int maxLogLines = 200'000;
    int overflowLines = 50'000;
};

// A missing or unreadable file yields an empty array, which callers compare against directly.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// This sends one exchange as station Bar1 to the local port. The server turns it into five log
// lines after its start entry, six in all.
void Report(quint16 port, const QString& user) {
    ActivityExchange({QStringLiteral("Logged in: ") + user}, QStringLiteral("Bar1"), user,
                     {QStringLiteral("127.0.0.1"), port, {}});
}

}  // namespace

class TestTfrmServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStart_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("password");
        // The answer is trimmed, so "  s3cret  " is stored as s3cret. An empty or all-blank answer
        // ends the program and stores nothing, and a stored empty string still triggers the
        // first-start prompt.
        QTest::newRow("none stored, answered")
            << QVariant() << "  s3cret  " << true << false << "s3cret";
        QTest::newRow("none stored, cancelled") << QVariant() << "" << true << true << "";
        QTest::newRow("none stored, blanks") << QVariant() << "   " << true << true << "";
        QTest::newRow("stored empty counts as none")
            << QVariant(QString()) << "fresh" << true << false << "fresh";
        QTest::newRow("stored") << QVariant(QStringLiteral("admin1")) << "" << false << false
                                << "admin1";
    }
    void firstStart() {
        QFETCH(QVariant, stored);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, ended);
        QFETCH(QString, password);
        Window w(stored);
        w.answers << answer;
        TfrmServer& server = w.Open();
        // Any unused answer is dropped so that it cannot satisfy the lock prompts further down.
        w.answers.clear();
        QCOMPARE(w.titles, asked ? QStringList{kFirstStart} : QStringList{});
        QCOMPARE(w.ended, ended);
        if (password.isEmpty()) {
            QVERIFY(w.Stored().isEmpty());
            // With no password stored, even an empty attempt must fail.
            QVERIFY(!server.VerifyAdminPassword(QString()));
            return;
        }
        if (asked) {
            QVERIFY(PasswordHash::IsProtected(w.Stored()));
        }
        // It protects locking at once, before any restart.
        w.answers << QStringLiteral("wrong");
        // A wrong password at the lock prompt leaves the form unlocked.
        w.Button("btnHideLog")->click();
        QVERIFY(!server.Locked());
        w.answers << password;
        w.Button("btnHideLog")->click();
        QVERIFY(server.Locked());
    }

    void clearTextPasswordIsReplaced() {
        // A clear-text stored value stays as it is until a correct verification. It is then
        // replaced by a protected hash that still verifies the same password.
        Window w(QStringLiteral("plain"));
        TfrmServer& server = w.Open();
        QVERIFY(!server.VerifyAdminPassword(QStringLiteral("other")));
        // A failed attempt must not touch the stored value.
        QCOMPARE(w.Stored(), QStringLiteral("plain"));
        QVERIFY(server.VerifyAdminPassword(QStringLiteral("plain")));
        QVERIFY(PasswordHash::IsProtected(w.Stored()));
        QVERIFY(PasswordHash::Verify(w.Stored(), QStringLiteral("plain")));
        // The second check succeeds against the new hash, not the old clear text.
        QVERIFY(server.VerifyAdminPassword(QStringLiteral("plain")));
        QVERIFY(!server.VerifyAdminPassword(QString()));
    }

    void lockSurvivesRestart() {
        Window w;
        TfrmServer& server = w.Open();
        // The logSakriven key holds the lock marker, and the unlocked marker is written as soon as
        // the form opens.
        QCOMPARE(w.Settings().value(QStringLiteral("logSakriven")).toString(),
                 QString::fromLatin1(TfrmServer::kUnlockedMarker));
        QCOMPARE(w.Button("btnHideLog")->text(), QStringLiteral("Lock"));
        w.answers << QStringLiteral("admin1");
        w.Button("btnHideLog")->click();
        QCOMPARE(w.titles, QStringList{kAskAdmin});
        QVERIFY(server.Locked());
        QCOMPARE(w.Button("btnHideLog")->text(), QStringLiteral("Unlock"));
        QVERIFY(!w.Memo()->isVisible());
        QVERIFY(!w.Button("btnSaveLog")->isVisible());
        QVERIFY(!w.Button("btnChangeAdminPassword")->isVisible());
        QCOMPARE(w.Settings().value(QStringLiteral("logSakriven")).toString(),
                 QString::fromLatin1(TfrmServer::kLockedMarker));
        // Closing a locked form asks for the administrator password, so an answer is queued for
        // the close to succeed.
        w.answers << QStringLiteral("admin1");
        QVERIFY(w.window->close());
        // The reopened form reads the locked marker and starts hidden, and unlocking needs the
        // password again.
        TfrmServer& again = w.Open();
        QVERIFY(again.Locked());
        QCOMPARE(w.Button("btnHideLog")->text(), QStringLiteral("Unlock"));
        QVERIFY(!w.Memo()->isVisible());
        w.answers << QStringLiteral("admin1");
        w.Button("btnHideLog")->click();
        QVERIFY(!again.Locked());
        QVERIFY(w.Memo()->isVisible());
        QCOMPARE(w.Button("btnHideLog")->text(), QStringLiteral("Lock"));
    }

    void closingWhenLocked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closes");
        // Only the right password lets the window close. A wrong or cancelled answer keeps it
        // visible, and each case shows exactly one prompt.
        QTest::newRow("right password") << "admin1" << true;
        QTest::newRow("wrong password") << "nope" << false;
        QTest::newRow("cancelled") << "" << false;
    }
    void closingWhenLocked() {
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        Window w;
        // The locked marker is seeded before Open, so the form starts locked.
        w.Settings().setValue(QStringLiteral("logSakriven"),
                              QString::fromLatin1(TfrmServer::kLockedMarker));
        w.Open();
        w.answers << typed;
        QCOMPARE(w.window->close(), closes);
        QCOMPARE(w.window->isVisible(), !closes);
        QCOMPARE(w.titles, QStringList{kAskAdmin});
    }

    void passwordChange_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("valid");
        QTest::addColumn<QStringList>("titles");
        const QString oldTitle = QStringLiteral("Enter old administrator");
        const QString newTitle = QStringLiteral("Enter new administrator");
        // The new password is trimmed, so " next " becomes next. A wrong old password stops after
        // the first prompt, and a blank new one keeps admin1.
        QTest::newRow("changed") << QStringList{"admin1", " next "} << "next"
                                 << QStringList{oldTitle, newTitle};
        QTest::newRow("wrong old password")
            << QStringList{"bad", "next"} << "admin1" << QStringList{oldTitle};
        QTest::newRow("blanks keep the old")
            << QStringList{"admin1", "   "} << "admin1" << QStringList{oldTitle, newTitle};
    }
    void passwordChange() {
        QFETCH(QStringList, answers);
        QFETCH(QString, valid);
        QFETCH(QStringList, titles);
        Window w;
        TfrmServer& server = w.Open();
        w.answers = answers;
        w.Button("btnChangeAdminPassword")->click();
        QCOMPARE(w.titles, titles);
        QVERIFY(server.VerifyAdminPassword(valid));
        // After a real change the old password must stop working, and the stored hash must verify
        // the new one.
        if (valid != QLatin1String("admin1")) {
            QVERIFY(!server.VerifyAdminPassword(QStringLiteral("admin1")));
            QVERIFY(PasswordHash::Verify(w.Stored(), valid));
        }
    }

    void entriesOfAnExchange() {
        Window w;
        TfrmServer& server = w.Open();
        QVERIFY(server.Listening());
        // The start line carries the bound port, not the 0 requested.
        QVERIFY(server.LogLines().first().endsWith(QStringLiteral(": SERVER STARTED, port :") +
                                                   QString::number(server.Port())));
        Report(static_cast<quint16>(server.Port()), QStringLiteral("ana"));
        // The exchange is handled asynchronously, so this polls for up to 10 seconds until the
        // start line plus the five exchange lines are present.
        QTRY_COMPARE_WITH_TIMEOUT(server.LogLines().size(), 6, 10000);
        const QStringList expected{": ", ": Bar1 connected", ": Bar1 --> User:ana",
                                   ": Bar1 --> Message:Logged in: ana", ": Bar1 disconnected"};
        for (int i = 0; i < expected.size(); ++i) {
            // The offset of 1 skips the start line; the endings are checked because each line
            // begins with a timestamp.
            QVERIFY2(server.LogLines()[i + 1].endsWith(expected[i]),
                     qPrintable(server.LogLines()[i + 1]));
        }
        // The memo mirrors LogLines joined by plain newlines.
        QCOMPARE(w.Memo()->toPlainText(), server.LogLines().join(QLatin1Char('\n')));
    }

    void initFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        // The key is matched regardless of case and surrounding spaces, and the CRLF ending is
        // tolerated, so this line produces no message.
        QTest::newRow("port line") << QByteArray("Port = 0 \r\n") << QStringList{};
        // A bad value produces one message but does not stop startup, and the server still
        // listens.
        QTest::newRow("not a number")
            << QByteArray("port=x\n")
            << QStringList{"error reading initFile.vl:'x' is not a valid integer value"};
    }
    void initFile() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        Window w(QStringLiteral("admin1"), content);
        // Port 0 is passed as the default the form falls back to when the init file gives none.
        TfrmServer& server = w.Open(0);
        QCOMPARE(w.messages, messages);
        QVERIFY(server.Listening());
    }

    void portInUse() {
        // The holder occupies a port, so the form's listen on that same port fails.
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
        Window w(QStringLiteral("admin1"),
                 "port=" + QByteArray::number(holder.serverPort()) + "\r\n");
        TfrmServer& server = w.Open();
        QVERIFY(!server.Listening());
        // A failed start leaves exactly one log line, the error entry.
        QCOMPARE(server.LogLines().size(), 1);
        QVERIFY(server.LogLines().first().contains(
            QStringLiteral(": SERVER NOTSTARTED, error occured:")));
        // It keeps running and can still save its log.
        w.saveAs = w.File(QStringLiteral("saved.txt"));
        w.Button("btnSaveLog")->click();
        QVERIFY(Read(w.saveAs).contains("SERVER NOTSTARTED"));
    }

    void saveAndLastUnsaved() {
        Window w;
        TfrmServer& server = w.Open();
        const quint16 port = static_cast<quint16>(server.Port());
        Report(port, QStringLiteral("ana"));
        QTRY_COMPARE_WITH_TIMEOUT(server.LogLines().size(), 6, 10000);
        const QStringList logged = server.LogLines();
        w.saveAs = w.File(QStringLiteral("KelvaneLog.txt"));
        w.Button("btnSaveLog")->click();
        // The saved file ends every line with CRLF, the last one included. Saving then empties
        // both the log and the memo and sets the saved flag.
        QCOMPARE(Read(w.saveAs),
                 (logged.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        QVERIFY(server.LogLines().isEmpty());
        QVERIFY(w.Memo()->toPlainText().isEmpty());
        QVERIFY(server.Saved());
        // A peer that logs nothing clears the saved flag but leaves the log empty: an
        // earlier lastUnsaved.log is not overwritten by nothing.
        QFile earlier(w.File(QStringLiteral("lastUnsaved.log")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\r\n");
        earlier.close();
        {
            // A raw socket writes one line and waits for any reply, and it is closed when the
            // scope ends.
            QTcpSocket peer;
            peer.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(peer.waitForConnected(5000));
            peer.write("AB\r\n");
            QVERIFY(peer.waitForReadyRead(5000));
        }
        // Activity from the peer clears the saved flag even though no line is logged.
        QTRY_VERIFY_WITH_TIMEOUT(!server.Saved(), 10000);
        QVERIFY(w.window->close());
        // The earlier file is left untouched because the log was empty at close.
        QCOMPARE(Read(w.File(QStringLiteral("lastUnsaved.log"))), QByteArray("earlier\r\n"));
    }

    void lastUnsaved_data() {
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("lines");
        // lines is the expected CRLF count in lastUnsaved.log, and -1 means the file must not
        // exist.
        QTest::newRow("unsaved: written") << true << false << 6;
        QTest::newRow("only the start entry: written") << false << false << 1;
        QTest::newRow("saved, nothing since: not written") << true << true << -1;
    }
    void lastUnsaved() {
        QFETCH(bool, report);
        QFETCH(bool, save);
        QFETCH(int, lines);
        Window w;
        TfrmServer& server = w.Open();
        if (report) {
            Report(static_cast<quint16>(server.Port()), QStringLiteral("ana"));
            QTRY_COMPARE_WITH_TIMEOUT(server.LogLines().size(), 6, 10000);
        }
        if (save) {
            w.saveAs = w.File(QStringLiteral("saved.txt"));
            w.Button("btnSaveLog")->click();
        }
        // Closing the form is what writes lastUnsaved.log.
        QVERIFY(w.window->close());
        const QString path = w.File(QStringLiteral("lastUnsaved.log"));
        QCOMPARE(QFile::exists(path), lines >= 0);
        if (lines >= 0) {
            QCOMPARE(Read(path).count("\r\n"), lines);
        }
    }

    void layoutOnResize_data() {
        QTest::addColumn<QSize>("size");
        // 580 by 412 is the size the form opens at.
        QTest::newRow("start size") << QSize(580, 412);
        QTest::newRow("wide") << QSize(1001, 600);
        QTest::newRow("narrow") << QSize(431, 300);
    }
    void layoutOnResize() {
        QFETCH(QSize, size);
        Window w;
        TfrmServer& server = w.Open();
        QCOMPARE(server.size(), QSize(580, 412));
        server.resize(size);
        QTRY_COMPARE(server.size(), size);
        auto* bar = test::Named<QWidget>(&server, QStringLiteral("panBottom"));
        // The bottom panel is 41 pixels tall across the full width, and the memo fills the rest.
        // At 1001 by 600, the panel starts at y 559 and the memo is 1001 by 559.
        QCOMPARE(bar->geometry(), QRect(0, size.height() - 41, size.width(), 41));
        QCOMPARE(w.Memo()->geometry(), QRect(0, 0, size.width(), size.height() - 41));
        QPushButton* save = w.Button("btnSaveLog");
        QPushButton* hide = w.Button("btnHideLog");
        // The save button is right-aligned with a 5 pixel margin.
        QCOMPARE(save->x(), size.width() - save->width() - 5);
        // The hide button is centred, then shifted 5 pixels left. At width 1001 with a 75-wide
        // button, qRound(500.5) is 501, qRound(37.5) is 38, and the button sits at x 458.
        QCOMPARE(hide->x(), qRound(size.width() / 2.0) - qRound(hide->width() / 2.0) - 5);
        QCOMPARE(w.Button("btnChangeAdminPassword")->x(), 5);
        // The title keeps its trailing space.
        QCOMPARE(server.windowTitle(), QStringLiteral("Server "));
    }

    void overflowMovesTheOldest() {
        Window w;
        w.maxLogLines = 10;
        w.overflowLines = 4;
        TfrmServer& server = w.Open();
        for (int i = 1; i <= 10; ++i) {
            server.AddLogEntry(QStringLiteral("entry %1").arg(i));
        }
        // The start entry and ten more: 11 lines, past 10.
        const QList<QByteArray> moved = Read(w.File(QStringLiteral("overflow.log"))).split('\n');
        // Eleven lines exceed the limit of 10, so the 4 oldest move out: the start entry and
        // entries 1 to 3. They are written with CRLF, so splitting on '\n' gives 4 pieces plus an
        // empty trailing one, and each piece keeps its '\r'.
        QCOMPARE(moved.size(), 5);
        QVERIFY(moved[0].contains("SERVER STARTED"));
        QVERIFY(moved[3].endsWith(": entry 3\r"));
        // What remains is entries 4 to 10 plus one notice line about the move.
        QCOMPARE(server.LogLines().size(), 8);
        QVERIFY(server.LogLines().first().endsWith(QStringLiteral(": entry 4")));
        QVERIFY(server.LogLines().last().contains(QStringLiteral("4 oldest log lines moved to")));
        QCOMPARE(w.Memo()->toPlainText(), server.LogLines().join(QLatin1Char('\n')));
    }
};

// QTEST_MAIN creates the application object the widgets need, and the moc include supplies the
// Q_OBJECT code for a class defined in this source file.
QTEST_MAIN(TestTfrmServer)
#include "tst_TfrmServer.moc"

// The log server as a service: started with the arguments of its systemd unit, it logs
// what stations send to the day's file and keeps every entry when stopped by a signal.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "core/activitylog/ActivityExchange.h"

using namespace corvena;

namespace {

const QString kServer = QStringLiteral(CORVENA_PROGRAM_DIR "/corvena-server");
const QString kUnit = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../packaging/corvena-server.service");

// The unit's ExecStart words, with the program and the log folder replaced for a test.
QStringList UnitArguments(const QString& logDir) {
    // Returns an empty list if the unit cannot be read, so the caller's check fails with the unit
    // path in its message.
    QFile unit(kUnit);
    if (!unit.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QString& line : QString::fromUtf8(unit.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("ExecStart="))) {
            // mid(10) drops the ten characters of "ExecStart=". The rest is split on single spaces
            // with no quoting handled.
            QStringList words = line.mid(10).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The unit's program path is dropped because the test runs the built server at
            // kServer.
            words.removeFirst();
            for (QString& word : words) {
                if (word == QLatin1String("/var/log/corvena-server")) {
                    word = logDir;
                }
            }
            return words;
        }
    }
    return {};
}

// Sets the word after `name` to `value` and returns the list joined by a unit separator, or an
// empty string when `name` is absent or is the last word. The caller splits it again on the same
// character.
QString Replace(QStringList arguments, const QString& name, const QString& value) {
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size()) {
        return {};
    }
    arguments[at + 1] = value;
    return arguments.join(QLatin1Char('\x1f'));
}

}  // namespace

class TestServerService : public QObject {
    Q_OBJECT

    // Starts the service; returns its port read from its first stderr line.
    quint16 Start(QProcess& process, const QStringList& arguments) {
        // Keeps stderr apart from stdout, so only the server's stderr is searched for the port.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(kServer, arguments);
        if (!process.waitForStarted(10000)) {
            return 0;
        }
        static const QRegularExpression listening(QStringLiteral("listening on port (\\d+)"));
        QByteArray said;
        // Waits up to 100 times 200 ms for a first complete stderr line. No match returns 0, which
        // the caller rejects.
        for (int i = 0; i < 100 && !said.contains('\n'); ++i) {
            process.waitForReadyRead(200);
            said += process.readAllStandardError();
        }
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(said));
        return match.hasMatch() ? static_cast<quint16>(match.captured(1).toUInt()) : 0;
    }

private Q_SLOTS:
    // The server must shut down the same clean way on both signals a service manager or a terminal
    // sends.
    void unitArgumentsLogEveryEntryUntilStopped_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void unitArgumentsLogEveryEntryUntilStopped() {
        QFETCH(int, signal);
        QTemporaryDir home;
        const QString logDir = home.filePath(QStringLiteral("logs"));
        QStringList arguments = UnitArguments(logDir);
        QVERIFY2(arguments.contains(QStringLiteral("--headless")), qPrintable(kUnit));
        QVERIFY(arguments.contains(logDir));
        // Port 0 lets the system choose a free port, which Start then reads back from stderr.
        arguments = Replace(arguments, QStringLiteral("--port"), QStringLiteral("0"))
                        .split(QLatin1Char('\x1f'));
        // Listening on loopback only, with a secret file that does not exist.
        arguments << QStringLiteral("--listen") << QStringLiteral("127.0.0.1")
                  << QStringLiteral("--secret-file") << home.filePath(QStringLiteral("none.key"));
        QProcess server;
        const quint16 port = Start(server, arguments);
        QVERIFY(port != 0);
        const int reports = 30;
        for (int i = 0; i < reports; ++i) {
            // Each call sends one entry from station "Bar1" as user "ana" to the server just
            // started.
            ActivityExchange({QStringLiteral("line %1").arg(i)}, QStringLiteral("Bar1"),
                             QStringLiteral("ana"), {QStringLiteral("127.0.0.1"), port, {}});
        }
        ::kill(static_cast<pid_t>(server.processId()), signal);
        QVERIFY(server.waitForFinished(10000));
        // A normal exit with code 0 after the signal means the server handled it rather than being
        // killed by it.
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);
        const QStringList files = QDir(logDir).entryList({QStringLiteral("activity-*.log")});
        QCOMPARE(files.size(), 1);
        QFile file(QDir(logDir).filePath(files.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Each entry takes five lines, and the final newline leaves one empty element: 30 * 5 + 1
        // = 151.
        QCOMPARE(lines.size(), reports * 5 + 1);
        for (int i = 0; i < reports; ++i) {
            // The fourth line of each entry carries the station and the message, in the order
            // sent.
            QVERIFY(lines[i * 5 + 3].endsWith(": Bar1 --> Message:line " + QByteArray::number(i)));
        }
    }

    // Each row must be refused at start with exit code 2 and a message prefixed with the program
    // name.
    void refusedArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("bad port") << QStringList{"--headless", "--port", "70000"};
        QTest::newRow("unknown") << QStringList{"--headless", "--colour", "red"};
        QTest::newRow("value missing") << QStringList{"--headless", "--log-dir"};
    }
    void refusedArguments() {
        QFETCH(QStringList, arguments);
        QProcess server;
        server.start(kServer, arguments);
        QVERIFY(server.waitForFinished(10000));
        QCOMPARE(server.exitCode(), 2);
        QVERIFY(server.readAllStandardError().startsWith("corvena-server: "));
    }

    void secretReadableByOthersIsRefused() {
        QTemporaryDir home;
        const QString key = home.filePath(QStringLiteral("serverLog.key"));
        QFile file(key);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("s3cret\n");
        file.close();
        // Read and write for the owner plus read for others, which must be enough to refuse the
        // secret.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadOther));
        QProcess server;
        server.start(kServer, {QStringLiteral("--headless"), QStringLiteral("--port"),
                               QStringLiteral("0"), QStringLiteral("--listen"),
                               QStringLiteral("127.0.0.1"), QStringLiteral("--secret-file"), key,
                               QStringLiteral("--log-dir"), home.filePath(QStringLiteral("l"))});
        QVERIFY(server.waitForFinished(10000));
        QCOMPARE(server.exitCode(), 2);
        const QString said = QString::fromUtf8(server.readAllStandardError());
        QVERIFY(said.contains(key));
        QVERIFY(said.contains(QStringLiteral("chmod 600")));
    }

    // Port 99 is below 1024, so binding it without the capability fails.
    void lowPortNamesTheCapability() {
        QTemporaryDir home;
        QVERIFY(QFile::setPermissions(home.path(), QFileDevice::Permissions(0x7777)));
        QStringList arguments{QStringLiteral("--headless"),
                              QStringLiteral("--port"),
                              QStringLiteral("99"),
                              QStringLiteral("--listen"),
                              QStringLiteral("127.0.0.1"),
                              QStringLiteral("--log-dir"),
                              home.filePath(QStringLiteral("l"))};
        QString program = kServer;
        // Running as root could bind the port, so the server is started through setpriv as uid and
        // gid 65534 with no supplementary groups.
        if (::geteuid() == 0) {
            // Root may bind it: run as nobody, without capabilities, as a service would.
            arguments.prepend(program);
            arguments =
                QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups")} +
                arguments;
            program = QStringLiteral("setpriv");
        }
        QProcess server;
        server.start(program, arguments);
        QVERIFY(server.waitForFinished(10000));
        // Exit code 1 sets this start-up failure apart from the argument errors, which exit with
        // 2.
        QCOMPARE(server.exitCode(), 1);
        QVERIFY(server.readAllStandardError().contains("CAP_NET_BIND_SERVICE"));
    }
};

QTEST_GUILESS_MAIN(TestServerService)
#include "tst_ServerService.moc"

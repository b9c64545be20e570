// corvena-test: gui
#include <QProcess>
#include <QtTest>

#include "support/TestProgramFolder.h"

// Starts the real program from the staged program folder on a new folder of its own.
class TestProgramStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row starts the program once: the desktop window with no extra argument, and the
    // handheld one with "pocketPc".
    void startsOnANewDatabase_data() {
        QTest::addColumn<QStringList>("mode");
        QTest::newRow("desktop") << QStringList();
        // The handheld window is the one shown; its first activation runs the main one's.
        QTest::newRow("pocket") << QStringList{QStringLiteral("pocketPc")};
    }
    void startsOnANewDatabase() {
        QFETCH(QStringList, mode);
        // A fresh folder for each row, so every start finds no database and no settings.
        corvena::test::TestProgramFolder home;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the window be shown without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt settings on Unix follow XDG_CONFIG_HOME, so the configuration file lands inside the
        // test folder.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.File(QStringLiteral("config")));
        program.setProcessEnvironment(environment);
        // --quit-when-shown makes the program exit by itself once its first window is up, which
        // bounds waitForFinished.
        program.start(QStringLiteral(CORVENA_PROGRAM_DIR "/corvena"),
                      mode + QStringList{QStringLiteral("--home"), home.Path(),
                                         QStringLiteral("--quit-when-shown")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QByteArray output = program.readAllStandardOutput();
        QVERIFY(output.contains("first window shown after"));
        QVERIFY(output.contains("(activation done)"));
        // The new database and the settings file show that the start ran from scratch to the end.
        QVERIFY(QFile::exists(home.File(QStringLiteral("database/cafedb.sqlite"))));
        QVERIFY(QFile::exists(home.File(QStringLiteral("config/Marrowind/Tavo.conf"))));
    }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_ProgramStart.moc"

// corvena-test: gui
#include <QProcess>
#include <QtTest>

#include "support/TestProgramFolder.h"

// Starts the real program from the staged program folder on a new folder of its own.
class TestProgramStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOnANewDatabase() {
        corvena::test::TestProgramFolder home;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.File(QStringLiteral("config")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(CORVENA_PROGRAM_DIR "/corvena"),
                      {QStringLiteral("--home"), home.Path(), QStringLiteral("--quit-when-shown")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardOutput().contains("first window shown after"));
        QVERIFY(QFile::exists(home.File(QStringLiteral("database/cafedb.sqlite"))));
        QVERIFY(QFile::exists(home.File(QStringLiteral("config/Marrowind/Tavo.conf"))));
    }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_ProgramStart.moc"

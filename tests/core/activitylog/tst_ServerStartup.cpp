#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/activitylog/ServerStartup.h"

using namespace corvena;

class TestServerStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readPort_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("error");
        QTest::newRow("no file") << QByteArray() << 99 << QString();
        QTest::newRow("label and blanks")
            << QByteArray("Port = 1099 \r\nmore=1\r\n") << 1099 << QString();
        QTest::newRow("no label") << QByteArray("2099\n") << 2099 << QString();
        QTest::newRow("not a number")
            << QByteArray("port=x\n") << 99 << QStringLiteral("'x' is not a valid integer value");
        QTest::newRow("no port") << QByteArray("port=70000\n") << 99
                                 << QStringLiteral("70000 is not a port");
        QTest::newRow("empty file")
            << QByteArray("") << 99 << QStringLiteral("the file holds no port");
    }
    void readPort() {
        QFETCH(QByteArray, content);
        QFETCH(int, port);
        QFETCH(QString, error);
        QTemporaryDir folder;
        if (!content.isNull()) {
            QFile file(folder.filePath(QString::fromLatin1(ServerStartup::kInitFileName)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        int read = 99;
        QCOMPARE(ServerStartup::ReadPort(folder.path(), read), error);
        QCOMPARE(read, port);
    }

    void listenFailure_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("hint");
        QTest::newRow("99") << 99 << true;
        QTest::newRow("1023") << 1023 << true;
        QTest::newRow("1024") << 1024 << false;
        QTest::newRow("any free port") << 0 << false;
    }
    void listenFailure() {
        QFETCH(int, port);
        QFETCH(bool, hint);
        const QString text = ServerStartup::ListenFailure(port, QStringLiteral("refused"));
        QVERIFY(text.startsWith(QStringLiteral("refused")));
        QCOMPARE(text.contains(QStringLiteral("CAP_NET_BIND_SERVICE")), hint);
        QCOMPARE(text.contains(QStringLiteral("serverInitFile.vl")), hint);
    }
};

QTEST_GUILESS_MAIN(TestServerStartup)
#include "tst_ServerStartup.moc"

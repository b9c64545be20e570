#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/backup/TMiniZip.h"
#include "core/common/UserError.h"

using namespace corvena;

namespace {

// Runs python3 with a script; returns its standard output, fails the test on an error.
QByteArray Python(const QString& script, const QStringList& arguments = {}) {
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("python3: %s", p.readAllStandardError().constData());
        return QByteArray("python failed");
    }
    return p.readAllStandardOutput();
}

void WriteFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = {}) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    QVERIFY(f.flush());  // a later write would date the file again
    if (modified.isValid()) {
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

}  // namespace

class TestMiniZip : public QObject {
    Q_OBJECT

private slots:
    void writtenArchiveIsStandard() {
        QTemporaryDir dir;
        const QDateTime when(QDate(2007, 3, 15), QTime(9, 30, 5));
        QByteArray big;
        for (int i = 0; i < 200000; ++i) {
            big += QByteArray::number(i % 977) + ',';
        }
        WriteFile(dir.filePath(QStringLiteral("big.dat")), big, when);
        WriteFile(dir.filePath(QStringLiteral("čaša.txt")), "Šećer", when.addSecs(3600));
        WriteFile(dir.filePath(QStringLiteral("empty.txt")), "", when);
        const QString target = dir.filePath(QStringLiteral("out.zip"));
        TMiniZip zip;
        zip.Create(target);
        QVERIFY(!QFileInfo::exists(target));  // only under its temporary name so far
        qint64 lastDone = 0;
        for (const QString& name :
             {QStringLiteral("big.dat"), QStringLiteral("čaša.txt"), QStringLiteral("empty.txt")}) {
            const QString path = dir.filePath(name);
            zip.AddFile(path, name, QFileInfo(path).lastModified(), [&](qint64 done) {
                lastDone = done;
                return true;
            });
        }
        QCOMPARE(lastDone, qint64(7));  // the UTF-8 bytes of the last non-empty file
        zip.Finish();
        QVERIFY(QFileInfo::exists(target));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);

        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), target});
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(unzip.exitCode(), 0);

        const QByteArray report = Python(QStringLiteral(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(z.testzip())
for i in z.infolist():
    print(i.filename, i.compress_type, bool(i.flag_bits & 0x800), '%04d%02d%02d%02d%02d%02d' % i.date_time, i.file_size)
)"),
                                         {target});
        const QByteArray expected = QStringLiteral(
                                        "None\n"
                                        "big.dat 8 True 20070315093004 %1\n"
                                        "čaša.txt 8 True 20070315103004 7\n"
                                        "empty.txt 8 True 20070315093004 0\n")
                                        .arg(big.size())
                                        .toUtf8();
        QCOMPARE(report, expected);
        QVERIFY(QFileInfo(target).size() < big.size() / 3);  // deflated

        TMiniZip reader;
        reader.Open(target);
        reader.Verify();
        QCOMPARE(reader.Entries().size(), 3);
        reader.Extract(0, dir.filePath(QStringLiteral("back.dat")));
        QFile back(dir.filePath(QStringLiteral("back.dat")));
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), big);
    }

    // A big file is deflated in blocks on several threads into one standard entry, as
    // small as one thread makes it.
    void bigFileIsOneStandardEntry() {
        QTemporaryDir dir;
        QByteArray data;
        quint32 x = 7;
        while (data.size() < 5 * 1024 * 1024 + 12345) {
            x = x * 1664525u + 1013904223u;
            data += "bill " + QByteArray::number(x % 5000) + ";line " +
                    QByteArray::number((x >> 13) % 97) + "\n";
        }
        const QString source = dir.filePath(QStringLiteral("big.dat"));
        WriteFile(source, data);
        const QString target = dir.filePath(QStringLiteral("big.zip"));
        TMiniZip zip;
        zip.Create(target);
        zip.AddFile(source, QStringLiteral("big.dat"), QDateTime::currentDateTime());
        zip.Finish();
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), target});
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(unzip.exitCode(), 0);
        const QByteArray report = Python(QStringLiteral(R"(
import sys, zipfile, zlib
z = zipfile.ZipFile(sys.argv[1])
i = z.infolist()[0]
data = open(sys.argv[2], 'rb').read()
c = zlib.compressobj(9, zlib.DEFLATED, -15)
serial = len(c.compress(data) + c.flush())
print(z.testzip(), i.compress_type, z.read('big.dat') == data, i.compress_size <= serial * 1.01)
)"),
                                         {target, source});
        QCOMPARE(report, QByteArray("None 8 True True\n"));
        TMiniZip reader;
        reader.Open(target);
        reader.Verify();
    }

    void cancelledBigFileLeavesNothing() {
        QTemporaryDir dir;
        WriteFile(dir.filePath(QStringLiteral("a.dat")), QByteArray(6 * 1024 * 1024, 'x'));
        const QString target = dir.filePath(QStringLiteral("out.zip"));
        TMiniZip zip;
        zip.Create(target);
        QVERIFY_THROWS_EXCEPTION(
            TMiniZip::Cancelled,
            zip.AddFile(dir.filePath(QStringLiteral("a.dat")), QStringLiteral("a.dat"),
                        QDateTime::currentDateTime(), [](qint64 done) { return done < 1000; }));
        zip.Abandon();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("a.dat")});
    }

    void cancelledArchiveLeavesNothing() {
        QTemporaryDir dir;
        WriteFile(dir.filePath(QStringLiteral("a.dat")), QByteArray(300000, 'x'));
        const QString target = dir.filePath(QStringLiteral("out.zip"));
        TMiniZip zip;
        zip.Create(target);
        QVERIFY_THROWS_EXCEPTION(
            TMiniZip::Cancelled,
            zip.AddFile(dir.filePath(QStringLiteral("a.dat")), QStringLiteral("a.dat"),
                        QDateTime::currentDateTime(), [](qint64 done) { return done < 100000; }));
        zip.Abandon();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("a.dat")});
    }

    void refusedArchives_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("reason");
        const QString head =
            QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n");
        QTest::newRow("parent") << head + QStringLiteral(
                                              "z.writestr('../x', 'evil')\nz.writestr('ok', 'a')\n")
                                << "outside";
        QTest::newRow("inner parent")
            << head + QStringLiteral("z.writestr('a/../../x', 'evil')\n") << "outside";
        QTest::newRow("absolute") << head + QStringLiteral(
                                                "i = zipfile.ZipInfo('x')\ni.filename = '/tmp/x'\n"
                                                "z.writestr(i, 'evil')\n")
                                  << "outside";
        QTest::newRow("drive letter")
            << head + QStringLiteral("z.writestr('C:/x', 'evil')\n") << "outside";
        QTest::newRow("backslash parent")
            << head + QStringLiteral("z.writestr('..\\\\x', 'evil')\n") << "outside";
        QTest::newRow("symlink") << head + QStringLiteral(
                                               "i = zipfile.ZipInfo('link')\ni.create_system = 3\n"
                                               "i.external_attr = (0o120777 << 16)\n"
                                               "z.writestr(i, '/etc/passwd')\n")
                                 << "link";
        QTest::newRow("twice") << head + QStringLiteral(
                                             "import warnings\nwarnings.simplefilter('ignore')\n"
                                             "z.writestr('a', '1')\nz.writestr('a', '2')\n")
                               << "twice";
        QTest::newRow("broken crc")
            << QStringLiteral(
                   "import sys, zipfile\n"
                   "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                   "z.writestr('a.txt', 'hello world')\nz.close()\n"
                   "b = open(sys.argv[1], 'rb').read()\n"
                   "open(sys.argv[1], 'wb').write(b.replace(b'hello', b'jello', 1))\n")
            << "CRC";
        QTest::newRow("truncated")
            << QStringLiteral(
                   "import sys, zipfile\n"
                   "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                   "z.writestr('a.txt', 'hello world' * 1000)\nz.close()\n"
                   "b = open(sys.argv[1], 'rb').read()\n"
                   "open(sys.argv[1], 'wb').write(b[:len(b) // 2])\n")
            << "not a zip";
        QTest::newRow("not a zip")
            << QStringLiteral("import sys\nopen(sys.argv[1], 'w').write('plain text ' * 50)\n")
            << "not a zip";
    }

    void refusedArchives() {
        QFETCH(QString, script);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("hostile.zip"));
        QCOMPARE(
            Python(script + QStringLiteral("\ntry:\n    z.close()\nexcept NameError:\n    pass\n"),
                   {archive}),
            QByteArray());
        TMiniZip zip;
        try {
            zip.Open(archive);
            zip.Verify();
            QFAIL("the archive was accepted");
        } catch (const UserError& error) {
            QVERIFY2(error.Text().contains(reason, Qt::CaseInsensitive), qPrintable(error.Text()));
        }
    }

    void safeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "cafedb.sqlite" << true;
        QTest::newRow("sub-folder") << "sub/x.txt" << true;
        QTest::newRow("dots in a name") << "a..b" << true;
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("parent inside") << "a/../../x" << false;
        QTest::newRow("backslash parent") << "a\\..\\x" << false;
        QTest::newRow("absolute") << "/tmp/x" << false;
        QTest::newRow("drive") << "c:x" << false;
        QTest::newRow("empty") << "" << false;
    }

    void safeNames() {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(TMiniZip::IsSafeName(name), safe);
    }
};

QTEST_GUILESS_MAIN(TestMiniZip)
#include "tst_MiniZip.moc"

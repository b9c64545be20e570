// corvena-test: database
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

#include "gui/admin/AdministrationScreen.h"
#include "support/GuardedTestMain.h"
#include "support/StationFixture.h"

using namespace corvena;

namespace {

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    // A missing file reads as "<missing>", so it can never compare equal to real logo bytes, even
    // empty ones.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray Picture(const char* format) {
    // A small solid image is enough for the screen to decode and for the bytes to be compared.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format chooses the encoding, so "PNG" gives PNG bytes even when saved as chosen.jpg.
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

class TestAdminLogo : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and data row, so every case needs the test database.
    void init() { CORVENA_REQUIRE_DATABASE(); }

    void refusedChoiceKeepsTheLogo_data() {
        QTest::addColumn<QByteArray>("bytes");  // empty: the chosen file does not exist
        QTest::newRow("text named .jpg") << QByteArray("not a picture at all");
        QTest::newRow("PNG named .jpg") << Picture("PNG");
        // Only the first 60 bytes of a real JPEG, so the header looks right but the image is cut
        // off.
        QTest::newRow("truncated JPEG") << Picture("JPG").left(60);
        QTest::newRow("missing file") << QByteArray();
    }

    void refusedChoiceKeepsTheLogo() {
        QFETCH(QByteArray, bytes);
        test::StationFixture station;
        station.window->OpenScreen(Screen::Administration);
        const QString logo = station.folder.File(QStringLiteral("logo.jpg"));
        const QByteArray before = ReadFile(logo);
        // The station already has a real logo, so an unchanged result proves the old file was kept
        // rather than emptied.
        QVERIFY(before.size() > 100);
        // For the missing-file row nothing is written, yet chosenFile below still points at the
        // absent path.
        if (!bytes.isEmpty()) {
            station.folder.Write(QStringLiteral("chosen.jpg"), bytes);
        }
        station.prompts->chosenFile = station.folder.File(QStringLiteral("chosen.jpg"));
        station.window->Screens().Administration()->ChooseLogo();
        // Each refused choice reports exactly one error, and the logo bytes stay as they were.
        QCOMPARE(station.prompts->errors.size(), 1);
        QCOMPARE(ReadFile(logo), before);
        // No partly written *.part file, hidden ones included, may be left in the folder.
        QVERIFY(QDir(station.folder.Path())
                    .entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files)
                    .isEmpty());
    }

    void jpegChoiceReplacesTheLogo() {
        test::StationFixture station;
        station.window->OpenScreen(Screen::Administration);
        const QByteArray jpeg = Picture("JPG");
        station.folder.Write(QStringLiteral("chosen.jpg"), jpeg);
        station.prompts->chosenFile = station.folder.File(QStringLiteral("chosen.jpg"));
        // Clears prompts from opening the screen, so the check below sees only errors from
        // ChooseLogo.
        station.prompts->Clear();
        station.window->Screens().Administration()->ChooseLogo();
        QVERIFY2(station.prompts->errors.isEmpty(), qPrintable(station.prompts->errors.join('\n')));
        // The new logo is exactly the chosen file's bytes, without re-encoding.
        QCOMPARE(ReadFile(station.folder.File(QStringLiteral("logo.jpg"))), jpeg);
        QVERIFY(QDir(station.folder.Path())
                    .entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files)
                    .isEmpty());
    }
};

CORVENA_GUARDED_TEST_MAIN(TestAdminLogo)
#include "tst_AdminLogo.moc"

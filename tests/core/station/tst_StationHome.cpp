/*
 * Tests how StationHome::Resolve picks the station's home folder and how Seed fills it. A folder
 * with language/ beside the executable is used in place (Portable). Otherwise the station lives in
 * a user data folder outside the install prefix, or in a folder given by --home, and mode is
 * Installed. Seed copies prefix/share/corvena into that folder and creates database/, but it does
 * not overwrite a file the user has since changed.
 */
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/station/StationHome.h"

using namespace corvena;

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    // Creates the parent folders first, since tests write into share/ and language/ trees that do
    // not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // On failure QVERIFY returns from this helper and marks the running test failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // An unopenable or missing file reads as empty, which then fails any comparison with the
    // expected bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestStationHome : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Cleared once before all tests, so each test resolves with this variable unset.
        qunsetenv("CORVENA_HOME");
        // Redirects the user's standard locations to test folders, so the Installed cases do not
        // write into real user data.
        QStandardPaths::setTestModeEnabled(true);
    }

    // A build tree or a copied program folder keeps everything beside the executable.
    void programFolderIsPortable() {
        QTemporaryDir dir;
        // A language folder beside the executable folder is what makes this resolve as Portable.
        QDir(dir.path()).mkpath(QStringLiteral("language"));
        // The first argument is the program name; with no --home, only the executable folder
        // decides.
        const StationHome home = StationHome::Resolve({QStringLiteral("corvena")}, dir.path());
        QCOMPARE(home.mode, StationHome::Mode::Portable);
        QCOMPARE(home.folder, dir.path());
    }

    // Installed: bin/ holds only executables; the station lives in the user's data folder,
    // seeded from share/corvena, and a file the user changed survives a second start.
    void installedProgramSeedsTheUserFolder() {
        QTemporaryDir prefix;
        QDir(prefix.path()).mkpath(QStringLiteral("bin"));
        const QString data = prefix.path() + QStringLiteral("/share/corvena");
        Write(data + QStringLiteral("/language/english.dat"), "Login\n");
        Write(data + QStringLiteral("/help/english/index.htm"), "<p>help</p>");
        const StationHome home = StationHome::Resolve({QStringLiteral("corvena")},
                                                      prefix.path() + QStringLiteral("/bin"));
        QCOMPARE(home.mode, StationHome::Mode::Installed);
        QVERIFY(!home.folder.startsWith(prefix.path()));
        QVERIFY(home.folder.endsWith(QStringLiteral("/corvena")));
        // The user data folder lies outside any temporary folder, so leftovers from earlier runs
        // are removed before seeding and again at the end.
        QDir(home.folder).removeRecursively();

        QString error;
        QVERIFY2(home.Seed(&error), qPrintable(error));
        QCOMPARE(Read(home.folder + QStringLiteral("/language/english.dat")),
                 QByteArray("Login\n"));
        QVERIFY(QFileInfo(home.folder + QStringLiteral("/database")).isDir());
        QVERIFY(QFileInfo(home.folder + QStringLiteral("/help/english/index.htm")).isFile());

        // Simulates the user editing the seeded file; the second Seed below must keep this text.
        Write(home.folder + QStringLiteral("/language/english.dat"), "Prijava\n");
        QVERIFY(home.Seed(&error));
        QCOMPARE(Read(home.folder + QStringLiteral("/language/english.dat")),
                 QByteArray("Prijava\n"));
        QDir(home.folder).removeRecursively();
    }

    // --home names the folder; an empty one is seeded from the installed data.
    void namedHomeIsUsedAsGiven() {
        QTemporaryDir prefix;
        QTemporaryDir named;
        const QString data = prefix.path() + QStringLiteral("/share/corvena");
        Write(data + QStringLiteral("/logo.jpg"), "jpg");
        // --home with the next argument names the folder directly, overriding the user data
        // location.
        const StationHome home = StationHome::Resolve(
            {QStringLiteral("corvena"), QStringLiteral("--home"), named.path()},
            prefix.path() + QStringLiteral("/bin"));
        QCOMPARE(home.folder, named.path());
        // No language folder exists beside prefix/bin, so the mode is still Installed even with a
        // named home.
        QCOMPARE(home.mode, StationHome::Mode::Installed);
        // Seed works without an error pointer and copies the installed data into the empty named
        // folder.
        QVERIFY(home.Seed());
        QCOMPARE(Read(named.path() + QStringLiteral("/logo.jpg")), QByteArray("jpg"));
    }
};

QTEST_GUILESS_MAIN(TestStationHome)
#include "tst_StationHome.moc"

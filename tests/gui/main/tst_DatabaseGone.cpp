// corvena-test: database
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <optional>

#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/staff/LoggedInUsers.h"
#include "gui/main/IconRow.h"
#include "gui/main/MenuCommand.h"
#include "gui/main/TopMenus.h"
#include "gui/shell/StationScreen.h"
#include "gui/staff/LoginScreen.h"
#include "support/BarFixture.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"
#include "support/Waiters.h"

using namespace corvena;

namespace {

// Closes any modal window a click opens, so that a dialog no test answers cannot stop
// the run.
class ModalCloser : public QObject {
public:
    ModalCloser() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

// How the database goes away under a running station.
enum class Loss { Disconnected, Broken };

// The connection is gone for good: SQLite's file is overwritten with something that is
// no database; the PostgreSQL server ends the station's session.
void BreakDatabase(test::StationFixture& station, Loss loss) {
    Tbaze& baze = station.Context().Database();
    if (loss == Loss::Disconnected) {
        baze.Disconnect();
        return;
    }
    if (baze.Config().engine == DatabaseEngine::Sqlite) {
        const QString path = baze.Config().sqliteFile;
        for (const QString& file :
             {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
            QFile damaged(file);
            if (damaged.exists()) {
                QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
                damaged.write(QByteArray(8192, 'x'));
            }
        }
        return;
    }
    auto other = station.OtherStation();
    ScratchQuery(*other, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                        "WHERE datname = current_database() "
                                        "AND pid <> pg_backend_pid()"))
        .Exec();
}

int MessageCount(const test::RecordingPrompts& prompts) {
    return static_cast<int>(prompts.errors.size() + prompts.criticals.size() +
                            prompts.infos.size());
}

}  // namespace

class TestDatabaseGone : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // The first thing a waiter does at a station whose database went away.
    void loginShowsAMessage_data() {
        QTest::addColumn<Loss>("loss");
        QTest::newRow("disconnected") << Loss::Disconnected;
        QTest::newRow("broken") << Loss::Broken;
    }
    void loginShowsAMessage() {
        QFETCH(Loss, loss);
        test::StationFixture station;
        BreakDatabase(station, loss);
        LoginScreen* login = station.Window().Screens().Login();
        Type(test::Named<QLineEdit>(login, QStringLiteral("edLoginUserName")),
             QStringLiteral("admin"));
        Type(test::Named<QLineEdit>(login, QStringLiteral("edLoginPassword")),
             QStringLiteral("admin"));
        QTest::mouseClick(test::Named<QPushButton>(login, QStringLiteral("btnLogin")),
                          Qt::LeftButton);
        QCOMPARE(MessageCount(*station.prompts), 1);
        QVERIFY(!station.Context().Users().AdminMode());
        QVERIFY(station.Window().isVisible());
    }

    // The administrator presses every named button of every screen and every menu entry
    // after the database went away: each press that needs the database tells so, and the
    // station keeps running.
    void everyButtonAndMenuEntry_data() { loginShowsAMessage_data(); }
    void everyButtonAndMenuEntry() {
        QFETCH(Loss, loss);
        test::StationFixture station;
        const Tbaze& baze = station.Context().Database();
        const int drinks = test::AddCategory(baze, QStringLiteral("Drinks"));
        test::AddMenuItem(baze, QStringLiteral("Espresso"), 1.2, drinks);
        test::AddTable(baze, QStringLiteral("T1"));
        test::SaveWaiter(baze, QStringLiteral("Ana"), QStringLiteral("Zoric"),
                         QStringLiteral("ana"), QStringLiteral("pw-ana"));
        TfMainMenu& window = station.Window();
        Type(test::Named<QLineEdit>(window.Screens().Login(), QStringLiteral("edLoginUserName")),
             QStringLiteral("admin"));
        Type(test::Named<QLineEdit>(window.Screens().Login(), QStringLiteral("edLoginPassword")),
             QStringLiteral("admin"));
        QTest::mouseClick(
            test::Named<QPushButton>(window.Screens().Login(), QStringLiteral("btnLogin")),
            Qt::LeftButton);
        QVERIFY(station.Context().Users().AdminMode());
        // Every screen once while the database is there, so that each builds its buttons.
        for (StationScreen* screen : window.Screens()) {
            window.OpenScreen(screen->ScreenType());
        }
        BreakDatabase(station, loss);
        ModalCloser closer;
        station.prompts->Clear();

        QStringList pressed;
        for (StationScreen* screen : window.Screens()) {
            window.SwitchTo(screen->ScreenType());
            const auto buttons = screen->findChildren<QAbstractButton*>();
            for (QAbstractButton* found : buttons) {
                QPointer<QAbstractButton> button(found);
                if (!button->isVisibleTo(&window) || !button->isEnabled() ||
                    button->objectName().isEmpty()) {
                    continue;
                }
                QTest::mouseClick(button, Qt::LeftButton);
                QCoreApplication::processEvents();
                pressed << screen->objectName() + QLatin1Char('/') +
                               (button ? button->objectName() : QStringLiteral("(gone)"));
                QVERIFY(window.isVisible());
            }
        }
        // Icons and menu entries: each one that opens a screen refreshes the caches
        // first, so it must say that the database is gone.
        std::optional<MenuCommand> command;
        const auto remember = [&command](MenuCommand chosen) { command = chosen; };
        connect(window.Icons(), &IconRow::Command, this, remember);
        connect(window.Menus(), &TopMenus::Command, this, remember);
        const auto press = [&](const QString& name, const std::function<void()>& how) {
            command.reset();
            const int before = MessageCount(*station.prompts);
            how();
            QCoreApplication::processEvents();
            pressed << name;
            QVERIFY(window.isVisible());
            const bool opensScreen =
                command &&
                ((command->kind == MenuCommand::Kind::Screen && command->screen != Screen::Login &&
                  command->screen != Screen::Warehouse) ||
                 command->kind == MenuCommand::Kind::AdministrationPage);
            if (opensScreen) {
                QVERIFY2(MessageCount(*station.prompts) > before, qPrintable(name));
            }
        };
        for (QToolButton* icon : window.Icons()->Buttons()) {
            if (icon->isVisibleTo(&window)) {
                press(icon->objectName(), [icon] { QTest::mouseClick(icon, Qt::LeftButton); });
            }
        }
        for (QAction* item : window.Menus()->Items()) {
            if (item->objectName() != QStringLiteral("Izlaz1") && item->isVisible()) {
                // Queued, so that the entry runs from the event loop as a chosen one does.
                press(item->objectName(), [item] {
                    QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
                });
            }
        }
        QVERIFY2(pressed.size() > 40, qPrintable(pressed.join(QLatin1Char(' '))));
        QVERIFY(MessageCount(*station.prompts) > 0);
        QVERIFY(window.isVisible());
    }
};

CORVENA_GUARDED_TEST_MAIN(TestDatabaseGone)
#include "tst_DatabaseGone.moc"

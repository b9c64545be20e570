#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "core/common/UserError.h"
#include "gui/main/GuardedApplication.h"
#include "gui/shell/ErrorGuard.h"
#include "support/GuardedTestMain.h"
#include "support/RecordingPrompts.h"

using namespace corvena;

namespace {

// A plain object with signals of several shapes.
class Sender : public QObject {
    Q_OBJECT

public:
    void Fire() {
        Q_EMIT Plain();
        Q_EMIT Counted(7, QStringLiteral("seven"));
    }

Q_SIGNALS:
    void Plain();
    void Counted(int value, const QString& name);
};

int LastResortCatches() {
    return static_cast<GuardedApplication*>(QCoreApplication::instance())->LastResortCatches();
}

// Runs `fire` from a timer, as a user action arrives through the event loop.
void FromTimer(const std::function<void()>& fire) {
    bool fired = false;
    QTimer::singleShot(0, [&] {
        fired = true;
        fire();
    });
    QTRY_VERIFY(fired);
}

}  // namespace

class TestErrorGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A slot connected through the guard fails: the failure is shown, and it never
    // reaches the application's last resort (so it never unwinds through Qt's frames).
    void failureIsCaughtBeforeQt() {
        test::PromptScope prompts;
        const int before = LastResortCatches();
        Sender sender;
        QObject::connect(&sender, &Sender::Plain, &sender,
                         ErrorGuard::Slot([] { throw UserError(QStringLiteral("no table")); }));
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &sender,
                         ErrorGuard::Slot([] { throw std::runtime_error("timer failed"); }));
        timer.start(0);
        FromTimer([&] { sender.Fire(); });
        QTRY_COMPARE(prompts->criticals.size(), 2);
        QVERIFY(prompts->criticals.contains(QStringLiteral("no table")));
        QVERIFY(prompts->criticals.contains(QStringLiteral("timer failed")));
        QCOMPARE(LastResortCatches(), before);
    }

    // Without the guard the same failure ends in the last resort: the hook counts it.
    void unguardedFailureReachesLastResort() {
        test::PromptScope prompts;
        const int before = LastResortCatches();
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &timer,
                         [] { throw UserError(QStringLiteral("unguarded")); });
        timer.start(0);
        QTRY_COMPARE(LastResortCatches(), before + 1);
        QCOMPARE(prompts->criticals, QStringList{QStringLiteral("unguarded")});
    }

    // The slot gets the signal's arguments when it takes them, the leading ones when it
    // takes fewer, and none when it takes none; a member function works the same way.
    void argumentsAreForwarded() {
        Sender sender;
        int value = 0;
        QString name;
        int plainCalls = 0;
        int firstOnly = 0;
        QObject::connect(&sender, &Sender::Counted, &sender,
                         ErrorGuard::Slot([&](int v, const QString& n) {
                             value = v;
                             name = n;
                         }));
        QObject::connect(&sender, &Sender::Counted, &sender,
                         ErrorGuard::Slot([&](int v) { firstOnly = v; }));
        QObject::connect(&sender, &Sender::Counted, &sender,
                         ErrorGuard::Slot([&] { ++plainCalls; }));
        QTimer target;
        QObject::connect(&sender, &Sender::Counted, &target,
                         ErrorGuard::Slot(&target, qOverload<int>(&QTimer::start)));
        sender.Fire();
        QCOMPARE(value, 7);
        QCOMPARE(name, QStringLiteral("seven"));
        QCOMPARE(firstOnly, 7);
        QCOMPARE(plainCalls, 1);
        QCOMPARE(target.interval(), 7);
        QVERIFY(target.isActive());
    }
};

CORVENA_GUARDED_TEST_MAIN(TestErrorGuard)
#include "tst_ErrorGuard.moc"

#pragma once

#include <QApplication>

namespace corvena {

// The station's application object: the last resort behind the guarded slots and event
// handlers. Whatever still escapes an event is shown through ErrorGuard instead of ending
// the program.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // How many failures got this far (for tests: a guarded entry point never lets one).
    int LastResortCatches() const { return lastResortCatches_; }

private:
    int lastResortCatches_ = 0;
};

}  // namespace corvena

#pragma once

#include <QApplication>

namespace corvena {

// The station's application object: every event, and so every slot, lambda, timer and
// event filter it reaches, is delivered through ErrorGuard, so a failure shows a message
// instead of ending the program.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace corvena

#pragma once

#include <QObject>

class QSocketNotifier;

namespace corvena {

// Turns SIGTERM and SIGINT into a Qt signal on the thread that made this object (the
// handler only writes a byte to a pipe; everything else runs in the event loop).
class StopSignals : public QObject {
    Q_OBJECT

public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

Q_SIGNALS:
    void StopRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace corvena

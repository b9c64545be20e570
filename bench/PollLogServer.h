#pragma once

#include <QByteArray>
#include <atomic>
#include <thread>

namespace corvena {

// The least work that serves the activity exchange, for comparison: one thread, poll(),
// non-blocking sockets, the challenge answered and the lines read up to the marker, then
// closed. Nothing is logged.
class PollLogServer {
public:
    PollLogServer();
    ~PollLogServer();
    quint16 Port() const { return port_; }
    long Exchanges() const { return exchanges_.load(); }

private:
    void Run();

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    quint16 port_ = 0;
    std::atomic<long> exchanges_{0};
    std::thread thread_;
};

}  // namespace corvena

/*
 * Serves the activity exchange on a loopback port the system picks, from one thread that polls a
 * wake pipe, the listening socket and every connected peer. The first line from a peer gets a
 * challenge answer. Later lines are read until the end marker, which counts one exchange and
 * closes that socket. The destructor writes one byte to the pipe to end the loop, joins the thread
 * and closes the remaining descriptors.
 */
#include "PollLogServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <unordered_map>
#include <vector>

#include "core/activitylog/ActivityProtocol.h"

namespace corvena {

namespace {

// Bytes received but not yet split into lines, and the number of lines taken from this peer so
// far.
struct Peer {
    QByteArray buffer;
    int lines = 0;
};

}  // namespace

PollLogServer::PollLogServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays 0 from zero-initialisation, so bind takes any free port and getsockname reads
    // it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 128);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Poll waits with no timeout, so a byte on this pipe is the only way the destructor can wake
    // it.
    [[maybe_unused]] const int piped = ::pipe(wake_);
    thread_ = std::thread([this] { Run(); });
}

PollLogServer::~PollLogServer() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
    thread_.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void PollLogServer::Run() {
    std::unordered_map<int, Peer> peers;
    std::vector<pollfd> fds;
    char chunk[4096];
    for (;;) {
        fds.clear();
        fds.push_back({wake_[0], POLLIN, 0});
        fds.push_back({listener_, POLLIN, 0});
        for (const auto& [fd, peer] : peers) {
            fds.push_back({fd, POLLIN, 0});
        }
        ::poll(fds.data(), fds.size(), -1);
        // Checked first, so a wake byte ends the loop even while peers still have data.
        if (fds[0].revents != 0) {
            break;
        }
        if (fds[1].revents != 0) {
            // The listener is non-blocking, so this takes every pending connection and stops when
            // accept4 fails. Accepted sockets are non-blocking as well.
            for (int fd; (fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
                peers.emplace(fd, Peer{});
            }
        }
        // Entries from index 2 on are the peers known before this poll; peers accepted just now
        // join the next round.
        for (size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            const int fd = fds[i].fd;
            Peer& peer = peers[fd];
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            bool done = got <= 0;
            if (got > 0) {
                peer.buffer.append(chunk, got);
                qsizetype end;
                // A read may hold several lines or part of one; an unfinished line stays buffered.
                // Lines after the end marker are dropped with the peer.
                while (!done && (end = peer.buffer.indexOf('\n')) >= 0) {
                    const QByteArray line =
                        ActivityProtocol::StripLineEnd(peer.buffer.left(end + 1));
                    peer.buffer.remove(0, end + 1);
                    // Only the first line is answered, with ChallengeAnswer given an empty second
                    // argument.
                    if (peer.lines++ == 0) {
                        const QByteArray answer =
                            ActivityProtocol::WireLine(ActivityProtocol::ChallengeAnswer(line, {}));
                        [[maybe_unused]] const ssize_t sent =
                            ::write(fd, answer.data(), answer.size());
                    } else if (line == ActivityProtocol::kEndMarker) {
                        ++exchanges_;
                        done = true;
                    }
                }
            }
            if (done) {
                ::close(fd);
                peers.erase(fd);
            }
        }
    }
    for (const auto& [fd, peer] : peers) {
        ::close(fd);
    }
}

}  // namespace corvena

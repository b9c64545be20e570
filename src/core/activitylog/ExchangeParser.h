#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include "core/activitylog/LineSplitter.h"
#include "core/activitylog/ServerLimits.h"

namespace corvena {

// The server's side of one exchange, fed with the bytes as they come: answers the
// challenge, collects the station and the list up to the end marker, and then knows the
// entries the exchange makes. A keyed server (non-empty secret) makes entries only when
// the list ends with a valid proof line, which it never shows.
class ExchangeParser {
public:
    enum class State { Challenge, Station, List, Complete, Refused };

    ExchangeParser(const ServerLimits& limits, QByteArray secret);

    // Takes bytes; returns what must be sent back (the answer line, once).
    QByteArray Feed(const QByteArray& bytes);
    State CurrentState() const { return state_; }
    bool Finished() const { return state_ == State::Complete || state_ == State::Refused; }
    // Why the exchange was refused (a limit, a bad proof), for the refusal count.
    const QString& RefusalReason() const { return reason_; }
    // Whole lines taken so far: a peer that sends none is idle.
    int LinesTaken() const { return lines_; }
    // Entry texts of a complete exchange in order; empty when it logs nothing.
    QStringList Entries() const;

private:
    void TakeLine(const QByteArray& line, QByteArray& reply);
    void Refuse(const QString& reason);

    ServerLimits limits_;
    QByteArray secret_;
    LineSplitter splitter_;
    State state_ = State::Challenge;
    int lines_ = 0;
    QByteArray challenge_;
    QByteArray station_;
    QList<QByteArray> list_;
    QString reason_;
};

}  // namespace corvena

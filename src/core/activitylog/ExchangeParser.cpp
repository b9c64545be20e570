/*
 * Runs the server side of one exchange as a state machine fed with raw bytes. Feed cuts the bytes
 * into lines, TakeLine moves from challenge to station to list to completion, and Entries turns a
 * complete exchange into log texts. A refusal, by a limit or a missing proof, is final.
 */
#include "core/activitylog/ExchangeParser.h"

#include "core/activitylog/ActivityProtocol.h"

namespace corvena {

namespace P = ActivityProtocol;

ExchangeParser::ExchangeParser(const ServerLimits& limits, QByteArray secret)
    : limits_(limits), secret_(std::move(secret)), splitter_(limits.maxLineBytes) {}

QByteArray ExchangeParser::Feed(const QByteArray& bytes) {
    QByteArray reply;
    // Once finished, further bytes are neither buffered nor answered.
    if (Finished()) {
        return reply;
    }
    splitter_.Append(bytes);
    while (!Finished()) {
        std::optional<QByteArray> line = splitter_.Next();
        if (!line) {
            // A failed splitter keeps returning nothing, so the refusal comes on the first call
            // after the overlong line.
            if (splitter_.Failed()) {
                Refuse(QStringLiteral("line too long"));
            }
            break;
        }
        TakeLine(*line, reply);
    }
    return reply;
}

void ExchangeParser::TakeLine(const QByteArray& line, QByteArray& reply) {
    // The count covers every line, challenge and end marker included: with maxLines 256, the 257th
    // line refuses.
    if (++lines_ > limits_.maxLines) {
        Refuse(QStringLiteral("too many lines"));
        return;
    }
    switch (state_) {
        case State::Challenge:
            challenge_ = line;
            // The answer is added only in this state, so a reply carries it once per exchange.
            reply += P::WireLine(P::ChallengeAnswer(challenge_, secret_));
            state_ = State::Station;
            break;
        case State::Station:
            station_ = line;
            state_ = State::List;
            break;
        case State::List:
            if (line == P::kEndMarker) {
                state_ = State::Complete;
                // Entries() checks the proof now that state_ is Complete; a keyed exchange that
                // yields no entries becomes refused.
                if (!secret_.isEmpty() && Entries().isEmpty()) {
                    Refuse(QStringLiteral("no valid proof"));
                }
            } else {
                list_.append(line);
            }
            break;
        case State::Complete:
        case State::Refused:
            break;
    }
}

void ExchangeParser::Refuse(const QString& reason) {
    state_ = State::Refused;
    reason_ = reason;
}

QStringList ExchangeParser::Entries() const {
    if (state_ != State::Complete || list_.isEmpty()) {
        return {};
    }
    QList<QByteArray> list = list_;
    if (!secret_.isEmpty()) {
        // A keyed list needs at least the command line, the user line and the proof.
        if (list.size() < 3) {
            return {};
        }
        const QByteArray proof = list.takeLast();
        if (!P::ProofHolds(proof, secret_, challenge_, station_, list[1], list.mid(2))) {
            return {};
        }
    }
    const QString station = QString::fromUtf8(station_);
    // Example: station S1 and the list [command, u1, hi] give an empty first text, then "S1
    // connected", "S1 --> User:u1", "S1 --> Message:hi" and "S1 disconnected".
    QStringList entries{QString(), station + QStringLiteral(" connected")};
    if (P::UnscrambleCommand(list[0]) == P::kCommandWord) {
        if (list.size() < 2) {
            // The user line is missing: what is not added yet is not added.
            return entries;
        }
        entries << station + QStringLiteral(" --> User:") + QString::fromUtf8(list[1]);
        for (qsizetype i = 2; i < list.size(); ++i) {
            entries << station + QStringLiteral(" --> Message:") + QString::fromUtf8(list[i]);
        }
    }
    entries << station + QStringLiteral(" disconnected");
    return entries;
}

}  // namespace corvena

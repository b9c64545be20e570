/*
 * Tests ExchangeParser, which reads one station's report from raw bytes, answers its challenge and
 * turns a complete report into log entries. The helpers build the report in wire form: challenge,
 * station, scrambled command, user, messages, an optional proof line, and the end marker. Each row
 * is fed whole, one byte at a time and three bytes at a time; the final state, the entries and the
 * single reply must match in all three. A random test feeds junk and checks that entries appear
 * only after a complete exchange.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "core/activitylog/ActivityProtocol.h"
#include "core/activitylog/ExchangeParser.h"

using namespace corvena;
namespace P = ActivityProtocol;

namespace {

// The challenge includes a byte above 127, so the answer also covers bytes of that range.
const QByteArray kChallenge = "AB\x90";

QByteArray Wire(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += P::WireLine(line);
    }
    return bytes;
}

QByteArray Command() {
    // The generator is not seeded here, so the parser must accept whatever fillers are picked.
    return P::ScrambleCommand(P::kCommandWord, P::kDecoyWord);
}

// A station's list: station, command, user, messages, optional proof, marker.
QList<QByteArray> Report(const QByteArray& station, const QByteArray& user,
                         const QList<QByteArray>& messages, const QByteArray& key = {}) {
    // The proof is made over the same challenge, station, user and messages, so changing any of
    // them later breaks it.
    QList<QByteArray> lines{kChallenge, station, Command(), user};
    lines += messages;
    if (!key.isEmpty()) {
        lines << P::ProofLine(key, kChallenge, station, user, messages);
    }
    lines << P::kEndMarker;
    return lines;
}

}  // namespace

class TestExchangeParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exchange_data() {
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("state");
        // The states are stored as int so they fit a plain data column.
        const int complete = int(ExchangeParser::State::Complete);
        const int refused = int(ExchangeParser::State::Refused);
        const int list = int(ExchangeParser::State::List);
        const int station = int(ExchangeParser::State::Station);
        // A logged exchange starts with an empty entry, then connected, the user, one entry per
        // message, and disconnected.
        QTest::newRow("command and user only")
            << QByteArray() << Report("Bar1", "ana", {})
            << QStringList{"", "Bar1 connected", "Bar1 --> User:ana", "Bar1 disconnected"}
            << complete;
        QTest::newRow("two messages in order")
            << QByteArray() << Report("Bar1", "ana", {"first", "second"})
            << QStringList{"",
                           "Bar1 connected",
                           "Bar1 --> User:ana",
                           "Bar1 --> Message:first",
                           "Bar1 --> Message:second",
                           "Bar1 disconnected"}
            << complete;
        QTest::newRow("UTF-8 station, user and message")
            << QByteArray() << Report("Šank", "Đorđe", {"Plaćeno"})
            << QStringList{"", "Šank connected", "Šank --> User:Đorđe", "Šank --> Message:Plaćeno",
                           "Šank disconnected"}
            << complete;
        // An unknown command still logs connected and disconnected, but the user and message lines
        // in between are ignored.
        QTest::newRow("other command adds nothing between")
            << QByteArray()
            << QList<QByteArray>{kChallenge, "Bar1", "XYZ", "ana", "msg", P::kEndMarker}
            << QStringList{"", "Bar1 connected", "Bar1 disconnected"} << complete;
        // With no user line, only connected is logged, and no disconnected follows.
        QTest::newRow("user line missing: nothing after connected")
            << QByteArray() << QList<QByteArray>{kChallenge, "Bar1", Command(), P::kEndMarker}
            << QStringList{"", "Bar1 connected"} << complete;
        // A list with no command logs nothing at all, not even connected.
        QTest::newRow("empty list logs nothing")
            << QByteArray() << QList<QByteArray>{kChallenge, "Bar1", P::kEndMarker} << QStringList{}
            << complete;
        QTest::newRow("challenge then close")
            << QByteArray() << QList<QByteArray>{kChallenge} << QStringList{} << station;
        // The first five lines reach the first message but not the marker, so the state is List
        // and the entries are still held back.
        QTest::newRow("no marker yet")
            << QByteArray() << Report("Bar1", "ana", {"m"}).mid(0, 5) << QStringList{} << list;
        // The proof line is checked and then left out of the entries.
        QTest::newRow("keyed, valid proof, proof not shown")
            << QByteArray("k") << Report("Bar1", "ana", {"paid"}, "k")
            << QStringList{"", "Bar1 connected", "Bar1 --> User:ana", "Bar1 --> Message:paid",
                           "Bar1 disconnected"}
            << complete;
        QTest::newRow("keyed, no proof")
            << QByteArray("k") << Report("Bar1", "ana", {"paid"}) << QStringList{} << refused;
        QTest::newRow("keyed, proof of another key")
            << QByteArray("k") << Report("Bar1", "ana", {"paid"}, "other") << QStringList{}
            << refused;
        // Index 4 is the first message, changed after the proof was made.
        QList<QByteArray> forged = Report("Bar1", "ana", {"paid"}, "k");
        forged[4] = "paid twice";
        QTest::newRow("keyed, message changed after proof")
            << QByteArray("k") << forged << QStringList{} << refused;
        // Under the default ServerLimits, a 4096-byte line passes and a 4097-byte line refuses the
        // whole exchange.
        QTest::newRow("line over the limit")
            << QByteArray() << Report("Bar1", "ana", {QByteArray(4097, 'x')}) << QStringList{}
            << refused;
        QTest::newRow("line at the limit")
            << QByteArray() << Report("Bar1", "ana", {QByteArray(4096, 'x')})
            << QStringList{"", "Bar1 connected", "Bar1 --> User:ana",
                           "Bar1 --> Message:" + QString(4096, QLatin1Char('x')),
                           "Bar1 disconnected"}
            << complete;
        // With 300 messages the default line count is exceeded, and the exchange is refused with
        // no entries.
        QList<QByteArray> many(300, "m");
        QTest::newRow("too many lines")
            << QByteArray() << Report("Bar1", "ana", many) << QStringList{} << refused;
    }
    void exchange() {
        QFETCH(QByteArray, secret);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QStringList, entries);
        QFETCH(int, state);
        // Whole, and byte by byte: the cut of the stream does not matter.
        for (int step : {1 << 30, 1, 3}) {
            ExchangeParser parser(ServerLimits{}, secret);
            const QByteArray bytes = Wire(lines);
            QByteArray reply;
            for (qsizetype at = 0; at < bytes.size(); at += step) {
                reply += parser.Feed(bytes.mid(at, step));
            }
            QCOMPARE(int(parser.CurrentState()), state);
            QCOMPARE(parser.Entries(), entries);
            // Every row here expects exactly one reply, the answer to kChallenge, even when the
            // exchange is refused later, because the answer goes out as soon as the challenge line
            // ends.
            if (state != int(ExchangeParser::State::Refused) || lines.size() > 1) {
                QCOMPARE(reply, P::WireLine(P::ChallengeAnswer(kChallenge, secret)));
            }
        }
    }

    // An empty first line is an empty challenge and is answered at once. Later lines get no reply,
    // and after two more lines the parser is in List.
    void challengeIsAnsweredOnce() {
        ExchangeParser parser(ServerLimits{}, {});
        QCOMPARE(parser.Feed("\r\n"), P::WireLine(P::ChallengeAnswer({}, {})));
        QCOMPARE(parser.Feed("\r\nBar1\n"), QByteArray());
        QCOMPARE(int(parser.CurrentState()), int(ExchangeParser::State::List));
    }

    // Random bytes (NUL, bad UTF-8, stray markers) never crash the parser and never make
    // entries without a complete exchange; with a key, never without a proof.
    void randomInput() {
        // A fixed seed makes any failing round repeatable.
        QRandomGenerator random(14);
        // The pieces include real markers and commands so that some rounds complete, and a
        // 300-byte run that is longer than maxLineBytes below.
        const QList<QByteArray> pieces{
            "\n",      "\r\n", QByteArray(1, '\0'), "\xff\xfe\xc3", P::kEndMarker,
            Command(), "Bar",  QByteArray(300, 'z')};
        // Smaller limits make the random input hit them often.
        ServerLimits limits;
        limits.maxLineBytes = 256;
        limits.maxLines = 32;
        int completes = 0;
        for (int round = 0; round < 3000; ++round) {
            // Even rounds have no key and odd rounds have one, so both paths are covered.
            const QByteArray secret = round % 2 == 0 ? QByteArray() : QByteArray("k");
            ExchangeParser parser(limits, secret);
            QByteArray replies;
            const int chunks = random.bounded(1, 40);
            for (int c = 0; c < chunks; ++c) {
                QByteArray chunk;
                if (random.bounded(2) == 0) {
                    chunk = pieces[random.bounded(pieces.size())];
                } else {
                    chunk.resize(random.bounded(0, 64));
                    for (char& byte : chunk) {
                        byte = static_cast<char>(random.bounded(256));
                    }
                }
                replies += parser.Feed(chunk);
            }
            // At most one reply line may be sent, however the bytes are split.
            QVERIFY(replies.isEmpty() || replies.count('\n') == 1);
            const QStringList entries = parser.Entries();
            if (parser.CurrentState() != ExchangeParser::State::Complete) {
                QVERIFY(entries.isEmpty());
            } else {
                ++completes;
                // No piece carries a valid proof, so a keyed exchange that completes must log
                // nothing.
                QVERIFY(secret.isEmpty() || entries.isEmpty());
            }
            for (const QString& entry : entries) {
                QVERIFY(!entry.contains(QLatin1Char('\n')));
                QVERIFY(!entry.contains(QLatin1String(P::kEndMarker)));
            }
        }
        // At least one round must complete, or the Complete branch above was never checked.
        QVERIFY(completes > 0);
    }
};

QTEST_GUILESS_MAIN(TestExchangeParser)
#include "tst_ExchangeParser.moc"

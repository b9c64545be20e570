/*
 * Qt Test suite for the pure helpers of the activity protocol and for the LineSplitter and
 * SecretFile classes it relies on. Each slot with a _data partner runs once per row; the slot
 * fetches the row's inputs and expected results and checks the function under test. Scrambling is
 * checked as a round trip with a seeded generator, challenges by their length distribution, and
 * answers and proofs against fixed expected values. LineSplitter is fed chunks and drained with
 * Next, and SecretFile reads real files in a temporary directory with chosen permissions.
 */
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "core/activitylog/ActivityProtocol.h"
#include "core/activitylog/EServerConnectionError.h"
#include "core/activitylog/LineSplitter.h"
#include "core/activitylog/SecretFile.h"

using namespace corvena;
namespace P = ActivityProtocol;

class TestActivityProtocol : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pins the wire constants and the filler rules. Every filler byte is above 127 and occurs in
    // neither the command word nor the decoy word, which is what lets UnscrambleCommand tell a
    // filler from a real character. The set built from kFillers must have five distinct values.
    // The error text is compared exactly, including the space before the colon.
    void constants() {
        QCOMPARE(P::kDefaultPort, 99);
        QCOMPARE(QByteArray(P::kCommandWord), QByteArray("R_^_G_r1"));
        QCOMPARE(QByteArray(P::kEndMarker), QByteArray("L4@433^6g_+1"));
        QCOMPARE(QByteArray(P::kNotLogged), QByteArray("NOT LOGGED"));
        QCOMPARE(QByteArray(P::kDecoyWord).size(), 7);
        for (unsigned char filler : P::kFillers) {
            QVERIFY(filler > 127);
            QVERIFY(!QByteArray(P::kCommandWord).contains(static_cast<char>(filler)));
            QVERIFY(!QByteArray(P::kDecoyWord).contains(static_cast<char>(filler)));
        }
        QCOMPARE(QSet<unsigned char>(std::begin(P::kFillers), std::end(P::kFillers)).size(), 5);
        QCOMPARE(EServerConnectionError(QStringLiteral("refused")).Text(),
                 QStringLiteral("Error connection to Kelvane server :refused"));
    }

    // The rows cover a command longer than the decoy, a shorter one, and an empty input on either
    // side, so padding is exercised from both sides.
    void scramble_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("decoy");
        QTest::newRow("activity command")
            << QByteArray(P::kCommandWord) << QByteArray(P::kDecoyWord);
        QTest::newRow("decoy longer") << QByteArray("ab") << QByteArray("wxyz");
        QTest::newRow("empty decoy") << QByteArray("cmd") << QByteArray();
        QTest::newRow("empty command") << QByteArray() << QByteArray("xy");
    }
    void scramble() {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, decoy);
        // A fixed seed makes the filler choices repeatable, and the 50 rounds let different
        // fillers land in the padded positions.
        QRandomGenerator random(7);
        for (int round = 0; round < 50; ++round) {
            const QByteArray line = P::ScrambleCommand(command, decoy, &random);
            const qsizetype length = std::max(command.size(), decoy.size());
            // The line interleaves both inputs up to the longer one: "ab" against "wxyz" gives 8
            // bytes, a w b x F y F z, where F is a filler.
            QCOMPARE(line.size(), 2 * length);
            for (qsizetype i = 0; i < length; ++i) {
                // Even positions carry the command and odd positions carry the decoy; past the end
                // of the shorter input, a filler stands in.
                const auto even = static_cast<unsigned char>(line[2 * i]);
                const auto odd = static_cast<unsigned char>(line[2 * i + 1]);
                QVERIFY(i < command.size() ? even == static_cast<unsigned char>(command[i])
                                           : P::IsFiller(even));
                QVERIFY(i < decoy.size() ? odd == static_cast<unsigned char>(decoy[i])
                                         : P::IsFiller(odd));
            }
            // Unscrambling must give back exactly the command, so the decoy bytes and the fillers
            // at even positions must both be discarded.
            QCOMPARE(P::UnscrambleCommand(line), command);
        }
        // This uses the overload without a generator, so the fillers are random, but the length
        // and the filler position do not depend on them.
        if (command == P::kCommandWord) {
            // 8 against 7: sixteen characters, the last a filler.
            const QByteArray line = P::ScrambleCommand(command, decoy);
            QCOMPARE(line.size(), 16);
            QVERIFY(P::IsFiller(static_cast<unsigned char>(line.back())));
        }
    }

    // UnscrambleCommand keeps only even positions and then drops fillers among them. For
    // "aX"+f+"Yb" the even bytes are a, f, b, which gives "ab". For "a"+f+"b" they are a, b, so a
    // filler at an odd position is dropped along with the decoy.
    void unscramble_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("command");
        const char f = static_cast<char>(P::kFillers[2]);
        QTest::newRow("odd positions dropped") << QByteArray("aXbYcZ") << QByteArray("abc");
        QTest::newRow("filler at even skipped")
            << (QByteArray("aX") + f + "Yb") << QByteArray("ab");
        QTest::newRow("filler at odd position kept out")
            << (QByteArray("a") + f + "b") << QByteArray("ab");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // An unscrambled plain word keeps only its indexes 0, 2, 4 and 6, so sending the command
        // word in clear does not yield the command.
        QTest::newRow("plain text is not the command")
            << QByteArray("R_^_G_r1") << QByteArray("R^Gr");
    }
    void unscramble() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, command);
        QCOMPARE(P::UnscrambleCommand(line), command);
    }

    // Draws 20000 challenges and counts them by length in slots 0 to 8. A failing QVERIFY returns
    // from the slot before a longer challenge could index past the end of the list. Every byte
    // must lie in 65..164, and both extreme lengths must show up at least once.
    void challengeShape() {
        QRandomGenerator random(20261214);
        QList<int> lengths(9, 0);
        for (int i = 0; i < 20000; ++i) {
            const QByteArray challenge = P::MakeChallenge(&random);
            QVERIFY(challenge.size() <= 8);
            ++lengths[challenge.size()];
            for (char c : challenge) {
                const auto code = static_cast<unsigned char>(c);
                QVERIFY2(code >= 65 && code <= 164, qPrintable(QString::number(code)));
            }
        }
        QVERIFY(lengths[0] > 0);
        QVERIFY(lengths[8] > 0);
        // Two draws of 0..4 summed: 4 is the most frequent length by far.
        for (int n = 0; n <= 8; ++n) {
            QVERIFY(n == 4 || lengths[n] < lengths[4]);
        }
        // The system's source is used when none is given.
        QVERIFY(P::MakeChallenge().size() <= 8);
    }

    // The expected answers are fixed decimal strings, so any change to how the challenge and
    // secret are combined breaks these rows. Even an empty challenge with no secret gives a
    // non-empty answer, and challenge bytes above 127 are included.
    void answer_data() {
        QTest::addColumn<QByteArray>("challenge");
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("empty challenge, no secret")
            << QByteArray() << QByteArray() << QByteArray("13119944050718595564");
        QTest::newRow("no secret")
            << QByteArray("ABC") << QByteArray() << QByteArray("400724016436009488");
        QTest::newRow("keyed") << QByteArray("ABC") << QByteArray("s3cret")
                               << QByteArray("18346214217409404142");
        QTest::newRow("bytes above 127") << QByteArray("A\xa4\x64\x96") << QByteArray("key")
                                         << QByteArray("13007842090965904812");
    }
    void answer() {
        QFETCH(QByteArray, challenge);
        QFETCH(QByteArray, secret);
        QFETCH(QByteArray, answer);
        QCOMPARE(P::ChallengeAnswer(challenge, secret), answer);
    }

    // In proof(), the proof line is always made from k, AB, Bar1, ana and one message. Each row
    // changes one input that ProofHolds checks against, and only the row that matches all of them
    // holds.
    void proof_data() {
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<QByteArray>("challenge");
        QTest::addColumn<QByteArray>("station");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QList<QByteArray>>("messages");
        QTest::addColumn<bool>("holds");
        const QList<QByteArray> sent{"Logged in: ana"};
        QTest::newRow("as made") << QByteArray("k") << QByteArray("AB") << QByteArray("Bar1")
                                 << QByteArray("ana") << sent << true;
        QTest::newRow("other key") << QByteArray("k2") << QByteArray("AB") << QByteArray("Bar1")
                                   << QByteArray("ana") << sent << false;
        QTest::newRow("other challenge")
            << QByteArray("k") << QByteArray("AC") << QByteArray("Bar1") << QByteArray("ana")
            << sent << false;
        QTest::newRow("other station") << QByteArray("k") << QByteArray("AB") << QByteArray("Bar2")
                                       << QByteArray("ana") << sent << false;
        QTest::newRow("other user") << QByteArray("k") << QByteArray("AB") << QByteArray("Bar1")
                                    << QByteArray("bob") << sent << false;
        QTest::newRow("message added")
            << QByteArray("k") << QByteArray("AB") << QByteArray("Bar1") << QByteArray("ana")
            << QList<QByteArray>{"Logged in: ana", "more"} << false;
        // Moving the newline-joined text from the user field into the station field must break the
        // proof, so the fields are not checked only as one joined text.
        QTest::newRow("lines moved across")
            << QByteArray("k") << QByteArray("AB") << QByteArray("Bar1\nana") << QByteArray()
            << sent << false;
    }
    void proof() {
        QFETCH(QByteArray, secret);
        QFETCH(QByteArray, challenge);
        QFETCH(QByteArray, station);
        QFETCH(QByteArray, user);
        QFETCH(QList<QByteArray>, messages);
        QFETCH(bool, holds);
        const QByteArray line =
            P::ProofLine("k", "AB", "Bar1", "ana", QList<QByteArray>{"Logged in: ana"});
        QVERIFY(line.startsWith(P::kProofPrefix));
        // sizeof counts the prefix's terminating NUL, hence the minus one; 64 bytes follow the
        // prefix.
        QCOMPARE(line.size(), qsizetype(sizeof(P::kProofPrefix) - 1 + 64));
        QCOMPARE(P::ProofHolds(line, secret, challenge, station, user, messages), holds);
        // Dropping the last character makes the proof fail even with all the right inputs, so a
        // truncated proof is rejected.
        QVERIFY(!P::ProofHolds(line.chopped(1), "k", "AB", "Bar1", "ana", {"Logged in: ana"}));
    }

    // lines() uses a splitter with a limit of 8 bytes. A trailing "three" with no line end is
    // never returned, and a lone CR is kept unless it sits directly before the LF.
    void lines_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<bool>("failed");
        QTest::newRow("CR LF and LF")
            << QList<QByteArray>{"one\r\ntwo\nthree"} << QList<QByteArray>{"one", "two"} << false;
        QTest::newRow("empty lines are lines")
            << QList<QByteArray>{"\r\n\n"} << QList<QByteArray>{"", ""} << false;
        QTest::newRow("CR inside stays")
            << QList<QByteArray>{"a\rb\r\n"} << QList<QByteArray>{"a\rb"} << false;
        QTest::newRow("only one CR dropped")
            << QList<QByteArray>{"a\r\r\n"} << QList<QByteArray>{"a\r"} << false;
        QTest::newRow("split across chunks")
            << QList<QByteArray>{"ab", "c\r", "\nd\n"} << QList<QByteArray>{"abc", "d"} << false;
        QTest::newRow("at the limit") << QList<QByteArray>{QByteArray(8, 'x') + "\r\n"}
                                      << QList<QByteArray>{QByteArray(8, 'x')} << false;
        // A 9-byte line sets the failed flag, but "ok", which came before it, is still delivered.
        QTest::newRow("over the limit") << QList<QByteArray>{"ok\n" + QByteArray(9, 'x') + "\n"}
                                        << QList<QByteArray>{"ok"} << true;
        // Ten bytes with no LF already fail, so the splitter stops buffering before a line end
        // arrives.
        QTest::newRow("endless line fails before its end")
            << QList<QByteArray>{QByteArray(5, 'x'), QByteArray(5, 'x')} << QList<QByteArray>{}
            << true;
    }
    void lines() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(bool, failed);
        LineSplitter splitter(8);
        QList<QByteArray> got;
        for (const QByteArray& chunk : chunks) {
            splitter.Append(chunk);
            // Draining after each Append checks that lines come out as soon as their end arrives,
            // even when a CR and its LF come in different chunks.
            while (std::optional<QByteArray> line = splitter.Next()) {
                got.append(*line);
            }
        }
        QCOMPARE(got, lines);
        QCOMPARE(splitter.Failed(), failed);
        QCOMPARE(P::WireLine("x"), QByteArray("x\r\n"));
    }

    // Only a file that the owner alone can read is accepted; group or other read access is refused
    // with a UserError. Only the first line is returned, with its CR LF removed.
    void secretFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("permissions");
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<bool>("refused");
        const int owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QTest::newRow("private, first line")
            << QByteArray("s3cret\r\nsecond\n") << owner << QByteArray("s3cret") << false;
        QTest::newRow("empty file is no secret") << QByteArray() << owner << QByteArray() << false;
        QTest::newRow("group may read")
            << QByteArray("s3cret\n") << (owner | QFileDevice::ReadGroup) << QByteArray() << true;
        QTest::newRow("anyone may read")
            << QByteArray("s3cret\n") << (owner | QFileDevice::ReadOther) << QByteArray() << true;
    }
    void secretFile() {
        QFETCH(QByteArray, content);
        QFETCH(int, permissions);
        QFETCH(QByteArray, secret);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logServer.key"));
        // The file does not exist yet, and Read must return an empty secret rather than throw.
        QCOMPARE(SecretFile::Read(path), QByteArray());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The permissions are set after writing, so the write itself is not affected by read-only
        // rows.
        QVERIFY(file.setPermissions(QFileDevice::Permissions(permissions)));
        try {
            QCOMPARE(SecretFile::Read(path), secret);
            QVERIFY(!refused);
        } catch (const UserError& error) {
            QVERIFY2(refused, qPrintable(error.Text()));
            QVERIFY(error.Text().contains(path));
            QVERIFY(error.Text().contains(QStringLiteral("chmod 600")));
        }
    }
};

QTEST_GUILESS_MAIN(TestActivityProtocol)
#include "tst_ActivityProtocol.moc"

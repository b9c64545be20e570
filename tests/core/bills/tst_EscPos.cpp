/*
 * Tests the ESC/POS encoder. Encode turns text into the bytes of a named code page. A letter the
 * page lacks becomes its base letter, and when there is none, one question mark per character. Job
 * frames lines into a whole print job for a code page, and Columns gives the characters per line
 * of each printer kind.
 */
#include <QtTest>

#include "core/bills/EscPos.h"

using namespace corvena;

class tst_EscPos : public QObject {
    Q_OBJECT

private slots:
    void encode_data() {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a letter the page lacks prints as its base letter")
            << QStringLiteral("PC437") << QStringLiteral("Čaj") << QByteArray("Caj");
        QTest::newRow("a letter without decomposition has a base letter too")
            << QStringLiteral("PC437") << QStringLiteral("Đak đak") << QByteArray("Dak dak");
        // C followed by a combining caron must give the same bytes as the precomposed Č in the
        // first row, so the pair is treated as one letter before the fallback.
        QTest::newRow("decomposed input is one character")
            << QStringLiteral("PC437") << QStringLiteral("C\u030Caj") << QByteArray("Caj");
        QTest::newRow("a letter the page has keeps its byte")
            << QStringLiteral("PC852") << QStringLiteral("Čaj š")
            << QByteArray(
                   "\xAC"
                   "aj \xE7");
        QTest::newRow("PC437 has ä")
            << QStringLiteral("PC437") << QStringLiteral("ä") << QByteArray("\x84");
        QTest::newRow("euro in PC858")
            << QStringLiteral("PC858") << QStringLiteral("5€") << QByteArray("5\xD5");
        QTest::newRow("euro in WPC1252")
            << QStringLiteral("WPC1252") << QStringLiteral("€ é") << QByteArray("\x80 \xE9");
        QTest::newRow("Cyrillic in PC866")
            << QStringLiteral("PC866") << QStringLiteral("Чай") << QByteArray("\x97\xA0\xA9");
        // Cyrillic letters have no Latin base letter, so each of the three becomes one question
        // mark, while the space and the digit keep their own bytes.
        QTest::newRow("no base letter: one question mark per character")
            << QStringLiteral("PC437") << QStringLiteral("Чай 1") << QByteArray("??? 1");
    }

    void encode() {
        QFETCH(QString, codePage);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EscPos::Encode(text, codePage), bytes);
    }

    void jobFramesTheLines() {
        // Each line ends in 0x0A and an empty QString adds a bare line feed; a fixed five-byte
        // prefix and six-byte suffix frame the text.
        const QByteArray expected = QByteArray("\x1B\x40\x1B\x74\x12", 5) +
                                    "Caj\x0A"
                                    "\x0A" +
                                    QByteArray("\x1B\x64\x04\x1D\x56\x01", 6);
        QCOMPARE(EscPos::Job({QStringLiteral("Caj"), QString()}, QStringLiteral("PC852")),
                 expected);
        // Bytes 2 to 4 select the code page, and only the last of them changes: 0x00 for PC437,
        // 0x10 for WPC1252 and 0x12 for PC852 above.
        QCOMPARE(EscPos::Job({}, QStringLiteral("PC437")).mid(2, 3), QByteArray("\x1B\x74\x00", 3));
        QCOMPARE(EscPos::Job({}, QStringLiteral("WPC1252")).mid(2, 3),
                 QByteArray("\x1B\x74\x10", 3));
    }

    void columnsOfTheKinds() {
        QCOMPARE(EscPos::Columns(PrinterKind::EscPos58), 32);
        QCOMPARE(EscPos::Columns(PrinterKind::EscPos80), 48);
    }
};

QTEST_GUILESS_MAIN(tst_EscPos)
#include "tst_EscPos.moc"

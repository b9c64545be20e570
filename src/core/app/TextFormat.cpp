/*
 * Formats and parses numbers with the system locale. Pictures made of 0, #, comma and point set
 * the digits and the grouping, an empty picture falls back to a general form, and parsing accepts
 * either system or C notation.
 */
#include "TextFormat.h"

#include <QLocale>
#include <cmath>

namespace corvena {

namespace {

QLocale PlainLocale() {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

struct Picture {
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

// Example: "#,##0.00" turns grouping on with one integer digit and exactly two decimals, while
// "0.0#" allows one to two decimals.
Picture ParsePicture(const QString& picture) {
    Picture p;
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? picture : picture.left(point);
    const QString decimalPart = point < 0 ? QString() : picture.mid(point + 1);
    p.grouping = integerPart.contains(QLatin1Char(','));
    p.minIntegerDigits = static_cast<int>(integerPart.count(QLatin1Char('0')));
    p.minDecimals = static_cast<int>(decimalPart.count(QLatin1Char('0')));
    p.maxDecimals = p.minDecimals + static_cast<int>(decimalPart.count(QLatin1Char('#')));
    return p;
}

}  // namespace

QString PadText(const QString& text, int width) {
    // Longer text is cut to width; shorter text is padded with spaces on the right.
    if (text.size() > width) {
        return text.left(width);
    }
    return text.leftJustified(width, QLatin1Char(' '));
}

QString FormatAmount(int width, double value) {
    const QString text = FormatNumber(QStringLiteral("#,##0.00"), value).trimmed();
    // rightJustified does not cut, so an amount wider than width is returned whole.
    return text.rightJustified(width, QLatin1Char(' '));
}

QString FormatNumber(const QString& picture, double value) {
    if (picture.trimmed().isEmpty()) {
        return GeneralNumber(value);
    }
    const Picture p = ParsePicture(picture);
    QLocale locale = QLocale::system();
    locale.setNumberOptions(p.grouping ? QLocale::DefaultNumberOptions
                                       : QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', p.maxDecimals);
    if (p.maxDecimals > p.minDecimals) {
        // Optional decimals ('#') drop their trailing zeros.
        const QString point = locale.decimalPoint();
        const qsizetype at = text.indexOf(point);
        if (at >= 0) {
            qsizetype end = text.size();
            // Example: "0.0#" turns 2.50 into "2.50" and then "2.5", while 3.0 becomes "3.00" and
            // stops at "3.0".
            while (end > at + 1 + p.minDecimals && text.at(end - 1) == QLatin1Char('0')) {
                --end;
            }
            // With no required decimals and all of them dropped, the point goes too: "#.##" writes
            // 2.00 as "2".
            if (end == at + 1) {
                end = at;
            }
            text.truncate(end);
        }
    }
    if (p.minIntegerDigits == 0) {
        // "#.##" writes 0.5 as ".5"
        const QString zeroPoint = QLatin1Char('0') + locale.decimalPoint();
        if (text.startsWith(zeroPoint)) {
            text.remove(0, 1);
        } else if (text == QStringLiteral("0")) {
            // "#.##" writes zero as an empty string.
            text.clear();
        }
    }
    return text;
}

QString GeneralNumber(double value) {
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    const QLocale locale = PlainLocale();
    const double magnitude = std::fabs(value);
    // Very large or very small magnitudes use exponent form with the fewest digits that read back
    // as the same value.
    if (magnitude >= 1e15 || magnitude < 1e-5) {
        return locale.toString(value, 'E', QLocale::FloatingPointShortest);
    }
    // Fifteen significant digits, as a double holds them, without trailing zeros.
    QString text = locale.toString(value, 'g', 15);
    return text;
}

double ParseNumber(const QString& text, bool* ok) {
    const QString trimmed = text.trimmed();
    bool good = false;
    double value = PlainLocale().toDouble(trimmed, &good);
    if (!good) {
        // The C locale fallback reads a "." decimal point when the system locale uses another.
        value = QLocale::c().toDouble(trimmed, &good);
    }
    if (ok != nullptr) {
        *ok = good;
    }
    // Unparsable text gives 0.0 and sets ok to false.
    return good ? value : 0.0;
}

}  // namespace corvena
